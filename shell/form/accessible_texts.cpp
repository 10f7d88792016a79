/*
 * Gives screen readers names, descriptions and actions for the form's widgets. The work falls into
 * three parts: a factory supplies Qt with interfaces for the self-drawn panels and arrows,
 * NamePanels sets the texts that depend only on the language, and DescribeBoard sets those that
 * follow the board's state. The last two find widgets by control id and skip an id without a
 * widget. Texts are translated at the moment they are set, so both have to run again after a
 * change of language, and DescribeBoard also after a change of the board or the note naming.
 */
#include "shell/form/accessible_texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QStringList>
#include <QWidget>
#include <array>

#include "board/chord_board.h"
#include "board/chord_panels.h"
#include "board/control_ids.h"
#include "board/panel_texts.h"
#include "shell/form/back_arrow.h"
#include "shell/form/chord_panel_widget.h"
#include "shell/form/form_widgets.h"
#include "shell/form/keyboard_panel.h"
#include "shell/form/qt_text.h"

namespace kiravo {

namespace {

// Row format: panel id, its name (its function on the board).
struct PanelName {
  int id;
  // The German source text, only marked here; Translated() looks it up when the name is set, since
  // no translator is loaded yet when constants are initialised.
  const char* name;
};
constexpr std::array<PanelName, 10> PanelNames = {{
    {ids::TonicMajorPanel, QT_TRANSLATE_NOOP("AccessibleTexts", "Tonika, Dur")},
    {ids::TonicMinorPanel, QT_TRANSLATE_NOOP("AccessibleTexts", "Tonika, Moll")},
    {ids::MajorScalePanel, QT_TRANSLATE_NOOP("AccessibleTexts", "Tonleiter der Tonika, Dur")},
    {ids::MinorScalePanel, QT_TRANSLATE_NOOP("AccessibleTexts", "Tonleiter der Tonika, Moll")},
    {ids::SubdominantLeftPanel, QT_TRANSLATE_NOOP("AccessibleTexts", "Subdominante, links")},
    {ids::SubdominantRightPanel, QT_TRANSLATE_NOOP("AccessibleTexts", "Subdominante, rechts")},
    {ids::DominantLeftPanel, QT_TRANSLATE_NOOP("AccessibleTexts", "Dominante, links")},
    {ids::DominantRightPanel, QT_TRANSLATE_NOOP("AccessibleTexts", "Dominante, rechts")},
    {ids::ParallelPanel, QT_TRANSLATE_NOOP("AccessibleTexts", "Tonikaparallele")},
    {ids::ParallelScalePanel, QT_TRANSLATE_NOOP("AccessibleTexts", "Tonleiter der Tonikaparallele")},
}};
// Only the counts are compared, not the ids: replacing one panel by another still compiles, so its
// row has to be changed by hand.
static_assert(PanelNames.size() == ChordPanels.size(), "a name for every keyboard panel");

// Row format: control id, its name (the label beside it, or what it chooses).
constexpr std::array<PanelName, 15> ControlNames = {{
    {ids::KeyList, QT_TRANSLATE_NOOP("AccessibleTexts", "Grundton")},
    {ids::ScaleKind, QT_TRANSLATE_NOOP("AccessibleTexts", "Kadenzfunktion")},
    {ids::MidiDevice, QT_TRANSLATE_NOOP("AccessibleTexts", "MIDI-Gerät")},
    {ids::MidiChannel, QT_TRANSLATE_NOOP("AccessibleTexts", "Kanal")},
    {ids::MidiOctave, QT_TRANSLATE_NOOP("AccessibleTexts", "Oktave")},
    {ids::TonicChordType, QT_TRANSLATE_NOOP("AccessibleTexts", "Akkord der Tonika")},
    {ids::SubdominantLeftChordType,
     QT_TRANSLATE_NOOP("AccessibleTexts", "Akkord der Subdominante, links")},
    {ids::SubdominantRightChordType,
     QT_TRANSLATE_NOOP("AccessibleTexts", "Akkord der Subdominante, rechts")},
    {ids::DominantLeftChordType, QT_TRANSLATE_NOOP("AccessibleTexts", "Akkord der Dominante, links")},
    {ids::DominantRightChordType,
     QT_TRANSLATE_NOOP("AccessibleTexts", "Akkord der Dominante, rechts")},
    {ids::ParallelChordType, QT_TRANSLATE_NOOP("AccessibleTexts", "Akkord der Tonikaparallele")},
    {ids::SubdominantLeftVariant,
     QT_TRANSLATE_NOOP("AccessibleTexts", "Funktion der Subdominante, links")},
    {ids::SubdominantRightVariant,
     QT_TRANSLATE_NOOP("AccessibleTexts", "Funktion der Subdominante, rechts")},
    {ids::DominantLeftVariant, QT_TRANSLATE_NOOP("AccessibleTexts", "Funktion der Dominante, links")},
    {ids::DominantRightVariant,
     QT_TRANSLATE_NOOP("AccessibleTexts", "Funktion der Dominante, rechts")},
}};

// `text` must be marked with QT_TRANSLATE_NOOP in this same context, because the translation tools
// cannot see a text that arrives through a variable.
QString Translated(const char* text) { return QCoreApplication::translate("AccessibleTexts", text); }

// A chord panel as a button whose Press plays its chord for a moment.
class ChordPanelAccessible : public QAccessibleWidget {
 public:
  explicit ChordPanelAccessible(ChordPanelWidget* panel)
      : QAccessibleWidget(panel, QAccessible::Button) {}

  QStringList actionNames() const override {
    // Press comes first, and the actions Qt offers for the widget itself stay available behind it.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      // An assistive tool sends one action and no release that could end the notes, hence a press
      // that ends by itself. The cast holds because the constructor accepts nothing but a
      // ChordPanelWidget.
      static_cast<ChordPanelWidget*>(widget())->pressForAWhile();
      return;
    }
    // Actions listed by the base class must be passed on to it, or they would be offered without
    // effect.
    QAccessibleWidget::doAction(action);
  }
};

// A back arrow as a button whose Press goes back to the last key.
class BackArrowAccessible : public QAccessibleWidget {
 public:
  explicit BackArrowAccessible(BackArrow* arrow) : QAccessibleWidget(arrow, QAccessible::Button) {}

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      // Emitting the arrow's own signal runs the same slots as a click, so going back is not
      // implemented a second time here.
      emit static_cast<BackArrow*>(widget())->clicked();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

// Qt takes over the interfaces a factory makes.
QAccessibleInterface* PanelInterface(const QString& /*className*/, QObject* object) {
  // The order matters: a ChordPanelWidget is also a KeyboardPanel, so testing for the base class
  // first would turn chord panels into mere graphics without a Press action.
  if (auto* chord = qobject_cast<ChordPanelWidget*>(object)) return new ChordPanelAccessible(chord);
  if (auto* arrow = qobject_cast<BackArrow*>(object)) return new BackArrowAccessible(arrow);
  // What remains are keyboard panels that are no chord panels. They are shown as graphics and get
  // no Press action.
  if (auto* scale = qobject_cast<KeyboardPanel*>(object)) {
    return new QAccessibleWidget(scale, QAccessible::Graphic);
  }
  // For any other object Qt goes on to its other factories, so ordinary widgets keep their
  // standard interfaces.
  return nullptr;
}

}  // namespace

// Call this before anything asks for a panel's interface: Qt keeps the interface it has created
// for an object, and a factory added later would not replace it. The static's initialiser runs on
// the first call only, so further calls do nothing.
void InstallPanelAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&PanelInterface);
    return true;
  }();
  (void)installed;
}

void NamePanels(FormWidgets& controls) {
  for (const PanelName& row : PanelNames) {
    // The panels get a name only; their description is the content that DescribeBoard fills in.
    if (QWidget* panel = controls.Control(row.id)) panel->setAccessibleName(Translated(row.name));
  }
  // Where a list's name is its chosen item (so on Linux), its description says what it chooses.
  for (const PanelName& row : ControlNames) {
    if (QWidget* control = controls.Control(row.id)) {
      control->setAccessibleName(Translated(row.name));
      control->setAccessibleDescription(Translated(row.name));
    }
  }
}

// Safe to repeat at any time in the sense that it adds nothing up: each call replaces the earlier
// texts with ones built from the board as it is now.
void DescribeBoard(FormWidgets& controls, const ChordBoard& board, NoteNaming naming) {
  for (const ChordPanel& row : ChordPanels) {
    if (QWidget* panel = controls.Control(row.id)) {
      panel->setAccessibleDescription(ToQString(PanelContentText(board, row.id, naming)));
    }
    // Looked up separately from the panel, so a row whose button id has no widget still gets its
    // panel described.
    if (QWidget* button = controls.Control(row.modulationButton)) {
      const std::string target = ModulationTargetName(board, row.modulationButton, naming);
      button->setAccessibleName(
          target.empty() ? Translated(QT_TRANSLATE_NOOP("AccessibleTexts", "Modulieren"))
                         : QCoreApplication::translate("AccessibleTexts", "Nach %1 modulieren")
                               .arg(ToQString(target)));
    }
  }
  // Worked out once before the loop, because the arrows all lead back to the same key: "C" gives
  // "Zurück nach C" on each of them, and an empty name means there is no key to return to.
  const std::string back = ReturnTargetName(board, naming);
  const QString arrowName =
      back.empty() ? Translated(QT_TRANSLATE_NOOP("AccessibleTexts", "Zurück: keine Tonart"))
                   : QCoreApplication::translate("AccessibleTexts", "Zurück nach %1").arg(ToQString(back));
  for (const ChordPanel& row : ChordPanels) {
    if (QWidget* arrow = controls.Control(row.backArrow)) arrow->setAccessibleName(arrowName);
  }
}

}  // namespace kiravo
