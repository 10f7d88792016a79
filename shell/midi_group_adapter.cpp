/*
 * Connects the MIDI start-up code to the form's "Midi" group: positions, device names and open
 * errors pass through here to the widgets. Octave and channel go to a select_ callback when one is
 * set, otherwise to the control registry. An open error raised before the window is visible is
 * kept in waiting_ until ShowWaitingError is called.
 */
#include "shell/midi_group_adapter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSignalBlocker>

#include "board/control_ids.h"
#include "shell/control_registry.h"
#include "shell/form_controls.h"
#include "shell/qt_text.h"

namespace kiravo {

MidiGroupAdapter::MidiGroupAdapter(ControlRegistry& controls, QWidget& form)
    : controls_(controls), form_(form) {
  // The field is narrow: its tooltip shows the whole name of the chosen entry.
  if (auto* devices = controls_.ControlAs<QComboBox>(ids::MidiDevice)) {
    // The combo box is also the context object, so the connection ends with it and the captured
    // pointer cannot outlive it.
    QObject::connect(devices, &QComboBox::currentIndexChanged, devices,
                     [devices] { devices->setToolTip(devices->currentText()); });
  }
}

void MidiGroupAdapter::SetOctavePosition(int position) {
  if (select_) {
    select_(ids::MidiOctave, position);
  } else {
    controls_.Select(ids::MidiOctave, position);
  }
}

void MidiGroupAdapter::SetChannelPosition(int position) {
  if (select_) {
    select_(ids::MidiChannel, position);
  } else {
    controls_.Select(ids::MidiChannel, position);
  }
}

void MidiGroupAdapter::ClearDevices() {
  if (auto* devices = controls_.ControlAs<QComboBox>(ids::MidiDevice)) {
    // Clearing changes the current index to -1; the blocker keeps listeners from taking that for a
    // choice by the user.
    const QSignalBlocker quiet(devices);
    devices->clear();
    // Drops the popup width that the earlier names needed, so a new list starts narrow again.
    devices->view()->setMinimumWidth(0);
  }
}

void MidiGroupAdapter::AppendDevice(std::string_view name) {
  controls_.AppendItem(ids::MidiDevice, name);
  if (auto* devices = controls_.ControlAs<QComboBox>(ids::MidiDevice)) {
    WidenPopupFor(*devices, devices->count() - 1);
  }
}

int MidiGroupAdapter::DeviceCount() const { return controls_.ItemCount(ids::MidiDevice); }

std::string MidiGroupAdapter::DeviceText(int position) const {
  return controls_.ItemText(ids::MidiDevice, position);
}

int MidiGroupAdapter::DevicePosition() const { return controls_.Selection(ids::MidiDevice); }

void MidiGroupAdapter::SetDevicePosition(int position) {
  controls_.Select(ids::MidiDevice, position);
  if (auto* devices = controls_.ControlAs<QComboBox>(ids::MidiDevice)) {
    // Set directly because selecting the position that is already current emits no change signal.
    devices->setToolTip(devices->currentText());
  }
}

void MidiGroupAdapter::ShowOpenError(std::string_view text, std::string_view detail) {
  if (!form_.window()->isVisible()) {
    // The views are copied into strings, as their text may be gone by the time the error is shown.
    // There is one slot: a later error replaces an earlier one.
    waiting_ = WaitingError{std::string(text), std::string(detail)};
    return;
  }
  QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("MidiGroupAdapter", "Fehler"),
                  ToQString(text), QMessageBox::Ok, &form_);
  // The cause is a text of the MIDI room's table of open errors.
  box.setInformativeText(RoomText(detail));
  box.exec();
}

}  // namespace kiravo

namespace kiravo {

void MidiGroupAdapter::ShowWaitingError() {
  if (!waiting_) return;
  // Taken out and reset before showing. The message box runs its own event loop, where a second
  // call must find nothing waiting; and if the window is still hidden, ShowOpenError stores the
  // error again, which a later reset would erase.
  const WaitingError error = std::move(*waiting_);
  waiting_.reset();
  ShowOpenError(error.text, error.detail);
}

}  // namespace kiravo
