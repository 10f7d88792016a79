/*
 * Builds the form's widgets from template rows. CreateFormControl lets CreateWidget choose the
 * class by the row's kind, then applies what the kinds share: the style, the place in pixels, the
 * name and id, and the hidden or disabled state. Each widget is created as a child of the form,
 * which deletes it. Combo boxes are filled on creation, and their popup is widened item by item.
 */
#include "shell/form/form_controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QStyle>

#include "board/chord_board.h"
#include "shell/form/back_arrow.h"
#include "shell/form/chord_panel_widget.h"
#include "shell/form/form_style.h"
#include "shell/form/keyboard_panel.h"
#include "shell/form/qt_text.h"

namespace kiravo {

namespace {

QLabel* CreateLabel(const ControlTemplate& row, QWidget& form, Qt::Alignment alignment) {
  auto* label = new QLabel(RoomText(row.text), &form);
  label->setAlignment(alignment | Qt::AlignTop);
  return label;
}

// A single-selection list box: the user moves its selection but cannot clear it.
class ListBox final : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override {
    // A Ctrl-click on the selected row would yield Deselect and leave the list with no selection;
    // it becomes NoUpdate, and other commands pass unchanged.
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    return command.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate
                                                           : command;
  }
};

QListWidget* CreateListBox(QWidget& form) {
  auto* list = new ListBox(&form);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return list;
}

QComboBox* CreateComboBox(const ControlTemplate& row, QWidget& form) {
  auto* combo = new QComboBox(&form);
  // The open list's look depends on the style, so it comes first.
  combo->setStyle(&FormStyle::shared());
  for (std::string_view item : row.items) {
    combo->addItem(RoomText(item));
    WidenPopupFor(*combo, combo->count() - 1);
  }
  // Adding the first item to an empty combo box selects it, so the selection is cleared after the
  // loop, not before.
  combo->setCurrentIndex(-1);
  return combo;
}

QPushButton* CreatePushButton(const ControlTemplate& row, QWidget& form) {
  auto* button = new QPushButton(RoomText(row.text), &form);
  // In a QDialog push buttons are auto-default, and Enter could then press one of them.
  button->setAutoDefault(false);
  return button;
}

QWidget* CreateWidget(const ControlTemplate& row, QWidget& form, const QImage& formPicture,
                      const FormPictures& pictures) {
  switch (row.kind) {
    case ControlKind::Label:
      return CreateLabel(row, form, Qt::AlignLeft);
    case ControlKind::RightLabel:
      return CreateLabel(row, form, Qt::AlignRight);
    case ControlKind::GroupBox:
      return new QGroupBox(RoomText(row.text), &form);
    case ControlKind::ListBox:
      return CreateListBox(form);
    case ControlKind::PushButton:
      return CreatePushButton(row, form);
    case ControlKind::ComboBox:
      return CreateComboBox(row, form);
    case ControlKind::KeyboardPanel:
      // The id decides here, not the kind: chord panels get the widget that can be played, other
      // keyboard panels the one that only shows its part of the picture.
      if (ChordBoard::IsChordPanel(row.id)) {
        return new ChordPanelWidget(formPicture, pictures.hand, pictures.pressing, &form);
      }
      return new KeyboardPanel(formPicture, &form);
    case ControlKind::BackArrow:
      return new BackArrow(pictures.backArrow, &form);
    case ControlKind::CheckBox:
      return new QCheckBox(RoomText(row.text), &form);
  }
  // Reached only by a value outside the listed kinds; CreateFormControl uses the result without a
  // null check, so it gets a plain widget.
  return new QWidget(&form);
}

}  // namespace

QRect ControlGeometry(const ControlTemplate& row) {
  const Rect r = DialogUnitsToPixels(row.x, row.y, row.width, row.height);
  // The height in a combo box's row is not used; its field gets ComboFieldHeight, while the left,
  // top and width still come from the row.
  const int height = row.kind == ControlKind::ComboBox ? ComboFieldHeight : r.Height();
  return {r.left, r.top, r.Width(), height};
}

QWidget* CreateFormControl(const ControlTemplate& row, QWidget& form, const QImage& formPicture,
                           const FormPictures& pictures) {
  QWidget* widget = CreateWidget(row, form, formPicture, pictures);
  // A widget does not own the style set on it, so one shared object can serve them all.
  widget->setStyle(&FormStyle::shared());
  const QRect place = ControlGeometry(row);
  // A back arrow takes the size of its picture, as a static showing a bitmap does.
  if (row.kind == ControlKind::BackArrow) {
    widget->move(place.topLeft());
  } else {
    widget->setGeometry(place);
  }
  if (row.id != NoId) {
    // An id of 12 gives the name "control12" and the property 12; rows with NoId get neither and
    // cannot be looked up this way.
    widget->setObjectName(ControlName(row.id));
    widget->setProperty("controlId", row.id);
  }
  // An explicit hide lasts when the form is shown, which would otherwise show its children with
  // it.
  if (row.hidden) widget->hide();
  if (row.disabled) widget->setEnabled(false);
  return widget;
}

void WidenPopupFor(QComboBox& combo, int index) {
  QAbstractItemView* popup = combo.view();
  const QModelIndex item = combo.model()->index(index, combo.modelColumn());
  const QStyle* style = popup->style();
  // Room for the item, a frame on both sides and a scroll bar, whether or not one shows: a hint of
  // 120, a frame of 1 and a bar of 16 give 138. The minimum only grows, so after a call for each
  // item it fits the widest.
  const int wanted = popup->sizeHintForIndex(item).width() +
                     2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, popup) +
                     style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, popup);
  if (wanted > popup->minimumWidth()) popup->setMinimumWidth(wanted);
}

QString ControlName(int id) { return QStringLiteral("control%1").arg(id); }

QFont FormFont() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  // A size in pixels does not change with the screen's DPI, as one in points would.
  font.setPixelSize(10);
  font.setStretch(QFont::SemiCondensed);
  return font;
}

}  // namespace kiravo
