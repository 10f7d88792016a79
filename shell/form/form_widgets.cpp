#include "shell/form/form_widgets.h"

#include "text/blanks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>
#include <array>

#include "board/control_ids.h"
#include "board/form_template.h"
#include "harmony/chord_catalogue.h"
#include "harmony/key_table.h"
#include "shell/form/form_canvas.h"
#include "shell/form/form_controls.h"
#include "shell/form/form_pictures.h"
#include "shell/form/qt_text.h"

namespace kiravo {

namespace {

constexpr std::array<int, 6> ChordTypeSelectors = {
    ids::TonicChordType,        ids::SubdominantLeftChordType, ids::SubdominantRightChordType,
    ids::DominantLeftChordType, ids::DominantRightChordType,   ids::ParallelChordType,
};

// The widest item any chord-type selector can be filled with, over every key and both lists. The
// sum of the letters' own widths differs from the item's (kerning) by far less than a fifth, so
// only the items that come near the widest sum are measured whole.
QString WidestChordTypeItem(const QFontMetrics& metrics) {
  QList<QString> items;
  for (const KeyRecord& key : KeyTable) {
    for (ChordList list : {ChordList::Major, ChordList::Minor}) {
      for (const std::string& text : ChordTypeItems(list, key)) items << ToQString(text).trimmed();
    }
  }
  QHash<QChar, int> letterWidths;
  const auto letterSum = [&](const QString& item) {
    int sum = 0;
    for (QChar letter : item) {
      auto found = letterWidths.find(letter);
      if (found == letterWidths.end()) {
        found = letterWidths.insert(letter, metrics.horizontalAdvance(letter));
      }
      sum += *found;
    }
    return sum;
  };
  QList<int> sums;
  int widestSum = 0;
  for (const QString& item : items) widestSum = std::max(widestSum, sums.emplace_back(letterSum(item)));
  QString widest;
  int widestWidth = -1;
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (5 * sums[i] < 4 * widestSum) continue;
    if (const int width = metrics.horizontalAdvance(items[i]); width > widestWidth) {
      widestWidth = width;
      widest = items[i];
    }
  }
  return widest;
}

// Sized once for that item, the open list needs no measuring at each refill.
void FitChordTypePopup(QComboBox& combo, const QString& widestItem) {
  const QSignalBlocker quiet(combo);
  combo.addItem(widestItem);
  WidenPopupFor(combo, 0);
  combo.clear();
}

}  // namespace

FormWidgets::FormWidgets(QWidget& form, FormCanvas& canvas) : canvas_(canvas) {
  const FormPictures pictures = FormPictures::Load();
  for (const ControlTemplate& row : FormTemplate) {
    QWidget* widget = CreateFormControl(row, form, canvas_.Picture(), pictures);
    if (row.id != NoId) controls_.emplace(row.id, widget);
    if (&row == &FormTemplate[InformationLineRow]) informationLabel_ = qobject_cast<QLabel*>(widget);
    if (row.kind == ControlKind::KeyboardPanel) canvas_.AddPanel(*widget);
  }
  std::optional<QString> widestItem;
  for (int id : ChordTypeSelectors) {
    if (auto* combo = ControlAs<QComboBox>(id)) {
      // The selectors share the form's font, so one measurement serves them all.
      if (!widestItem) widestItem = WidestChordTypeItem(QFontMetrics(combo->view()->font()));
      FitChordTypePopup(*combo, *widestItem);
    }
  }
}

QWidget* FormWidgets::Control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

bool FormWidgets::HasControl(int id) const { return Control(id) != nullptr; }

int FormWidgets::Selection(int id) const {
  if (auto* combo = ControlAs<QComboBox>(id)) return combo->currentIndex();
  if (auto* list = ControlAs<QListWidget>(id)) {
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
  }
  return -1;
}

int FormWidgets::ItemCount(int id) const {
  if (auto* combo = ControlAs<QComboBox>(id)) return combo->count();
  if (auto* list = ControlAs<QListWidget>(id)) return list->count();
  return 0;
}

std::string FormWidgets::ItemText(int id, int index) const {
  if (auto* combo = ControlAs<QComboBox>(id)) {
    if (index >= 0 && index < combo->count()) return combo->itemText(index).toStdString();
  } else if (auto* list = ControlAs<QListWidget>(id)) {
    if (const QListWidgetItem* item = list->item(index)) return item->text().toStdString();
  }
  return {};
}

void FormWidgets::Select(int id, int index) {
  if (auto* combo = ControlAs<QComboBox>(id)) {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  } else if (auto* list = ControlAs<QListWidget>(id)) {
    const QSignalBlocker quiet(list);
    if (index >= 0 && index < list->count()) {
      QListWidgetItem* item = list->item(index);
      list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
      // Scrolling to a row in sight would only paint the list again.
      if (!list->viewport()->rect().contains(list->visualItemRect(item))) list->scrollToItem(item);
    } else {
      list->clearSelection();
      list->setCurrentItem(nullptr);
    }
  }
}

void FormWidgets::AppendItem(int id, std::string_view text) {
  if (auto* combo = ControlAs<QComboBox>(id)) {
    const QSignalBlocker quiet(combo);
    combo->addItem(ToQString(text));
  } else if (auto* list = ControlAs<QListWidget>(id)) {
    const QSignalBlocker quiet(list);
    list->addItem(ToQString(text));
  }
}

void FormWidgets::SetItemText(int id, int index, std::string_view text) {
  if (auto* combo = ControlAs<QComboBox>(id)) {
    if (index < 0 || index >= combo->count()) return;
    const QSignalBlocker quiet(combo);
    combo->setItemText(index, ToQString(text));
  } else if (auto* list = ControlAs<QListWidget>(id)) {
    if (QListWidgetItem* item = list->item(index)) item->setText(ToQString(text));
  }
}

void FormWidgets::ReplaceItems(int id, std::span<const std::string> items) {
  auto* combo = ControlAs<QComboBox>(id);
  if (combo == nullptr) return;
  // The blanks that pad an item to its field show nothing, and a screen reader would read them:
  // the list shows the items without; its open list keeps the width of the widest padded item.
  QStringList shown;
  shown.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) shown << ToQString(TrimBlanksRight(item));
  // A list that holds these items already stays as it is, and is not painted again.
  bool same = combo->count() == shown.size();
  for (int i = 0; same && i < combo->count(); ++i) same = combo->itemText(i) == shown[i];
  if (same) return;
  const QSignalBlocker quiet(combo);
  combo->clear();
  combo->addItems(shown);
}

std::string FormWidgets::Text(int id) const {
  if (auto* button = ControlAs<QAbstractButton>(id)) return button->text().toStdString();
  if (auto* label = ControlAs<QLabel>(id)) return label->text().toStdString();
  return {};
}

void FormWidgets::SetText(int id, std::string_view text) {
  if (auto* button = ControlAs<QAbstractButton>(id)) {
    button->setText(ToQString(text));
  } else if (auto* label = ControlAs<QLabel>(id)) {
    label->setText(ToQString(text));
  }
}

std::optional<Rect> FormWidgets::PanelRect(int id) const {
  const QWidget* widget = Control(id);
  if (widget == nullptr) return std::nullopt;
  const QRect place = widget->geometry();
  return Rect{place.left(), place.top(), place.left() + place.width(),
              place.top() + place.height()};
}

DrawingSurface* FormWidgets::BeginDrawing() { return canvas_.Begin(); }

void FormWidgets::EndDrawing() { canvas_.End(); }

void FormWidgets::PanelDrawn(int id) {
  if (QWidget* panel = Control(id)) canvas_.Drawn(*panel);
}

}  // namespace kiravo
