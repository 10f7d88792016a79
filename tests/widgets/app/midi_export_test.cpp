// "Als MIDI-Datei exportieren..." (Ctrl+E): the board as it is shown, written whole where the user
// says, named after the document or the key, and a German message when it cannot be written.
#include "shell/app/midi_export.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board/control_ids.h"
#include "frame_test_support.h"
#include "shell/start/app_command_line.h"
#include "shell/form/form_controls.h"
#include "shell/app/kiravo_app.h"
#include "shell/form/kiravo_view.h"
#include "shell/app/main_frame.h"
#include "shell/app/main_frame_tables.h"
#include "tests/support/recording_backend.h"
#include "tests/support/standard_midi_file_reader.h"

namespace ids = kiravo::ids;

namespace {

// What the export dialogs were asked, and what they answer.
struct ExportScript {
  // Handed back by the path dialog as the chosen file. Left empty, as start() leaves it, it stands
  // for a cancelled dialog.
  QString answer;
  // One entry per call of the path dialog, so comparing the whole list also shows that it was
  // asked exactly once.
  QStringList suggestions;
  QStringList errors;
};

// The length is passed explicitly because MIDI data contains zero bytes, at which a plain C string
// would end.
QByteArray Bytes(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())};
}

}  // namespace

// QtTest runs init() and cleanup() around each test and each data row, so no board state carries
// over; only the temporary folder is shared.
class MidiExportTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before the first init(), so the test settings folder is in place before any app starts.
  void initTestCase() {
    kiravo::test::UseTestSettingsFolder();
    QVERIFY(folder_.isValid());
  }

  void init() { start({}); }
  void cleanup() { app_.reset(); }

  // The user's choices are what the file holds: A harmonic minor, markers and key signature.
  void ctrlEWritesTheBoardAsShown() {
    auto* keys = control<QListWidget>(ids::KeyList);
    keys->setCurrentRow(9);  // A
    auto* kind = control<QComboBox>(ids::ScaleKind);
    kind->setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself.
    emit kind->activated(2);
    // Drops what was recorded up to here, so that the check for silence at the end sees only the
    // export.
    recorder_->ClearEvents();

    script_->answer = path("a-moll.mid");
    QTest::keyClick(app_->view(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(script_->suggestions, QStringList{"A moll (harmonisch).mid"});
    QVERIFY(script_->errors.isEmpty());
    const QByteArray file = kiravo::test::FileContents(path("a-moll.mid"));
    QCOMPARE(file, Bytes(app_->view()->boardMidiFile()));

    std::string error;
    const auto contents = kiravo::testing::ReadStandardMidiFile(
        std::span(reinterpret_cast<const uint8_t*>(file.constData()), std::size_t(file.size())),
        &error);
    QVERIFY2(contents, error.c_str());
    std::vector<std::string> markers;
    // In a Standard MIDI File, meta event 0x06 is a marker and 0x59, read below, the key
    // signature.
    for (const auto& e : kiravo::testing::MetaEvents(contents->tracks.at(0), 0x06))
      markers.push_back(e.Text());
    QCOMPARE(markers, (std::vector<std::string>{"T: A dur", "T: A moll", "S: D moll", "SS: G moll",
                                                "D: E dur", "DD: B dur", "T(p): C dur"}));
    const auto key = kiravo::testing::MetaEvents(contents->tracks.at(0), 0x59);
    QCOMPARE(key.size(), std::size_t(1));
    // The raised G sharp of harmonic minor does not count here: the signature stays that of plain
    // A minor.
    QCOMPARE(key[0].data, (std::vector<uint8_t>{0, 1}));  // no sharps, minor
    QVERIFY2(recorder_->SentMessages().empty(), "exporting plays nothing");
  }

  void theMenuItemExportsToo() {
    QAction* item = app_->mainFrame()->commandAction(kiravo::frame::ExportMidi);
    QVERIFY(item && item->isEnabled());
    QCOMPARE(item->text(), QStringLiteral("Als &MIDI-Datei exportieren...\tCtrl+E"));
    script_->answer = path("menue.mid");
    item->trigger();
    QCOMPARE(script_->suggestions, QStringList{"C dur.mid"});
    QCOMPARE(kiravo::test::FileContents(path("menue.mid")), Bytes(app_->view()->boardMidiFile()));
  }

  void theFileIsNamedAfterTheDocument() {
    // An empty file is enough, since only its name matters: lied.kiravo must become lied.mid.
    QFile song(path("lied.kiravo"));
    QVERIFY(song.open(QIODevice::WriteOnly));
    song.close();
    kiravo::CommandLine line;
    line.documentPath = kiravo::FileName::FromText(path("lied.kiravo"));
    // Replaces the app that init() started, and script_ with it, so an answer set earlier would be
    // lost.
    start(line);
    QTest::keyClick(app_->view(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(script_->suggestions, QStringList{"lied.mid"});
  }

  void cancellingWritesNothing() {
    script_->answer.clear();
    QTest::keyClick(app_->view(), Qt::Key_E, Qt::ControlModifier);
    // Shows that the key press did reach the dialog; without this, an export that never ran would
    // pass too.
    QCOMPARE(script_->suggestions.size(), 1);
    QVERIFY(script_->errors.isEmpty());
  }

  // A folder that is not there: a German message, nothing written, the old file kept.
  void aFileThatCannotBeWrittenIsReported_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such folder") << "fehlt/a.mid"
                                    << "Den Ordner gibt es nicht.";
    QTest::newRow("a folder") << "ordner"
                              << "Das ist ein Ordner.";
  }
  void aFileThatCannotBeWrittenIsReported() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // The tests share the folder, and mkpath also succeeds when the directory already exists.
    QDir(folder_.path()).mkpath(QStringLiteral("ordner"));
    script_->answer = path(name);
    QTest::keyClick(app_->view(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(script_->errors,
             QStringList{QStringLiteral("Die MIDI-Datei „%1“ kann nicht geschrieben werden: %2")
                             .arg(path(name), reason)});
    // The export must not create the missing folder on its own.
    QVERIFY(!QFile::exists(path("fehlt")));
  }

 private:
  void start(const kiravo::CommandLine& line) {
    app_.reset();
    auto backend = std::make_unique<kiravo::RecordingBackend>(std::vector<std::string>{"Recorder"});
    // Taken before the move below, which hands the backend's ownership to the app.
    recorder_ = backend.get();
    std::vector<std::unique_ptr<kiravo::MidiOutputBackend>> backends;
    backends.push_back(std::move(backend));
    app_ = std::make_unique<kiravo::KiravoApp>(std::move(backends));
    script_ = std::make_shared<ExportScript>();
    // The dialogs hold their own share of the script rather than this object, so those of an
    // earlier app never write into a later script.
    auto script = script_;
    app_->setExportDialogs({
        [script](QWidget*, const QString& suggested) {
          script->suggestions << suggested;
          return script->answer;
        },
        [script](QWidget*, const QString& message) { script->errors << message; },
    });
    QVERIFY(app_->start(line));
    QVERIFY(QTest::qWaitForWindowExposed(app_->mainFrame()));
  }

  template <class Widget>
  Widget* control(int id) const {
    // findChild gives null when no child has both this name and this widget type.
    return app_->view()->findChild<Widget*>(kiravo::ControlName(id));
  }
  QString path(const QString& name) const { return folder_.filePath(name); }

  // Declared before app_, so it is destroyed, and the directory removed, after the app.
  QTemporaryDir folder_;
  // Not owned; dangles once app_ is reset, until the next start() sets it again.
  kiravo::RecordingBackend* recorder_ = nullptr;
  std::unique_ptr<kiravo::KiravoApp> app_;
  std::shared_ptr<ExportScript> script_;
};

QTEST_MAIN(MidiExportTest)
#include "midi_export_test.moc"
