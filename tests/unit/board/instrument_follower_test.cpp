// The board's instrument: a program change on the board's channel whenever the opening of the
// port, the channel or the instrument is new, and never for "keines".
#include "board/instrument_follower.h"

#include <gtest/gtest.h>

#include "midi/general_midi.h"
#include "tests/unit/midi/short_message_print.h"

namespace kiravo {
namespace {

TEST(InstrumentFollower, SendsWhenTheDeviceTheChannelOrTheInstrumentIsNew) {
  InstrumentFollower follower;
  const ShortMessage piano{0xC0, 0, 0};
  EXPECT_EQ(follower.Due(1, int16_t{0}, 1), piano) << "the device opens";
  EXPECT_EQ(follower.Due(1, int16_t{0}, 1), std::nullopt) << "nothing new";
  EXPECT_EQ(follower.Due(1, int16_t{3}, 1), (ShortMessage{0xC3, 0, 0})) << "another channel";
  EXPECT_EQ(follower.Due(1, int16_t{3}, 41), (ShortMessage{0xC3, 40, 0})) << "violin";
  EXPECT_EQ(follower.Due(2, int16_t{3}, 41), (ShortMessage{0xC3, 40, 0})) << "reopened";
  EXPECT_EQ(follower.Due(2, int16_t{3}, 41), std::nullopt);
}

TEST(InstrumentFollower, NothingWithoutInstrumentDeviceOrChannel) {
  InstrumentFollower follower;
  EXPECT_EQ(follower.Due(1, int16_t{0}, NoInstrument), std::nullopt);
  EXPECT_EQ(follower.Due(NoMidiHandle, int16_t{0}, 1), std::nullopt);
  EXPECT_EQ(follower.Due(1, std::nullopt, 1), std::nullopt);
  EXPECT_EQ(follower.Due(1, int16_t{16}, 1), std::nullopt);
  EXPECT_EQ(follower.Due(1, int16_t{0}, 129), std::nullopt);
  // What was not sent is still due once the device is there.
  EXPECT_EQ(follower.Due(1, int16_t{0}, 128), (ShortMessage{0xC0, 127, 0}));
  // Back to "keines" sends nothing; the device keeps what it has.
  EXPECT_EQ(follower.Due(1, int16_t{0}, NoInstrument), std::nullopt);
}

TEST(GeneralMidi, ProgramsAndTheirChanges) {
  EXPECT_EQ(GeneralMidiPrograms.front(), "Akustischer Flügel");
  EXPECT_EQ(GeneralMidiPrograms[40], "Violine");
  EXPECT_EQ(GeneralMidiPrograms.back(), "Schuss");
  for (std::size_t i = 0; i < GeneralMidiPrograms.size(); ++i) {
    EXPECT_FALSE(GeneralMidiPrograms[i].empty()) << i;
    for (std::size_t j = i + 1; j < GeneralMidiPrograms.size(); ++j) {
      EXPECT_NE(GeneralMidiPrograms[i], GeneralMidiPrograms[j]) << i << " " << j;
    }
  }
  EXPECT_EQ(ProgramChangeMessage(15, 128), (ShortMessage{0xCF, 127, 0}));
  EXPECT_EQ(ProgramChangeMessage(-1, 1), std::nullopt);
  EXPECT_EQ(ProgramChangeMessage(0, 0), std::nullopt);
}

}  // namespace
}  // namespace kiravo
