/*
 * Starts the program and ties its lasting parts together: the MIDI port and player, the document,
 * and the frame with its form. initInstance opens the document first, then builds the frame,
 * watches the MIDI system and runs the form's initial update. New and open change the document and
 * then run that same update again. Word from the MIDI system may come on other threads and is
 * queued to this object before it touches the form. The MIDI system is optional, and without it
 * the watching and the input link are left out.
 */
#include "shell/kiravo_app.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <string_view>

#include "midi/built_in_synth_backend.h"
#include "midi/midi_input_ports.h"
#include "midi/midi_system.h"
#include "midi/midi_trace.h"
#include "shell/about_dialog.h"
#include "shell/app_command_line.h"
#include "shell/app_settings.h"
#include "shell/app_version.h"
#include "shell/information_line.h"
#include "shell/kiravo_log.h"
#include "shell/kiravo_view.h"
#include "shell/mail_command.h"
#include "shell/main_frame.h"
#include "shell/main_frame_tables.h"
#include "shell/midi_input_link.h"
#include "shell/preferences_dialog.h"
#include "shell/qt_text.h"
#include "shell/translations.h"

namespace kiravo {

// The player is built on the port, so port_ has to be initialised before player_. midiSystem may
// be null; it is only borrowed, and must outlive this object because the destructor still calls
// it.
KiravoApp::KiravoApp(std::vector<std::unique_ptr<MidiOutputBackend>> backends,
                     MidiSystem* midiSystem)
    : midiSystem_(midiSystem), midiInput_(midiSystem), port_(std::move(backends)), player_(port_) {
  // The log ends each message itself, so trailing newlines are cut first: "abc\n\n" is logged as
  // "abc".
  SetMidiTraceSink([](std::string_view line) {
    while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    qCDebug(kiravoLog).noquote() << QString::fromUtf8(line.data(), qsizetype(line.size()));
  });
}

// The input link refers to the view, and the MIDI system's handlers capture this object, so both
// are cut off before the frame takes the view with it. The trace sink goes last, so that anything
// traced while the port closes still reaches the log.
KiravoApp::~KiravoApp() {
  input_.reset();
  if (midiSystem_) {
    midiSystem_->SetChangeHandler({});
    midiSystem_->SetNoticeHandler({});
  }
  frame_.reset();  // the form closes the port before the port goes
  SetMidiTraceSink({});
}

bool KiravoApp::initInstance(const CommandLine& commandLine) {
  QCoreApplication::setOrganizationName(QString::fromUtf8(SettingsOrganisation));
  QCoreApplication::setApplicationName(QString::fromUtf8(SettingsApplication));
  QCoreApplication::setApplicationVersion(KiravoVersion());
  QGuiApplication::setDesktopFileName(KiravoAppId());
  // The language of the preferences as they stand at the start; a change waits for the next one.
  translations_ = std::make_unique<Translations>(preferences_.value().language);
  // Installed before the document is opened and the form is built, since texts are translated at
  // the moment they are asked for.
  translations_->Install();

  // This comes before any window exists, so a failure returns with no frame built and view_ still
  // null.
  if (commandLine.documentPath.IsEmpty()) {
    doc_.OnNewDocument();
  } else if (QString error; !doc_.OnOpenDocument(commandLine.documentPath, &error)) {
    WriteLine(stderr, QStringLiteral("kiravo: ") + error);
    return false;
  }
  createFrame();
  watchMidiSystem();
  // The initial update opens the MIDI output by this name, so it must be set first; an empty name
  // is no preference to report as missing.
  view_->setPreferredMidiDevice(commandLine.midiOut);
  initialUpdateFrame();
  frame_->show();
  return true;
}

void KiravoApp::createFrame() {
  // The view is made without a parent and handed to the frame, so view_ is a borrowed pointer that
  // is valid only as long as frame_ lives.
  view_ = new KiravoView(port_, player_, history_, preferences_);
  frame_ = std::make_unique<MainFrame>(view_, KiravoView::formSize());
  // Both signals are emitted during the initial update, so they have to be connected before
  // initialUpdateFrame runs.
  connect(view_, &KiravoView::fitFrameRequested, frame_.get(), &MainFrame::fitToForm);
  connect(view_, &KiravoView::preferredMidiDeviceMissing, this, [](const QString& name) {
    WriteLine(stderr, QStringLiteral("kiravo: ") +
                          tr("Kein MIDI-Ausgabegerät hat „%1“ im Namen; Kiravo nimmt das erste "
                             "der Liste.")
                              .arg(name));
  });

  // The receiver is also the connection's context, so a command stops reaching the view once the
  // view is destroyed.
  const auto route = [this](int command, auto* receiver, auto handler) {
    connect(frame_->commandAction(command), &QAction::triggered, receiver, handler);
  };
  route(frame::ReturnToLastKey, view_, &KiravoView::returnToLastKey);
  route(frame::WriteMail, this, [this] { WriteMail(player_, port_); });
  route(frame::AppAbout, this, &KiravoApp::onAppAbout);
  route(frame::FileNew, this, &KiravoApp::onFileNew);
  route(frame::FileOpen, this, &KiravoApp::onFileOpen);
  route(frame::FileSave, this, &KiravoApp::onFileSave);
  route(frame::ExportMidi, this, &KiravoApp::onFileExportMidi);
  route(frame::Preferences, this, &KiravoApp::onPreferences);
  if (midiInput_) input_ = std::make_unique<MidiInputLink>(*midiInput_, preferences_, *view_);
}

QString KiravoApp::SoundfontNoticeText(const SoundfontNotice& notice) {
  const QString soundfont = QFile::decodeName(notice.soundfont.c_str());
  switch (notice.kind) {
    case SoundfontNotice::Kind::NotASoundfont:
      return tr("Die Soundfont „%1“ ist keine lesbare Soundfont-Datei.").arg(soundfont);
    case SoundfontNotice::Kind::DidNotLoad:
      return tr("Die Soundfont „%1“ lässt sich nicht laden; Kiravo spielt mit „%2“.")
          .arg(soundfont, QFile::decodeName(notice.used.c_str()));
    case SoundfontNotice::Kind::NothingLoaded:
      return tr("Die Soundfont „%1“ lässt sich nicht laden; der interne Synthesizer bleibt stumm.")
          .arg(soundfont);
  }
  return {};
}

// Brings the device list up to date in two ways: soon after a reported change, and by a steady
// poll for what is never reported. It runs after createFrame because the callbacks use view_.
void KiravoApp::watchMidiSystem() {
  if (!midiSystem_) return;
  constexpr int GatherMs = 100;
  constexpr int PollMs = 2000;
  // Each further change restarts the single shot, so a burst becomes one refresh: changes at 0, 40
  // and 80 ms lead to a single one at about 180 ms.
  midiChanged_.setSingleShot(true);
  midiChanged_.setInterval(GatherMs);
  connect(&midiChanged_, &QTimer::timeout, this, [this] {
    midiSystem_->Poll();
    view_->refreshMidiDevices();
  });
  // Called on one of JACK's threads.
  midiSystem_->SetChangeHandler([this] {
    // A QTimer may only be started from its own thread, so the start is queued to this object's
    // thread.
    QMetaObject::invokeMethod(this, [this] { midiChanged_.start(); }, Qt::QueuedConnection);
  });
  // A server that starts (again) says nothing to a client that is not there; ALSA says nothing
  // at all through RtMidi.
  midiPoll_.setInterval(PollMs);
  connect(&midiPoll_, &QTimer::timeout, this, [this] {
    // Poll stands first so that it runs on every tick; with ALSA the list is refreshed even when
    // Poll reports no change.
    if (midiSystem_->Poll() || midiSystem_->HasAlsa()) view_->refreshMidiDevices();
  });
  midiPoll_.start();
  midiSystem_->SetNoticeHandler([this](const SoundfontNotice& notice) {
    // The text is made before queuing, so the queued call carries its own string and does not
    // depend on notice living on.
    const QString said = SoundfontNoticeText(notice);
    QMetaObject::invokeMethod(
        this, [this, said] { view_->informationLine().Show(InfoSource::Soundfont, said); },
        Qt::QueuedConnection);
  });
}

void KiravoApp::initialUpdateFrame() {
  view_->onInitialUpdate();
  frame_->setDocumentTitle(doc_.Title());
  // The new start-up selections show at once, not only at the next repaint the system asks for.
  view_->update();
}

void KiravoApp::onAppAbout() {
  AboutDialog box(frame_.get());
  box.exec();
}

void KiravoApp::onFileNew() {
  doc_.OnNewDocument();
  initialUpdateFrame();
}

// A cancelled dialog or an unreadable file returns before the initial update, so the document and
// the board stay as they were.
void KiravoApp::onFileOpen() {
  const QString path = dialogs_.askOpenName(frame_.get());
  if (path.isEmpty()) return;
  if (QString error; !doc_.OnOpenDocument(FileName::FromText(path), &error)) {
    dialogs_.reportError(frame_.get(), error);
    return;
  }
  initialUpdateFrame();
}

// The dialog works on a copy of the preferences, which is stored only on acceptance. Without MIDI
// input the list of sources is empty.
void KiravoApp::onPreferences() {
  QStringList sources;
  if (midiInput_) {
    for (const std::string& source : midiInput_->ListInputSources()) sources << ToQString(source);
  }
  PreferencesDialog dialog(preferences_.value(), sources, frame_.get());
  if (dialog.exec() == QDialog::Accepted) preferences_.set(dialog.preferences());
}

void KiravoApp::onFileSave() {
  if (doc_.DoFileSave(frame_.get(), dialogs_)) frame_->setDocumentTitle(doc_.Title());
}

void KiravoApp::onFileExportMidi() {
  // Named after the document, else after the key the board shows.
  const QString stem =
      doc_.Title().isEmpty() ? view_->boardTitle() : QFileInfo(doc_.Title()).completeBaseName();
  // completeBaseName drops only the last suffix, so a document titled "a.b.txt" suggests
  // "a.b.mid".
  ExportMidi(frame_.get(), exportDialogs_, stem + QStringLiteral(".mid"), view_->boardMidiFile());
}

}  // namespace kiravo
