// What a screen reader gets through Qt's accessibility interface: the panels' roles, names and
// descriptions, kept up with every refresh, and the buttons and arrows named by where they lead.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <utility>

#include "board/control_ids.h"
#include "board/form_template.h"
#include "form_rig.h"

using namespace kiravo;
using kiravo::test::FormRig;
using kiravo::test::Hex;

namespace {

// Drives a started form through FormRig and reads back what Qt's accessibility layer reports for
// its controls. The tests change the key, the scale, the chord type or the modulation history,
// then compare role, name or description with fixed German texts. Each test starts a rig of its
// own, so the expected texts begin from C with no key to go back to. Two tests also go the other
// way and trigger controls by the Press action or by keys, checking the sent notes, the popup or
// the new key.
QAccessibleInterface* Accessible(FormRig& rig, int id) {
  // Qt keeps the interface in its own cache, so callers use the pointer but must not delete it.
  return QAccessible::queryAccessibleInterface(rig.control(id));
}

QString Name(FormRig& rig, int id) { return Accessible(rig, id)->text(QAccessible::Name); }
QString Description(FormRig& rig, int id) {
  return Accessible(rig, id)->text(QAccessible::Description);
}

}  // namespace

class FormAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void panelsHaveRolesNamesAndDescriptions_data();
  void panelsHaveRolesNamesAndDescriptions();
  void descriptionsFollowEveryRefresh();
  void buttonsAndArrowsSayWhereTheyLead();
  void everyFocusableControlHasAName();
  void panelsAndArrowsOfferPress();
  void theKeyboardOpensTheVoicingMenuAndGoesBack();
};

void FormAccessibilityTest::panelsHaveRolesNamesAndDescriptions_data() {
  QTest::addColumn<int>("panel");
  QTest::addColumn<int>("role");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");
  // The role is stored as an int to match its column, and the test casts the reported role the
  // same way before comparing.
  const auto row = [](const char* tag, int panel, QAccessible::Role role, const char* name,
                      const char* description) {
    QTest::newRow(tag) << panel << int(role) << QString::fromUtf8(name)
                       << QString::fromUtf8(description);
  };
  row("1002", ids::TonicMajorPanel, QAccessible::Button, "Tonika, Dur", "C dur: C, E, G");
  row("1003", ids::TonicMinorPanel, QAccessible::Button, "Tonika, Moll", "C moll: C, D#, G");
  // Scale panels report Graphic, not Button, because there is nothing to press on them; the chord
  // panels are the buttons.
  row("1004", ids::MajorScalePanel, QAccessible::Graphic, "Tonleiter der Tonika, Dur",
      "C dur: C, D, E, F, G, A, B, C");
  // A scale lists eight notes, with the root repeated at the end. The steps here are 0, 2, 3, 5,
  // 7, 8, 10, 12, and notes between the white keys are written as sharps only.
  row("1005", ids::MinorScalePanel, QAccessible::Graphic, "Tonleiter der Tonika, Moll",
      "C moll (rein): C, D, D#, F, G, G#, A#, C");
  row("1019", ids::SubdominantLeftPanel, QAccessible::Button, "Subdominante, links",
      "F dur: F, A, C");
  // The right subdominant lies two fifths below the tonic: C is 0, and 0 - 14 folds to 10, which
  // is A#. The left one is a single fifth down, at F.
  row("1020", ids::SubdominantRightPanel, QAccessible::Button, "Subdominante, rechts",
      "A# dur: A#, D, F");
  row("1007", ids::DominantLeftPanel, QAccessible::Button, "Dominante, links", "G dur: G, B, D");
  // The right dominant is two fifths up: 14 folds to 2, which is D.
  row("1008", ids::DominantRightPanel, QAccessible::Button, "Dominante, rechts",
      "D dur: D, F#, A");
  // The parallel is the minor chord three semitones below the tonic, so C gives A.
  row("1031", ids::ParallelPanel, QAccessible::Button, "Tonikaparallele", "A moll: A, C, E");
  row("1032", ids::ParallelScalePanel, QAccessible::Graphic, "Tonleiter der Tonikaparallele",
      "A moll (rein): A, B, C, D, E, F, G, A");
}

void FormAccessibilityTest::panelsHaveRolesNamesAndDescriptions() {
  QFETCH(int, panel);
  QFETCH(int, role);
  QFETCH(QString, name);
  QFETCH(QString, description);
  FormRig rig;
  rig.start();
  QAccessibleInterface* accessible = Accessible(rig, panel);
  QVERIFY(accessible != nullptr);
  QCOMPARE(int(accessible->role()), role);
  QCOMPARE(accessible->text(QAccessible::Name), name);
  QCOMPARE(accessible->text(QAccessible::Description), description);
}

// Walks one rig through a chain of changes. Each step builds on the state the last one left, so
// the order of the lines matters.
void FormAccessibilityTest::descriptionsFollowEveryRefresh() {
  FormRig rig;
  rig.start();
  rig.chooseKey(2);  // D
  QCOMPARE(Description(rig, ids::TonicMajorPanel), QStringLiteral("D dur: D, F#, A"));
  rig.choose(ids::ScaleKind, 2);  // moll (harmonisch)
  // The harmonic form raises the seventh note by a semitone, here from C to C#; the other notes
  // stay those of the natural minor scale.
  QCOMPARE(Description(rig, ids::MinorScalePanel),
           QStringLiteral("D moll (harmonisch): D, E, F, G, A, A#, C#, D"));
  rig.choose(ids::TonicChordType, 3);
  QCOMPARE(Description(rig, ids::TonicMinorPanel), QStringLiteral("D m7: D, F, A, C"));
  // A modulation and the way back refresh too.
  rig.click(ids::SubdominantLeftButton);
  // The subdominant of D is G: 2 - 7 folds to 7. Only the beginning is compared, so the check does
  // not depend on the chord type chosen above, and the blank keeps G# from matching.
  QVERIFY(Description(rig, ids::TonicMajorPanel).startsWith(QStringLiteral("G ")));
  rig.click(ids::SubdominantLeftArrow);
  QVERIFY(Description(rig, ids::TonicMajorPanel).startsWith(QStringLiteral("D ")));
  // The names never change.
  QCOMPARE(Name(rig, ids::TonicMajorPanel), QStringLiteral("Tonika, Dur"));
}

void FormAccessibilityTest::buttonsAndArrowsSayWhereTheyLead() {
  FormRig rig;
  rig.start();
  QCOMPARE(Name(rig, ids::SubdominantLeftButton), QStringLiteral("Nach F modulieren"));
  QCOMPARE(Name(rig, ids::SubdominantRightButton), QStringLiteral("Nach A# modulieren"));
  QCOMPARE(Name(rig, ids::DominantLeftButton), QStringLiteral("Nach G modulieren"));
  QCOMPARE(Name(rig, ids::DominantRightButton), QStringLiteral("Nach D modulieren"));
  QCOMPARE(Name(rig, ids::ParallelButton), QStringLiteral("Nach A modulieren"));
  for (int arrow : {ids::SubdominantLeftArrow, ids::SubdominantRightArrow, ids::DominantLeftArrow,
                    ids::DominantRightArrow, ids::ParallelArrow}) {
    // With no modulation made yet, all five arrows name the same empty history.
    QCOMPARE(Name(rig, arrow), QStringLiteral("Zurück: keine Tonart"));
  }
  rig.click(ids::DominantLeftButton);
  QCOMPARE(Name(rig, ids::DominantLeftButton), QStringLiteral("Nach D modulieren"));
  // The arrows share one history: the dominant button was clicked, yet the parallel's arrow also
  // leads back to C.
  QCOMPARE(Name(rig, ids::ParallelArrow), QStringLiteral("Zurück nach C"));
  rig.click(ids::DominantLeftButton);
  // The history now holds C and G while the form stands at D, and the arrow names the latest
  // entry, G.
  QCOMPARE(Name(rig, ids::SubdominantRightArrow), QStringLiteral("Zurück nach G"));
  // The toolbar's command is the same way back.
  rig.view().returnToLastKey();
  // Going back used up the entry G, so the next one, C, comes up.
  QCOMPARE(Name(rig, ids::DominantRightArrow), QStringLiteral("Zurück nach C"));
}

// What a screen reader announces: every control Tab reaches has a name of its own, without the
// blanks that pad the chord-type items; the items are read without them too.
void FormAccessibilityTest::everyFocusableControlHasAName() {
  FormRig rig;
  rig.start();
  int focusable = 0;
  for (const ControlTemplate& row : FormTemplate) {
    QWidget* widget = row.id == NoId ? nullptr : rig.control(row.id);
    // Only widgets that Tab can reach count. Qt::StrongFocus contains the TabFocus bit, while a
    // widget that takes focus by click alone is skipped.
    if (widget == nullptr || !widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus)) {
      continue;
    }
    ++focusable;
    const QString name = Name(rig, row.id);
    QVERIFY2(!name.trimmed().isEmpty(), qPrintable(widget->objectName()));
    QCOMPARE(name, name.trimmed());
  }
  // Keeps the loop from passing with nothing checked. Adding, hiding or removing a control that
  // Tab reaches changes this number.
  QCOMPARE(focusable, 34);
  // A drop-down list is named by its chosen item on Linux; its description says what it chooses.
  QCOMPARE(Name(rig, ids::KeyList), QStringLiteral("Grundton"));
  QCOMPARE(Description(rig, ids::MidiChannel), QStringLiteral("Kanal"));
  QCOMPARE(Description(rig, ids::DominantRightChordType),
           QStringLiteral("Akkord der Dominante, rechts"));
  QCOMPARE(Description(rig, ids::SubdominantLeftVariant),
           QStringLiteral("Funktion der Subdominante, links"));
  auto* types = rig.control<QComboBox>(ids::SubdominantLeftChordType);
  for (int i = 0; i < types->count(); ++i) QCOMPARE(types->itemText(i), types->itemText(i).trimmed());
}

// An assistive tool's Press plays a panel's chord for a moment, and goes back on an arrow.
void FormAccessibilityTest::panelsAndArrowsOfferPress() {
  FormRig rig;
  rig.start();
  QAccessibleActionInterface* panel = Accessible(rig, ids::DominantLeftPanel)->actionInterface();
  QVERIFY(panel != nullptr);
  QVERIFY(panel->actionNames().contains(QAccessibleActionInterface::pressAction()));
  // Drops what the start has sent, so that the next comparison sees only the notes of the Press.
  rig.takeSent();
  panel->doAction(QAccessibleActionInterface::pressAction());
  // The note-ons must be out when doAction() returns. The left dominant of C is G: 60 + 7 = 67,
  // then 71 and 74.
  QCOMPARE(Hex(rig.takeSent()), Hex(kiravo::test::Ons(0, {67, 71, 74})));
  std::vector<ShortMessage> later;
  // The macro may run the lambda many times and takeSent() empties the log on each call, so the
  // messages are gathered in a list outside it. Polling ends at the first batch that is not empty.
  QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        const std::vector<ShortMessage> sent = rig.takeSent();
        later.insert(later.end(), sent.begin(), sent.end());
        return !later.empty();
      }(),
      3000);
  QCOMPARE(Hex(later), Hex(kiravo::test::Offs(0, {67, 71, 74})));

  rig.click(ids::SubdominantLeftButton);  // to F
  // The modulation went by the left subdominant, but the parallel's arrow must undo it too, since
  // the history is shared.
  QAccessibleActionInterface* arrow = Accessible(rig, ids::ParallelArrow)->actionInterface();
  QVERIFY(arrow != nullptr);
  QCOMPARE(int(Accessible(rig, ids::ParallelArrow)->role()), int(QAccessible::Button));
  arrow->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(Description(rig, ids::TonicMajorPanel), QStringLiteral("C dur: C, E, G"));
}

// Shift+F10 and the Menu key open a focused panel's "Lage" menu; Space on a focused arrow goes
// back as a click does.
void FormAccessibilityTest::theKeyboardOpensTheVoicingMenuAndGoesBack() {
  FormRig rig;
  rig.start();
  for (auto [key, modifiers] : {std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                {Qt::Key_Menu, Qt::KeyboardModifiers()}}) {
    QWidget* panel = rig.control(ids::TonicMajorPanel);
    panel->setFocus();
    QTest::keyClick(panel, key, modifiers);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    // Closes the menu before the next pass; otherwise the second key could pass on the popup the
    // first one opened.
    QApplication::activePopupWidget()->close();
  }
  rig.click(ids::DominantLeftButton);  // to G
  QWidget* arrow = rig.control(ids::DominantLeftArrow);
  arrow->setFocus();
  // The form stands at G with C in its history, so the key must bring back the chord of C.
  QTest::keyClick(arrow, Qt::Key_Space);
  QCOMPARE(Description(rig, ids::TonicMajorPanel), QStringLiteral("C dur: C, E, G"));
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(FormAccessibilityTest)
#include "form_accessibility_test.moc"
