/*
 * Passes incoming MIDI messages to the view and keeps trying to connect the source chosen in the
 * preferences. A change of preferences leads to followChoice, which acts when the source differs
 * from the one it knows; tryToConnect then either succeeds or leaves a timer running that calls it
 * again.
 */
#include "shell/app/midi_input_link.h"

#include "midi/system/midi_input_ports.h"
#include "shell/form/information_line.h"
#include "shell/form/kiravo_view.h"
#include "shell/app/preferences_holder.h"
#include "shell/form/qt_text.h"

namespace kiravo {

namespace {

constexpr int RetryMilliseconds = 2000;

}  // namespace

MidiInputLink::MidiInputLink(MidiInputPorts& ports, PreferencesHolder& preferences,
                             KiravoView& view)
    : ports_(ports), preferences_(preferences), view_(view), consumer_(ports.InputQueue()) {
  connect(&consumer_, &MidiInputConsumer::received, &view_, &KiravoView::playMidiInput);
  connect(&consumer_, &MidiInputConsumer::dropped, this, &MidiInputLink::showDrops);
  retry_.setInterval(RetryMilliseconds);
  connect(&retry_, &QTimer::timeout, this, &MidiInputLink::tryToConnect);
  connect(&preferences_, &PreferencesHolder::changed, this, &MidiInputLink::followChoice);
  // Applies the stored choice at start. With no source chosen it equals the empty chosen_ and
  // nothing happens.
  followChoice();
}

MidiInputLink::~MidiInputLink() = default;

void MidiInputLink::showDrops(quint64 count) {
  view_.informationLine().Show(
      InfoSource::MidiInputLoad,
      tr("MIDI-Eingang überlastet: %1 Nachrichten verworfen").arg(count));
}

void MidiInputLink::followChoice() {
  const std::string& chosen = preferences_.value().midiInput;
  // The signal comes for changes to other preferences too; they must not connect the source anew.
  if (chosen == chosen_) return;
  chosen_ = chosen;
  if (chosen_.empty()) {
    // The source connected before stays connected; only Kiravo's own reconnecting stops.
    ports_.ConnectInputSource({});
    retry_.stop();
    view_.informationLine().Clear(InfoSource::MidiInput);
    return;
  }
  tryToConnect();
}

void MidiInputLink::tryToConnect() {
  if (ports_.ConnectInputSource(chosen_)) {
    retry_.stop();
    view_.informationLine().Clear(InfoSource::MidiInput);
    return;
  }
  view_.informationLine().Show(
      InfoSource::MidiInput,
      tr("MIDI-Eingang „%1“ fehlt; Kiravo verbindet ihn, sobald es ihn gibt.")
          .arg(ToQString(chosen_)));
  // Starting a running timer would begin its two seconds again. If the choice changes 1.5 seconds
  // into a wait, the next try, now for the new source, still comes half a second later.
  if (!retry_.isActive()) retry_.start();
}

}  // namespace kiravo
