// Kiravo's MIDI input joined to the form: its bytes reach the live player through the Qt event
// loop, and the source chosen in the preferences is connected at start and whenever it changes.
#pragma once

#include <QObject>
#include <QTimer>
#include <string>

#include "shell/midi_input_consumer.h"

namespace kiravo {

class KiravoView;
class MidiInputPorts;
class PreferencesHolder;

class MidiInputLink final : public QObject {
  Q_OBJECT

 public:
  MidiInputLink(MidiInputPorts& ports, PreferencesHolder& preferences, KiravoView& view);
  // No byte reaches the form once this returns.
  ~MidiInputLink() override;

 private:
  void followChoice();
  void tryToConnect();

  MidiInputPorts& ports_;
  PreferencesHolder& preferences_;
  KiravoView& view_;
  MidiInputConsumer consumer_;
  std::string chosen_;  // the source connected or waited for; empty when none is chosen
  QTimer retry_;        // while the chosen source is not there
};

}  // namespace kiravo
