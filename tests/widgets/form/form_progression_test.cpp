// The "Akkordfolge" strip: recording what is played, a cadence from the menu, a step's length,
// moving and deleting steps by mouse and keyboard; the steps named as the board names the chords,
// following a change of key; count-in and click; the Ctrl-drag of the whole progression.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <map>
#include <memory>
#include <set>
#include <span>

#include "board/control_ids.h"
#include "form_rig.h"
#include "shell/form/information_line.h"
#include "shell/form/progression_strip.h"
#include "tests/support/standard_midi_file_reader.h"

using namespace kiravo;
using kiravo::test::FormRig;

namespace {

template <class Widget>
Widget* Named(ProgressionStrip& strip, const QString& text) {
  for (Widget* widget : strip.findChildren<Widget*>()) {
    if (QString(widget->text()).remove(QLatin1Char('&')) == text) return widget;
  }
  return nullptr;
}

void ChooseCadence(ProgressionStrip& strip, int row) {
  auto* cadences = Named<QToolButton>(strip, "Kadenz");
  QVERIFY(cadences && cadences->menu());
  cadences->menu()->actions().at(row)->trigger();
}

void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons,
                    Qt::ControlModifier);
  QApplication::sendEvent(widget, &event);
}

// Ctrl held: press, move far enough for a drag, release.
void CtrlDrag(QWidget* widget) {
  const QPoint at = widget->rect().center();
  Send(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  Send(widget, QEvent::MouseMove, at + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
  Send(widget, QEvent::MouseButtonRelease, at + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
}

// What a drag carried, as the program it is dropped on reads it.
struct Dropped {
  int drags = 0;
  QString fileName;
  QByteArray file;  // behind the URL, read while the drag runs
  QByteArray midi;  // as audio/midi
};

std::shared_ptr<Dropped> CatchDrags(KiravoView& view) {
  auto dropped = std::make_shared<Dropped>();
  view.chordDrag().setDragRunner([dropped](QWidget*, std::unique_ptr<QMimeData> data) {
    ++dropped->drags;
    dropped->midi = data->data(QStringLiteral("audio/midi"));
    if (data->urls().isEmpty()) return;
    QFile file(data->urls().first().toLocalFile());
    dropped->fileName = QFileInfo(file).fileName();
    if (file.open(QIODevice::ReadOnly)) dropped->file = file.readAll();
  });
  return dropped;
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

  // Ctrl-dragging the steps carries the file Ctrl+E writes of the progression: its tempo, a marker
  // per step, each chord on its beats; named after the key and the steps.
  void ctrlDragCarriesTheWholeProgression() {
    FormRig rig;
    rig.start();
    ProgressionStrip strip(rig.view());
    const auto dropped = CatchDrags(rig.view());
    auto* steps = strip.findChild<QListWidget*>("progressionSteps");
    CtrlDrag(steps->viewport());
    QCOMPARE(dropped->drags, 0);  // nothing to drag without steps

    ChooseCadence(strip, 0);  // T-S-D-T
    steps->setCurrentRow(2);
    QTest::keyClick(steps, Qt::Key_Minus);  // D for three beats
    strip.findChildren<QSpinBox*>().back()->setValue(120);
    rig.chooseKey(2);  // D
    rig.takeSent();
    CtrlDrag(steps->viewport());
    QCOMPARE(dropped->drags, 1);
    QVERIFY2(rig.takeSent().empty(), "a Ctrl-drag plays nothing");
    QCOMPARE(dropped->fileName, QStringLiteral("D dur - T-S-D-T.mid"));
    QCOMPARE(dropped->file, dropped->midi);
    const std::vector<uint8_t> exported = rig.view().boardMidiFile();
    QCOMPARE(dropped->file, QByteArray(reinterpret_cast<const char*>(exported.data()),
                                       qsizetype(exported.size())));

    const std::span bytes(reinterpret_cast<const uint8_t*>(dropped->file.constData()),
                          std::size_t(dropped->file.size()));
    std::string error;
    const auto contents = kiravo::testing::ReadStandardMidiFile(bytes, &error);
    QVERIFY2(contents && !contents->tracks.empty(), error.c_str());
    const auto& track = contents->tracks[0];
    const auto tempo = kiravo::testing::MetaEvents(track, 0x51);
    QCOMPARE(tempo.size(), std::size_t{1});
    QCOMPARE(tempo[0].data, (std::vector<uint8_t>{0x07, 0xA1, 0x20}));  // 500,000 us a beat
    std::vector<std::string> markers;
    for (const auto& marker : kiravo::testing::MetaEvents(track, 0x06)) {
      markers.push_back(marker.Text());
    }
    QCOMPARE(markers,
             (std::vector<std::string>{"T: D dur", "S: G dur", "D: A dur", "T: D dur"}));
    std::map<uint32_t, std::set<int>> onsets;
    for (const auto& event : track) {
      if (event.IsNoteOn()) onsets[event.tick].insert(event.data[0]);
    }
    const uint32_t beat = contents->division;
    const std::map<uint32_t, std::set<int>> expected = {{0, {62, 66, 69}},
                                                        {4 * beat, {67, 71, 74}},
                                                        {8 * beat, {69, 73, 76}},
                                                        {11 * beat, {62, 66, 69}}};
    QCOMPARE(onsets, expected);

    // The strip around the steps drags it too.
    CtrlDrag(&strip);
    QCOMPARE(dropped->drags, 2);
  }

  // Where the file cannot be written, the information line says so and no drag begins.
  void aProgressionThatCannotBeWrittenSaysSo() {
    FormRig rig;
    rig.start();
    ProgressionStrip strip(rig.view());
    const auto dropped = CatchDrags(rig.view());
    ChooseCadence(strip, 0);
    QTemporaryDir folder;
    const QString notAFolder = folder.filePath(QStringLiteral("datei"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    CtrlDrag(strip.findChild<QListWidget*>("progressionSteps")->viewport());
    if (saved.isEmpty()) {
      qunsetenv("TMPDIR");
    } else {
      qputenv("TMPDIR", saved);
    }
    QCOMPARE(dropped->drags, 0);
    QVERIFY2(rig.view().informationLine().Text().startsWith(
                 QStringLiteral("Die Akkordfolge kann nicht gezogen werden")),
             qPrintable(rig.view().informationLine().Text()));
    QCOMPARE(rig.view().progression().steps.size(), std::size_t{4});
  }

  // The count-in and the click are switches of their own, reached by Tab and Space, named for a
  // screen reader; they are no part of the board. The tempo takes typed digits.
  void countInAndClickSwitch() {
    FormRig rig;
    rig.start();
    ProgressionStrip strip(rig.view(), &rig.frame());  // in the form's window, as the program has it
    int edits = 0;
    connect(&rig.view(), &KiravoView::boardEdited, this, [&edits] { ++edits; });
    for (const char* name : {"Einzählen", "Klick"}) {
      auto* box = Named<QCheckBox>(strip, QString::fromUtf8(name));
      QVERIFY2(box != nullptr, name);
      QCOMPARE(box->accessibleName(), QString::fromUtf8(name));
      QVERIFY(box->focusPolicy() & Qt::TabFocus);
      QVERIFY(!box->isChecked());
    }
    QVERIFY(!rig.view().countIn() && !rig.view().click());
    QTest::keyClick(Named<QCheckBox>(strip, QString::fromUtf8("Einzählen")), Qt::Key_Space);
    QVERIFY(rig.view().countIn());
    QVERIFY(!rig.view().click());
    Named<QCheckBox>(strip, "Klick")->click();
    QVERIFY(rig.view().click());
    QCOMPARE(edits, 0);
    // Digits typed into the tempo are the tempo's, not the digit keys' chords.
    auto* tempo = strip.findChildren<QSpinBox*>().back();
    tempo->setFocus();
    tempo->selectAll();
    rig.takeSent();
    QTest::keyClicks(tempo, "240");
    QCOMPARE(rig.view().progression().tempo, 240);
    QVERIFY2(rig.takeSent().empty(), "typing a tempo plays nothing");
    // A second strip over the same view shows them as they are.
    ProgressionStrip other(rig.view());
    QVERIFY(Named<QCheckBox>(other, "Klick")->isChecked());
  }
};

QTEST_MAIN(FormProgressionTest)
#include "form_progression_test.moc"
