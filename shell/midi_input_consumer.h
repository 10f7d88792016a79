// The MIDI input's bytes, parsed where they arrive and handed on whole in the Qt event loop.
#pragma once

#include <QObject>
#include <cstdint>
#include <span>

#include "midi/midi_input_parser.h"
#include "midi/short_message.h"

namespace kiravo {

// Receive runs on the MIDI system's input thread, one call at a time; the messages come out as
// received() on the thread the consumer lives in, in arrival order.
class MidiInputConsumer final : public QObject {
  Q_OBJECT

 public:
  explicit MidiInputConsumer(QObject* parent = nullptr);

  void Receive(std::span<const uint8_t> bytes);

 signals:
  void received(kiravo::ShortMessage message);

 private:
  MidiInputParser parser_;  // touched by the input thread only
};

}  // namespace kiravo
