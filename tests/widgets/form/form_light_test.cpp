// The sounding panels are lit: the light follows the chords through a press, held digits, the
// pedal, a device change and ALLES AUS, and leaves the pictures' pixels as they are.
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <vector>

#include "board/control_ids.h"
#include "board/play_triggers.h"
#include "form_rig.h"
#include "shell/form/panel_light.h"
#include "midi/short_message.h"

using namespace kiravo;
using kiravo::test::FormRig;

namespace {

std::vector<int> Lit(FormRig& rig) { return rig.view().litPanels(); }

ShortMessage Pedal(uint8_t value) { return ControlChangeMessage(0, SustainController, value); }

}  // namespace

class FormLightTest : public QObject {
  Q_OBJECT

 private slots:
  void aPressLightsItsPanelUntilTheRelease() {
    FormRig rig;
    rig.start();
    const QImage before = rig.panelPicture(ids::DominantLeftPanel);
    QCOMPARE(Lit(rig), std::vector<int>{});
    rig.press(ids::DominantLeftPanel);
    QCOMPARE(Lit(rig), std::vector<int>{ids::DominantLeftPanel});
    QCOMPARE(rig.panelPicture(ids::DominantLeftPanel), before);
    rig.releaseOver(ids::DominantLeftPanel, ids::DominantLeftPanel);
    QCOMPARE(Lit(rig), std::vector<int>{});
  }

  // The light paints every pixel of its frame: lighting a panel paints nothing of the form beneath
  // the light; putting it out repaints what the light covered.
  void aLightCoversItsFrameWithoutTheFormBeneath() {
    FormRig rig;
    rig.start();
    QWidget* form = rig.control(ids::DominantLeftPanel)->parentWidget();
    struct PaintRecorder : QObject {
      QRegion painted;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
      }
    } recorder;
    QRegion lightArea;
    for (const PanelLight* light : form->findChildren<PanelLight*>()) {
      if (light->geometry().contains(rig.control(ids::DominantLeftPanel)->geometry())) {
        lightArea = light->geometry();
      }
    }
    QVERIFY(!lightArea.isEmpty());
    QTest::qWait(50);
    form->installEventFilter(&recorder);
    rig.press(ids::DominantLeftPanel);
    QTest::qWait(50);
    QCOMPARE(rig.view().litPanels(), std::vector<int>{ids::DominantLeftPanel});
    QVERIFY2(!recorder.painted.intersects(lightArea), "the form painted beneath the light");
    rig.releaseOver(ids::DominantLeftPanel, ids::DominantLeftPanel);
    QTest::qWait(50);
    QVERIFY(recorder.painted.intersects(lightArea));
  }

  void heldDigitsAndThePedal() {
    FormRig rig;
    rig.start();
    QWidget* form = &rig.view();
    QTest::keyPress(form, Qt::Key_1);
    QTest::keyPress(form, Qt::Key_3);
    QCOMPARE(Lit(rig), (std::vector<int>{ids::TonicMajorPanel, ids::SubdominantLeftPanel}));
    QTest::keyRelease(form, Qt::Key_1);
    QCOMPARE(Lit(rig), std::vector<int>{ids::SubdominantLeftPanel});
    // The pedal keeps a released chord sounding, and lit, until it goes up.
    rig.view().playMidiInput(Pedal(127));
    QTest::keyRelease(form, Qt::Key_3);
    QCOMPARE(Lit(rig), std::vector<int>{ids::SubdominantLeftPanel});
    rig.view().playMidiInput(Pedal(0));
    QCOMPARE(Lit(rig), std::vector<int>{});
    // A trigger note lights its panel as a digit does.
    rig.view().playMidiInput(test::On(0, DefaultLowestTrigger + 6));
    QCOMPARE(Lit(rig), std::vector<int>{ids::ParallelPanel});
    rig.view().playMidiInput(test::Off(0, DefaultLowestTrigger + 6));
    QCOMPARE(Lit(rig), std::vector<int>{});
  }

  void aDeviceChangeAndAllOffPutTheLightsOut() {
    FormRig rig;
    rig.start();
    QWidget* form = &rig.view();
    QTest::keyPress(form, Qt::Key_2);
    QCOMPARE(Lit(rig), std::vector<int>{ids::TonicMinorPanel});
    rig.click(ids::AllOff);
    QCOMPARE(Lit(rig), std::vector<int>{});
    QTest::keyRelease(form, Qt::Key_2);

    QTest::keyPress(form, Qt::Key_5);
    QCOMPARE(Lit(rig), std::vector<int>{ids::DominantLeftPanel});
    rig.choose(ids::MidiDevice, 1);
    QTRY_COMPARE(Lit(rig), std::vector<int>{});
    QTest::keyRelease(form, Qt::Key_5);
    QCOMPARE(Lit(rig), std::vector<int>{});
  }
};

QTEST_MAIN(FormLightTest)
#include "form_light_test.moc"
