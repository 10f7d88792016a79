#include "shell/app/event_loop_sweep_timer.h"

namespace kiravo {

EventLoopSweepTimer::EventLoopSweepTimer(MidiOutPort& port) : port_(port) {
  timer_.setSingleShot(true);
  // A coarse timer may fire early by up to a twentieth; the gaps must not be shorter.
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { port_.SweepStep(); });
  port_.SetSweepTimer(this);
}

EventLoopSweepTimer::~EventLoopSweepTimer() { port_.SetSweepTimer(nullptr); }

void EventLoopSweepTimer::Start(std::chrono::milliseconds gap) { timer_.start(gap); }

void EventLoopSweepTimer::Stop() { timer_.stop(); }

}  // namespace kiravo
