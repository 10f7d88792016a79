// The MIDI input's messages taken from their queue in the Qt event loop and handed on one by one.
#pragma once

#include <QObject>
#include <QTimer>
#include <vector>

#include "midi/midi_input_queue.h"
#include "midi/short_message.h"

namespace kiravo {

// The queue wakes the consumer once for whatever arrived since it last looked; the messages come
// out as received() on the thread the consumer lives in, in arrival order.
class MidiInputConsumer final : public QObject {
  Q_OBJECT

 public:
  explicit MidiInputConsumer(MidiInputQueue& queue, QObject* parent = nullptr);
  // No message comes out once this returns.
  ~MidiInputConsumer() override;

 signals:
  void received(kiravo::ShortMessage message);
  // The queue dropped messages: how many since the start. At once for the first drop, then at
  // most twice a second while drops go on.
  void dropped(quint64 count);

 private:
  void takeWaiting();
  void reportDrops();

  MidiInputQueue& queue_;
  std::vector<ShortMessage> taken_;  // kept between calls for its capacity
  quint64 reported_ = 0;
  QTimer reportPause_;
};

}  // namespace kiravo
