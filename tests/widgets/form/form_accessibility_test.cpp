// What a screen reader gets through Qt's accessibility interface: the panels' roles, names and
// descriptions, kept up with every refresh, and the buttons and arrows named by where they lead.
#include <QAccessible>
#include <QTest>

#include "board/control_ids.h"
#include "form_rig.h"

using namespace kiravo;
using kiravo::test::FormRig;

namespace {

QAccessibleInterface* Accessible(FormRig& rig, int id) {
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
};

void FormAccessibilityTest::panelsHaveRolesNamesAndDescriptions_data() {
  QTest::addColumn<int>("panel");
  QTest::addColumn<int>("role");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");
  const auto row = [](const char* tag, int panel, QAccessible::Role role, const char* name,
                      const char* description) {
    QTest::newRow(tag) << panel << int(role) << QString::fromUtf8(name)
                       << QString::fromUtf8(description);
  };
  row("1002", ids::TonicMajorPanel, QAccessible::Button, "Tonika, Dur", "C dur: C, E, G");
  row("1003", ids::TonicMinorPanel, QAccessible::Button, "Tonika, Moll", "C moll: C, D#, G");
  row("1004", ids::MajorScalePanel, QAccessible::Graphic, "Tonleiter der Tonika, Dur",
      "C dur: C, D, E, F, G, A, B, C");
  row("1005", ids::MinorScalePanel, QAccessible::Graphic, "Tonleiter der Tonika, Moll",
      "C moll (rein): C, D, D#, F, G, G#, A#, C");
  row("1019", ids::SubdominantLeftPanel, QAccessible::Button, "Subdominante, links",
      "F dur: F, A, C");
  row("1020", ids::SubdominantRightPanel, QAccessible::Button, "Subdominante, rechts",
      "A# dur: A#, D, F");
  row("1007", ids::DominantLeftPanel, QAccessible::Button, "Dominante, links", "G dur: G, B, D");
  row("1008", ids::DominantRightPanel, QAccessible::Button, "Dominante, rechts",
      "D dur: D, F#, A");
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

void FormAccessibilityTest::descriptionsFollowEveryRefresh() {
  FormRig rig;
  rig.start();
  rig.chooseKey(2);  // D
  QCOMPARE(Description(rig, ids::TonicMajorPanel), QStringLiteral("D dur: D, F#, A"));
  rig.choose(ids::ScaleKind, 2);  // moll (harmonisch)
  QCOMPARE(Description(rig, ids::MinorScalePanel),
           QStringLiteral("D moll (harmonisch): D, E, F, G, A, A#, C#, D"));
  rig.choose(ids::TonicChordType, 3);
  QCOMPARE(Description(rig, ids::TonicMinorPanel), QStringLiteral("D m7: D, F, A, C"));
  // A modulation and the way back refresh too.
  rig.click(ids::SubdominantLeftButton);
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
    QCOMPARE(Name(rig, arrow), QStringLiteral("Zurück: keine Tonart"));
  }
  rig.click(ids::DominantLeftButton);
  QCOMPARE(Name(rig, ids::DominantLeftButton), QStringLiteral("Nach D modulieren"));
  QCOMPARE(Name(rig, ids::ParallelArrow), QStringLiteral("Zurück nach C"));
  rig.click(ids::DominantLeftButton);
  QCOMPARE(Name(rig, ids::SubdominantRightArrow), QStringLiteral("Zurück nach G"));
  // The toolbar's command is the same way back.
  rig.view().returnToLastKey();
  QCOMPARE(Name(rig, ids::DominantRightArrow), QStringLiteral("Zurück nach C"));
}

QTEST_MAIN(FormAccessibilityTest)
#include "form_accessibility_test.moc"
