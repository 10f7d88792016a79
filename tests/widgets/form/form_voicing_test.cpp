// The "Lage" menu of the chord panels: its items, the picture's red keys against the notes a
// press plays in every voicing, and the information line naming the chord that sounds.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <set>

#include "board/control_ids.h"
#include "board/form_template.h"
#include "board/storage/preferences.h"
#include "form_rig.h"
#include "harmony/voicing.h"
#include "keyboard/keyboard_geometry.h"
#include "shell/form/information_line.h"

using namespace kiravo;
using kiravo::test::FormRig;
using kiravo::test::Hex;

namespace {

QString Str(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The menu a right click on the panel opens.
QMenu* OpenMenu(FormRig& rig, int panelId) {
  QWidget* panel = rig.control(panelId);
  const QPoint at = panel->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, panel->mapToGlobal(at));
  QApplication::sendEvent(panel, &event);
  return rig.view().findChild<QMenu*>(QStringLiteral("voicingMenu"));
}

QAction* Item(QMenu* menu, std::string_view text) {
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator() && action->text() == Str(text)) return action;
  }
  return nullptr;
}

// Chooses the item as a click on it does: the action runs and the menu closes and goes.
void Choose(FormRig& rig, int panelId, Voicing voicing) {
  QMenu* menu = OpenMenu(rig, panelId);
  QVERIFY(menu != nullptr);
  QAction* action = Item(menu, VoicingItems[static_cast<std::size_t>(voicing)]);
  QVERIFY(action != nullptr && action->isEnabled());
  action->trigger();
  menu->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(rig.view().findChild<QMenu*>(QStringLiteral("voicingMenu")) == nullptr);
}

// The positions 0..23 of the picture's keys that are red, read from its pixels.
std::set<int> RedKeys(const QImage& picture) {
  namespace kb = kiravo::keyboard;
  const QRgb red = qRgb(kb::Red.r, kb::Red.g, kb::Red.b);
  constexpr int WhiteSemitones[] = {0, 2, 4, 5, 7, 9, 11};
  std::set<int> keys;
  for (int octave = 0; octave < 2; ++octave) {
    for (int white = 0; white < 7; ++white) {
      const int x = kb::WhiteKeyPitch * (7 * octave + white) + kb::WhiteKeyPitch / 2;
      if (picture.pixel(x, kb::BlackKeyBottom + 12) == red) {
        keys.insert(12 * octave + WhiteSemitones[white]);
      }
    }
    for (const kb::BlackKey& black : kb::BlackKeys) {
      const int x = kb::OctaveWidth * octave + black.left + kb::BlackKeyWidth / 2;
      if (picture.pixel(x, kb::BlackKeyBottom / 2) == red) {
        keys.insert(12 * octave + static_cast<int>(std::string_view("cCdDefFgGaAb").find(black.letter)));
      }
    }
  }
  return keys;
}

void Key(QWidget* to, QEvent::Type type, int digit) {
  QKeyEvent key(type, static_cast<Qt::Key>(Qt::Key_0 + digit), {}, QString::number(digit));
  QApplication::sendEvent(to, &key);
}

// The notes of the note-ons, relative to the picture's lowest C at "+5".
std::set<int> Played(const std::vector<ShortMessage>& sent) {
  std::set<int> notes;
  for (const ShortMessage& message : sent) {
    if ((message.status & 0xF0) == 0x90) notes.insert(message.data1 - 60);
  }
  return notes;
}

}  // namespace

class FormVoicingTest : public QObject {
  Q_OBJECT

 private slots:
  void theMenuOffersWhatTheChordCanTake() {
    FormRig rig;
    rig.start();
    QMenu* menu = OpenMenu(rig, ids::DominantLeftPanel);
    QVERIFY(menu != nullptr);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->title(), Str(VoicingMenuTitle));
    QCOMPARE(menu->actions().first()->text(), Str(VoicingMenuTitle));  // its heading
    QVERIFY(Item(menu, "Grundstellung")->isChecked());
    QVERIFY(!Item(menu, "3. Umkehrung")->isEnabled());  // a triad has no third inversion
    QVERIFY(Item(menu, "Weite Lage")->isEnabled());
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    rig.choose(ids::DominantLeftChordType, 6);  // G maj7
    Choose(rig, ids::DominantLeftPanel, Voicing::ThirdInversion);
    menu = OpenMenu(rig, ids::DominantLeftPanel);
    QVERIFY(Item(menu, "3. Umkehrung")->isEnabled());
    QVERIFY(Item(menu, "3. Umkehrung")->isChecked());
    QVERIFY(!Item(menu, "Grundstellung")->isChecked());
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Each panel has its own voicing.
    menu = OpenMenu(rig, ids::DominantRightPanel);
    QVERIFY(Item(menu, "Grundstellung")->isChecked());
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Scale panels have no menu.
    QVERIFY(OpenMenu(rig, ids::MajorScalePanel) == nullptr);
  }

  void noMenuWhileTheLeftButtonPlays() {
    FormRig rig;
    rig.start();
    rig.press(ids::TonicMajorPanel);
    QVERIFY(QGuiApplication::mouseButtons().testFlag(Qt::LeftButton));
    QVERIFY(OpenMenu(rig, ids::TonicMajorPanel) == nullptr);
    rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
    QVERIFY(rig.player().SoundingNotes().empty());
  }

  // F maj7 on the subdominant panel in every voicing: the red keys are the notes that sound.
  void theRedKeysAreThePlayedNotesInEveryVoicing() {
    FormRig rig;
    rig.start();
    rig.choose(ids::SubdominantLeftChordType, 6);
    const QImage grundstellung = rig.panelPicture(ids::SubdominantLeftPanel);
    QCOMPARE(grundstellung, test::ExpectedPanel("face", "001", false));
    rig.takeSent();
    rig.press(ids::TonicMajorPanel);  // the chord before, for Nah an der vorigen
    rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);

    std::set<std::set<int>> distinct;
    for (std::size_t i = 0; i < VoicingItems.size(); ++i) {
      const auto voicing = static_cast<Voicing>(i);
      Choose(rig, ids::SubdominantLeftPanel, voicing);
      const QImage picture = rig.panelPicture(ids::SubdominantLeftPanel);
      rig.takeSent();
      rig.press(ids::SubdominantLeftPanel);
      const std::vector<ShortMessage> sent = rig.takeSent();
      rig.releaseOver(ids::SubdominantLeftPanel, ids::SubdominantLeftPanel);
      const std::set<int> played = Played(sent);
      QCOMPARE(played.size(), 4u);
      QCOMPARE(RedKeys(picture), played);
      distinct.insert(played);
      if (voicing == Voicing::RootPosition) {
        QCOMPARE(picture, grundstellung);
        QCOMPARE(Hex(sent), Hex(test::Ons(0, {65, 69, 72, 76})));
      }
    }
    // Grundstellung and the three inversions differ; Weite Lage and the nearest add their own.
    QVERIFY(distinct.size() >= 5);
  }

  void aNewBoardBringsBackGrundstellung() {
    FormRig rig;
    rig.start();
    const QImage parts = rig.panelPicture(ids::TonicMinorPanel);
    Choose(rig, ids::TonicMinorPanel, Voicing::SecondInversion);
    QVERIFY(rig.panelPicture(ids::TonicMinorPanel) != parts);
    rig.view().startBoard();
    QCOMPARE(rig.panelPicture(ids::TonicMinorPanel), parts);
  }

  void theInformationLineNamesTheSoundingChord() {
    FormRig rig;
    rig.start();
    InformationLine& line = rig.view().informationLine();
    QCOMPARE(line.Text(), Str(FormTemplate[InformationLineRow].text));
    rig.press(ids::TonicMajorPanel);
    QCOMPARE(line.Text(), QStringLiteral("C dur: C E G"));
    rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
    QCOMPARE(line.Text(), Str(FormTemplate[InformationLineRow].text));

    Preferences german;
    german.noteNames = NoteNaming::German;
    rig.preferences().set(german);
    Choose(rig, ids::SubdominantRightPanel, Voicing::FirstInversion);
    rig.press(ids::SubdominantRightPanel);  // B dur, from D up
    QCOMPARE(line.Text(), QStringLiteral("B dur: D F B"));
    rig.releaseOver(ids::SubdominantRightPanel, ids::TonicMajorPanel);
    QCOMPARE(line.Text(), Str(FormTemplate[InformationLineRow].text));

    // Two held keys: the line names the newer chord while it sounds, then the older one.
    Key(&rig.view(), QEvent::KeyPress, 1);
    Key(&rig.view(), QEvent::KeyPress, 5);
    QCOMPARE(line.Text(), QStringLiteral("G dur: G H D"));
    Key(&rig.view(), QEvent::KeyRelease, 5);
    QCOMPARE(line.Text(), QStringLiteral("C dur: C E G"));
    Key(&rig.view(), QEvent::KeyRelease, 1);
    QCOMPARE(line.Text(), Str(FormTemplate[InformationLineRow].text));
  }
};

QTEST_MAIN(FormVoicingTest)
#include "form_voicing_test.moc"
