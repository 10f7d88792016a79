// The application object: it owns the MIDI port, chord player and key history of the process, the
// document and the main frame with its form, and runs start-up and the document commands.
#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "board/key_history.h"
#include "midi/chord_player.h"
#include "midi/midi_out_port.h"
#include "midi/midi_output_backend.h"
#include "shell/kiravo_doc.h"

namespace kiravo {

class CKiravoView;
class CMainFrame;
struct CommandLine;

class CKiravoApp : public QObject {
  Q_OBJECT

 public:
  // The MIDI outputs the port offers; the program passes this machine's system backends.
  explicit CKiravoApp(std::vector<std::unique_ptr<MidiOutputBackend>> backends);
  ~CKiravoApp() override;

  // Opens the document the command line names (or a new one), builds the frame around the form,
  // runs the form's initial update and shows the window. False, with the reason on stderr and no
  // window, when the named document cannot be opened.
  bool InitInstance(const CommandLine& commandLine);

  // The document commands ask through these; tests put their own in place.
  void setDocumentDialogs(DocumentDialogs dialogs) { dialogs_ = std::move(dialogs); }

  CMainFrame* mainFrame() const { return frame_.get(); }
  CKiravoView* view() const { return view_; }
  const CKiravoDoc& document() const { return doc_; }
  const ChordPlayer& player() const { return player_; }
  const KeyHistory& history() const { return history_; }

  // The commands the application serves.
  void OnAppAbout();
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();

 private:
  void createFrame();
  // The form's initial update (which fits the frame), the caption, and a repaint of the board.
  void initialUpdateFrame();

  // Declared in the order that lets the frame, and with it the form, go first.
  MidiOutPort port_;
  ChordPlayer player_;
  KeyHistory history_;
  CKiravoDoc doc_;
  DocumentDialogs dialogs_ = DocumentDialogs::Standard();
  std::unique_ptr<CMainFrame> frame_;
  CKiravoView* view_ = nullptr;  // a child of the frame
};

}  // namespace kiravo
