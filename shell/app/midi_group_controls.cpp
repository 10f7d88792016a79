/*
 * Lets the MIDI code fill and read the device, channel and octave selectors through an interface,
 * without knowing the widgets. Device calls go straight to the form's control, while channel and
 * octave go to a handler if one is set. Errors on opening a device appear in a message box; one
 * that comes before the window is visible is kept until ShowWaitingError is called.
 */
#include "shell/app/midi_group_controls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSignalBlocker>

#include "board/control_ids.h"
#include "shell/form/form_widgets.h"
#include "shell/form/form_controls.h"
#include "shell/form/qt_text.h"

namespace kiravo {

MidiGroupControls::MidiGroupControls(FormWidgets& controls, QWidget& form)
    : controls_(controls), form_(form) {
  // The field is narrow: its tooltip shows the whole name of the chosen entry.
  if (auto* devices = controls_.ControlAs<QComboBox>(ids::MidiDevice)) {
    // The list is also the connection's context object, so the connection ends when the list is
    // destroyed and the captured pointer is not used afterwards.
    QObject::connect(devices, &QComboBox::currentIndexChanged, devices,
                     [devices] { devices->setToolTip(devices->currentText()); });
  }
}

void MidiGroupControls::SetOctavePosition(int position) {
  // Uses the handler or the form, not both; the handler is then responsible for showing the
  // position.
  if (select_) {
    select_(ids::MidiOctave, position);
  } else {
    controls_.Select(ids::MidiOctave, position);
  }
}

void MidiGroupControls::SetChannelPosition(int position) {
  if (select_) {
    select_(ids::MidiChannel, position);
  } else {
    controls_.Select(ids::MidiChannel, position);
  }
}

void MidiGroupControls::ClearDevices() {
  if (auto* devices = controls_.ControlAs<QComboBox>(ids::MidiDevice)) {
    // Without the blocker, clearing would emit currentIndexChanged and run the listeners for a
    // list about to be refilled.
    const QSignalBlocker quiet(devices);
    devices->clear();
    devices->view()->setMinimumWidth(0);
  }
}

void MidiGroupControls::AppendDevice(std::string_view name) {
  controls_.AppendItem(ids::MidiDevice, name);
  if (auto* devices = controls_.ControlAs<QComboBox>(ids::MidiDevice)) {
    // The new entry is the last one: with three entries its position is 2.
    WidenPopupFor(*devices, devices->count() - 1);
  }
}

int MidiGroupControls::DeviceCount() const { return controls_.ItemCount(ids::MidiDevice); }

std::string MidiGroupControls::DeviceText(int position) const {
  return controls_.ItemText(ids::MidiDevice, position);
}

int MidiGroupControls::DevicePosition() const { return controls_.Selection(ids::MidiDevice); }

void MidiGroupControls::SetDevicePosition(int position) {
  controls_.Select(ids::MidiDevice, position);
  if (auto* devices = controls_.ControlAs<QComboBox>(ids::MidiDevice)) {
    // Set here as well, because currentIndexChanged is not emitted when the position was already
    // the current one.
    devices->setToolTip(devices->currentText());
  }
}

void MidiGroupControls::ShowOpenError(std::string_view text, std::string_view detail) {
  if (!form_.window()->isVisible()) {
    // Copies the texts, since the views may not outlive the call. There is room for one error: a
    // later one replaces it.
    waiting_ = WaitingError{std::string(text), std::string(detail)};
    return;
  }
  QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("MidiGroupControls", "Fehler"),
                  ToQString(text), QMessageBox::Ok, &form_);
  // The cause is a text of the MIDI room's table of open errors.
  box.setInformativeText(RoomText(detail));
  box.exec();
}

}  // namespace kiravo

namespace kiravo {

void MidiGroupControls::ShowWaitingError() {
  if (!waiting_) return;
  const WaitingError error = std::move(*waiting_);
  // Emptied before the box opens, because exec runs the event loop and a call from there must not
  // show the error twice. It also has to come before ShowOpenError, which stores the error again
  // if the window is still hidden; a reset afterwards would lose it.
  waiting_.reset();
  ShowOpenError(error.text, error.detail);
}

}  // namespace kiravo
