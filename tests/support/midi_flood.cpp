#include "tests/support/midi_flood.h"

#include <array>

namespace kiravo::test {

namespace {

// Data bytes each channel status takes, by its high nibble 0x8..0xE.
constexpr std::array<int, 7> DataBytes = {2, 2, 2, 2, 1, 1, 2};

int DataBytesOf(uint8_t status) { return DataBytes[static_cast<std::size_t>((status >> 4) - 8)]; }

}  // namespace

MidiFlood::MidiFlood(uint64_t seed) : random_(seed) {}

uint32_t MidiFlood::Below(uint32_t bound) {
  return static_cast<uint32_t>(random_() % bound);
}

uint8_t MidiFlood::Data() { return static_cast<uint8_t>(Below(128)); }

uint8_t MidiFlood::Channel() { return static_cast<uint8_t>(Below(16)); }

uint8_t MidiFlood::RealTime() {
  // Clock, start, continue, stop, active sensing, reset, and the undefined 0xF9 and 0xFD.
  constexpr std::array<uint8_t, 8> Bytes = {0xF8, 0xFA, 0xFB, 0xFC, 0xFE, 0xFF, 0xF9, 0xFD};
  return Bytes[Below(Bytes.size())];
}

void MidiFlood::ChannelMessage(std::vector<uint8_t>& bytes) {
  const uint32_t pick = Below(100);
  uint8_t status;
  if (pick < 40) {
    status = 0x90;  // note-on, some with velocity 0
  } else if (pick < 60) {
    status = 0x80;
  } else if (pick < 80) {
    status = 0xB0;
  } else {
    constexpr std::array<uint8_t, 4> Others = {0xA0, 0xC0, 0xD0, 0xE0};
    status = Others[Below(Others.size())];
  }
  status = static_cast<uint8_t>(status | Channel());
  runningStatus_ = status;
  bytes.push_back(status);
  if ((status & 0xF0) == 0xB0) {
    // The controllers that matter most to held notes come often: the pedal, all sound off, reset
    // all controllers, all notes off.
    constexpr std::array<uint8_t, 6> Controllers = {64, 64, 64, 120, 121, 123};
    bytes.push_back(Below(2) == 0 ? Controllers[Below(Controllers.size())] : Data());
    bytes.push_back(Data());
    return;
  }
  for (int i = 0; i < DataBytesOf(status); ++i) {
    bytes.push_back(status >> 4 == 0x9 && i == 1 && Below(8) == 0 ? uint8_t{0} : Data());
  }
}

void MidiFlood::SystemExclusive(std::vector<uint8_t>& bytes) {
  bytes.push_back(0xF0);
  const uint32_t length = Below(24);
  for (uint32_t i = 0; i < length; ++i) bytes.push_back(Below(16) == 0 ? RealTime() : Data());
  // Most end with 0xF7; some are cut off and end at the next status byte.
  if (Below(4) != 0) bytes.push_back(0xF7);
}

void MidiFlood::SystemCommon(std::vector<uint8_t>& bytes) {
  switch (Below(7)) {
    case 0: bytes.insert(bytes.end(), {0xF1, Data()}); return;
    case 1: bytes.insert(bytes.end(), {0xF2, Data(), Data()}); return;
    case 2: bytes.insert(bytes.end(), {0xF3, Data()}); return;
    case 3: bytes.push_back(0xF6); return;
    case 4: bytes.push_back(0xF4); return;  // undefined
    case 5: bytes.push_back(0xF5); return;  // undefined
    default: bytes.push_back(0xF7); return;  // an end of exclusive without its start
  }
}

std::vector<uint8_t> MidiFlood::Next() {
  std::vector<uint8_t> bytes;
  const uint32_t pick = Below(100);
  if (pick < 55) {
    ChannelMessage(bytes);
  } else if (pick < 65) {
    // Running status: the data of one more message of the last status.
    for (int i = 0; i < DataBytesOf(runningStatus_); ++i) bytes.push_back(Data());
  } else if (pick < 70) {
    // Stray data bytes.
    const uint32_t count = 1 + Below(3);
    for (uint32_t i = 0; i < count; ++i) bytes.push_back(Data());
  } else if (pick < 76) {
    // A message cut short: its status and fewer data bytes than it takes.
    ChannelMessage(bytes);
    bytes.resize(bytes.size() - 1 - Below(static_cast<uint32_t>(bytes.size() - 1)));
  } else if (pick < 81) {
    // A real-time byte inside a channel message.
    ChannelMessage(bytes);
    bytes.insert(bytes.begin() + 1 + Below(static_cast<uint32_t>(bytes.size())), RealTime());
  } else if (pick < 86) {
    bytes.push_back(RealTime());
  } else if (pick < 91) {
    SystemExclusive(bytes);
  } else if (pick < 95) {
    SystemCommon(bytes);
  } else {
    // A few messages in one event, some with running status.
    const uint32_t count = 2 + Below(3);
    for (uint32_t i = 0; i < count; ++i) {
      if (i > 0 && Below(2) == 0) {
        for (int j = 0; j < DataBytesOf(runningStatus_); ++j) bytes.push_back(Data());
      } else {
        ChannelMessage(bytes);
      }
    }
  }
  return bytes;
}

std::vector<std::vector<uint8_t>> AllEndings() {
  std::vector<std::vector<uint8_t>> endings;
  for (uint8_t channel = 0; channel < 16; ++channel) {
    for (uint8_t note = 0; note < 128; ++note) {
      endings.push_back({static_cast<uint8_t>(0x80 | channel), note, 0});
    }
  }
  for (uint8_t channel = 0; channel < 16; ++channel) {
    endings.push_back({static_cast<uint8_t>(0xB0 | channel), 64, 0});
  }
  for (uint8_t channel = 0; channel < 16; ++channel) {
    endings.push_back({static_cast<uint8_t>(0xB0 | channel), 123, 0});
  }
  return endings;
}

}  // namespace kiravo::test
