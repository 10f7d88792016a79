// The input's way to the player: which messages end something, the bounded queue that never drops
// one of those, the table of endings that waits beside it, and one parser per input.
#include "midi/midi_input_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "tests/unit/midi/short_message_print.h"

namespace kiravo {
namespace {

struct EndingCase {
  std::string name;
  ShortMessage message;
  bool ending;
};

// Row format: what the message is, its bytes, whether dropping it could leave something sounding.
const std::vector<EndingCase> EndingCases = {
    {"note-off", {0x83, 60, 64}, true},
    {"note-on with velocity 0", {0x93, 60, 0}, true},
    {"note-on", {0x93, 60, 1}, false},
    {"pedal up", {0xB0, 64, 63}, true},
    {"pedal down", {0xB0, 64, 64}, false},
    {"All Sound Off", {0xBF, 120, 0}, true},
    {"All Notes Off", {0xB5, 123, 0}, true},
    {"another controller at 0", {0xB0, 7, 0}, false},
    {"pitch bend", {0xE0, 0, 0x40}, false},
    {"program change", {0xC0, 5, 0}, false},
    {"system reset", {0xFF, 0, 0}, false},
    {"song select", {0xF3, 1, 0}, false},
};

TEST(IsEnding, TellsEndingsFromTheRest) {
  for (const EndingCase& c : EndingCases) {
    EXPECT_EQ(IsEnding(c.message), c.ending) << c.name;
  }
}

std::vector<ShortMessage> Taken(MidiInputQueue& queue) {
  std::vector<ShortMessage> messages;
  queue.Take(messages);
  return messages;
}

TEST(MidiInputQueue, KeepsArrivalOrderWithinItsCapacity) {
  MidiInputQueue queue(4);
  const std::vector<ShortMessage> played = {
      {0x90, 60, 100}, {0xB0, 64, 127}, {0x80, 60, 0}, {0xE0, 0, 0x40}};
  for (const ShortMessage& message : played) EXPECT_TRUE(queue.Push(message));
  EXPECT_EQ(Taken(queue), played);
  EXPECT_EQ(queue.Dropped(), 0u);
  // The ring starts over after a Take; what was taken is not handed out again.
  EXPECT_TRUE(queue.Push({0x91, 62, 90}));
  EXPECT_EQ(Taken(queue), (std::vector<ShortMessage>{{0x91, 62, 90}}));
  EXPECT_TRUE(Taken(queue).empty());
}

// Fill it past its room with note-ons, then end everything: the queue's note-ons come first, then
// every ending, none lost; the note-ons that found no room, and the one that came after the
// endings, are counted and never played.
TEST(MidiInputQueue, APastFullQueueDropsNoEndingAndCountsTheRest) {
  constexpr std::size_t Capacity = 8;
  MidiInputQueue queue(Capacity);
  for (uint8_t note = 60; note < 80; ++note) queue.Push({0x90, note, 100});
  for (uint8_t note = 60; note < 80; ++note) EXPECT_TRUE(queue.Push({0x80, note, 0}));
  EXPECT_TRUE(queue.Push({0x91, 50, 0}));  // a note-on with velocity 0 ends too
  EXPECT_TRUE(queue.Push({0xB0, 64, 0}));
  EXPECT_TRUE(queue.Push({0xB0, 123, 0}));
  EXPECT_FALSE(queue.Push({0x90, 60, 100}));  // behind the waiting endings: dropped
  EXPECT_FALSE(queue.Push({0xB0, 64, 127}));  // a pedal down too

  std::vector<ShortMessage> expected;
  for (uint8_t note = 60; note < 60 + Capacity; ++note) expected.push_back({0x90, note, 100});
  for (uint8_t note = 60; note < 80; ++note) expected.push_back({0x80, note, 0});
  expected.push_back({0xB0, 64, 0});
  expected.push_back({0xB0, 123, 0});
  expected.push_back({0x91, 50, 0});
  EXPECT_EQ(Taken(queue), expected);
  EXPECT_EQ(queue.Dropped(), 20u - Capacity + 2);

  // Once taken, the queue takes note-ons again.
  EXPECT_TRUE(queue.Push({0x90, 60, 100}));
  EXPECT_EQ(Taken(queue), (std::vector<ShortMessage>{{0x90, 60, 100}}));
}

// However long the flood of endings, what waits is one per note: the latest of each.
TEST(MidiInputQueue, RepeatedEndingsOfOneNoteWaitAsTheLatest) {
  MidiInputQueue queue(1);
  queue.Push({0x90, 60, 100});
  for (int i = 0; i < 1000; ++i) queue.Push({0x82, 61, static_cast<uint8_t>(i % 128)});
  queue.Push({0x92, 61, 0});
  EXPECT_EQ(Taken(queue), (std::vector<ShortMessage>{{0x90, 60, 100}, {0x92, 61, 0}}));
  EXPECT_EQ(queue.Dropped(), 0u);
}

TEST(MidiInputQueue, WakesOnceUntilTaken) {
  MidiInputQueue queue(2);
  int wakes = 0;
  queue.SetWake([&wakes] { ++wakes; });
  for (uint8_t note = 60; note < 70; ++note) queue.Push({0x90, note, 100});
  EXPECT_EQ(wakes, 1);
  Taken(queue);
  queue.AddDropped(3);  // a drop alone wakes too, so that it is told
  EXPECT_EQ(wakes, 2);
  EXPECT_EQ(queue.Dropped(), 8u + 3u);
  Taken(queue);
  queue.SetWake({});
  queue.Push({0x90, 60, 100});
  EXPECT_EQ(wakes, 2);
  // A new listener hears of what waits at once.
  queue.SetWake([&wakes] { ++wakes; });
  EXPECT_EQ(wakes, 3);
}

TEST(PendingEndings, TakesEachKeptEndingOnceByChannelThenNote) {
  PendingEndings endings;
  endings.Put({0xB1, 123, 0});
  endings.Put({0x81, 40, 10});
  endings.Put({0x80, 70, 0});
  endings.Put({0xB0, 64, 0});
  endings.Put({0xB0, 120, 0});
  endings.Put({0x90, 70, 100});  // no ending: ignored
  std::vector<ShortMessage> taken;
  endings.Take([&taken](ShortMessage message) { taken.push_back(message); });
  EXPECT_EQ(taken, (std::vector<ShortMessage>{
                       {0x80, 70, 0}, {0xB0, 64, 0}, {0xB0, 120, 0}, {0x81, 40, 10}, {0xB1, 123, 0}}));
  taken.clear();
  endings.Take([&taken](ShortMessage message) { taken.push_back(message); });
  EXPECT_TRUE(taken.empty());
}

// Two inputs, each a parser of its own, into one queue: a note-on cut in two on one input and a
// running-status note on the other come out whole and on their own channels, however the bytes
// of the two interleave.
TEST(MidiInputStream, TwoInputsPartialMessagesNeverMix) {
  MidiInputQueue queue;
  MidiInputStream keyboard(&queue);
  MidiInputStream pads(&queue);
  keyboard.Feed(std::vector<uint8_t>{0x90, 60});
  pads.Feed(std::vector<uint8_t>{0x99, 36, 100});
  pads.Feed(std::vector<uint8_t>{38});
  keyboard.Feed(std::vector<uint8_t>{90});
  pads.Feed(std::vector<uint8_t>{80});
  keyboard.Feed(std::vector<uint8_t>{64, 70});  // running status on the keyboard
  EXPECT_EQ(Taken(queue), (std::vector<ShortMessage>{
                              {0x99, 36, 100}, {0x90, 60, 90}, {0x99, 38, 80}, {0x90, 64, 70}}));
}

// From two threads at once, as the JACK and ALSA inputs run: every message arrives, each input's
// in its own order.
TEST(MidiInputStream, TwoThreadsIntoOneQueueLoseNothing) {
  MidiInputQueue queue(4000);
  const auto play = [&queue](uint8_t status) {
    MidiInputStream stream(&queue);
    for (int i = 0; i < 1000; ++i) {
      stream.Feed(std::vector<uint8_t>{status, static_cast<uint8_t>(i % 128)});
      stream.Feed(std::vector<uint8_t>{static_cast<uint8_t>(1 + i % 127)});
    }
  };
  std::thread jack(play, uint8_t{0x91});
  std::thread alsa(play, uint8_t{0x92});
  jack.join();
  alsa.join();
  std::vector<int> next(2, 0);
  for (const ShortMessage& message : Taken(queue)) {
    int& i = next[static_cast<std::size_t>((message.status & 0x0F) - 1)];
    EXPECT_EQ(message.data1, i % 128);
    EXPECT_EQ(message.data2, 1 + i % 127);
    ++i;
  }
  EXPECT_EQ(next, (std::vector<int>{1000, 1000}));
}

}  // namespace
}  // namespace kiravo
