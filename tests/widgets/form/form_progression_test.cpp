// The "Akkordfolge" strip: recording what is played, a cadence from the menu, a step's length,
// moving and deleting steps by mouse and keyboard; the steps named as the board names the chords,
// following a change of key.
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "board/control_ids.h"
#include "form_rig.h"
#include "shell/form/progression_strip.h"

using namespace kiravo;
using kiravo::test::FormRig;

namespace {

template <class Widget>
Widget* Named(ProgressionStrip& strip, const QString& text) {
  for (Widget* widget : strip.findChildren<Widget*>()) {
    if (widget->text() == text) return widget;
  }
  return nullptr;
}

}  // namespace

class FormProgressionTest : public QObject {
  Q_OBJECT

 private slots:
  void recordingAppendsWhatIsPlayed() {
    FormRig rig;
    rig.start();
    ProgressionStrip strip(rig.view());
    QWidget* form = &rig.view();
    QTest::keyClick(form, Qt::Key_1);  // not recording: nothing
    QVERIFY(strip.stepTexts().isEmpty());
    Named<QPushButton>(strip, "Aufnehmen")->click();
    QVERIFY(strip.recording());
    QTest::keyClick(form, Qt::Key_1);
    rig.press(ids::SubdominantLeftPanel);
    rig.releaseOver(ids::SubdominantLeftPanel, ids::SubdominantLeftPanel);
    rig.view().playMidiInput(test::On(0, 40));  // the dominant's trigger
    rig.view().playMidiInput(test::Off(0, 40));
    QCOMPARE(strip.stepTexts(), (QStringList{"T: C dur", "S: F dur", "D: G dur"}));
    QCOMPARE(rig.view().progression().steps.size(), std::size_t{3});
    QCOMPARE(rig.view().progression().steps[2].beats, 4);
    // The steps are functions of the key: in G they name G's chords.
    rig.chooseKey(7);
    QCOMPARE(strip.stepTexts(), (QStringList{"T: G dur", "S: C dur", "D: D dur"}));
  }

  void aCadenceTheLengthMovingAndDeleting() {
    FormRig rig;
    rig.start();
    ProgressionStrip strip(rig.view());
    auto* cadences = Named<QToolButton>(strip, "Kadenz");
    QVERIFY(cadences && cadences->menu());
    const QList<QAction*> items = cadences->menu()->actions();
    QCOMPARE(items.size(), 6);
    QCOMPARE(items[3]->text(), QStringLiteral("S(p)-D-T (ii-V-I)"));
    items[3]->trigger();
    QCOMPARE(strip.stepTexts(), (QStringList{"S(p): D moll", "D: G dur", "T: C dur"}));

    auto* steps = strip.findChild<QListWidget*>("progressionSteps");
    steps->setCurrentRow(0);
    steps->setFocus();
    QTest::keyClick(steps, Qt::Key_Plus);
    QCOMPARE(rig.view().progression().steps[0].beats, 5);
    QTest::keyClick(steps, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(strip.stepTexts(), (QStringList{"D: G dur", "S(p): D moll", "T: C dur"}));
    QCOMPARE(rig.view().progression().steps[1].beats, 5);
    Named<QPushButton>(strip, ">")->click();  // the chosen step moves on
    QCOMPARE(strip.stepTexts(), (QStringList{"D: G dur", "T: C dur", "S(p): D moll"}));
    QTest::keyClick(steps, Qt::Key_Backspace);
    QCOMPARE(strip.stepTexts(), (QStringList{"D: G dur", "T: C dur"}));
    Named<QPushButton>(strip, "Leeren")->click();
    QVERIFY(strip.stepTexts().isEmpty());
    QVERIFY(!Named<QPushButton>(strip, "Letzten löschen")->isEnabled());

    auto* tempo = strip.findChildren<QSpinBox*>().back();
    tempo->setValue(120);
    QCOMPARE(rig.view().progression().tempo, 120);
    Named<QCheckBox>(strip, "Schleife")->click();
    QVERIFY(rig.view().progression().loop);
  }
};

QTEST_MAIN(FormProgressionTest)
#include "form_progression_test.moc"
