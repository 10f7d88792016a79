// The key of what was played: cadences and scales in all 24 keys, a modulation, and silence where
// the notes make no key clear.
#include "harmony/key_estimate.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kiravo {
namespace {

// Plays chords or single notes one after another on the listener.
class Player {
 public:
  explicit Player(KeyListener& listener) : listener_(listener) {}
  void Play(std::initializer_list<int> notes, double seconds) {
    Play(std::vector<int>(notes), seconds);
  }
  void Play(const std::vector<int>& notes, double seconds) {
    for (int n : notes) listener_.NoteOn(n, time_);
    time_ += seconds;
    for (int n : notes) listener_.NoteOff(n, time_);
  }
  double Now() const { return time_; }

 private:
  KeyListener& listener_;
  double time_ = 0;
};

std::vector<int> Triad(int root, int third) { return {root, root + third, root + 7}; }

// I IV V I (i iv V i in minor, with the leading tone), a second each and the last held.
void Cadence(Player& p, int tonic, KeyMode mode) {
  const int third = mode == KeyMode::Major ? 4 : 3;
  const int base = 48 + tonic;
  p.Play(Triad(base, third), 1.0);
  p.Play(Triad(base + 5, third), 1.0);
  p.Play(Triad(base + 7, 4), 1.0);
  p.Play(Triad(base, third), 2.0);
}

// Up and down the scale (harmonic minor in minor), the tonic held at both ends.
void Scale(Player& p, int tonic, KeyMode mode) {
  const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11, 12};
  const std::vector<int> minor = {0, 2, 3, 5, 7, 8, 11, 12};
  const std::vector<int>& steps = mode == KeyMode::Major ? major : minor;
  const int base = 60 + tonic;
  p.Play({base}, 1.0);
  for (std::size_t i = 1; i < steps.size(); ++i) p.Play({base + steps[i]}, 0.5);
  for (std::size_t i = steps.size() - 1; i-- > 1;) p.Play({base + steps[i]}, 0.5);
  p.Play({base}, 1.0);
}

std::string KeyText(const std::optional<KeyEstimate>& e) {
  if (!e) return "none";
  return std::to_string(e->key.pitchClass) + (e->key.mode == KeyMode::Major ? " major" : " minor");
}

std::string KeyText(int tonic, KeyMode mode) { return KeyText(KeyEstimate{{tonic, mode}}); }

class EveryKeyEstimate : public ::testing::TestWithParam<int> {
 protected:
  int Tonic() const { return GetParam() % 12; }
  KeyMode Mode() const { return GetParam() < 12 ? KeyMode::Major : KeyMode::Minor; }
};

TEST_P(EveryKeyEstimate, ACadenceIsItsKey) {
  KeyListener listener;
  Player p(listener);
  Cadence(p, Tonic(), Mode());
  EXPECT_EQ(KeyText(listener.Estimate(p.Now())), KeyText(Tonic(), Mode()));
}

TEST_P(EveryKeyEstimate, AScaleIsItsKey) {
  KeyListener listener;
  Player p(listener);
  Scale(p, Tonic(), Mode());
  EXPECT_EQ(KeyText(listener.Estimate(p.Now())), KeyText(Tonic(), Mode()));
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryKeyEstimate, ::testing::Range(0, 24));

TEST(KeyEstimate, AModulationEndsOnTheNewKeyWithinTheWindow) {
  KeyListener listener;
  Player p(listener);
  for (int i = 0; i < 6; ++i) Cadence(p, 0, KeyMode::Major);  // 30 s of C major
  EXPECT_EQ(KeyText(listener.Estimate(p.Now())), KeyText(0, KeyMode::Major));
  // Over a pivot chord into E minor, and stays there.
  p.Play(Triad(57, 3), 2.0);
  for (int i = 0; i < 4; ++i) Cadence(p, 4, KeyMode::Minor);
  EXPECT_EQ(KeyText(listener.Estimate(p.Now())), KeyText(4, KeyMode::Minor));
}

TEST(KeyEstimate, NotesOutsideTheWindowAreForgotten) {
  KeyListener listener(30.0);
  Player p(listener);
  Cadence(p, 2, KeyMode::Major);
  EXPECT_TRUE(listener.Estimate(p.Now()).has_value());
  EXPECT_FALSE(listener.Estimate(p.Now() + 31.0).has_value());
  const std::array<double, 12> later = listener.Weights(p.Now() + 31.0);
  for (double w : later) EXPECT_EQ(w, 0.0);
}

TEST(KeyEstimate, AHeldNoteCountsUntilNow) {
  KeyListener listener;
  listener.NoteOn(60, 1.0);
  EXPECT_DOUBLE_EQ(listener.Weights(3.5)[0], 2.5);
  listener.NoteOn(60, 4.0);  // struck again: one note, not two
  EXPECT_DOUBLE_EQ(listener.Weights(5.0)[0], 4.0);
  listener.EndAll(6.0);
  EXPECT_DOUBLE_EQ(listener.Weights(10.0)[0], 5.0);
}

TEST(KeyEstimate, ShortOrAmbiguousInputSaysNothing) {
  const std::vector<std::vector<int>> phrases = {
      {60, 64, 67},                                      // one triad
      {60, 67},                                          // an open fifth
      {60, 62, 64, 65, 67},                              // five notes, a few seconds
      {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71},  // every pitch class alike
  };
  for (const std::vector<int>& notes : phrases) {
    KeyListener listener;
    Player p(listener);
    for (int n : notes) p.Play({n}, notes.size() == 12 ? 1.0 : 0.4);
    EXPECT_EQ(KeyText(listener.Estimate(p.Now())), "none") << notes.size();
  }
  KeyListener silent;
  EXPECT_FALSE(silent.Estimate(10.0).has_value());
}

TEST(KeyEstimate, TheCorrelationIsAConfidence) {
  KeyListener listener;
  Player p(listener);
  Cadence(p, 7, KeyMode::Major);
  const std::optional<KeyEstimate> e = listener.Estimate(p.Now());
  ASSERT_TRUE(e);
  EXPECT_GT(e->correlation, 0.6);
  EXPECT_LE(e->correlation, 1.0);
  EXPECT_GT(e->margin, 0.0);
}

}  // namespace
}  // namespace kiravo
