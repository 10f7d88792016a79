// The "Gehört:" field: notes at the input besides the trigger notes name their chord and function,
// frame their panel, pass on as before, and reach a screen reader at most every 300 ms.
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "board/control_ids.h"
#include "board/play_triggers.h"
#include "form_rig.h"
#include "shell/form/chord_panel_widget.h"
#include "shell/form/heard_field.h"
#include "shell/form/information_line.h"

using namespace kiravo;
using kiravo::test::FormRig;

namespace {

QLabel* FieldLabel(FormRig& rig) { return rig.view().findChild<QLabel*>("heardChord"); }

void Play(FormRig& rig, std::initializer_list<int> notes) {
  for (int n : notes) rig.view().playMidiInput(test::On(0, n));
}
void Release(FormRig& rig, std::initializer_list<int> notes) {
  for (int n : notes) rig.view().playMidiInput(test::Off(0, n));
}

bool Framed(FormRig& rig, int panelId) {
  auto* panel = rig.control<ChordPanelWidget>(panelId);
  return panel && panel->isHeard();
}

}  // namespace

class FormHeardTest : public QObject {
  Q_OBJECT

 private slots:
  void nothingHeardShowsNothing() {
    FormRig rig;
    rig.start();
    QLabel* label = FieldLabel(rig);
    QVERIFY(label);
    QVERIFY(!label->isVisible());
    QVERIFY(rig.view().heardText().isEmpty());
    // One note is no chord.
    Play(rig, {60});
    QVERIFY(!label->isVisible());
  }

  void inputNotesNameTheChordAndFrameItsPanel() {
    FormRig rig;
    rig.start();
    rig.takeSent();
    Play(rig, {60, 64});
    QCOMPARE(rig.view().heardText(), QStringLiteral("Gehört: C, E"));
    Play(rig, {67});
    QCOMPARE(rig.view().heardText(), QStringLiteral("Gehört: C dur (T)"));
    QVERIFY(FieldLabel(rig)->isVisible());
    QVERIFY(Framed(rig, ids::TonicMajorPanel));
    // The notes went on to the output as before.
    const std::vector<ShortMessage> sent = rig.takeSent();
    QCOMPARE(sent.size(), std::size_t{3});
    QCOMPARE(sent.back(), test::On(0, 67));

    // A trigger note plays its panel and is no note of the heard chord.
    rig.view().playMidiInput(test::On(0, DefaultLowestTrigger + 2));
    QCOMPARE(rig.view().heardText(), QStringLiteral("Gehört: C dur (T)"));
    rig.view().playMidiInput(test::Off(0, DefaultLowestTrigger + 2));

    // Released, the chord stays named; the frame goes with the notes.
    Release(rig, {60, 64, 67});
    QCOMPARE(rig.view().heardText(), QStringLiteral("Gehört: C dur (T)"));
    QVERIFY(!Framed(rig, ids::TonicMajorPanel));

    Play(rig, {45, 60, 64, 67});
    QCOMPARE(rig.view().heardText(), QStringLiteral("Gehört: A m7 (T(p)7)"));
    QVERIFY(Framed(rig, ids::ParallelPanel));
    const QString tip = FieldLabel(rig)->toolTip();
    QVERIFY2(tip.contains(QStringLiteral("C 6/A")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("C dur (T)")), qPrintable(tip));
    Release(rig, {45, 60, 64, 67});
    Play(rig, {52, 56, 59});
    QCOMPARE(rig.view().heardText(), QStringLiteral("Gehört: E dur (III)"));
    QVERIFY(!Framed(rig, ids::ParallelPanel));
  }

  // Played long enough in G major, the field suggests G dur; Enter on the field, reached with Tab,
  // takes it into the board as a modulation does, and the back arrow returns.
  void theSuggestedKeyIsTakenIntoTheBoard() {
    FormRig rig;
    rig.start();
    QLabel* field = FieldLabel(rig);
    QCOMPARE(field->focusPolicy(), Qt::NoFocus);
    for (auto chord : {std::initializer_list<int>{55, 59, 62}, {60, 64, 67}, {62, 66, 69},
                       {55, 59, 62}}) {
      Play(rig, chord);
      QTest::qWait(900);
      Release(rig, chord);
    }
    Play(rig, {55, 59, 62});
    QVERIFY2(field->toolTip().contains(QStringLiteral("Tonart: vermutlich G dur")),
             qPrintable(field->toolTip()));
    QCOMPARE(field->focusPolicy(), Qt::TabFocus);
    QVERIFY(field->accessibleDescription().startsWith(QStringLiteral("Tonart: vermutlich G dur")));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(rig.control<QListWidget>(ids::KeyList)->currentRow(), 7);
    QCOMPARE(rig.view().board().scaleKind, ScaleKind::Major);
    rig.click(ids::ParallelArrow);
    QCOMPARE(rig.control<QListWidget>(ids::KeyList)->currentRow(), 0);
  }

  void thePedalHoldsTheChord() {
    FormRig rig;
    rig.start();
    rig.view().playMidiInput({0xB0, 64, 127});
    Play(rig, {55, 59});
    Release(rig, {55, 59});
    Play(rig, {62});
    QCOMPARE(rig.view().heardText(), QStringLiteral("Gehört: G dur (D)"));
    QVERIFY(Framed(rig, ids::DominantLeftPanel));
    rig.view().playMidiInput({0xB0, 64, 0});
    QVERIFY(Framed(rig, ids::DominantLeftPanel) == false);
  }

  void aScreenReaderHearsTheNewestAtMostEvery300Ms() {
    FormRig rig;
    rig.start();
    QLabel* label = FieldLabel(rig);
    Play(rig, {60, 64, 67});
    // Not the two notes struck first: the whole chord.
    QTRY_COMPARE_WITH_TIMEOUT(label->accessibleName(), QStringLiteral("Gehört: C dur (T)"), 1000);
    QElapsedTimer clock;
    clock.start();
    Release(rig, {60, 64, 67});
    Play(rig, {53, 57, 60});
    Release(rig, {53, 57, 60});
    Play(rig, {55, 59, 62});
    QCOMPARE(label->accessibleName(), QStringLiteral("Gehört: C dur (T)"));
    // The F chord in between is never announced; the G chord comes once the gap is over.
    while (label->accessibleName() != QStringLiteral("Gehört: G dur (D)") &&
           clock.elapsed() < 2000) {
      QVERIFY(!label->accessibleName().contains(QStringLiteral("F dur")));
      QTest::qWait(5);
    }
    QCOMPARE(label->accessibleName(), QStringLiteral("Gehört: G dur (D)"));
    QVERIFY(clock.elapsed() >= HeardField::AnnounceGapMs - 60);
  }

  void messagesStartRightOfTheField() {
    FormRig rig;
    rig.start();
    Play(rig, {60, 64, 67});
    rig.view().informationLine().Show(InfoSource::Document, QStringLiteral("Datei gelesen"));
    QLabel* line = nullptr;
    for (QLabel* label : rig.view().findChildren<QLabel*>()) {
      if (label->text() == QStringLiteral("Datei gelesen")) line = label;
    }
    QVERIFY(line);
    QVERIFY(line->geometry().left() > FieldLabel(rig)->geometry().right());
  }
};

QTEST_MAIN(FormHeardTest)
#include "form_heard_test.moc"
