// The application object: it owns the MIDI port, chord player and key history of the process, the
// document and the main frame with its form, and runs start-up and the document commands.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

#include "board/key_history.h"
#include "midi/chord_player.h"
#include "midi/midi_out_port.h"
#include "midi/midi_output_backend.h"
#include "shell/app/event_loop_sweep_timer.h"
#include "shell/app/kiravo_doc.h"
#include "shell/app/midi_export.h"
#include "shell/app/preferences_holder.h"
#include "shell/app/remembered_state.h"

namespace kiravo {

class KiravoView;
class SessionLink;
class MainFrame;
class LiveInputLink;
class MidiInputLink;
class MidiInputPorts;
class MidiSystem;
struct SoundfontNotice;
class Translations;
struct CommandLine;

class KiravoApp : public QObject {
  Q_OBJECT

 public:
  // The MIDI outputs the port offers; the program passes this machine's system backends and the
  // MIDI system they come from (tests pass their own outputs and no system).
  explicit KiravoApp(std::vector<std::unique_ptr<MidiOutputBackend>> backends,
                     MidiSystem* midiSystem = nullptr);
  ~KiravoApp() override;

  // Opens the document the command line names (or a new one), builds the frame around the form,
  // runs the form's initial update, brings back what the user's settings remember and shows the
  // window. False, with the reason on stderr and no window, when the named document cannot be
  // opened.
  bool start(const CommandLine& commandLine);

  // Under a session manager, before start: the session opens and saves the board and the
  // preferences, New, Open and Save As are gone, and the user's settings are only read.
  void joinSession(std::unique_ptr<SessionLink> session);
  SessionLink* session() const { return session_.get(); }

  // The document commands ask through these; tests put their own in place.
  void setDocumentDialogs(DocumentDialogs dialogs) { dialogs_ = std::move(dialogs); }
  void setExportDialogs(ExportDialogs dialogs) { exportDialogs_ = std::move(dialogs); }
  // The MIDI input the form plays from; the MIDI system's unless a test puts its own in place
  // before start.
  void setMidiInput(MidiInputPorts* input) { midiInput_ = input; }
  // Before start: the MIDI system (JACK client, device, synthesizer, input) starts only once the
  // main window is on screen; a press before that plays once the device is open.
  void startMidiAfterFirstMap() { midiAfterMap_ = true; }

  MainFrame* mainFrame() const { return frame_.get(); }
  KiravoView* view() const { return view_; }
  const KiravoDoc& document() const { return doc_; }
  const ChordPlayer& player() const { return player_; }
  const KeyHistory& history() const { return history_; }
  // Kiravo's MIDI input ports; null without a MIDI system.
  MidiInputPorts* midiInput() const { return midiInput_; }
  MidiSystem* midiSystem() const { return midiSystem_; }
  PreferencesHolder& preferences() { return preferences_; }
  const QStringList& recentFiles() const { return recentFiles_; }

  // A soundfont notice of the built-in synthesizer in words, for the information line.
  static QString SoundfontNoticeText(const SoundfontNotice& notice);

  // The commands the application serves.
  void onAppAbout();
  void onFileNew();
  void onFileOpen();
  void onFileSave();
  void onFileExportMidi();
  // "Einstellungen...": the preferences dialog; OK makes its values the current ones.
  void onPreferences();
  void onFileSaveAs();
  void onFileRecent(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createFrame();
  // The MIDI system's part of the start: the device, the input and the change watch.
  void startMidi();
  // Refreshes the device list after the MIDI system changed, and every two seconds asks it for a
  // JACK server that came (back); messages of the system go to the information line.
  void watchMidiSystem();
  // The form's initial update (which fits the frame), the caption, and a repaint of the board.
  void startBoardInFrame(bool withMidi = true);
  // Opens the file as the document and shows its board; a failure is reported and changes nothing.
  bool openDocument(const QString& path);
  // Shows the board a document brought and says what of the file was ignored.
  void showOpenedBoard(const BoardFileRead& read);
  void placeWindow(const RememberedState& stored);
  void noteRecentFile(const QString& path);
  void forgetRecentFile(const QString& path);

  // The board file of what the form shows, with the note names in force.
  BoardFile currentBoardFile() const;
  RememberedState currentState() const;
  // At the window's close: every remembered item the user changed goes to the settings.
  void rememberState();

  // The session's requests and what Kiravo keeps in its folder.
  struct SessionFiles {
    BoardFile board;
    Preferences preferences;
    friend bool operator==(const SessionFiles&, const SessionFiles&) = default;
  };
  SessionFiles currentSessionFiles() const;
  void onSessionOpen(const FileName& path, const QString& displayName);
  void onSessionSave();
  // Writes the board and the preferences into the session's folder; false with the reason.
  bool saveSession(QString* error);
  void updateSessionDirty();

  // Declared in the order that lets the frame, and with it the form, go first.
  MidiSystem* midiSystem_;
  MidiInputPorts* midiInput_;
  MidiOutPort port_;
  ChordPlayer player_;
  EventLoopSweepTimer sweepTimer_;  // the port's sweeps wait their gaps in the event loop
  KeyHistory history_;
  PreferencesHolder preferences_;
  std::unique_ptr<Translations> translations_;  // installed at the start, kept to the end
  KiravoDoc doc_;
  DocumentDialogs dialogs_ = DocumentDialogs::Standard();
  ExportDialogs exportDialogs_ = ExportDialogs::Standard();
  // What the settings held at the start, with the device the start-up step chose; only what
  // differs from it is written back.
  RememberedState startState_;
  QStringList recentFiles_;
  std::unique_ptr<SessionLink> session_;
  FileName sessionFolder_;      // empty until the session has opened
  SessionFiles sessionSaved_;   // what the session's folder holds
  std::unique_ptr<MainFrame> frame_;
  KiravoView* view_ = nullptr;  // a child of the frame
  QTimer midiChanged_;           // gathers a burst of changes into one refresh
  QTimer midiPoll_;
  std::unique_ptr<MidiInputLink> input_;  // goes before the frame
  std::unique_ptr<LiveInputLink> liveInput_;  // goes before the frame
  bool midiAfterMap_ = false;
  bool midiStarted_ = false;
};

}  // namespace kiravo
