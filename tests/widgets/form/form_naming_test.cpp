// The form in the naming systems: every key and chord is renamed at once, nothing else changes.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "board/control_ids.h"
#include "board/storage/preferences.h"
#include "form_rig.h"

using namespace kiravo;
using kiravo::test::FormRig;
using kiravo::test::Hex;

namespace {

// All other preferences keep their defaults, so a change seen after set() comes from the naming
// alone.
Preferences Naming(NoteNaming naming) {
  Preferences preferences;
  preferences.noteNames = naming;
  return preferences;
}

// Reads the texts in row order, so a comparison checks the order of the keys as well as their
// names.
QStringList KeyList(FormRig& rig) {
  QStringList names;
  auto* keys = rig.control<QListWidget>(ids::KeyList);
  for (int i = 0; i < keys->count(); ++i) names << keys->item(i)->text();
  return names;
}

QString Caption(FormRig& rig, int id) { return rig.control<QPushButton>(id)->text(); }
// Trimmed, so that spaces around an entry's text do not count in the comparison.
QString Selected(FormRig& rig, int id) {
  return rig.control<QComboBox>(id)->currentText().trimmed();
}

}  // namespace

// The steps build on one another: the key chosen halfway through stays chosen for the later naming
// systems.
class FormNamingTest : public QObject {
  Q_OBJECT

 private slots:
  void switchingTheSystemRenamesTheBoardAtOnce() {
    FormRig rig;
    rig.start();
    // Taken before the first switch; the same three panels are pictured again afterwards and must
    // match pixel for pixel.
    QList<QImage> pictures;
    for (int id : {ids::TonicMajorPanel, ids::SubdominantRightPanel, ids::ParallelScalePanel}) {
      pictures << rig.panelPicture(id);
    }

    rig.preferences().set(Naming(NoteNaming::German));
    // In German "B" is the key a semitone below "H", so the last two rows are the ones most easily
    // confused.
    QCOMPARE(KeyList(rig), QStringList({"C", "Des", "D", "Es", "E", "F", "Fis", "G", "As", "A",
                                        "B", "H"}));
    // Renaming must not rebuild the list in a way that loses the selected row.
    QCOMPARE(rig.control<QListWidget>(ids::KeyList)->currentRow(), 0);
    QCOMPARE(Caption(rig, ids::SubdominantRightButton), QStringLiteral("B"));
    QCOMPARE(Selected(rig, ids::SubdominantRightChordType), QStringLiteral("B dur"));
    // An entry that is not selected, to show that the whole list is renamed and not just the
    // visible text.
    QCOMPARE(rig.control<QComboBox>(ids::SubdominantRightChordType)->itemText(6).trimmed(),
             QStringLiteral("B maj7"));
    QList<QImage> after;
    for (int id : {ids::TonicMajorPanel, ids::SubdominantRightPanel, ids::ParallelScalePanel}) {
      after << rig.panelPicture(id);
    }
    QCOMPARE(after, pictures);

    rig.takeSent();
    rig.press(ids::SubdominantRightPanel);
    // Notes 70, 74 and 77 are B flat, D and F: the new name leaves the sound as it was.
    QCOMPARE(Hex(rig.takeSent()), Hex(test::Ons(0, {70, 74, 77})));
    rig.releaseOver(ids::SubdominantRightPanel, ids::SubdominantRightPanel);

    // The caption leads to its key; the key list's own name for it is shown selected.
    rig.click(ids::SubdominantRightButton);
    QCOMPARE(rig.control<QListWidget>(ids::KeyList)->currentItem()->text(), QStringLiteral("B"));
    // The former subdominant is now the tonic, ten semitones above C, which makes E flat the new
    // subdominant.
    QCOMPARE(Selected(rig, ids::TonicChordType), QStringLiteral("B dur"));

    // The MIDI file of the board names its chords and its key the same way.
    const std::vector<uint8_t> file = rig.view().boardMidiFile();
    const QByteArray bytes(reinterpret_cast<const char*>(file.data()),
                           static_cast<qsizetype>(file.size()));
    QVERIFY(bytes.contains("T: B dur"));
    QVERIFY(bytes.contains("S: Es dur"));
    // Searches the whole file, so a sharp name left over in any text would be found.
    QVERIFY(!bytes.contains("A#"));
    QCOMPARE(rig.view().boardTitle(), QStringLiteral("B dur"));

    rig.preferences().set(Naming(NoteNaming::International));
    // One key under three names, "B", "Bb" and "A#"; the selection stays on it through both
    // switches.
    QCOMPARE(rig.control<QListWidget>(ids::KeyList)->currentItem()->text(), QStringLiteral("Bb"));
    QCOMPARE(Caption(rig, ids::SubdominantLeftButton), QStringLiteral("Eb"));
    rig.preferences().set(Naming(NoteNaming::Sharps));
    QCOMPARE(rig.control<QListWidget>(ids::KeyList)->currentItem()->text(), QStringLiteral("A#"));
    QCOMPARE(Caption(rig, ids::SubdominantLeftButton), QStringLiteral("D#"));
  }
};

QTEST_MAIN(FormNamingTest)
#include "form_naming_test.moc"
