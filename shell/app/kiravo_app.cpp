/*
 * Ties the running program together: one MIDI port, chord player and key history serve a form in a
 * main window, backed by a document and the user's settings or a session folder. start reads the
 * settings, opens the document, builds the frame, fills the board and then starts MIDI, at once or
 * after the first expose. Commands arrive through the connections createFrame makes. Saving, the
 * session's dirty check and the state remembered at close take fresh snapshots of view_ and
 * preferences_. With session_ set, which has to happen before start, recent files and settings are
 * no longer written.
 */
#include "shell/app/kiravo_app.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <string_view>

#include "board/storage/field_text.h"
#include "midi/system/built_in_synth_backend.h"
#include "midi/system/midi_input_ports.h"
#include "midi/system/midi_system.h"
#include "midi/midi_trace.h"
#include "shell/app/about_dialog.h"
#include "shell/start/app_command_line.h"
#include "shell/app/app_settings.h"
#include "shell/start/app_version.h"
#include "shell/app/file_io.h"
#include "shell/form/information_line.h"
#include "shell/start/kiravo_log.h"
#include "shell/form/kiravo_view.h"
#include "shell/form/progression_strip.h"
#include "shell/app/mail_command.h"
#include "shell/app/main_frame.h"
#include "shell/app/main_frame_tables.h"
#include "shell/app/midi_input_link.h"
#include "shell/app/preferences_dialog.h"
#include "shell/form/qt_text.h"
#include "shell/app/live_input_link.h"
#include "shell/app/session_link.h"
#include "shell/start/termination_signals.h"
#include "shell/start/translations.h"

namespace kiravo {

// player_ and sweepTimer_ take a reference to port_, so port_ has to be declared before them in
// the class: members are built in declaration order, whatever the order here. A null midiSystem
// makes midiInput_ null too, and both are tested before use.
KiravoApp::KiravoApp(std::vector<std::unique_ptr<MidiOutputBackend>> backends,
                     MidiSystem* midiSystem)
    : midiSystem_(midiSystem), midiInput_(midiSystem), port_(std::move(backends)), player_(port_),
      sweepTimer_(port_) {
  // The sink belongs to the process and not to this object, so it captures nothing, and the
  // destructor takes it out again. Trailing line ends are cut because the log ends its own lines:
  // "x\n\n" is logged as "x".
  SetMidiTraceSink([](std::string_view line) {
    while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    // A string_view need not end in a zero byte, so the length goes along.
    qCDebug(kiravoLog).noquote() << QString::fromUtf8(line.data(), qsizetype(line.size()));
  });
}

// The order matters. The two input links hold references to the view, so they go while the frame
// still owns it. The handlers capture this and the MIDI system is not owned here, so they are
// emptied before the members they use are gone. The trace sink goes last, so that what is traced
// while the form closes still reaches the log.
KiravoApp::~KiravoApp() {
  liveInput_.reset();
  input_.reset();
  if (midiSystem_) {
    midiSystem_->SetChangeHandler({});
    midiSystem_->SetNoticeHandler({});
  }
  frame_.reset();  // the form closes the port before the port goes
  SetMidiTraceSink({});
}

bool KiravoApp::start(const CommandLine& commandLine) {
  QCoreApplication::setOrganizationName(QString::fromUtf8(SettingsOrganisation));
  QCoreApplication::setApplicationName(QString::fromUtf8(SettingsApplication));
  QCoreApplication::setApplicationVersion(KiravoVersion());
  QGuiApplication::setDesktopFileName(KiravoAppId());
  const QSettings settings = UserSettings();
  // Preferences set before the start hold where the settings store none.
  RememberedState defaults;
  defaults.preferences = preferences_.value();
  // The settings are read before anything is shown; the same stored state later fills the board
  // and becomes the baseline in startState_.
  const RememberedState stored = ReadRememberedState(settings, defaults);
  recentFiles_ = ReadRecentFiles(settings);
  preferences_.set(stored.preferences);
  // The language of the preferences as they stand at the start; a change waits for the next one.
  translations_ = std::make_unique<Translations>(stored.preferences.language);
  // Installed before the document is opened and the frame is built, as a text fetched through tr
  // earlier would stay in the source language.
  translations_->Install();

  std::optional<BoardFileRead> opened;
  // opened stays empty for a new document. A named file that fails to open ends the start here,
  // before createFrame, so there is no window to take down.
  if (commandLine.documentPath.IsEmpty()) {
    doc_.OnNewDocument();
  } else if (QString error; !(opened = doc_.OnOpenDocument(commandLine.documentPath, &error))) {
    WriteLine(stderr, QStringLiteral("kiravo: ") + error);
    return false;
  }
  createFrame();
  if (const QString problem = SettingsProblem(); !problem.isEmpty())
    view_->informationLine().Show(InfoSource::Settings, problem);
  view_->setPreferredMidiDevice(commandLine.midiOut);
  view_->setRememberedMidiDevice(stored.midiDevice);
  // Has to come before the board and progression are shown below, because it clears the
  // progression. With MIDI put off, the form is started without it and startMidi makes up for that
  // later.
  startBoardInFrame(!midiAfterMap_);
  // A file of another kind starts the board over, as a new document does.
  if (doc_.Kind() == DocumentKind::Foreign) {
    view_->showBoard(ResetBoard(stored.board));
  } else {
    // A board file passes through here too: the remembered board is shown first and replaced by
    // the file's own once the window is up.
    view_->showBoard(stored.board);
    view_->showProgression(stored.progression);
  }
  // Set before startMidi can run, which overwrites the device in it; the other way round this
  // assignment would undo that.
  startState_ = stored;
  if (stored.staysOnTop) view_->setStaysOnTop(true);
  placeWindow(stored);
  frame_->setRecentFiles(recentFiles_);
  frame_->setSessionManaged(session_ != nullptr);
  if (midiAfterMap_) {
    // Asking for winId creates the native window; without it windowHandle would be null here.
    frame_->winId();  // the window exists before it shows, so its first expose is seen
    frame_->windowHandle()->installEventFilter(this);
  } else {
    frame_->showWindowIcon();
    startMidi();
  }
  frame_->show();
  // Where the window stands now counts as remembered: only a move by the user is written.
  startState_.windowPosition = frame_->pos();
  // Runs after show, so that a message about ignored parts of the file has a visible window as its
  // parent.
  if (opened && doc_.Kind() == DocumentKind::Board) {
    showOpenedBoard(*opened);
    noteRecentFile(doc_.Path());
  }
  if (session_) {
    connect(session_.get(), &SessionLink::openRequested, this, &KiravoApp::onSessionOpen);
    connect(session_.get(), &SessionLink::saveRequested, this, &KiravoApp::onSessionSave);
    connect(view_, &KiravoView::boardEdited, this, &KiravoApp::updateSessionDirty);
    connect(&preferences_, &PreferencesHolder::changed, this, &KiravoApp::updateSessionDirty);
    // Comes after the connections, so that no request of the session is emitted before someone
    // listens.
    session_->start();
  }
  return true;
}

void KiravoApp::startMidi() {
  // A second call does nothing, so handlers and timers are not connected twice.
  if (midiStarted_) return;
  midiStarted_ = true;
  if (midiSystem_) midiSystem_->Start();
  watchMidiSystem();
  // Needed only where startBoardInFrame ran without MIDI.
  if (midiAfterMap_) view_->startMidi();
  // The device chosen at start-up becomes the baseline, so that it does not count as the user's
  // change when the window closes.
  startState_.midiDevice = view_->midiDeviceName();
  if (midiInput_) input_ = std::make_unique<MidiInputLink>(*midiInput_, preferences_, *view_);
  // Live input needs a JACK client; without one liveInput_ stays null.
  if (midiSystem_ && midiSystem_->Jack()) {
    liveInput_ = std::make_unique<LiveInputLink>(midiSystem_->Jack(), preferences_, *view_);
  }
}

// Waits for the first expose of the main window, then removes itself, so later exposes start
// nothing. The event is passed on and not swallowed, as the window still has to paint.
bool KiravoApp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && frame_ && watched == frame_->windowHandle()) {
    watched->removeEventFilter(this);
    // After this expose is painted: the window is on screen before its icon (some hundred
    // kilobytes for the window manager) and before any MIDI client opens.
    QTimer::singleShot(0, this, [this] {
      frame_->showWindowIcon();
      startMidi();
    });
  }
  return QObject::eventFilter(watched, event);
}

void KiravoApp::joinSession(std::unique_ptr<SessionLink> session) { session_ = std::move(session); }

void KiravoApp::createFrame() {
  // The view is handed to the frame, which owns it from then on; view_ is a plain pointer that is
  // valid as long as frame_ is.
  view_ = new KiravoView(port_, player_, history_, preferences_);
  frame_ = std::make_unique<MainFrame>(view_, KiravoView::formSize());
  frame_->addProgressionStrip([this] { return new ProgressionStrip(*view_); });
  // Also while a dialog of the start is open (a damaged board file's message).
  CloseOnTerminationSignals(*frame_);
  connect(view_, &KiravoView::fitFrameRequested, frame_.get(), &MainFrame::fitToForm);
  connect(view_, &KiravoView::preferredMidiDeviceMissing, this, [](const QString& name) {
    WriteLine(stderr, QStringLiteral("kiravo: ") +
                          tr("Kein MIDI-Ausgabegerät hat „%1“ im Namen; Kiravo nimmt das erste "
                             "der Liste.")
                              .arg(name));
  });
  connect(view_, &KiravoView::rememberedMidiDeviceMissing, this,
          [this](const QString& name, const QString& chosen) {
            const QString text =
                chosen.isEmpty()
                    ? tr("Das zuletzt gewählte MIDI-Gerät „%1“ ist nicht da.").arg(name)
                    : tr("Das zuletzt gewählte MIDI-Gerät „%1“ ist nicht da; es spielt „%2“.")
                          .arg(name, chosen);
            view_->informationLine().Show(InfoSource::MidiDevice, text);
          });
  connect(frame_.get(), &MainFrame::aboutToClose, this, &KiravoApp::rememberState);

  // The receiver is also the connection's context, so Qt drops the connection when the receiver is
  // destroyed.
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
  connect(frame_->commandAction(frame::PlayProgression), &QAction::triggered, view_,
          [this] { view_->setProgressionPlaying(!view_->progressionPlaying()); });
  route(frame::Preferences, this, &KiravoApp::onPreferences);
  route(frame::FileSaveAs, this, &KiravoApp::onFileSaveAs);
  for (std::size_t i = 0; i < frame::RecentFileCommands.size(); ++i) {
    // i is captured by value: each action keeps its own position in the list, and onFileRecent
    // checks it against the entries there are.
    route(frame::RecentFileCommands[i], this, [this, i] { onFileRecent(int(i)); });
  }
}

// The paths are bytes in the file system's encoding, hence decodeName. notice.used is read only
// for DidNotLoad, the one kind that names a replacement.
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

void KiravoApp::watchMidiSystem() {
  if (!midiSystem_) return;
  constexpr int GatherMs = 100;
  constexpr int PollMs = 2000;
  midiChanged_.setSingleShot(true);
  midiChanged_.setInterval(GatherMs);
  // Each change starts the timer anew, so the refresh comes 100 ms after the last one: changes at
  // 0, 40 and 90 ms give a single refresh at about 190 ms.
  connect(&midiChanged_, &QTimer::timeout, this, [this] {
    midiSystem_->Poll();
    view_->refreshMidiDevices();
  });
  // Called on one of JACK's threads.
  midiSystem_->SetChangeHandler([this] {
    // A QTimer may only be started from its own thread, so the call is queued to the thread of
    // this object.
    QMetaObject::invokeMethod(this, [this] { midiChanged_.start(); }, Qt::QueuedConnection);
  });
  // A server that starts (again) says nothing to a client that is not there; ALSA says nothing
  // at all through RtMidi.
  midiPoll_.setInterval(PollMs);
  connect(&midiPoll_, &QTimer::timeout, this, [this] {
    // Poll stands first because it has to run on every tick; behind HasAlsa it would be skipped
    // wherever that is true. With ALSA the list is refreshed each time, changed or not.
    if (midiSystem_->Poll() || midiSystem_->HasAlsa()) view_->refreshMidiDevices();
  });
  midiPoll_.start();
  midiSystem_->SetNoticeHandler([this](const SoundfontNotice& notice) {
    // The text is made before the call is queued, so nothing refers to the notice after the
    // handler returns.
    const QString said = SoundfontNoticeText(notice);
    QMetaObject::invokeMethod(
        this, [this, said] { view_->informationLine().Show(InfoSource::Soundfont, said); },
        Qt::QueuedConnection);
  });
}

// Callers that have a board to show do so afterwards, as this empties the progression and starts
// the form's board over.
void KiravoApp::startBoardInFrame(bool withMidi) {
  view_->startBoard(withMidi);
  // A new or foreign document starts without a progression; a board file brings its own.
  view_->showProgression({});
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
  startBoardInFrame();
}

void KiravoApp::onFileOpen() {
  const QString path = dialogs_.askOpenName(frame_.get());
  if (!path.isEmpty()) openDocument(path);
}

void KiravoApp::onFileRecent(int index) {
  // With three recent files, indexes 0 to 2 open something and any other is ignored.
  if (index >= 0 && index < recentFiles_.size()) openDocument(recentFiles_[index]);
}

void KiravoApp::onPreferences() {
  QStringList sources;
  // Without MIDI input the dialog gets an empty list of sources.
  if (midiInput_) {
    for (const std::string& source : midiInput_->ListInputSources()) sources << ToQString(source);
  }
  PreferencesDialog dialog(preferences_.value(), sources, frame_.get());
  if (dialog.exec() == QDialog::Accepted) preferences_.set(dialog.preferences());
}

void KiravoApp::onFileSave() {
  // The session branch returns early, so neither the document's path nor the recent files are
  // touched.
  if (session_) {
    // In a session Ctrl+S saves into the session, as the session manager's save does.
    if (QString error; !saveSession(&error)) {
      view_->informationLine().Show(InfoSource::Session, error);
    } else {
      view_->informationLine().Clear(InfoSource::Session);
    }
    return;
  }
  // False leaves the caption and the recent files as they were.
  if (!doc_.DoFileSave(frame_.get(), dialogs_, currentBoardFile())) return;
  frame_->setDocumentTitle(doc_.Title());
  noteRecentFile(doc_.Path());
}

void KiravoApp::onFileSaveAs() {
  if (!doc_.DoFileSaveAs(frame_.get(), dialogs_, currentBoardFile())) return;
  frame_->setDocumentTitle(doc_.Title());
  noteRecentFile(doc_.Path());
}

// The file is read before the form is touched, so a failed open keeps the board on screen. path
// may refer to an entry of recentFiles_ (onFileRecent passes one), and both forgetRecentFile and
// noteRecentFile change that list: do not read path after either call.
bool KiravoApp::openDocument(const QString& path) {
  QString error;
  const std::optional<BoardFileRead> read = doc_.OnOpenDocument(FileName::FromText(path), &error);
  if (!read) {
    forgetRecentFile(QFileInfo(path).absoluteFilePath());
    dialogs_.reportError(frame_.get(), error);
    return false;
  }
  // Comes before showOpenedBoard, which would otherwise have its progression cleared again.
  startBoardInFrame();
  noteRecentFile(doc_.Path());
  if (doc_.Kind() == DocumentKind::Board) showOpenedBoard(*read);
  return true;
}

void KiravoApp::showOpenedBoard(const BoardFileRead& read) {
  view_->showBoard(read.file.board);
  view_->showProgression(read.file.progression);
  // Copies the current preferences and replaces one field, so that the file's note names take over
  // while the user's other choices stay.
  Preferences preferences = preferences_.value();
  preferences.noteNames = read.file.noteNames;
  preferences_.set(preferences);
  if (!read.ignored.empty())
    dialogs_.reportError(frame_.get(), ToQString(IgnoredMessage(read.ignored)));
}

// A place no screen shows any more (a screen unplugged since) leaves the window where the
// system puts it.
void KiravoApp::placeWindow(const RememberedState& stored) {
  // Without a remembered position the system places the window.
  if (!stored.windowPosition) return;
  const QRect wanted(*stored.windowPosition, frame_->frameGeometry().size());
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect shown = screen->availableGeometry().intersected(wanted);
    // At least 100 by 50 pixels must be visible on a single screen. On a screen 1920 wide, a
    // window 600 wide remembered at x = 1850 shows 70 pixels and is not moved there; at x = 1800
    // it shows 120 and is, if enough of its height is visible.
    if (shown.width() >= 100 && shown.height() >= 50) {
      frame_->move(*stored.windowPosition);
      return;
    }
  }
}

void KiravoApp::noteRecentFile(const QString& path) {
  // An empty path means the document has no file to list.
  if (path.isEmpty() || session_) return;
  recentFiles_ = WithRecentFile(recentFiles_, path);
  frame_->setRecentFiles(recentFiles_);
  QSettings settings = UserSettings();
  WriteRecentFiles(settings, recentFiles_);
}

void KiravoApp::forgetRecentFile(const QString& path) {
  // A path that is not in the list causes no write to the settings.
  if (!recentFiles_.contains(path) || session_) return;
  recentFiles_.removeAll(path);
  frame_->setRecentFiles(recentFiles_);
  QSettings settings = UserSettings();
  WriteRecentFiles(settings, recentFiles_);
}

BoardFile KiravoApp::currentBoardFile() const {
  return {view_->board(), preferences_.value().noteNames, view_->progression()};
}

RememberedState KiravoApp::currentState() const {
  RememberedState state;
  state.board = view_->board();
  state.progression = view_->progression();
  state.preferences = preferences_.value();
  state.midiDevice = view_->midiDeviceName();
  state.staysOnTop = view_->staysOnTop();
  // Compared at close with the position start noted after show, so a window that was not moved
  // counts as unchanged.
  state.windowPosition = frame_->pos();
  return state;
}

void KiravoApp::rememberState() {
  if (session_) return;  // the session holds the board; the user's own settings stay as they were
  QSettings settings = UserSettings();
  // The comparison is with the state at the start, not with what the settings hold by now.
  WriteChangedState(settings, startState_, currentState());
}

void KiravoApp::onFileExportMidi() {
  // Named after the document, else after the key the board shows.
  const QString stem =
      doc_.Title().isEmpty() ? view_->boardTitle() : QFileInfo(doc_.Title()).completeBaseName();
  // completeBaseName cuts at the last dot only: a title "a.b.kiravo" suggests "a.b.mid".
  ExportMidi(frame_.get(), exportDialogs_, stem + QStringLiteral(".mid"), view_->boardMidiFile());
}

namespace {

// The files of Kiravo's own folder in a session.
const QString SessionBoardFile = QStringLiteral("board.kiravo");
const QString SessionPreferencesFile = QStringLiteral("preferences");
constexpr qint64 LargestSessionFile = 1 << 20;

// The file's text, or none when it is not there; a file that is there but cannot be read gives
// the reason.
std::optional<QByteArray> ReadSessionFile(const FileName& path, QString* reason) {
  // A missing file returns none and leaves reason alone, while an unreadable one returns none and
  // fills it. Callers tell the two apart by an empty reason, so it has to be empty before the
  // call.
  if (ReadProblem(path) == MissingFileReason()) return std::nullopt;
  QFile file;
  if (!OpenForReading(path, file, reason)) return std::nullopt;
  QByteArray text = file.read(LargestSessionFile);
  return text;
}

// A file of the session's folder, by the folder's own bytes.
FileName InFolder(const FileName& folder, const QString& file) {
  // Joins bytes, not text: a folder name that is not valid UTF-8 would not survive the way through
  // QString. "/s/x" and "board.kiravo" give "/s/x/board.kiravo".
  return FileName::FromSystem(folder.SystemBytes() + '/' + QFile::encodeName(file));
}

QString Note(const QString& file, const std::vector<std::string>& ignored) {
  QStringList lines;
  for (const std::string& line : ignored) lines << ToQString(line);
  return file + QStringLiteral(": ") + lines.join(QLatin1Char(' '));
}

}  // namespace

// Both saving and the dirty check use this, so a new item kept in the session belongs in
// SessionFiles to be noticed as a change.
KiravoApp::SessionFiles KiravoApp::currentSessionFiles() const {
  return {currentBoardFile(), preferences_.value()};
}

// The session's folder holds the board and the preferences; a folder without them (a client
// new to the session) keeps the board Kiravo shows.
void KiravoApp::onSessionOpen(const FileName& path, const QString& displayName) {
  // A relative path is refused before MakeFolder is tried. On failure the method answers with an
  // error and leaves the board, the preferences and any earlier session folder as they were.
  if (!path.SystemBytes().startsWith('/') || !MakeFolder(path)) {
    session_->replyError(
        NsmRequestKind::Open, NsmErrorGeneral,
        tr("Kiravo kann den Ordner „%1“ der Sitzung nicht anlegen.").arg(path.Text()));
    return;
  }
  // Nothing counts as unsaved while the session's own files are shown.
  sessionFolder_ = {};
  frame_->setDocumentTitle(displayName);
  QStringList notes;
  QString reason;
  const FileName preferencesPath = InFolder(path, SessionPreferencesFile);
  // The preferences are read before the board because showOpenedBoard sets the note names from the
  // board file; in the other order the preferences file would override them.
  if (const std::optional<QByteArray> text = ReadSessionFile(preferencesPath, &reason)) {
    const PreferencesRead read =
        ReadPreferences(std::string_view(text->constData(), size_t(text->size())));
    if (read.recognised) preferences_.set(read.preferences);
    if (!read.ignored.empty()) notes << Note(SessionPreferencesFile, read.ignored);
  } else if (!reason.isEmpty()) {
    notes << SessionPreferencesFile + QStringLiteral(": ") + reason;
  }
  // A reason left from the preferences would otherwise be reported for a board file that is merely
  // missing.
  reason.clear();
  const FileName boardPath = InFolder(path, SessionBoardFile);
  if (const std::optional<QByteArray> text = ReadSessionFile(boardPath, &reason)) {
    const BoardFileRead read =
        ReadBoardFile(std::string_view(text->constData(), size_t(text->size())));
    // A file that is not recognised leaves the shown board and the key history alone; what was
    // ignored in it is still noted.
    if (read.recognised) {
      history_.Clear();
      // The ignored list is passed on empty, so that the messages go to the session through notes
      // and not also into an error dialog.
      showOpenedBoard(BoardFileRead{true, read.file, {}});
    }
    if (!read.ignored.empty()) notes << Note(SessionBoardFile, read.ignored);
  } else if (!reason.isEmpty()) {
    notes << SessionBoardFile + QStringLiteral(": ") + reason;
  }
  sessionFolder_ = path;
  // The baseline is taken from what is shown after reading, not from the files, so a folder
  // without files starts out unchanged too.
  sessionSaved_ = currentSessionFiles();
  session_->setDirty(false);
  if (notes.isEmpty()) {
    view_->informationLine().Clear(InfoSource::Session);
    session_->replyOk(NsmRequestKind::Open, tr("Brett geladen"));
  } else {
    const QString text = tr("Nicht alles gelesen: %1").arg(notes.join(QStringLiteral("; ")));
    view_->informationLine().Show(InfoSource::Session, text);
    session_->sendMessage(text);
    // Unreadable parts do not fail the opening: the session gets an OK, with the details sent as a
    // message just before.
    session_->replyOk(NsmRequestKind::Open, tr("Brett geladen, nicht alles gelesen"));
  }
}

void KiravoApp::onSessionSave() {
  // Each path through here sends one reply, as the session manager waits for an answer to its
  // request.
  if (QString error; !saveSession(&error)) {
    view_->informationLine().Show(InfoSource::Session, error);
    session_->replyError(NsmRequestKind::Save, NsmErrorGeneral, error);
    return;
  }
  view_->informationLine().Clear(InfoSource::Session);
  session_->replyOk(NsmRequestKind::Save, tr("Brett gespeichert"));
}

bool KiravoApp::saveSession(QString* error) {
  // Empty until onSessionOpen has finished, so a save before that fails with a reason instead of
  // writing to a path without a folder.
  if (sessionFolder_.IsEmpty()) {
    *error = tr("Die Sitzung hat Kiravo noch keinen Ordner gegeben.");
    return false;
  }
  // One snapshot serves both the writing and sessionSaved_, so the baseline is exactly what was
  // written.
  const SessionFiles files = currentSessionFiles();
  const std::string board = WriteBoardFile(files.board);
  const std::string preferences = WritePreferences(files.preferences);
  for (const auto& [name, text] :
       {std::pair{SessionBoardFile, &board}, std::pair{SessionPreferencesFile, &preferences}}) {
    const FileName path = InFolder(sessionFolder_, name);
    QString reason;
    // The files are written one after the other. If the second fails, the first is already
    // replaced, but sessionSaved_ stays as it was, so the changes still count as unsaved.
    if (!WriteWholeFile(path, QByteArrayView(text->data(), qsizetype(text->size())), &reason)) {
      *error = tr("Die Sitzung kann nicht gespeichert werden: „%1“: %2").arg(path.Text(), reason);
      return false;
    }
  }
  sessionSaved_ = files;
  session_->setDirty(false);
  return true;
}

// Compares contents instead of counting edits: a change that is taken back makes the session clean
// again. While onSessionOpen loads, sessionFolder_ is empty and the signals set off by loading do
// nothing here.
void KiravoApp::updateSessionDirty() {
  if (session_ && !sessionFolder_.IsEmpty())
    session_->setDirty(currentSessionFiles() != sessionSaved_);
}

}  // namespace kiravo
