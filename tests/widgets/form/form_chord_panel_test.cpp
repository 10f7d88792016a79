// Pointer play on the chord panels: presses, releases over and off the panels, double clicks,
// cursors, the scale panels and the mail command's notes.
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

#include "board/control_ids.h"
#include "form_rig.h"
#include "shell/form/chord_panel_widget.h"
#include "shell/form/form_pictures.h"
#include "shell/app/mail_command.h"
#include "shell/app/open_address.h"

using namespace kiravo;
using kiravo::test::FormRig;
using kiravo::test::Hex;
using kiravo::test::Joined;
using kiravo::test::Offs;
using kiravo::test::Ons;

namespace {

// Plays the chord panels with made-up mouse events and compares the MIDI messages that reach the
// rig's port, along with the player's list of sounding notes. A press adds its chord to that list;
// a release over any chord panel switches off the whole list, and a release elsewhere leaves it
// sounding. The tests call takeSent() to empty the message log before a step, so each comparison
// covers just the messages since the last call. The cursor shown by a panel is checked as the
// visible sign of the same press and release.
QImage Picture(const QCursor& cursor) { return cursor.pixmap().toImage(); }

// Compares the pictures and not the cursor objects, because the tests load a FormPictures of their
// own, apart from the form's.
bool Shows(QWidget* widget, const QCursor& cursor) {
  return Picture(widget->cursor()) == Picture(cursor) && widget->cursor().hotSpot() == QPoint(0, 0);
}

}  // namespace

// Catches the addresses handed to the desktop, so that no mail program starts.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;

 public slots:
  // Qt calls this by the name given to setUrlHandler(), so it must stay a slot named open that
  // takes a QUrl.
  void open(const QUrl& url) { urls << url; }
};

class FormChordPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void cursorPictures();
  void pressPlaysReleaseSwitchesOff_data();
  void pressPlaysReleaseSwitchesOff();
  void releaseOverAnotherChordPanel();
  void releaseOffThePanelsKeepsNotesSounding();
  void doubleClickPlaysTwice();
  void scalePanelsPlayNothing_data();
  void scalePanelsPlayNothing();
  void channelAndOctaveAreReadAtThePress();
  void chordPanelsAreArmedByTheInitialUpdate();
  void mailCommandSendsItsNotesOnChannelOne();
};

// Checks the loaded pictures pixel by pixel. Both are first converted to ARGB32, so alpha and
// colour can be read the same way whatever format the pixmap had.
void FormChordPanelTest::cursorPictures() {
  const FormPictures pictures = FormPictures::Load();
  for (const QCursor* cursor : {&pictures.hand, &pictures.pressing}) {
    const QImage image = Picture(*cursor).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(cursor->hotSpot(), QPoint(0, 0));
    int black = 0;
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        // Fully transparent pixels are background. All others must be fully opaque and pure black
        // or pure white, with no smoothed edges.
        if (qAlpha(pixel) == 0) continue;
        QCOMPARE(qAlpha(pixel), 255);
        QVERIFY(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255));
        (pixel == qRgb(0, 0, 0) ? black : white) += 1;
      }
    }
    // These lower bounds catch a picture that is empty or has only one of the two colours.
    QVERIFY(black > 40);
    QVERIFY(white > 100);
  }
  QVERIFY(Picture(pictures.hand) != Picture(pictures.pressing));

  // The back arrow: green, 16 x 15, pointing left (its tip is the one opaque pixel of column 0).
  const QImage arrow = pictures.backArrow.toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(arrow.size(), QSize(16, 15));
  for (int y = 0; y < arrow.height(); ++y) {
    // Row 7 is the middle of the 15 rows; in column 0 that pixel must be opaque and the other
    // fourteen transparent.
    QCOMPARE(qAlpha(arrow.pixel(0, y)) != 0, y == 7);
  }
  const QRgb middle = arrow.pixel(8, 7);
  QVERIFY(qGreen(middle) > 2 * qRed(middle) && qGreen(middle) > 2 * qBlue(middle));
}

void FormChordPanelTest::pressPlaysReleaseSwitchesOff_data() {
  QTest::addColumn<int>("panel");
  QTest::addColumn<QString>("on");
  QTest::addColumn<QString>("off");
  QTest::newRow("1002 C major") << ids::TonicMajorPanel << Hex(Ons(0, {60, 64, 67}))
                                << Hex(Offs(0, {60, 64, 67}));
  // Minor lowers the third by a semitone, from 64 to 63; the root and the fifth stay.
  QTest::newRow("1003 C minor") << ids::TonicMinorPanel << Hex(Ons(0, {60, 63, 67}))
                                << Hex(Offs(0, {60, 63, 67}));
  QTest::newRow("1019 F major") << ids::SubdominantLeftPanel << Hex(Ons(0, {65, 69, 72}))
                                << Hex(Offs(0, {65, 69, 72}));
  // Chords are built upwards from the root and not folded back into one octave: A is 60 + 9 = 69,
  // so the other notes reach 72 and 76.
  QTest::newRow("1031 A minor") << ids::ParallelPanel << Hex(Ons(0, {69, 72, 76}))
                                << Hex(Offs(0, {69, 72, 76}));
}

void FormChordPanelTest::pressPlaysReleaseSwitchesOff() {
  QFETCH(int, panel);
  QFETCH(QString, on);
  QFETCH(QString, off);
  FormRig rig;
  rig.start();
  rig.takeSent();
  const FormPictures pictures = FormPictures::Load();
  QWidget* link = rig.control(panel);
  QVERIFY(Shows(link, pictures.hand));

  rig.press(panel);
  QCOMPARE(Hex(rig.takeSent()), on);
  QVERIFY(Shows(link, pictures.pressing));
  // The three notes stay in the player's list for as long as the button is held.
  QCOMPARE(rig.player().SoundingNotes().size(), 3u);

  rig.releaseOver(panel, panel);
  QCOMPARE(Hex(rig.takeSent()), off);
  QVERIFY(Shows(link, pictures.hand));
  QVERIFY(rig.player().SoundingNotes().empty());
}

void FormChordPanelTest::releaseOverAnotherChordPanel() {
  FormRig rig;
  rig.start();
  rig.takeSent();
  const FormPictures pictures = FormPictures::Load();
  rig.press(ids::TonicMajorPanel);
  QCOMPARE(Hex(rig.takeSent()), Hex(Ons(0, {60, 64, 67})));
  rig.moveTo(ids::TonicMajorPanel, ids::SubdominantLeftPanel);
  // The hand comes back as soon as the pointer leaves the pressed panel, although the button is
  // still down.
  QVERIFY(Shows(rig.control(ids::TonicMajorPanel), pictures.hand));
  rig.releaseOver(ids::TonicMajorPanel, ids::SubdominantLeftPanel);
  // Covers both the move and the release: the move sends nothing, and the release over another
  // chord panel ends the chord.
  QCOMPARE(Hex(rig.takeSent()), Hex(Offs(0, {60, 64, 67})));
}

void FormChordPanelTest::releaseOffThePanelsKeepsNotesSounding() {
  FormRig rig;
  rig.start();
  rig.takeSent();
  // Over the "D" label beside the panel, then over an empty stretch of the form.
  rig.press(ids::TonicMajorPanel);
  // geometry() is in the parent's coordinates, so this point lies 10 pixels left of the panel and
  // 20 below its top edge.
  rig.releaseAt(ids::TonicMajorPanel,
                rig.control(ids::TonicMajorPanel)->geometry().topLeft() + QPoint(-10, 20));
  rig.press(ids::DominantLeftPanel);
  rig.releaseAt(ids::DominantLeftPanel, QPoint(560, 420));
  // Two presses and two releases leave only note-ons, so six notes sound.
  QCOMPARE(Hex(rig.takeSent()), Hex(Joined({Ons(0, {60, 64, 67}), Ons(0, {67, 71, 74})})));
  QCOMPARE(rig.player().SoundingNotes().size(), 6u);
  // Over a scale panel nothing is released either.
  rig.press(ids::TonicMinorPanel);
  rig.releaseOver(ids::TonicMinorPanel, ids::MajorScalePanel);
  QCOMPARE(Hex(rig.takeSent()), Hex(Ons(0, {60, 63, 67})));
  // Over a chord panel everything goes, first played first; G sounds twice and ends twice.
  rig.press(ids::ParallelPanel);
  rig.releaseOver(ids::ParallelPanel, ids::DominantRightPanel);
  // Twelve note-offs answer four chords in the order of play. Equal notes are not merged: 60 was
  // played twice and ends twice, 67 was played three times and ends three times.
  QCOMPARE(Hex(rig.takeSent()),
           Hex(Joined(
               {Ons(0, {69, 72, 76}), Offs(0, {60, 64, 67, 67, 71, 74, 60, 63, 67, 69, 72, 76})})));
  QVERIFY(rig.player().SoundingNotes().empty());
}

void FormChordPanelTest::doubleClickPlaysTwice() {
  FormRig rig;
  rig.start();
  rig.takeSent();
  const FormPictures pictures = FormPictures::Load();
  QWidget* link = rig.control(ids::SubdominantLeftPanel);
  // The last release comes after the double click; check the cursor before it.
  rig.press(ids::SubdominantLeftPanel);
  rig.releaseOver(ids::SubdominantLeftPanel, ids::SubdominantLeftPanel);
  // Qt reports the second press of a double click as MouseButtonDblClick, not as another press, so
  // a panel that handled presses alone would stay silent here. The event is sent by hand to leave
  // room for the cursor check.
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(link->rect().center()),
                    QPointF(link->mapToGlobal(link->rect().center())), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(link, &twice);
  QVERIFY(Shows(link, pictures.pressing));
  rig.releaseOver(ids::SubdominantLeftPanel, ids::SubdominantLeftPanel);
  const auto chord = Ons(0, {65, 69, 72});
  const auto off = Offs(0, {65, 69, 72});
  QCOMPARE(Hex(rig.takeSent()), Hex(Joined({chord, off, chord, off})));

  // The same sequence through the rig's own helper, on another panel.
  rig.doubleClick(ids::TonicMajorPanel);
  QCOMPARE(Hex(rig.takeSent()), Hex(Joined({Ons(0, {60, 64, 67}), Offs(0, {60, 64, 67}),
                                            Ons(0, {60, 64, 67}), Offs(0, {60, 64, 67})})));
}

void FormChordPanelTest::scalePanelsPlayNothing_data() {
  QTest::addColumn<int>("panel");
  QTest::newRow("1004") << ids::MajorScalePanel;
  QTest::newRow("1005") << ids::MinorScalePanel;
  QTest::newRow("1032") << ids::ParallelScalePanel;
}

void FormChordPanelTest::scalePanelsPlayNothing() {
  QFETCH(int, panel);
  FormRig rig;
  rig.start();
  QWidget* scale = rig.control(panel);
  // A scale panel must not be a ChordPanelWidget, the class that plays.
  QVERIFY(qobject_cast<ChordPanelWidget*>(scale) == nullptr);
  QCOMPARE(scale->cursor().shape(), Qt::ArrowCursor);
  rig.takeSent();
  rig.press(panel);
  QTest::mouseRelease(scale, Qt::LeftButton, {}, scale->rect().center());
  rig.doubleClick(panel);
  QCOMPARE(Hex(rig.takeSent()), QString());
  QVERIFY(rig.player().SoundingNotes().empty());
}

void FormChordPanelTest::channelAndOctaveAreReadAtThePress() {
  FormRig rig;
  rig.start();
  rig.choose(ids::MidiChannel, 2);
  rig.choose(ids::MidiOctave, 3);
  rig.takeSent();
  // This press gets no release, so its notes still sound when the channel changes below.
  rig.press(ids::ParallelPanel);
  // A at octave "+3": note 9 + 36 = 45; channel "3" is channel number 2.
  QCOMPARE(Hex(rig.takeSent()), Hex(Ons(2, {45, 48, 52})));
  rig.choose(ids::MidiChannel, 14);
  rig.choose(ids::MidiOctave, 0);
  rig.press(ids::TonicMajorPanel);
  rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
  // The new chord goes out on channel 14, but the older notes end on channel 2, where they began;
  // a note-off on the current channel would leave them hanging. Octave index 0 puts C at note 0.
  QCOMPARE(Hex(rig.takeSent()),
           Hex(Joined({Ons(14, {0, 4, 7}), Offs(2, {45, 48, 52}), Offs(14, {0, 4, 7})})));
}

void FormChordPanelTest::chordPanelsAreArmedByTheInitialUpdate() {
  FormRig rig;
  for (int id : {ids::TonicMajorPanel, ids::TonicMinorPanel, ids::SubdominantLeftPanel,
                 ids::SubdominantRightPanel, ids::DominantLeftPanel, ids::DominantRightPanel,
                 ids::ParallelPanel}) {
    // Before start() the panels hold 0. The expected value is an int16_t because QCOMPARE wants
    // the same type on both sides.
    QCOMPARE(qobject_cast<ChordPanelWidget*>(rig.control(id))->releaseOnButtonUp(), int16_t{0});
  }
  rig.start();
  for (int id : {ids::TonicMajorPanel, ids::TonicMinorPanel, ids::SubdominantLeftPanel,
                 ids::SubdominantRightPanel, ids::DominantLeftPanel, ids::DominantRightPanel,
                 ids::ParallelPanel}) {
    // start() runs the first update, which must set the value to 1 on each of the seven chord
    // panels.
    QCOMPARE(qobject_cast<ChordPanelWidget*>(rig.control(id))->releaseOnButtonUp(), int16_t{1});
  }
}

// Note 85 and the two raw values, read as a device reads them: three note-ons on channel 0,
// whatever channel the selector shows, and all three end with the next release.
void FormChordPanelTest::mailCommandSendsItsNotesOnChannelOne() {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
  FormRig rig;
  rig.start();
  // A channel other than 0 shows that the mail notes ignore the selector.
  rig.choose(ids::MidiChannel, 4);
  rig.takeSent();
  WriteMail(rig.player(), rig.port());
  // The handler is taken off while the catcher still exists, so Qt keeps no pointer to a destroyed
  // object.
  QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
  // 90 is a note-on for channel 0. Hex 55 is note 85, sent with velocity 127 and then 85; hex 34
  // is note 52 with velocity 18.
  QCOMPARE(Hex(rig.takeSent()), QStringLiteral("90 55 7f, 90 55 55, 90 34 12"));
  QCOMPARE(catcher.urls.size(), 1);
  QCOMPARE(catcher.urls.first().toString(), QStringLiteral("mailto:") + AuthorMailAddress());
  rig.press(ids::TonicMajorPanel);
  rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
  // The press comes first on channel 4. The release then ends the mail notes before the chord,
  // since they were played earlier, and note 85 ends twice because it was sent twice.
  QCOMPARE(Hex(rig.takeSent()),
           Hex(Joined({Ons(4, {60, 64, 67}), Offs(0, {85, 85, 52}), Offs(4, {60, 64, 67})})));
  QVERIFY(rig.player().SoundingNotes().empty());
}

QTEST_MAIN(FormChordPanelTest)
#include "form_chord_panel_test.moc"
