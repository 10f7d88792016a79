/*
 * Runs a complete form on a MIDI backend that records messages, drives it with synthetic mouse
 * input and turns the outcome into values a test can compare. The constructor wires port, player
 * and view together, and start() fills the board before it shows the frame. The pointer helpers
 * deliver moves and releases to the panel that was pressed. takeSent() then yields what reached
 * the backend and panelPicture() what a panel draws, while the free functions at the end build the
 * expected messages and pictures.
 */
#include "form_rig.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QTest>

#include "board/control_ids.h"
#include "keyboard/keyboard_picture.h"
#include "keyboard/painter_surface.h"

namespace kiravo::test {

namespace {

// The raw pointer is taken before the unique_ptr moves into the vector. The move passes on
// ownership but leaves the object where it is, so raw stays valid as long as the new owner keeps
// the backend.
std::vector<std::unique_ptr<MidiOutputBackend>> Recorder(std::vector<std::string> devices,
                                                         RecordingBackend*& raw) {
  auto backend = std::make_unique<RecordingBackend>(std::move(devices));
  raw = backend.get();
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  backends.push_back(std::move(backend));
  return backends;
}

}  // namespace

// backend_ is declared before port_, so the nullptr is written first and Recorder then overwrites
// it. With the members in the other order, the null would win.
FormRig::FormRig(std::vector<std::string> devices)
    : backend_(nullptr),
      port_(Recorder(std::move(devices), backend_)),
      player_(port_),
      frame_(std::make_unique<QWidget>()) {
  // Pauses asked of the port are noted in pauses_ and return at once, so tests can check them
  // without waiting.
  port_.SetPause([this](std::chrono::milliseconds pause) { pauses_.push_back(pause); });
  view_ = std::make_unique<KiravoView>(port_, player_, history_, preferences_, frame_.get());
  frame_->setFixedSize(KiravoView::formSize());
}

FormRig::~FormRig() {
  // The view refers to the frame as its parent, so it goes first. A view already removed by
  // destroyView() makes this a no-op.
  view_.reset();
  frame_.reset();
}

void FormRig::start() {
  view_->startBoard();
  frame_->show();
  QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
}

void FormRig::choose(int comboId, int index) {
  auto* combo = control<QComboBox>(comboId);
  QVERIFY(combo != nullptr);
  combo->setCurrentIndex(index);
  // setCurrentIndex() does not emit activated(), which Qt keeps for the user's own choices, so it
  // is emitted by hand. It also fires when the index is already current.
  emit combo->activated(index);
}

void FormRig::chooseKey(int row) {
  auto* keys = control<QListWidget>(ids::KeyList);
  QVERIFY(keys != nullptr);
  QListWidgetItem* item = keys->item(row);
  QVERIFY(item != nullptr);
  // A row outside the visible part has no clickable rectangle in the viewport, so it is scrolled
  // into view before its rectangle is read.
  keys->scrollToItem(item);
  QTest::mouseClick(keys->viewport(), Qt::LeftButton, {}, keys->visualItemRect(item).center());
}

void FormRig::click(int id) {
  QWidget* widget = control(id);
  QVERIFY(widget != nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void FormRig::press(int panelId) {
  QWidget* panel = control(panelId);
  QTest::mousePress(panel, Qt::LeftButton, {}, panel->rect().center());
}

// Qt's order for a double click: press, release, double click, release.
void FormRig::doubleClick(int panelId) {
  QWidget* panel = control(panelId);
  const QPoint at = panel->rect().center();
  QTest::mousePress(panel, Qt::LeftButton, {}, at);
  QTest::mouseRelease(panel, Qt::LeftButton, {}, at);
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), QPointF(panel->mapToGlobal(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &twice);
  QTest::mouseRelease(panel, Qt::LeftButton, {}, at);
}

void FormRig::moveTo(int pressedId, int overId) {
  QWidget* pressed = control(pressedId);
  const QPoint at = centreIn(pressedId, overId);
  // A move carries no button of its own, only the held one. The point may lie outside the pressed
  // panel, as with a real mouse grab.
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(pressed->mapToGlobal(at)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pressed, &move);
}

void FormRig::releaseOver(int pressedId, int overId) {
  QTest::mouseRelease(control(pressedId), Qt::LeftButton, {}, centreIn(pressedId, overId));
}

void FormRig::releaseAt(int pressedId, QPoint formPoint) {
  QWidget* pressed = control(pressedId);
  QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFrom(view_.get(), formPoint));
}

QPoint FormRig::centreIn(int pressedId, int overId) const {
  // geometry() is relative to the form, because the controls are its direct children. A pressed
  // panel at (10, 100) and a target centre at (200, 150) give (190, 50).
  return control(pressedId)->mapFrom(view_.get(), control(overId)->geometry().center());
}

std::vector<ShortMessage> FormRig::takeSent() {
  std::vector<ShortMessage> sent = backend_->SentMessages();
  backend_->ClearEvents();
  return sent;
}

QImage FormRig::panelPicture(int panelId) const {
  // QImage comparison takes the format into account, so this must be the format ExpectedPanel
  // uses.
  return control(panelId)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

ShortMessage On(int channel, int note) {
  return NoteOnMessage(static_cast<int16_t>(channel), static_cast<int16_t>(note));
}

ShortMessage Off(int channel, int note) {
  return NoteOffMessage(static_cast<int16_t>(channel), static_cast<int16_t>(note));
}

std::vector<ShortMessage> Ons(int channel, std::initializer_list<int> notes) {
  std::vector<ShortMessage> messages;
  for (int note : notes) messages.push_back(On(channel, note));
  return messages;
}

std::vector<ShortMessage> Offs(int channel, std::initializer_list<int> notes) {
  std::vector<ShortMessage> messages;
  for (int note : notes) messages.push_back(Off(channel, note));
  return messages;
}

std::vector<ShortMessage> Joined(std::initializer_list<std::vector<ShortMessage>> parts) {
  std::vector<ShortMessage> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

QString Hex(const std::vector<ShortMessage>& messages) {
  QStringList parts;
  for (const ShortMessage& m : messages) {
    // Each byte is padded to two digits, so 5 reads "05". No messages give an empty string, which
    // tests compare with QString() to prove silence.
    parts << QStringLiteral("%1 %2 %3")
                 .arg(m.status, 2, 16, QLatin1Char('0'))
                 .arg(m.data1, 2, 16, QLatin1Char('0'))
                 .arg(m.data2, 2, 16, QLatin1Char('0'));
  }
  return parts.join(QStringLiteral(", "));
}

QImage ExpectedPanel(std::string_view letters, std::string_view flags, bool redFrame) {
  QImage picture(KeyboardPictureWidth, KeyboardPictureHeight, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it is filled before drawing.
  picture.fill(Qt::gray);
  QPainter painter(&picture);
  {
    PainterSurface surface(painter);
    DrawKeyboard(surface, 0, 0, letters, flags);
    if (redFrame) DrawRedFrame(surface, Rect{0, 0, KeyboardPictureWidth, KeyboardPictureHeight});
  }
  return picture;
}

}  // namespace kiravo::test
