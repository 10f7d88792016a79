// Sends MIDI messages into a JACK MIDI input, one event each, for the end-to-end test: a small
// MIDI controller on the command line.
//
//   jack_midi_send DESTINATION MESSAGE...     e.g. jack_midi_send Kiravo:in "90 24 64" "80 24 00"
//
// Each MESSAGE is hex bytes; "wait:MS" pauses between messages. Exits 0 once every message has
// left, 1 when there is no server or the destination cannot be connected.
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/jack_test_client.h"

namespace {

using namespace std::chrono_literals;

std::vector<uint8_t> Bytes(const std::string& text) {
  std::vector<uint8_t> bytes;
  std::istringstream in(text);
  unsigned value = 0;
  while (in >> std::hex >> value) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DESTINATION MESSAGE...\n", argv[0]);
    return 2;
  }
  kiravo::test::JackTestClient client("kiravo-controller");
  if (!client.ok() || !client.addMidiOutput("out") || !client.activate()) {
    std::fprintf(stderr, "jack_midi_send: no JACK server\n");
    return 1;
  }
  const std::string destination = argv[1];
  if (!client.connect(client.fullName("out"), destination)) {
    std::fprintf(stderr, "jack_midi_send: cannot connect to %s\n", destination.c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string message = argv[i];
    if (message.rfind("wait:", 0) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(message.substr(5))));
      continue;
    }
    client.sendMidi(Bytes(message));
  }
  return client.awaitMidiSent(5s) ? 0 : 1;
}
