// The whole application on a recording MIDI device: start-up, document commands with the save
// mend, Ctrl+N, the toolbar's commands, the About box and the MIDI trace.
#include "shell/app/kiravo_app.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "board/storage/board_file.h"
#include "board/control_ids.h"
#include "app_rig.h"
#include "frame_test_support.h"
#include "shell/app/about_dialog.h"
#include "shell/start/app_command_line.h"
#include "shell/form/form_controls.h"
#include "shell/form/kiravo_view.h"
#include "shell/app/main_frame.h"
#include "shell/app/main_frame_tables.h"
#include "tests/support/recording_backend.h"

using kiravo::KiravoApp;
using kiravo::test::AppRig;
using kiravo::test::Contents;
using kiravo::test::Write;
using kiravo::RecordingBackend;
using kiravo::ShortMessage;
namespace frame = kiravo::frame;
namespace ids = kiravo::ids;

namespace {

// Collects what goes to stderr while it lives.
class StderrCapture {
 public:
  // Points descriptor 2 itself at the file, so that text is caught whether it comes through the C
  // library, iostreams or Qt. The capture has to exist before the AppRig whose start-up messages a
  // test wants to read.
  explicit StderrCapture(const QString& path) : path_(path) {
    // Text still buffered from before belongs to the old stderr and must leave before the
    // descriptor changes.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "w");
    ::dup2(::fileno(file), STDERR_FILENO);
    // Descriptor 2 now refers to the open file by itself, so closing the FILE drops only the spare
    // descriptor.
    std::fclose(file);
  }
  // A failing QVERIFY returns from the test at once; the destructor gives stderr back on that path
  // as well.
  ~StderrCapture() { restore(); }
  // Ends the capture before reading, so that the file is complete. What is written to stderr after
  // the first call is no longer collected.
  QString text() {
    restore();
    return QString::fromUtf8(Contents(path_));
  }

 private:
  void restore() {
    // After text() the destructor comes here a second time; -1 marks the descriptor as already
    // given back, so it is not closed twice.
    if (saved_ < 0) return;
    // Flushed while descriptor 2 is still the file; later, the buffered rest would go to the real
    // stderr and be missing from text().
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  QString path_;
  int saved_ = -1;
};

// At namespace scope because a Qt message handler is a plain function and cannot carry an object
// along.
QList<QString> captured;
// Keeps messages of the category "kiravo" and drops the rest; nothing is passed on to the handler
// installed before.
void CaptureMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (QLatin1String(context.category) == QLatin1String("kiravo")) captured << message;
}

}  // namespace

class KiravoAppTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Comes before the first test, so that XDG_CONFIG_HOME already names the emptied folder when
    // the first AppRig is built.
    kiravo::test::UseTestSettingsFolder();
    QVERIFY(folder_.isValid());
  }

  void startsAsAFittedWindowWithItsCaption() {
    AppRig rig;
    QVERIFY(rig.ok);
    rig.activate();
    QCOMPARE(rig.caption(), QStringLiteral(" - Kiravo"));
    QCOMPARE(rig.frame().centralWidget()->size(), kiravo::KiravoView::formSize());
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(rig.frame().minimumSize(), rig.frame().maximumSize());
    QVERIFY(rig.recorder->IsOpen());
    QCOMPARE(rig.keyRow(), 0);
    // Starting alone must not create anything in the settings folder, not even a hidden entry or a
    // subfolder.
    QVERIFY(kiravo::test::FilesInSettingsFolder().isEmpty());
  }

  // The file named on the command line becomes the caption, and Ctrl+S asks before writing.
  void fileOnTheCommandLineNamesTheCaptionAndIsKept() {
    const QString song = path("lied.txt");
    Write(song, "Noten");
    kiravo::CommandLine line;
    line.documentPath = kiravo::FileName::FromText(song);
    AppRig rig(line);
    QVERIFY(rig.ok);
    rig.activate();
    QCOMPARE(rig.caption(), QStringLiteral("lied.txt - Kiravo"));
    // An empty answer stands for a cancelled dialog, so the file must still hold its old bytes
    // afterwards.
    rig.dialogs->saveAnswer.clear();
    rig.press(Qt::Key_S);
    QCOMPARE(rig.dialogs->saveQuestions, 1);
    QCOMPARE(Contents(song), QByteArray("Noten"));
  }

  // A name that is no UTF-8 opens; the caption shows it with the replacement character.
  void fileNamedInBytesThatAreNoUtf8Opens() {
    // Put together as bytes, since 0xFF occurs in no valid UTF-8 text. The hyphen also ends the
    // hex escape, which would otherwise take in a following hex digit.
    const QByteArray song = QFile::encodeName(path("")) + "/\xff-lied.kiravo";
    const int fd = ::open(song.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
    kiravo::CommandLine line;
    line.documentPath = kiravo::FileName::FromSystem(song);
    AppRig rig(line);
    ::unlink(song.constData());
    // The file is removed ahead of the checks, because a failing check leaves the function at
    // once.
    QVERIFY(rig.ok);
    QCOMPARE(rig.caption(), QStringLiteral("\uFFFD-lied.kiravo - Kiravo"));
  }

  void unreadableDocumentShowsNoWindow() {
    kiravo::CommandLine line;
    // No test creates fehlt.txt in the shared folder; this test and the one on failures both
    // depend on its absence.
    line.documentPath = kiravo::FileName::FromText(path("fehlt.txt"));
    // Declared ahead of the rig, because the message is written while the rig starts.
    StderrCapture err(path("stderr-missing.txt"));
    AppRig rig(line);
    QVERIFY(!rig.ok);
    QVERIFY(!rig.app->mainFrame());
    QVERIFY(err.text().contains(QStringLiteral("kann nicht geöffnet werden")));
  }

  // Ctrl+S after an opened file of another kind proposes a board file beside it and never
  // writes to the opened file.
  void ctrlSAfterOpenAsksForAName() {
    const QString song = path("offen.txt");
    Write(song, "Noten");
    AppRig rig;
    rig.activate();
    rig.openWithCtrlO(song);
    QCOMPARE(rig.caption(), QStringLiteral("offen.txt - Kiravo"));

    rig.dialogs->saveAnswer.clear();  // the user cancels
    rig.press(Qt::Key_S);
    QCOMPARE(rig.dialogs->saveQuestions, 1);
    QCOMPARE(rig.dialogs->lastSuggestion, path("offen.kiravo"));
    QCOMPARE(Contents(song), QByteArray("Noten"));
    QCOMPARE(rig.caption(), QStringLiteral("offen.txt - Kiravo"));

    // Chosen in the dialog all the same, the opened file is refused.
    rig.dialogs->saveAnswer = song;
    rig.press(Qt::Key_S);
    QCOMPARE(rig.dialogs->errors.size(), 1);
    QVERIFY(rig.dialogs->errors.last().contains(QStringLiteral("kein Kiravo-Brett")));
    QCOMPARE(Contents(song), QByteArray("Noten"));

    const QString copy = path("offen.kiravo");
    rig.dialogs->saveAnswer = copy;
    rig.press(Qt::Key_S);
    // The three questions so far: cancelled, answered with the refused file, answered with the new
    // board file.
    QCOMPARE(rig.dialogs->saveQuestions, 3);
    QCOMPARE(Contents(song), QByteArray("Noten"));
    QVERIFY(Contents(copy).startsWith("kiravo-board 1\n"));
    QCOMPARE(rig.caption(), QStringLiteral("offen.kiravo - Kiravo"));

    // A board file is written again without a question.
    rig.chooseKey(2);
    // The saved copy is now the document, so the question count stays at 3. Row 2 of the key list
    // is D, as rows count semitones up from C.
    rig.press(Qt::Key_S);
    QCOMPARE(rig.dialogs->saveQuestions, 3);
    QVERIFY(Contents(copy).contains("\nkey = D\n"));
    QCOMPARE(rig.dialogs->errors.size(), 1);
  }

  // Ctrl+S of a new document asks for a name, then writes the board: the start-up board.
  void ctrlSOfANewDocumentWritesTheBoard() {
    AppRig rig;
    rig.activate();
    const QString target = path("neu.kiravo");
    Write(target, "alt");  // the user agreed to overwrite it in the dialog
    rig.dialogs->saveAnswer = target;
    rig.press(Qt::Key_S);
    QCOMPARE(rig.dialogs->saveQuestions, 1);
    QCOMPARE(rig.dialogs->lastSuggestion, QString());
    // The text of each field is checked in the board tests and in the board file round trip.
    const std::string board = kiravo::WriteBoardFile(kiravo::BoardFile{});
    // The comparison ties the start-up board to a default BoardFile; the literal text in the next
    // check notices a change that alters both sides alike.
    QCOMPARE(Contents(target), QByteArray::fromStdString(board));
    QVERIFY(Contents(target).startsWith("kiravo-board 1\nkey = C\nscale = major\n"));
    QCOMPARE(rig.caption(), QStringLiteral("neu.kiravo - Kiravo"));
  }

  void failuresAreReportedAndChangeNothing() {
    AppRig rig;
    rig.activate();
    // The folders in this path do not exist, so the write fails after the dialog was answered. The
    // caption must not take over the name.
    rig.dialogs->saveAnswer = path("kein/ordner/da.txt");
    rig.press(Qt::Key_S);
    QCOMPARE(rig.dialogs->errors.size(), 1);
    QVERIFY(rig.dialogs->errors.last().contains(QStringLiteral("kann nicht gespeichert werden")));
    QCOMPARE(rig.caption(), QStringLiteral(" - Kiravo"));

    rig.openWithCtrlO(path("fehlt.txt"));
    // The error list grows through the test: one entry from saving, a second from opening.
    QCOMPARE(rig.dialogs->errors.size(), 2);
    QVERIFY(rig.dialogs->errors.last().contains(QStringLiteral("kann nicht geöffnet werden")));
    QCOMPARE(rig.caption(), QStringLiteral(" - Kiravo"));
  }

  void ctrlNBringsBackTheStartAndKeepsTheWindow() {
    const QString song = path("wieder.txt");
    Write(song, "Noten");
    AppRig rig;
    rig.activate();
    rig.openWithCtrlO(song);
    const QRect place = rig.frame().geometry();

    auto* subdominant = rig.control<QPushButton>(ids::SubdominantLeftButton);
    QVERIFY(subdominant);
    QCOMPARE(subdominant->text(), QStringLiteral("F"));
    subdominant->click();
    // Five semitones above C, which is row 0.
    QCOMPARE(rig.keyRow(), 5);  // F
    // The history holds the key that was left, here C, and Ctrl+N has to empty it as well as reset
    // the key.
    QCOMPARE(rig.app->history().Size(), 1u);

    rig.press(Qt::Key_N);
    QCOMPARE(rig.keyRow(), 0);
    QVERIFY(rig.app->history().Empty());
    QCOMPARE(rig.caption(), QStringLiteral(" - Kiravo"));
    QCOMPARE(rig.frame().geometry(), place);
    QCOMPARE(rig.frame().centralWidget()->size(), kiravo::KiravoView::formSize());
  }

  void backButtonReturnsToTheLastKey() {
    AppRig rig;
    rig.activate();
    rig.control<QPushButton>(ids::DominantLeftButton)->click();  // dominant, G
    QCOMPARE(rig.keyRow(), 7);
    rig.frame().commandAction(frame::ReturnToLastKey)->trigger();
    QCOMPARE(rig.keyRow(), 0);
    // Going back takes the entry out and records no new one; otherwise the history would hold G
    // now.
    QVERIFY(rig.app->history().Empty());
  }

  // The check box changes only the window's place in the stacking order: no new window, no move,
  // no resize, and still no maximise box.
  void alwaysOnTopKeepsTheWindowAsItIs() {
    AppRig rig;
    rig.activate();
    auto* onTop = rig.control<QCheckBox>(ids::StayOnTop);
    QVERIFY(onTop);
    const QRect place = rig.frame().geometry();
    // Kept to compare by address: a window created anew would have another QWindow.
    // QWidget::setWindowFlags also hides the widget, which the visibility check in the loop would
    // show.
    const QWindow* window = rig.frame().windowHandle();
    // Both directions are checked, as taking the hint away could disturb the window just as
    // setting it could.
    for (bool checked : {true, false}) {
      // The click aims at the left edge, where the box itself is drawn; the middle of a wide check
      // box may lie beyond its label and do nothing.
      QTest::mouseClick(onTop, Qt::LeftButton, {}, QPoint(6, onTop->height() / 2));
      QCOMPARE(onTop->isChecked(), checked);
      QCOMPARE(bool(rig.frame().windowHandle()->flags() & Qt::WindowStaysOnTopHint), checked);
      QVERIFY(!(rig.frame().windowHandle()->flags() & Qt::WindowMaximizeButtonHint));
      QCOMPARE(rig.frame().windowHandle(), window);
      QVERIFY(rig.frame().isVisible());
      QCOMPARE(rig.frame().geometry(), place);
    }
  }

  // Three complete note-ons on channel 0; all three sound until the next release.
  void mailCommandSendsItsNotesThenTheMailAddress() {
    AppRig rig;
    rig.activate();
    // Drops what start-up sent, so that the comparison sees the command's notes alone.
    rig.recorder->ClearEvents();
    kiravo::test::UrlCatcher catcher({QStringLiteral("mailto")});
    rig.frame().commandAction(frame::WriteMail)->trigger();
    const std::vector<ShortMessage> expected{{0x90, 85, 0x7F}, {0x90, 85, 0x55}, {0x90, 52, 0x12}};
    QCOMPARE(rig.noteMessages(), expected);
    // Note 85 is struck twice without a release between, and each strike counts: 85, 85 and 52
    // make 3, not 2.
    QCOMPARE(rig.app->player().SoundingNotes().size(), 3u);
    QCOMPARE(catcher.urls(), QList<QUrl>{QUrl(QStringLiteral("mailto:lena.hartwig@example.org"))});
  }

  void aboutBoxOpensFromTheToolbarAndClosesOnAClick() {
    AppRig rig;
    rig.activate();
    bool seen = false;
    // Queued before the command is triggered, because trigger() blocks in the box's own event loop
    // and only that loop can run the lambda. The result goes into a flag, as a QVERIFY in the
    // lambda would leave just the lambda.
    QTimer::singleShot(0, this, [&seen] {
      auto* box = qobject_cast<kiravo::AboutDialog*>(QApplication::activeModalWidget());
      seen = box && box->isVisible();
      if (box) QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    });
    rig.frame().commandAction(frame::AppAbout)->trigger();  // returns once the box is closed
    QVERIFY(seen);
    QVERIFY(!QApplication::activeModalWidget());
  }

  void missingPreferredDeviceIsReported() {
    kiravo::CommandLine line;
    line.midiOut = QStringLiteral("nichtda");
    StderrCapture err(path("stderr-device.txt"));
    AppRig rig(line);
    QVERIFY(rig.ok);
    // A name that matches no device is reported, yet an output opens all the same.
    QVERIFY(rig.recorder->IsOpen());
    QVERIFY2(err.text().contains(QStringLiteral("Kein MIDI-Ausgabegerät hat „nichtda“ im Namen")),
             "no word about the missing device");
  }

  void midiTraceGoesToTheLog() {
    QLoggingCategory::setFilterRules(QStringLiteral("kiravo.debug=true"));
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CaptureMessage);
    {
      // The inner block destroys the rig while the handler is still installed, so that messages
      // from its shutdown are captured too.
      AppRig rig;
      rig.activate();
      rig.press(Qt::Key_N);
    }
    // Handler and filter rules are put back before the checks, since a failing one would skip the
    // lines after it.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // The list must hold an entry equal to the whole text; a longer message containing it does not
    // count. On failure everything captured is printed.
    QVERIFY2(captured.contains(QStringLiteral("out open")), qPrintable(captured.join('|')));
    QVERIFY2(captured.contains(QStringLiteral("out closed")), qPrintable(captured.join('|')));
  }

 private:
  QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
  // Shared by the tests and deleted with its contents when the test object goes, so files written
  // by one test remain visible to later ones.
  QTemporaryDir folder_;
};

// Supplies main() with a QApplication and runs the private slots in the order of their
// declaration. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(KiravoAppTest)
#include "kiravo_app_test.moc"
