// Board files through the real menu commands: a round trip with the exact text, files of other
// kinds left byte for byte, newer and damaged files, and the last four files.
#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "app_rig.h"
#include "frame_test_support.h"
#include "shell/app/main_frame_tables.h"

using kiravo::BoardValue;
using kiravo::test::AppRig;
using kiravo::test::Contents;
using kiravo::test::Write;
namespace frame = kiravo::frame;
namespace ids = kiravo::ids;

namespace {

// G, melodic minor up, every function on a variant of its own, chord types and MIDI group moved.
const QByteArray SongFile =
    "kiravo-board 1\n"
    "key = G\n"
    "scale = melodic-minor-up\n"
    "variant.subdominant-left = minor-on-root\n"
    "variant.subdominant-right = parallel\n"
    "variant.dominant-left = major-on-root\n"
    "variant.dominant-right = double-parallel\n"
    "chord-type.tonic = 2\n"
    "chord-type.subdominant-left = 0\n"
    "chord-type.subdominant-right = 5\n"
    "chord-type.dominant-left = 1\n"
    "chord-type.dominant-right = 0\n"
    "chord-type.tonic-parallel = 9\n"
    "voicing.tonic-major = root-position\n"
    "voicing.tonic-minor = root-position\n"
    "voicing.subdominant-left = root-position\n"
    "voicing.subdominant-right = root-position\n"
    "voicing.dominant-left = root-position\n"
    "voicing.dominant-right = root-position\n"
    "voicing.tonic-parallel = root-position\n"
    "channel = 3\n"
    "octave = 4\n"
    "note-names = sharps\n";

// The song board as the user sets it up on the form.
void SetUpSong(AppRig& rig) {
  // Rows count semitones from C, so 7 is G. The numbers below are list positions that must match
  // the names in SongFile. The two chord types not chosen here stay at 0, as the file says.
  rig.chooseKey(7);
  rig.choose(ids::ScaleKind, 3);
  rig.choose(ids::SubdominantLeftVariant, 2);
  rig.choose(ids::SubdominantRightVariant, 3);
  rig.choose(ids::DominantLeftVariant, 1);
  rig.choose(ids::DominantRightVariant, 7);
  rig.choose(ids::TonicChordType, 2);
  rig.choose(ids::SubdominantRightChordType, 5);
  rig.choose(ids::DominantLeftChordType, 1);
  rig.choose(ids::ParallelChordType, 9);
  // The list counts from 0 and the file from 1: position 2 is written as "channel = 3".
  rig.choose(ids::MidiChannel, 2);
  rig.choose(ids::MidiOctave, 4);
}

// What the user can pick: separators and hidden entries are left out, so unused places for recent
// files do not count.
QStringList VisibleItems(const QMenu* menu) {
  QStringList items;
  for (const QAction* action : menu->actions()) {
    if (action->isVisible() && !action->isSeparator()) items << action->text();
  }
  return items;
}

}  // namespace

// Each test drives a whole application through its shortcuts and menu actions and then looks at
// the form, the caption and the bytes on disk.
class BoardFileCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test. Fresh settings mean an empty list of last files, and the new folder
  // replaces and deletes the one of the test before.
  void init() {
    kiravo::test::UseTestSettingsFolder();
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }

  void roundTripThroughTheMenuCommands() {
    const QString song = path("lied.kiravo");
    BoardValue saved;
    {
      // In a scope of its own, so that this application is gone before the second one starts and
      // reads the stored settings.
      AppRig rig;
      rig.activate();
      SetUpSong(rig);
      saved = rig.view().board();
      rig.dialogs->saveAnswer = song;
      rig.press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
      // Compared as text and not by reading it back, so a change of the format shows even if
      // reader and writer agree on it.
      QCOMPARE(Contents(song), SongFile);
      QCOMPARE(rig.caption(), QStringLiteral("lied.kiravo - Kiravo"));

      // Clears the board first. Without this, the comparison after opening would pass even if the
      // file had not been read.
      rig.press(Qt::Key_N);
      QCOMPARE(rig.keyRow(), 0);
      QCOMPARE(rig.caption(), QStringLiteral(" - Kiravo"));
      rig.openWithCtrlO(song);
      QCOMPARE(rig.view().board(), saved);
      QCOMPARE(rig.caption(), QStringLiteral("lied.kiravo - Kiravo"));
      QVERIFY(rig.dialogs->errors.isEmpty());
      // Neither the new board nor the opened one leaves a step to undo.
      QCOMPARE(rig.app->history().Size(), 0u);
    }
    // The file is among the last files after a restart, and opens from the menu.
    AppRig rig;
    rig.activate();
    QCOMPARE(rig.app->recentFiles(), QStringList{QFileInfo(song).absoluteFilePath()});
    // The entry opens its file directly, without the open dialog.
    rig.frame().commandAction(frame::FileRecent1)->trigger();
    QCOMPARE(rig.view().board(), saved);
    QCOMPARE(rig.caption(), QStringLiteral("lied.kiravo - Kiravo"));
  }

  void fileOnTheCommandLineShowsItsBoard() {
    const QString song = path("start.kiravo");
    Write(song, SongFile);
    kiravo::CommandLine line;
    // Goes the way of a start with a file name: the board must be on the form once start()
    // returns, with no command given.
    line.documentPath = kiravo::FileName::FromText(song);
    AppRig rig(line);
    QVERIFY(rig.ok);
    rig.activate();
    QCOMPARE(rig.keyRow(), 7);
    QCOMPARE(rig.selection(ids::ParallelChordType), 9);
    QCOMPARE(rig.selection(ids::MidiChannel), 2);
    QCOMPARE(rig.caption(), QStringLiteral("start.kiravo - Kiravo"));
  }

  // Opened, shown by name, Ctrl+S answered with a name beside it, the program closed: the file
  // keeps every byte.
  void aFileOfAnotherKindIsNeverWritten_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::newRow("text") << QByteArray("Noten für morgen\n") << "noten.txt";
    QTest::newRow("empty") << QByteArray() << "leer.kiravo";
    // The length is given because the data begins with a zero byte, at which a plain literal would
    // end.
    QTest::newRow("binary") << QByteArray("\x00\xff\x90\x3c\x7f\nkiravo-board 1\n", 17) << "x.mid";
    // A proper header, but of the preferences and not of a board.
    QTest::newRow("other format") << QByteArray("kiravo-preferences 1\nstrum = up\n") << "p.kiravo";
  }
  void aFileOfAnotherKindIsNeverWritten() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    const QString file = path(name);
    Write(file, bytes);
    // The time is kept beside the bytes, as writing the same content again would leave the bytes
    // equal.
    const QDateTime modified = QFileInfo(file).lastModified();
    {
      AppRig rig;
      rig.activate();
      // Moves the key away from row 0, so that row 0 further down proves a reset.
      rig.chooseKey(3);
      rig.openWithCtrlO(file);
      QCOMPARE(rig.caption(), name + QStringLiteral(" - Kiravo"));
      QCOMPARE(rig.keyRow(), 0);  // the board starts over
      QVERIFY(rig.dialogs->errors.isEmpty());
      // The dialog answers with no name, so nothing is saved, but the script still records which
      // name was suggested.
      rig.dialogs->saveAnswer.clear();
      rig.press(Qt::Key_S);
      QCOMPARE(QFileInfo(rig.dialogs->lastSuggestion).dir(), QFileInfo(file).dir());
      QVERIFY(rig.dialogs->lastSuggestion.endsWith(QStringLiteral(".kiravo")));
      // Matters for the rows that already end in ".kiravo": there, swapping the suffix alone would
      // suggest the opened file itself.
      QVERIFY(rig.dialogs->lastSuggestion != QFileInfo(file).absoluteFilePath());
      // The window closes and the application goes before the file is compared, so a write on the
      // way out would be noticed.
      rig.quit();
    }
    QCOMPARE(Contents(file), bytes);
    QCOMPARE(QFileInfo(file).lastModified(), modified);
  }

  // A newer or damaged board file opens what it can, says what it ignored, and is not written.
  void newerAndDamagedFilesOpenWhatTheyCan() {
    // Three things the reader does not know: the format number, the scale and the name "sparkle".
    // The key before them and the octave after them must still be read.
    const QByteArray text =
        "kiravo-board 3\n"
        "key = E\n"
        "scale = dorian\n"
        "sparkle = 7\n"
        "octave = 2\n";
    const QString file = path("neu.kiravo");
    Write(file, text);
    AppRig rig;
    rig.activate();
    rig.openWithCtrlO(file);
    QCOMPARE(rig.keyRow(), 4);
    // The unknown scale falls back to the first entry.
    QCOMPARE(rig.selection(ids::ScaleKind), 0);
    QCOMPARE(rig.selection(ids::MidiOctave), 2);
    // One message for the whole file, naming all three, and not one message for each line.
    QCOMPARE(rig.dialogs->errors.size(), 1);
    const QString message = rig.dialogs->errors.first();
    QVERIFY2(message.contains(QStringLiteral("Format kiravo-board 3")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("„scale = dorian“")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("„sparkle“")), qPrintable(message));
    rig.quit();
    QCOMPARE(Contents(file), text);
  }

  void theLastFourFilesNewestFirst() {
    AppRig rig;
    rig.activate();
    QStringList names;
    // One file more than the list holds: after "5.kiravo" the oldest, "1.kiravo", has to drop out.
    for (const char* name : {"1.kiravo", "2.kiravo", "3.kiravo", "4.kiravo", "5.kiravo"}) {
      rig.dialogs->saveAnswer = path(name);
      rig.press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
      names.prepend(QFileInfo(path(name)).absoluteFilePath());
    }
    names.removeLast();
    QCOMPARE(rig.app->recentFiles(), names);
    QMenu* file = kiravo::test::TopMenus(rig.frame())[0];
    QCOMPARE(VisibleItems(file).size(),
             4 + 2 + 4 + 1);  // document, export and preferences, files, exit
    // One that is gone is reported, and leaves the list.
    QFile::remove(path("3.kiravo"));
    // The list is now 5, 4, 3, 2, so the third entry is the file just removed, at index 2 of
    // names.
    rig.frame().commandAction(frame::FileRecent3)->trigger();
    QCOMPARE(rig.dialogs->errors.size(), 1);
    QVERIFY(rig.dialogs->errors.first().contains(QStringLiteral("existiert nicht")));
    names.removeAt(2);
    QCOMPARE(rig.app->recentFiles(), names);
    // The failed open leaves the open document as it was.
    QCOMPARE(rig.caption(), QStringLiteral("5.kiravo - Kiravo"));
  }

 private:
  QString path(const QString& name) const { return folder_->filePath(name); }
  // Held by pointer so that init() can make a new one for each test. Deleting the object removes
  // the folder with its files.
  std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_MAIN(BoardFileCommandsTest)
#include "board_file_commands_test.moc"
