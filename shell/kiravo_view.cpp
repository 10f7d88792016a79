#include "shell/kiravo_view.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWindow>
#include <algorithm>
#include <array>
#include <optional>

#include "board/control_ids.h"
#include "board/form_template.h"
#include "harmony/chord_catalogue.h"
#include "harmony/key_table.h"
#include "shell/back_arrow.h"
#include "shell/form_controls.h"
#include "shell/form_pictures.h"
#include "shell/kiravo_log.h"
#include "shell/link.h"
#include "shell/open_in_shell.h"

namespace kiravo {

namespace {

// The selectors whose every user choice redraws the board.
constexpr std::array<int, 11> BoardSelectors = {
    ids::ScaleKind,
    ids::TonicChordType,
    ids::SubdominantLeftChordType,
    ids::DominantLeftChordType,
    ids::ParallelChordType,
    ids::SubdominantRightChordType,
    ids::DominantRightChordType,
    ids::SubdominantLeftVariant,
    ids::DominantLeftVariant,
    ids::SubdominantRightVariant,
    ids::DominantRightVariant,
};

constexpr std::array<int, 6> ChordTypeSelectors = {
    ids::TonicChordType,        ids::SubdominantLeftChordType, ids::SubdominantRightChordType,
    ids::DominantLeftChordType, ids::DominantRightChordType,   ids::ParallelChordType,
};

constexpr std::array<int, 5> ModulationButtons = {
    ids::SubdominantLeftButton,  ids::DominantLeftButton,  ids::ParallelButton,
    ids::SubdominantRightButton, ids::DominantRightButton,
};

// The order in which the initial update arms the chord panels' release.
constexpr std::array<int, 7> ReleaseArmingOrder = {
    ids::TonicMajorPanel,       ids::ParallelPanel,      ids::SubdominantLeftPanel,
    ids::SubdominantRightPanel, ids::DominantRightPanel, ids::TonicMinorPanel,
    ids::DominantLeftPanel,
};

// The mail command's note and its two raw values (packed, low byte first), played before the
// mail program opens.
constexpr int16_t MailNote = 85;
constexpr uint32_t MailRawValues[] = {0x00805555, 0x00801234};

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The widest item any chord-type selector can be filled with, over every key and both lists.
QString WidestChordTypeItem(const QFontMetrics& metrics) {
  QString widest;
  int widestWidth = -1;
  for (const KeyRecord& key : KeyTable) {
    for (ChordList list : {ChordList::Major, ChordList::Minor}) {
      for (const std::string& text : ChordTypeItems(list, key)) {
        const QString item = FromUtf8(text).trimmed();
        if (const int width = metrics.horizontalAdvance(item); width > widestWidth) {
          widestWidth = width;
          widest = item;
        }
      }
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

CKiravoView::CKiravoView(MidiOutPort& port, ChordPlayer& player, KeyHistory& history,
                         QWidget* parent)
    : QWidget(parent),
      port_(port),
      player_(player),
      board_(*this, history),
      picture_(formSize(), QImage::Format_RGB32) {
  setFixedSize(formSize());
  setFont(FormFont());
  buildControls();
  connectControls();
  qCDebug(kiravoLog, "starting up....");
}

CKiravoView::~CKiravoView() { port_.Close(); }

QSize CKiravoView::formSize() {
  const Rect form = DialogUnitsToPixels(0, 0, FormWidthUnits, FormHeightUnits);
  return {form.Width(), form.Height()};
}

void CKiravoView::setPreferredMidiDevice(const QString& name) {
  preferredDevice_ = name.toStdString();
}

void CKiravoView::OnInitialUpdate() {
  const bool rerun = initialUpdateDone_;
  emit fitFrameRequested();
  board_.InitialSelections();
  if (!MidiStartUp(port_, *this, preferredDevice_)) {
    emit preferredMidiDeviceMissing(FromUtf8(preferredDevice_));
  }
  for (int id : ReleaseArmingOrder) {
    if (auto* link = controlAs<Link>(id)) link->setReleaseOnButtonUp(1);
  }
  initialUpdateDone_ = true;
  // A new or opened document: the panels and what a press plays follow the reset selectors now.
  if (rerun || shown_) refreshBoard();
}

void CKiravoView::ReturnToLastKey() { board_.ReturnToLastKey(); }

void CKiravoView::OnWriteMail() {
  player_.NoteOn(port_.Handle(), 0, MailNote);
  // The raw values carry no status byte: a device reads their first two bytes as one more
  // note-on each, under the running status of the one before. Sent whole and recorded, they end
  // with the next release instead of sounding on for good.
  for (uint32_t raw : MailRawValues) {
    const ShortMessage bytes = ShortMessage::FromPacked(raw);
    player_.NoteOn(port_.Handle(), 0, bytes.status, bytes.data1);
  }
  OpenInShell(QStringLiteral("mailto:") + AuthorMailAddress());
}

void CKiravoView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  if (initialUpdateDone_) refreshBoard();
}

bool CKiravoView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched == control(ids::KeyList)) board_.FillKeyList();
  return QWidget::eventFilter(watched, event);
}

void CKiravoView::buildControls() {
  const FormPictures pictures = FormPictures::Load();
  picture_.fill(palette().color(QPalette::Window));
  // Until the first refresh a panel shows the black frame of its empty static.
  QPainter frames(&picture_);
  frames.setPen(Qt::black);
  for (const ControlTemplate& row : FormTemplate) {
    QWidget* widget = CreateFormControl(row, *this, picture_, pictures);
    if (row.id != NoId) controls_.emplace(row.id, widget);
    if (row.kind == ControlKind::KeyboardPanel) {
      panels_.push_back(widget);
      frames.drawRect(widget->geometry().adjusted(0, 0, -1, -1));
    }
  }
  std::optional<QString> widestItem;
  for (int id : ChordTypeSelectors) {
    if (auto* combo = controlAs<QComboBox>(id)) {
      // The selectors share the form's font, so one measurement serves them all.
      if (!widestItem) widestItem = WidestChordTypeItem(QFontMetrics(combo->view()->font()));
      FitChordTypePopup(*combo, *widestItem);
    }
  }
}

void CKiravoView::connectControls() {
  if (auto* keys = controlAs<QListWidget>(ids::KeyList)) {
    keys->installEventFilter(this);
    connect(keys, &QListWidget::itemSelectionChanged, this, &CKiravoView::refreshBoard);
  }
  for (int id : BoardSelectors) {
    if (auto* combo = controlAs<QComboBox>(id)) {
      connect(combo, &QComboBox::activated, this, &CKiravoView::refreshBoard);
    }
  }
  for (int id : ModulationButtons) {
    if (auto* button = controlAs<QPushButton>(id)) {
      connect(button, &QPushButton::clicked, this, [this, id] { board_.Modulate(id); });
    }
  }
  for (const auto& [id, widget] : controls_) {
    if (auto* arrow = qobject_cast<BackArrow*>(widget)) {
      connect(arrow, &BackArrow::clicked, this, &CKiravoView::ReturnToLastKey);
    } else if (auto* link = qobject_cast<Link*>(widget)) {
      connect(link, &Link::pressed, this, [this, id = id] { playPanel(id); });
      connect(link, &Link::released, this, [this] { player_.ReleaseAll(); });
    }
  }
  if (auto* devices = controlAs<QComboBox>(ids::MidiDevice)) {
    connect(devices, &QComboBox::activated, this, [this] { SelectDevice(port_, *this); });
  }
  if (auto* allOff = controlAs<QPushButton>(ids::AllOff)) {
    connect(allOff, &QPushButton::clicked, this, [this] { port_.AllOffSweep(); });
  }
  if (auto* onTop = controlAs<QCheckBox>(ids::StayOnTop)) {
    connect(onTop, &QCheckBox::clicked, this, &CKiravoView::keepOnTop);
  }
}

QWidget* CKiravoView::control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

template <class Widget>
Widget* CKiravoView::controlAs(int id) const {
  return qobject_cast<Widget*>(control(id));
}

void CKiravoView::refreshBoard() { board_.RefreshBoard(); }

void CKiravoView::playPanel(int panelId) { board_.PlayPanel(panelId, player_, port_.Handle()); }

// Changing a shown window's flags through QWidget re-creates it; its QWindow takes the hint as it
// stands, so the window stays mapped where it is.
void CKiravoView::keepOnTop(bool onTop) {
  QWidget* frame = window();
  const Qt::WindowFlags flags = frame->windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
  if (QWindow* handle = frame->windowHandle()) {
    frame->overrideWindowFlags(flags);
    handle->setFlags(flags);
  } else {
    frame->setWindowFlags(flags);
  }
}

// BoardForm

bool CKiravoView::HasControl(int id) const { return control(id) != nullptr; }

int CKiravoView::Selection(int id) const {
  if (auto* combo = controlAs<QComboBox>(id)) return combo->currentIndex();
  if (auto* list = controlAs<QListWidget>(id)) {
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
  }
  return -1;
}

int CKiravoView::ItemCount(int id) const {
  if (auto* combo = controlAs<QComboBox>(id)) return combo->count();
  if (auto* list = controlAs<QListWidget>(id)) return list->count();
  return 0;
}

std::string CKiravoView::ItemText(int id, int index) const {
  if (auto* combo = controlAs<QComboBox>(id)) {
    if (index >= 0 && index < combo->count()) return combo->itemText(index).toStdString();
  } else if (auto* list = controlAs<QListWidget>(id)) {
    if (const QListWidgetItem* item = list->item(index)) return item->text().toStdString();
  }
  return {};
}

void CKiravoView::Select(int id, int index) {
  if (auto* combo = controlAs<QComboBox>(id)) {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  } else if (auto* list = controlAs<QListWidget>(id)) {
    const QSignalBlocker quiet(list);
    if (index >= 0 && index < list->count()) {
      list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
      list->scrollToItem(list->item(index));
    } else {
      list->clearSelection();
      list->setCurrentItem(nullptr);
    }
  }
}

void CKiravoView::AppendItem(int id, std::string_view text) {
  if (auto* combo = controlAs<QComboBox>(id)) {
    const QSignalBlocker quiet(combo);
    combo->addItem(FromUtf8(text));
  } else if (auto* list = controlAs<QListWidget>(id)) {
    const QSignalBlocker quiet(list);
    list->addItem(FromUtf8(text));
  }
}

std::string CKiravoView::Text(int id) const {
  if (auto* button = controlAs<QAbstractButton>(id)) return button->text().toStdString();
  if (auto* label = controlAs<QLabel>(id)) return label->text().toStdString();
  return {};
}

void CKiravoView::SetText(int id, std::string_view text) {
  if (auto* button = controlAs<QAbstractButton>(id)) {
    button->setText(FromUtf8(text));
  } else if (auto* label = controlAs<QLabel>(id)) {
    label->setText(FromUtf8(text));
  }
}

void CKiravoView::ReplaceItems(int id, std::span<const std::string> items) {
  auto* combo = controlAs<QComboBox>(id);
  if (combo == nullptr) return;
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const std::string& item : items) combo->addItem(FromUtf8(item));
}

std::optional<Rect> CKiravoView::PanelRect(int id) const {
  const QWidget* widget = control(id);
  if (widget == nullptr) return std::nullopt;
  const QRect place = widget->geometry();
  return Rect{place.left(), place.top(), place.left() + place.width(),
              place.top() + place.height()};
}

DrawingSurface* CKiravoView::BeginDrawing() {
  if (surface_) return &*surface_;
  painter_.begin(&picture_);
  return &surface_.emplace(painter_);
}

void CKiravoView::EndDrawing() {
  if (!surface_) return;
  surface_.reset();
  painter_.end();
  for (QWidget* panel : panels_) panel->update();
}

// MidiSelectors

void CKiravoView::SetOctavePosition(int position) { Select(ids::MidiOctave, position); }

void CKiravoView::SetChannelPosition(int position) { Select(ids::MidiChannel, position); }

void CKiravoView::ClearDevices() {
  if (auto* devices = controlAs<QComboBox>(ids::MidiDevice)) {
    const QSignalBlocker quiet(devices);
    devices->clear();
    devices->view()->setMinimumWidth(0);
  }
}

void CKiravoView::AppendDevice(std::string_view name) {
  AppendItem(ids::MidiDevice, name);
  if (auto* devices = controlAs<QComboBox>(ids::MidiDevice)) {
    WidenPopupFor(*devices, devices->count() - 1);
  }
}

int CKiravoView::DeviceCount() const { return ItemCount(ids::MidiDevice); }

std::string CKiravoView::DeviceText(int position) const {
  return ItemText(ids::MidiDevice, position);
}

int CKiravoView::DevicePosition() const { return Selection(ids::MidiDevice); }

void CKiravoView::SetDevicePosition(int position) { Select(ids::MidiDevice, position); }

void CKiravoView::ShowOpenError(std::string_view text, std::string_view detail) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), FromUtf8(text), QMessageBox::Ok,
                  this);
  box.setInformativeText(FromUtf8(detail));
  box.exec();
}

}  // namespace kiravo
