#include "shell/app/midi_input_consumer.h"

#include <QMetaObject>
#include <utility>

namespace kiravo {

namespace {

constexpr int ReportPauseMilliseconds = 500;

}  // namespace

MidiInputConsumer::MidiInputConsumer(MidiInputQueue& queue, QObject* parent)
    : QObject(parent), queue_(queue) {
  taken_.reserve(queue_.Capacity());
  reportPause_.setSingleShot(true);
  reportPause_.setInterval(ReportPauseMilliseconds);
  connect(&reportPause_, &QTimer::timeout, this, &MidiInputConsumer::reportDrops);
  // Called on an input thread: one posted call, however many messages follow until it runs.
  queue_.SetWake([this] {
    QMetaObject::invokeMethod(this, &MidiInputConsumer::takeWaiting, Qt::QueuedConnection);
  });
}

MidiInputConsumer::~MidiInputConsumer() { queue_.SetWake({}); }

void MidiInputConsumer::takeWaiting() {
  // What plays a message may run the event loop and come back here: it takes into a list of its own.
  std::vector<ShortMessage> messages = std::move(taken_);
  queue_.Take(messages);
  for (const ShortMessage& message : messages) emit received(message);
  taken_ = std::move(messages);
  if (!reportPause_.isActive()) reportDrops();
}

void MidiInputConsumer::reportDrops() {
  const quint64 count = queue_.Dropped();
  if (count == reported_) return;
  reported_ = count;
  emit dropped(count);
  reportPause_.start();
}

}  // namespace kiravo
