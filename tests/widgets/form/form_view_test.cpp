// The form as a whole: its controls, the start-up board, refreshes, modulation and a rerun of the
// initial update.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <functional>

#include "board/chord_board.h"
#include "board/control_ids.h"
#include "board/form_template.h"
#include "form_rig.h"
#include "harmony/chord_catalogue.h"
#include "shell/form/back_arrow.h"
#include "shell/form/chord_panel_widget.h"
#include "shell/form/keyboard_panel.h"
#include "shell/start/kiravo_log.h"

using namespace kiravo;
using kiravo::test::FormRig;

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString Str(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Everything a user can see of the form, and what each chord panel plays.
struct FormState {
  // One "id=description" entry for each template row that has an id and is not a keyboard panel.
  QStringList texts;
  // The keyboard panels, scales included, in template order.
  QList<QImage> pictures;
  // One "id: messages; " entry for each chord panel, joined into a single string.
  QString play;
};

// Turns a widget's visible content into one comparable string. A combo box with items a and b and
// the second one chosen gives "a|b @1"; a list marks selected items with a star, as in "C*|C#|D".
// Other kinds than those tested here, such as group boxes, give an empty string.
QString Describe(QWidget* widget) {
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items.join(QLatin1Char('|')) + QStringLiteral(" @%1").arg(combo->currentIndex());
  }
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
      items << list->item(i)->text() + (list->item(i)->isSelected() ? "*" : "");
    }
    return items.join(QLatin1Char('|'));
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  return {};
}

// The panels that play a chord when pressed. The scale panels are left out, so Capture photographs
// them but does not press them.
constexpr int ChordPanelIds[] = {ids::TonicMajorPanel,      ids::TonicMinorPanel,
                                 ids::SubdominantLeftPanel, ids::SubdominantRightPanel,
                                 ids::DominantLeftPanel,    ids::DominantRightPanel,
                                 ids::ParallelPanel};

FormState Capture(FormRig& rig) {
  FormState state;
  for (const ControlTemplate& row : FormTemplate) {
    // Controls are looked up by a name made from their id, so rows without an id cannot be reached
    // this way.
    if (row.id == NoId) continue;
    QWidget* widget = rig.control(row.id);
    if (row.kind == ControlKind::KeyboardPanel) {
      state.pictures << rig.panelPicture(row.id);
    } else {
      state.texts << QStringLiteral("%1=%2").arg(row.id).arg(Describe(widget));
    }
  }
  // Clears earlier messages, so the first panel's entry holds only its own. The pictures are
  // already taken at this point, so nothing the presses below do to a panel can show in them.
  rig.takeSent();
  for (int id : ChordPanelIds) {
    rig.press(id);
    // Releasing over the same panel ends the chord, so each entry holds the note-ons and the
    // note-offs.
    rig.releaseOver(id, id);
    state.play += QStringLiteral("%1: %2; ").arg(id).arg(test::Hex(rig.takeSent()));
  }
  return state;
}

QString PngPath(const QString& name) {
  // KIRAVO_FORM_PNG_DIR has to be defined by the build as a string literal. The folder must exist,
  // since saving a picture does not create it and the test checks the result of the save.
  return QDir(QStringLiteral(KIRAVO_FORM_PNG_DIR)).filePath(name);
}

}  // namespace

// Qt Test runs the slots in the order they are declared here and feeds each one from the slot of
// the same name with _data at its end. Each test, and each data row, builds a fresh FormRig, so no
// board state passes from one to the next.
class FormViewTest : public QObject {
  Q_OBJECT

 private slots:
  void constructionWritesTheStartUpTrace();
  void controlsFollowTheTemplate();
  void tabOrderGoesRowByRow();
  void textsFitTheirControls();
  void startUpSelectors();
  void startUpBoard_data();
  void startUpBoard();
  void startUpLabelsAndCaptions();
  void refreshWithoutChangeKeepsEverything_data();
  void refreshWithoutChangeKeepsEverything();
  void chordTypePositionSurvivesKeyChange();
  void modulationToFAndBack();
  void everyBackArrowReturns_data();
  void everyBackArrowReturns();
  void rerunOfInitialUpdateResetsAndRefreshes();
  void hiddenControlsNeverShowOrChange();
  void keyListKeepsTwelveItemsOnFocus();
  void programSelectionsStartNoRefresh();
  void picturesScaleWithoutSmoothing();
};

// Trace lines print only where the "kiravo" category is enabled; off by default.
void FormViewTest::constructionWritesTheStartUpTrace() {
  // The category must be off by default. Rules set in the environment may legitimately turn it on,
  // and then this check is waived.
  QVERIFY(!kiravoLog().isDebugEnabled() || qEnvironmentVariableIsSet("QT_LOGGING_RULES"));
  QLoggingCategory::setFilterRules(QStringLiteral("kiravo.debug=true"));
  // Must come before the rig is built. It swallows the message when it arrives, and the test fails
  // if the message never comes.
  QTest::ignoreMessage(QtDebugMsg, "starting up....");
  { FormRig rig; }
  // Filter rules apply to the whole process, so they are put back to empty for the tests that
  // follow.
  QLoggingCategory::setFilterRules(QString());
}

// Compares the constructed form with its template row by row. start() is not called, because
// position, size, type and fixed texts have to be right from construction on.
void FormViewTest::controlsFollowTheTemplate() {
  FormRig rig;
  QCOMPARE(rig.view().size(), QSize(617, 434));
  // Equal minimum and maximum sizes mean that the form cannot be resized.
  QCOMPARE(rig.view().minimumSize(), rig.view().maximumSize());
  for (const ControlTemplate& row : FormTemplate) {
    if (row.id == NoId) continue;
    QWidget* widget = rig.control(row.id);
    QVERIFY2(widget != nullptr, qPrintable(QString::number(row.id)));
    QCOMPARE(widget->parentWidget(), &rig.view());
    const QRect place = ControlGeometry(row);
    // The position is checked for every kind. The size is checked in the branches, and not for
    // check boxes, labels and group boxes.
    QCOMPARE(widget->pos(), place.topLeft());
    switch (row.kind) {
      case ControlKind::KeyboardPanel:
        QCOMPARE(widget->size(), QSize(197, 50));
        QVERIFY(qobject_cast<KeyboardPanel*>(widget) != nullptr);
        // Both sides are booleans: the widget is a ChordPanelWidget exactly when the board counts
        // its id as a chord panel. A scale panel that could be played would fail here, as would a
        // chord panel that could not.
        QCOMPARE(qobject_cast<ChordPanelWidget*>(widget) != nullptr,
                 ChordBoard::IsChordPanel(row.id));
        break;
      case ControlKind::BackArrow:
        QCOMPARE(widget->size(), QSize(16, 15));
        QVERIFY(qobject_cast<BackArrow*>(widget) != nullptr);
        break;
      case ControlKind::ComboBox: {
        auto* combo = qobject_cast<QComboBox*>(widget);
        QVERIFY(combo != nullptr);
        QVERIFY(!combo->isEditable());
        QCOMPARE(widget->size(), place.size());
        // Combo boxes without items in the template are filled while the program runs, so there is
        // nothing to compare them with yet.
        if (!row.items.empty()) {
          QCOMPARE(combo->count(), static_cast<int>(row.items.size()));
          for (int i = 0; i < combo->count(); ++i) {
            QCOMPARE(combo->itemText(i), Str(row.items[static_cast<std::size_t>(i)]));
          }
        }
        break;
      }
      case ControlKind::ListBox:
        QVERIFY(qobject_cast<QListWidget*>(widget) != nullptr);
        QCOMPARE(widget->size(), place.size());
        break;
      case ControlKind::PushButton:
        QVERIFY(qobject_cast<QPushButton*>(widget) != nullptr);
        QCOMPARE(widget->size(), place.size());
        break;
      case ControlKind::CheckBox:
        QVERIFY(qobject_cast<QCheckBox*>(widget) != nullptr);
        QVERIFY(!qobject_cast<QCheckBox*>(widget)->isChecked());
        break;
      case ControlKind::Label:
      case ControlKind::RightLabel:
        QVERIFY(qobject_cast<QLabel*>(widget) != nullptr);
        QCOMPARE(qobject_cast<QLabel*>(widget)->text(), Str(row.text));
        break;
      case ControlKind::GroupBox:
        QVERIFY(qobject_cast<QGroupBox*>(widget) != nullptr);
        break;
    }
  }
  // Every row is a widget of the form, in template order.
  const QList<QWidget*> children = rig.view().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // The form may have more children than the template has rows, but not fewer.
  QVERIFY(children.size() >= static_cast<qsizetype>(FormTemplate.size()));
  int groupBoxes = 0;
  // The comparison adds 1 for each group box. Counting the children also reaches boxes whose rows
  // have no id and which the loop above passed over.
  for (QWidget* child : children) groupBoxes += qobject_cast<QGroupBox*>(child) != nullptr;
  QCOMPARE(groupBoxes, 5);
}

// The controls in the template's order, then the seven chord panels in the order of their digits.
// Row by row as the form reads; every focusable control of the form is in the chain once.
void FormViewTest::tabOrderGoesRowByRow() {
  FormRig rig;
  // The form has to be on screen, because isVisible() is false for every control until the frame
  // is shown, and the count below would then stay at zero.
  rig.start();
  QList<QWidget*> expected;
  // The panels stand inside their own rows here, each between its arrow and its chord types, or
  // after the scale kind for the two tonic panels.
  for (int id : {ids::KeyList, ids::ScaleKind, ids::TonicMajorPanel, ids::TonicMinorPanel,
                 ids::TonicChordType, ids::MidiDevice, ids::MidiChannel, ids::MidiOctave,
                 ids::AllOff, ids::SubdominantLeftVariant, ids::SubdominantLeftButton,
                 ids::SubdominantLeftArrow, ids::SubdominantLeftPanel,
                 ids::SubdominantLeftChordType, ids::SubdominantRightVariant,
                 ids::SubdominantRightButton, ids::SubdominantRightArrow,
                 ids::SubdominantRightPanel, ids::SubdominantRightChordType,
                 ids::DominantLeftVariant, ids::DominantLeftButton, ids::DominantLeftArrow,
                 ids::DominantLeftPanel, ids::DominantLeftChordType, ids::DominantRightVariant,
                 ids::DominantRightButton, ids::DominantRightArrow, ids::DominantRightPanel,
                 ids::DominantRightChordType, ids::ParallelButton, ids::ParallelArrow,
                 ids::ParallelPanel, ids::ParallelChordType, ids::StayOnTop}) {
    expected << rig.control(id);
  }
  // Checks the list above from the other side. Each control that takes the Tab key must be in it,
  // and the equal counts then prove that it names no control that cannot take the focus.
  int focusable = 0;
  for (const ControlTemplate& row : FormTemplate) {
    QWidget* widget = row.id == NoId ? nullptr : rig.control(row.id);
    if (widget != nullptr && widget->isVisible() && widget->isEnabled() &&
        (widget->focusPolicy() & Qt::TabFocus)) {
      ++focusable;
      QVERIFY2(expected.contains(widget), qPrintable(widget->objectName()));
    }
  }
  QCOMPARE(focusable, expected.size());
  QList<QWidget*> chain;
  QWidget* at = expected.first();
  // The focus chain is a ring through all widgets of the window, including inner ones such as
  // viewports, so those not expected are stepped over. The loop tests its condition last because
  // it starts on the widget it also stops at. The size limit ends it once every expected control
  // has been met.
  do {
    if (expected.contains(at)) chain << at;
    at = at->nextInFocusChain();
  } while (at != expected.first() && chain.size() < expected.size());
  QCOMPARE(chain, expected);
}

// Measures each visible text with its widget's own font, so the result depends on the font the
// platform supplies.
void FormViewTest::textsFitTheirControls() {
  FormRig rig;
  rig.start();
  for (QWidget* widget : rig.view().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (widget->isHidden()) continue;
    const QFontMetrics metrics(widget->font());
    const QString name = widget->objectName();
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !label->text().isEmpty()) {
      QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
               qPrintable(label->text()));
      // One pixel more than the label's height is tolerated.
      QVERIFY2(metrics.height() <= label->height() + 1, qPrintable(label->text()));
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      const QStyle* style = check->style();
      // The text of a check box starts after the indicator and a gap, so both count towards the
      // width. With an indicator of 13, a gap of 5 and a text of 80, the control needs at least 98
      // pixels.
      const int box = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                      style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
      QVERIFY2(box + metrics.horizontalAdvance(check->text()) <= check->width(),
               qPrintable(check->text()));
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      // Six pixels must remain beside the text, and sixteen beside a group box title below.
      QVERIFY2(metrics.horizontalAdvance(button->text()) + 6 <= button->width(),
               qPrintable(button->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      QVERIFY2(metrics.horizontalAdvance(group->title()) + 16 <= group->width(),
               qPrintable(group->title()));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->count() > 0) {
      // A closed field may cut a long item; the open list shows every item whole.
      combo->showPopup();
      QAbstractItemView* popup = combo->view();
      QVERIFY2(popup->sizeHintForColumn(0) <= popup->viewport()->width(), qPrintable(name));
      combo->hidePopup();
    }
  }
}

void FormViewTest::startUpSelectors() {
  FormRig rig;
  rig.start();
  auto* keys = rig.control<QListWidget>(ids::KeyList);
  QCOMPARE(keys->count(), 12);
  QStringList names;
  for (int i = 0; i < keys->count(); ++i) names << keys->item(i)->text();
  // Row numbers passed to chooseKey() count through this list from zero, so 2 is D, 7 is G and 9
  // is A.
  QCOMPARE(names, QStringList({"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"}));
  QCOMPARE(keys->selectedItems().size(), 1);
  QCOMPARE(keys->selectedItems().first()->text(), QStringLiteral("C"));

  const std::pair<int, const char*> shown[] = {
      {ids::ScaleKind, "dur"},
      {ids::SubdominantLeftVariant, "Subdominante (auto)"},
      {ids::DominantLeftVariant, "Dominante (auto)"},
      {ids::SubdominantRightVariant, "SS Doppelsubdominate"},
      {ids::DominantRightVariant, "DD Doppeldominate"},
      {ids::MidiOctave, "+5"},
      {ids::MidiChannel, "1"},
      {ids::MidiDevice, "Recorder A"},
  };
  // The texts are compared rather than the indexes, so a reordered list that still starts with the
  // right choice passes here.
  for (const auto& [id, text] : shown) {
    QCOMPARE(rig.control<QComboBox>(id)->currentText(), QString::fromUtf8(text));
  }
  // The chord-type selectors show their first item once the first refresh has run.
  struct FirstItem {
    // The trailing space in each prefix matters: "A " accepts "A moll" but rejects an item for A#,
    // which "A" alone would let through.
    int id;
    const char* prefix;
    std::size_t count;
  };
  const FirstItem firstItems[] = {
      {ids::TonicChordType, "C ", MajorChordTypeCount},
      {ids::SubdominantLeftChordType, "F ", MajorChordTypeCount},
      {ids::SubdominantRightChordType, "A# ", MajorChordTypeCount},
      {ids::DominantLeftChordType, "G ", MajorChordTypeCount},
      {ids::DominantRightChordType, "D ", MajorChordTypeCount},
      {ids::ParallelChordType, "A ", MinorChordTypeCount},
  };
  for (const auto& [id, prefix, count] : firstItems) {
    auto* combo = rig.control<QComboBox>(id);
    QCOMPARE(combo->count(), static_cast<int>(count));
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY2(combo->currentText().startsWith(QString::fromUtf8(prefix)),
             qPrintable(combo->currentText()));
  }
  // The parallel's list is the minor list, the tonic's the major list.
  QCOMPARE(rig.control<QComboBox>(ids::ParallelChordType)->currentText().simplified(),
           QStringLiteral("A moll"));
  QCOMPARE(rig.control<QComboBox>(ids::TonicChordType)->currentText().simplified(),
           QStringLiteral("C dur"));
  // The first device is opened by start-up itself; the test has chosen none.
  QVERIFY(rig.backend().IsOpen());
  QCOMPARE(rig.backend().OpenDevice(), std::string("Recorder A"));
}

// Each row names a panel and the arguments for ExpectedPanel. Capital letters are the raised
// notes, so "cDg" is C, D#, G. In these rows a 1 in the flags stands at the letter where the notes
// run on into the next octave: F major is "fac" with "001", A minor "ace" with "010". The scales
// have eight letters but seven flags, the closing note having none.
void FormViewTest::startUpBoard_data() {
  QTest::addColumn<int>("panel");
  QTest::addColumn<QString>("letters");
  QTest::addColumn<QString>("flags");
  QTest::addColumn<bool>("redFrame");
  // Column types must match the QFETCH types in startUpBoard, or the fetch fails at run time. The
  // string literals are stored as QString.
  QTest::newRow("1002 C major, framed") << ids::TonicMajorPanel << "ceg"
                                        << "000" << true;
  QTest::newRow("1003 C minor") << ids::TonicMinorPanel << "cDg"
                                << "000" << false;
  QTest::newRow("1004 C major scale") << ids::MajorScalePanel << "cdefgabc"
                                      << "0000000" << false;
  QTest::newRow("1005 C natural minor") << ids::MinorScalePanel << "cdDfgGAc"
                                        << "0000000" << false;
  QTest::newRow("1019 F major") << ids::SubdominantLeftPanel << "fac"
                                << "001" << false;
  QTest::newRow("1020 A# major") << ids::SubdominantRightPanel << "Adf"
                                 << "010" << false;
  QTest::newRow("1007 G major") << ids::DominantLeftPanel << "gbd"
                                << "001" << false;
  QTest::newRow("1008 D major") << ids::DominantRightPanel << "dFa"
                                << "000" << false;
  QTest::newRow("1031 A minor") << ids::ParallelPanel << "ace"
                                << "010" << false;
  QTest::newRow("1032 A natural minor") << ids::ParallelScalePanel << "abcdefga"
                                        << "0010000" << false;
}

void FormViewTest::startUpBoard() {
  QFETCH(int, panel);
  QFETCH(QString, letters);
  QFETCH(QString, flags);
  QFETCH(bool, redFrame);
  FormRig rig;
  rig.start();
  // The temporary strings live until the end of this statement, so the views made from them stay
  // valid during the whole call.
  const QImage expected = test::ExpectedPanel(letters.toStdString(), flags.toStdString(), redFrame);
  QCOMPARE(rig.panelPicture(panel), expected);
}

void FormViewTest::startUpLabelsAndCaptions() {
  FormRig rig;
  rig.start();
  // The buttons show the key they lead to, seen from C. Of the labels, only the parallel's reads
  // M.
  const std::pair<int, const char*> texts[] = {
      {ids::SubdominantLeftButton, "F"}, {ids::SubdominantRightButton, "A#"},
      {ids::DominantLeftButton, "G"},    {ids::DominantRightButton, "D"},
      {ids::ParallelButton, "A"},        {ids::SubdominantLeftLabel, "D"},
      {ids::SubdominantRightLabel, "D"}, {ids::DominantLeftLabel, "D"},
      {ids::DominantRightLabel, "D"},    {ids::ParallelLabel, "M"},
  };
  for (const auto& [id, text] : texts) QCOMPARE(Describe(rig.control(id)), QString(text));
}

void FormViewTest::refreshWithoutChangeKeepsEverything_data() {
  QTest::addColumn<std::function<void(FormRig&)>>("setUp");
  // The empty function leaves the board as it starts, so this row compares the default state with
  // itself after one refresh.
  QTest::newRow("start-up") << std::function<void(FormRig&)>([](FormRig&) {});
  // Every position chosen here differs from the start-up choice, so a refresh that fell back to
  // its defaults would show up in the texts, the pictures or the notes.
  QTest::newRow("A harmonic minor, positions and variants")
      << std::function<void(FormRig&)>([](FormRig& rig) {
           rig.chooseKey(9);
           rig.choose(ids::ScaleKind, 2);
           rig.choose(ids::TonicChordType, 4);
           rig.choose(ids::SubdominantLeftChordType, 6);
           rig.choose(ids::DominantRightChordType, 3);
           rig.choose(ids::ParallelChordType, 11);
           rig.choose(ids::SubdominantLeftVariant, 2);
           rig.choose(ids::DominantRightVariant, 7);
           rig.choose(ids::MidiChannel, 4);
         });
}

// Captures the form, triggers a refresh that has nothing to change, captures again and compares.
// Capture plays all chord panels, so the comparison covers the sound too.
void FormViewTest::refreshWithoutChangeKeepsEverything() {
  QFETCH(std::function<void(FormRig&)>, setUp);
  FormRig rig;
  rig.start();
  setUp(rig);
  const FormState before = Capture(rig);
  // Choosing the current index again leaves the combo box as it is but still emits activated(),
  // and that is what sets off the refresh.
  rig.choose(ids::ScaleKind, rig.control<QComboBox>(ids::ScaleKind)->currentIndex());
  const FormState after = Capture(rig);
  QCOMPARE(after.texts, before.texts);
  QCOMPARE(after.play, before.play);
  // Seven chord panels and three scale panels. The fixed number also keeps the loop below from
  // passing over two empty lists.
  QCOMPARE(after.pictures.size(), 10);
  for (qsizetype i = 0; i < before.pictures.size(); ++i) {
    QCOMPARE(after.pictures[i], before.pictures[i]);
  }
  // A silent panel would leave "id: ; " in the string. Without this check, two captures in which
  // nothing played would count as equal.
  QVERIFY(!before.play.contains(QStringLiteral(": ;")));
}

void FormViewTest::chordTypePositionSurvivesKeyChange() {
  FormRig rig;
  rig.start();
  rig.choose(ids::TonicChordType, 6);
  // The text is kept as a pattern for the next key. Only its first character names the root, so
  // exchanging C for D gives the text expected after row 2, D, is chosen.
  const QString major = rig.control<QComboBox>(ids::TonicChordType)->currentText().simplified();
  rig.chooseKey(2);
  // The pointer is used again after the mode has changed, so the list must be refilled in the same
  // widget.
  auto* tonic = rig.control<QComboBox>(ids::TonicChordType);
  QCOMPARE(tonic->currentIndex(), 6);
  QCOMPARE(tonic->currentText().simplified(), QString(major).replace(0, 1, QStringLiteral("D")));
  // The minor mode switches the list and keeps the position.
  rig.choose(ids::ScaleKind, 1);
  QCOMPARE(tonic->currentIndex(), 6);
  QVERIFY(tonic->currentText().startsWith(QStringLiteral("D ")));
  // The position is the same but the text is not, which shows that the minor list has replaced the
  // major one.
  QVERIFY(tonic->currentText().simplified() != QString(major).replace(0, 1, QStringLiteral("D")));
}

void FormViewTest::modulationToFAndBack() {
  FormRig rig;
  rig.start();
  QVERIFY(rig.view().grab().save(PngPath(QStringLiteral("form-start-up.png"))));

  // The left subdominant of C is F, so this click makes F the key and saves C for the way back.
  rig.click(ids::SubdominantLeftButton);
  auto* keys = rig.control<QListWidget>(ids::KeyList);
  QCOMPARE(keys->selectedItems().first()->text(), QStringLiteral("F"));
  // The same relations seen from F: A# and D# below, C and G above, and D as the parallel.
  const std::pair<int, const char*> captions[] = {
      {ids::SubdominantLeftButton, "A#"}, {ids::SubdominantRightButton, "D#"},
      {ids::DominantLeftButton, "C"},     {ids::DominantRightButton, "G"},
      {ids::ParallelButton, "D"},
  };
  for (const auto& [id, text] : captions) QCOMPARE(Describe(rig.control(id)), QString(text));
  QCOMPARE(rig.panelPicture(ids::TonicMajorPanel), test::ExpectedPanel("fac", "001", true));
  QCOMPARE(rig.panelPicture(ids::ParallelPanel), test::ExpectedPanel("dfa", "000", false));
  QVERIFY(rig.view().grab().save(PngPath(QStringLiteral("form-modulated-to-F.png"))));

  // Drops what the change of key may have sent before the chord is measured.
  rig.takeSent();
  rig.press(ids::TonicMajorPanel);
  rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
  QCOMPARE(test::Hex(rig.takeSent()),
           test::Hex(test::Joined({test::Ons(0, {65, 69, 72}), test::Offs(0, {65, 69, 72})})));

  // The arrow takes the saved C from the history and makes it the key again.
  rig.click(ids::SubdominantLeftArrow);
  QCOMPARE(keys->selectedItems().first()->text(), QStringLiteral("C"));
  QCOMPARE(rig.panelPicture(ids::TonicMajorPanel), test::ExpectedPanel("ceg", "000", true));
  // The history is empty again: a further return changes nothing.
  rig.view().returnToLastKey();
  QCOMPARE(keys->selectedItems().first()->text(), QStringLiteral("C"));
}

void FormViewTest::everyBackArrowReturns_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("arrow");
  QTest::addColumn<QString>("key");
  // The row titles give the ids of button and arrow. The last column is the key that the button
  // leads to from C.
  QTest::newRow("1046, 1078") << ids::SubdominantLeftButton << ids::SubdominantLeftArrow << "F";
  QTest::newRow("1045, 1079") << ids::DominantLeftButton << ids::DominantLeftArrow << "G";
  QTest::newRow("1047, 1080") << ids::ParallelButton << ids::ParallelArrow << "A";
  QTest::newRow("1048, 1081") << ids::SubdominantRightButton << ids::SubdominantRightArrow << "A#";
  QTest::newRow("1051, 1083") << ids::DominantRightButton << ids::DominantRightArrow << "D";
  // The 0 stands for no arrow; the test then calls returnToLastKey() on the view instead.
  QTest::newRow("1046, the toolbar's command") << ids::SubdominantLeftButton << 0 << "F";
}

void FormViewTest::everyBackArrowReturns() {
  QFETCH(int, button);
  QFETCH(int, arrow);
  QFETCH(QString, key);
  FormRig rig;
  rig.start();
  auto* keys = rig.control<QListWidget>(ids::KeyList);
  // If list choices were saved too, the last arrow click of this test would leave C and go to E.
  rig.chooseKey(4);  // a key chosen in the list is not saved
  rig.chooseKey(0);
  rig.click(button);
  QCOMPARE(keys->selectedItems().first()->text(), key);
  // A second step, so that two keys are saved. In the first row C leads to F, and the dominant of
  // F is C again. One return must then give F and the next C, newest first.
  rig.click(ids::DominantLeftButton);
  if (arrow == 0) {
    rig.view().returnToLastKey();
    rig.view().returnToLastKey();
  } else {
    rig.click(arrow);
    QCOMPARE(keys->selectedItems().first()->text(), key);
    rig.click(arrow);
  }
  QCOMPARE(keys->selectedItems().first()->text(), QStringLiteral("C"));
  QCOMPARE(rig.panelPicture(ids::TonicMajorPanel), test::ExpectedPanel("ceg", "000", true));
  // The history is empty by now, so one more click must leave the key at C.
  if (arrow != 0) rig.click(arrow);
  QCOMPARE(keys->selectedItems().first()->text(), QStringLiteral("C"));
}

void FormViewTest::rerunOfInitialUpdateResetsAndRefreshes() {
  FormRig rig;
  // The spy has to exist before start(), or it would miss the first request to fit the frame.
  QSignalSpy fits(&rig.view(), &KiravoView::fitFrameRequested);
  rig.start();
  QCOMPARE(fits.size(), 1);
  // Moves the selectors away from their start values and saves a key, so that the second
  // startBoard() has something to reset. The key is D in minor when the button is clicked, and D
  // is what the history then holds.
  rig.chooseKey(2);
  rig.choose(ids::ScaleKind, 1);
  rig.choose(ids::SubdominantLeftChordType, 2);
  rig.choose(ids::SubdominantLeftVariant, 2);
  rig.choose(ids::DominantRightVariant, 1);
  rig.click(ids::DominantLeftButton);

  rig.view().startBoard();
  QCOMPARE(fits.size(), 2);
  auto* keys = rig.control<QListWidget>(ids::KeyList);
  // A rerun that appended instead of refilling would show 24 keys here, and four devices further
  // down.
  QCOMPARE(keys->count(), 12);
  QCOMPARE(keys->selectedItems().first()->text(), QStringLiteral("C"));
  QCOMPARE(rig.control<QComboBox>(ids::ScaleKind)->currentIndex(), 0);
  QCOMPARE(rig.control<QComboBox>(ids::SubdominantLeftVariant)->currentIndex(), 0);
  // The start value of this selector is 6, not the first item, so resetting every selector to 0
  // would be wrong.
  QCOMPARE(rig.control<QComboBox>(ids::DominantRightVariant)->currentIndex(), 6);
  QCOMPARE(rig.control<QComboBox>(ids::MidiDevice)->count(), 2);
  // The chord-type position stays, and the board already shows the reset selectors.
  auto* subdominantTypes = rig.control<QComboBox>(ids::SubdominantLeftChordType);
  // Position 2 outlives the rerun, while the item's text follows the key and begins with F again,
  // the subdominant of C.
  QCOMPARE(subdominantTypes->currentIndex(), 2);
  QVERIFY(subdominantTypes->currentText().startsWith(QStringLiteral("F ")));
  QCOMPARE(rig.panelPicture(ids::TonicMajorPanel), test::ExpectedPanel("ceg", "000", true));
  QCOMPARE(rig.panelPicture(ids::TonicMinorPanel), test::ExpectedPanel("cDg", "000", false));
  QCOMPARE(Describe(rig.control(ids::DominantRightButton)), QStringLiteral("D"));
  rig.takeSent();
  rig.press(ids::TonicMajorPanel);
  rig.releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
  QCOMPARE(test::Hex(rig.takeSent()),
           test::Hex(test::Joined({test::Ons(0, {60, 64, 67}), test::Offs(0, {60, 64, 67})})));
  // The key history was emptied.
  rig.click(ids::DominantLeftArrow);
  QCOMPARE(keys->selectedItems().first()->text(), QStringLiteral("C"));
}

void FormViewTest::hiddenControlsNeverShowOrChange() {
  FormRig rig;
  // Taken before start(), so that the start-up selections count as changes as well.
  QStringList before;
  for (const ControlTemplate& row : FormTemplate) {
    if (row.hidden && row.id != NoId) before << Describe(rig.control(row.id));
  }
  rig.start();
  // Goes through a key, a mode, a modulation, a return and a rerun, each of which refreshes the
  // board and could touch a hidden control by mistake.
  rig.chooseKey(7);
  rig.choose(ids::ScaleKind, 3);
  rig.click(ids::ParallelButton);
  rig.click(ids::ParallelArrow);
  rig.view().startBoard();

  QStringList after;
  int hidden = 0;
  const QList<QWidget*> children = rig.view().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (std::size_t i = 0; i < FormTemplate.size(); ++i) {
    const ControlTemplate& row = FormTemplate[i];
    // Relies on the form creating one child per template row, in template order and ahead of any
    // other child. Going by index also reaches rows without an id, which cannot be looked up.
    QWidget* widget = children[static_cast<qsizetype>(i)];
    QCOMPARE(widget->isVisible(), !row.hidden);
    QCOMPARE(widget->isEnabled(), !row.disabled);
    if (row.hidden) ++hidden;
    if (row.hidden && row.id != NoId) after << Describe(widget);
  }
  // Counts all hidden rows, including those without an id, whose content is not compared.
  QCOMPARE(hidden, 10);
  QCOMPARE(after, before);
}

void FormViewTest::keyListKeepsTwelveItemsOnFocus() {
  FormRig rig;
  rig.start();
  rig.frame().activateWindow();
  // A widget reports the focus only while its window is active, so the test waits for that first.
  QVERIFY(QTest::qWaitForWindowActive(&rig.frame()));
  auto* keys = rig.control<QListWidget>(ids::KeyList);
  // Several rounds, because a list refilled on focus could grow with each visit.
  for (int round = 0; round < 3; ++round) {
    keys->setFocus(Qt::TabFocusReason);
    QVERIFY(keys->hasFocus());
    rig.control(ids::ScaleKind)->setFocus(Qt::TabFocusReason);
    QVERIFY(!keys->hasFocus());
  }
  keys->setFocus(Qt::MouseFocusReason);
  QCOMPARE(keys->count(), 12);
  QCOMPARE(keys->selectedItems().first()->text(), QStringLiteral("C"));
  // A single-selection list box: the user moves its selection but cannot take it away.
  const QPoint first = keys->visualItemRect(keys->item(0)).center();
  // In Qt's single-selection mode a click with Ctrl on the selected item normally clears the
  // selection, and Ctrl with Space can do the same. Both have to leave C selected here.
  QTest::mouseClick(keys->viewport(), Qt::LeftButton, Qt::ControlModifier, first);
  QCOMPARE(keys->selectedItems().size(), 1);
  QTest::keyClick(keys, Qt::Key_Space, Qt::ControlModifier);
  QCOMPARE(keys->selectedItems().size(), 1);
  QCOMPARE(keys->selectedItems().first()->text(), QStringLiteral("C"));
  // A plain arrow key does move the selection, and the board follows: the subdominant of C# is F#.
  QTest::keyClick(keys, Qt::Key_Down);
  QCOMPARE(keys->selectedItems().first()->text(), QStringLiteral("C#"));
  QCOMPARE(Describe(rig.control(ids::SubdominantLeftButton)), QStringLiteral("F#"));
}

// The start-up selections are the program's own: nothing is drawn, filled or playable before
// the form is first shown.
void FormViewTest::programSelectionsStartNoRefresh() {
  FormRig rig;
  // The picture of a panel before anything has run serves as the reference for an undrawn board.
  const QImage empty = rig.panelPicture(ids::TonicMajorPanel);
  rig.view().startBoard();
  QCOMPARE(rig.panelPicture(ids::TonicMajorPanel), empty);
  QCOMPARE(rig.control<QComboBox>(ids::TonicChordType)->count(), 0);
  // The caption is empty too, since captions are filled by the refresh.
  QCOMPARE(Describe(rig.control(ids::SubdominantLeftButton)), QString());
  rig.takeSent();
  QWidget* panel = rig.control(ids::TonicMajorPanel);
  // Sent straight to the panel, because the form is not on screen yet. No message may follow.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(panel->rect().center()),
                    QPointF(panel->mapToGlobal(panel->rect().center())), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &press);
  QCOMPARE(test::Hex(rig.takeSent()), QString());

  // Showing the frame is enough to bring the first refresh. startBoard() is not called a second
  // time.
  rig.frame().show();
  QVERIFY(QTest::qWaitForWindowExposed(&rig.frame()));
  QCOMPARE(rig.panelPicture(ids::TonicMajorPanel), test::ExpectedPanel("ceg", "000", true));
  QCOMPARE(rig.control<QComboBox>(ids::TonicChordType)->count(),
           static_cast<int>(MajorChordTypeCount));
}

// On a HiDPI screen every picture pixel becomes a block of pixels, never a blur.
void FormViewTest::picturesScaleWithoutSmoothing() {
  FormRig rig;
  rig.start();
  QWidget* panel = rig.control(ids::SubdominantLeftPanel);
  // With a ratio of 2, the doubled image still measures one panel in logical units, so the panel
  // paints itself once at double density. For a panel of 197 by 50 that is 394 by 100 pixels.
  QImage doubled(panel->size() * 2, QImage::Format_RGB32);
  doubled.setDevicePixelRatio(2);
  panel->render(&doubled);
  // The ratio goes back to 1, so both images are plain pixel grids when they are compared.
  doubled.setDevicePixelRatio(1);
  const QImage expected =
      test::ExpectedPanel("fac", "001", false)
          .scaled(panel->size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QCOMPARE(doubled, expected);
}

QTEST_MAIN(FormViewTest)
#include "form_view_test.moc"
