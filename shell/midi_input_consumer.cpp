/*
 * Parses incoming bytes on the calling thread and queues each batch of finished messages as one
 * call, which emits them in order on the consumer's thread.
 */
#include "shell/midi_input_consumer.h"

#include <QMetaObject>
#include <vector>

namespace kiravo {

MidiInputConsumer::MidiInputConsumer(QObject* parent) : QObject(parent) {}

void MidiInputConsumer::Receive(std::span<const uint8_t> bytes) {
  std::vector<ShortMessage> messages = parser_.Feed(bytes);
  if (messages.empty()) return;
  QMetaObject::invokeMethod(
      this,
      [this, messages = std::move(messages)] {
        for (const ShortMessage& message : messages) emit received(message);
      },
      Qt::QueuedConnection);
}

}  // namespace kiravo
