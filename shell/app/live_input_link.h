// The MIDI input played in Kiravo's JACK process callback: the board and the preferences handed
// to the live core after every change, and what it played shown by the form afterwards.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/live_input.h"

namespace kiravo {

class JackConnection;
class KiravoView;
class PreferencesHolder;

class LiveInputLink final : public QObject {
  Q_OBJECT

 public:
  LiveInputLink(std::shared_ptr<JackConnection> jack, PreferencesHolder& preferences,
                KiravoView& view);
  // What the input still sounds ends on the output before this returns.
  ~LiveInputLink() override;

 private:
  void publish();
  void takeReports();
  // The view's progression, its chords on the board now, playing or not.
  void publishProgression();
  // While it plays: the sounding step to the view, and its end when it does not loop.
  void followProgression();

  std::shared_ptr<JackConnection> jack_;
  PreferencesHolder& preferences_;
  KiravoView& view_;
  std::unique_ptr<const LiveChordTable> table_;
  std::unique_ptr<LiveInput> input_;
  std::vector<LiveReport> reports_;  // kept between calls for its capacity
  QTimer progressionWatch_;
  int shownStep_ = -1;
  bool started_ = false;  // the callback has run the progression since it was asked to play
  int waited_ = 0;        // watch ticks without it
  uint32_t plays_ = 0;    // presses of Play so far
  static constexpr int StartWaitTicks = 20;
};

}  // namespace kiravo
