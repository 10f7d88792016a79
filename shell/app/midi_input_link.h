// Kiravo's MIDI input joined to the form: its messages reach the live player through the Qt event
// loop, and the source chosen in the preferences is connected at start and whenever it changes.
// When the input comes faster than it is played, the information line says how much was dropped.
#pragma once

#include <QObject>
#include <QTimer>
#include <string>

#include "shell/app/midi_input_consumer.h"

namespace kiravo {

class KiravoView;
class MidiInputPorts;
class PreferencesHolder;

class MidiInputLink final : public QObject {
  Q_OBJECT

 public:
  MidiInputLink(MidiInputPorts& ports, PreferencesHolder& preferences, KiravoView& view);
  // No message reaches the form once this returns.
  ~MidiInputLink() override;

 private:
  void followChoice();
  void showDrops(quint64 count);
  void tryToConnect();

  MidiInputPorts& ports_;
  PreferencesHolder& preferences_;
  KiravoView& view_;
  MidiInputConsumer consumer_;
  std::string chosen_;  // the source connected or waited for; empty when none is chosen
  QTimer retry_;        // while the chosen source is not there
};

}  // namespace kiravo
