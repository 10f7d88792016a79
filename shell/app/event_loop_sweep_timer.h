// The gaps of the port's all-off sweeps waited in the event loop: the window paints and answers
// while a sweep (ALLES AUS, a change of device) goes on.
#pragma once

#include <QTimer>
#include <chrono>

#include "midi/midi_out_port.h"

namespace kiravo {

// Drives the port's sweeps for as long as it lives; the port must outlive it. A sweep still under
// way when it goes finishes before its destructor returns.
class EventLoopSweepTimer final : public SweepTimer {
 public:
  explicit EventLoopSweepTimer(MidiOutPort& port);
  ~EventLoopSweepTimer() override;
  EventLoopSweepTimer(const EventLoopSweepTimer&) = delete;
  EventLoopSweepTimer& operator=(const EventLoopSweepTimer&) = delete;

  void Start(std::chrono::milliseconds gap) override;
  void Stop() override;

 private:
  MidiOutPort& port_;
  QTimer timer_;
};

}  // namespace kiravo
