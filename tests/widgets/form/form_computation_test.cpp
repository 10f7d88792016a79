// The window shows what the board's computation says (the lists without their padding blanks), for every key in every scale kind: the
// pictures, labels, captions, lists, the texts a screen reader reads, and the notes a press plays.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <map>
#include <vector>

#include "board/board_display.h"
#include "board/chord_panels.h"
#include "board/control_ids.h"
#include "form_rig.h"
#include "shell/form/qt_text.h"
#include "shell/start/translations.h"
#include "text/blanks.h"

using namespace kiravo;
using kiravo::test::FormRig;
using kiravo::test::Hex;

namespace {

QStringList Items(QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}

QStringList Expected(std::span<const std::string> texts) {
  QStringList items;
  for (const std::string& text : texts) items << ToQString(TrimBlanksRight(text));
  return items;
}

}  // namespace

class FormComputationTest : public QObject {
  Q_OBJECT

 private slots:
  void everyKeyAndScaleKindShowsTheComputedBoard() {
    FormRig rig;
    rig.start();
    BoardLook look;
    look.words = TranslatedBoardWords();
    for (int key = 0; key < 12; ++key) {
      for (std::size_t kind = 0; kind < ScaleKindCount; ++kind) {
        BoardValue value;
        value.keyPosition = key;
        value.scaleKind = static_cast<ScaleKind>(kind);
        value.chordTypes = {static_cast<int>(kind), 1, 2, 3, 4, 5};
        value.channel = key;
        rig.view().showBoard(value);
        const BoardDisplay shown = ComputeBoard(value, look);
        const QString name = QString("key %1 kind %2").arg(key).arg(kind);

        auto* keys = rig.control<QListWidget>(ids::KeyList);
        for (int i = 0; i < 12; ++i) {
          QCOMPARE(keys->item(i)->text(), ToQString(shown.keyNames[static_cast<std::size_t>(i)]));
        }
        QCOMPARE(keys->currentRow(), key);
        QCOMPARE(rig.view().boardTitle(), ToQString(shown.keyTitle));
        for (std::size_t i = 0; i < BoardChordTypeSelectors.size(); ++i) {
          auto* combo = rig.control<QComboBox>(BoardChordTypeSelectors[i]);
          QVERIFY2(Items(*combo) == Expected(shown.chordTypeItems[i]), qPrintable(name));
          QCOMPARE(combo->currentIndex(), value.chordTypes[i]);
        }
        for (std::size_t i = 0; i < ChordPanels.size(); ++i) {
          const ChordPanel& row = ChordPanels[i];
          const PanelShown& panel = shown.panels[i];
          QVERIFY2(rig.panelPicture(row.id) ==
                       test::ExpectedPanel(panel.picture.letters, panel.picture.flags,
                                           panel.picture.redFrame),
                   qPrintable(name + QString(" panel %1").arg(row.id)));
          QCOMPARE(rig.control(row.id)->accessibleDescription(), ToQString(panel.text));
          if (row.qualityLabel != NoId) {
            QCOMPARE(rig.control<QLabel>(row.qualityLabel)->text(), ToQString(panel.qualityLabel));
          }
          if (row.modulationButton != NoId) {
            QCOMPARE(rig.control<QPushButton>(row.modulationButton)->text(),
                     ToQString(panel.modulation->caption));
          }
          if (row.kind != PanelKind::Chord) continue;
          rig.takeSent();
          rig.press(row.id);
          rig.releaseOver(row.id, row.id);
          std::vector<ShortMessage> ons;
          for (const ShortMessage& m : rig.takeSent()) {
            if ((m.status & 0xF0) == 0x90) ons.push_back(m);
          }
          std::vector<ShortMessage> expected;
          for (int16_t note : panel.notes) {
            expected.push_back({static_cast<uint8_t>(0x90 | key), static_cast<uint8_t>(note), 127});
          }
          QVERIFY2(ons == expected, qPrintable(name + ": " + Hex(ons) + " != " + Hex(expected)));
        }
      }
    }
  }

  // A change repaints the panels whose pictures changed, and a press none.
  void onlyChangedPanelsRepaint() {
    FormRig rig;
    rig.start();
    struct PaintCounter : QObject {
      std::map<QObject*, int> paints;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints[watched];
        return false;
      }
    } counter;
    for (const ChordPanel& row : ChordPanels) rig.control(row.id)->installEventFilter(&counter);
    const auto repainted = [&] {
      QTest::qWait(50);
      std::vector<int> ids;
      for (const ChordPanel& row : ChordPanels) {
        if (counter.paints[rig.control(row.id)] > 0) ids.push_back(row.id);
      }
      counter.paints.clear();
      return ids;
    };
    repainted();
    rig.choose(ids::DominantLeftChordType, 6);  // G maj7
    QCOMPARE(repainted(), std::vector<int>{ids::DominantLeftPanel});
    rig.press(ids::TonicMajorPanel);
    rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
    QCOMPARE(repainted(), std::vector<int>{});
    rig.chooseKey(7);  // G: every picture changes
    QCOMPARE(repainted().size(), ChordPanels.size());
  }

  // A refresh leaves a list that keeps its items and its choice as it is: a choice of a chord type
  // repaints its own list alone; lists whose items change take them.
  void onlyChangedListsRepaint() {
    FormRig rig;
    rig.start();
    struct PaintCounter : QObject {
      std::map<QObject*, int> paints;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints[watched];
        return false;
      }
    } counter;
    auto* keys = rig.control<QListWidget>(ids::KeyList);
    // The key list paints its rows on its viewport.
    std::map<int, QWidget*> lists{{ids::KeyList, keys->viewport()}};
    for (int id : BoardChordTypeSelectors) lists[id] = rig.control(id);
    for (const auto& [id, widget] : lists) widget->installEventFilter(&counter);
    const auto repainted = [&] {
      QTest::qWait(50);
      std::vector<int> ids;
      for (const auto& [id, widget] : lists) {
        if (counter.paints[widget] > 0) ids.push_back(id);
      }
      counter.paints.clear();
      return ids;
    };
    repainted();
    rig.choose(ids::DominantLeftChordType, 6);
    QCOMPARE(repainted(), std::vector<int>{ids::DominantLeftChordType});
    rig.chooseKey(7);  // G: every list names its types on G's chords
    QCOMPARE(repainted().size(), lists.size());
    QCOMPARE(keys->currentRow(), 7);
    QCOMPARE(rig.control<QComboBox>(ids::DominantLeftChordType)->currentIndex(), 6);
    auto* tonic = rig.control<QComboBox>(ids::TonicChordType);
    const QStringList majorTypes = Items(*tonic);
    rig.choose(ids::ScaleKind, 1);  // moll: the tonic's list becomes the minor one
    QVERIFY(Items(*tonic) != majorTypes);
    rig.choose(ids::ScaleKind, 0);
    QCOMPARE(Items(*tonic), majorTypes);
    // The chosen key, scrolled out of sight, comes back into it with the next refresh.
    rig.chooseKey(11);
    QVERIFY(keys->verticalScrollBar()->maximum() > 0);
    keys->scrollToTop();
    rig.choose(ids::DominantLeftChordType, 0);
    QVERIFY(keys->viewport()->rect().contains(keys->visualItemRect(keys->item(11))));
  }
};

QTEST_MAIN(FormComputationTest)
#include "form_computation_test.moc"
