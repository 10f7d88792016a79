// Floods a JACK MIDI input with the seeded stream of MidiFlood, paced at a steady rate, then sends
// the endings of every note and pedal on every channel, for the program's flood test.
//
//   jack_midi_flood DESTINATION SEED COUNT RATE [SOURCE RECORDING]
//   e.g. jack_midi_flood Kiravo:in 19 100000 10000 Kiravo:out out.txt
//
// RATE is events a second; each event leaves in a JACK period of its own time. Prints what it
// sent (with a checksum of the bytes: the same seed gives the same one) and, as
// "last-sent SECONDS", the steady clock's time of the period that carried the last ending.
// With SOURCE, it also records every event that port sends from before the first event until it
// has been still for two seconds (at most a minute after the last one sent), and writes them to
// RECORDING, one a line: the steady clock's time of its period in seconds, then its bytes in hex.
// Unlike a monitor with a ring of its own, it loses nothing in a burst. Exits 0 once everything has
// left, 1 when there is no server or a port cannot be connected.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/jack_test_client.h"
#include "tests/support/midi_flood.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// FNV-1a over every byte sent, event boundaries included.
struct Checksum {
  uint64_t value = 14695981039346656037ull;
  void Add(uint8_t byte) { value = (value ^ byte) * 1099511628211ull; }
  void Add(const std::vector<uint8_t>& bytes) {
    for (uint8_t byte : bytes) Add(byte);
    Add(0xF7);
  }
};

double Seconds(Clock::time_point at) {
  return std::chrono::duration<double>(at.time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 7) {
    std::fprintf(stderr, "usage: %s DESTINATION SEED COUNT RATE [SOURCE RECORDING]\n", argv[0]);
    return 2;
  }
  const std::string destination = argv[1];
  const uint64_t seed = std::strtoull(argv[2], nullptr, 10);
  const long count = std::strtol(argv[3], nullptr, 10);
  const double rate = std::strtod(argv[4], nullptr);
  if (count < 0 || rate <= 0) {
    std::fprintf(stderr, "jack_midi_flood: COUNT must be 0 or more and RATE above 0\n");
    return 2;
  }

  const bool recording = argc == 7;
  kiravo::test::JackTestClient client("kiravo-flood");
  if (!client.ok() || !client.addMidiOutput("out") || (recording && !client.addMidiInput("in")) ||
      !client.activate()) {
    std::fprintf(stderr, "jack_midi_flood: no JACK server\n");
    return 1;
  }
  if (!client.connect(client.fullName("out"), destination)) {
    std::fprintf(stderr, "jack_midi_flood: cannot connect to %s\n", destination.c_str());
    return 1;
  }
  if (recording && !client.connect(argv[5], client.fullName("in"))) {
    std::fprintf(stderr, "jack_midi_flood: cannot connect %s\n", argv[5]);
    return 1;
  }

  kiravo::test::MidiFlood flood(seed);
  const std::vector<std::vector<uint8_t>> endings = kiravo::test::AllEndings();
  const long total = count + static_cast<long>(endings.size());
  Checksum checksum;
  long bytes = 0;
  // Events are handed over in small batches, each when its time has come, so that every period
  // carries about rate * period of them.
  constexpr long Batch = 16;
  const Clock::time_point start = Clock::now();
  for (long i = 0; i < total; ++i) {
    if (i % Batch == 0) {
      std::this_thread::sleep_until(
          start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(i / rate)));
      client.takeSendTimes();  // only the last matters
    }
    std::vector<uint8_t> event =
        i < count ? flood.Next() : endings[static_cast<std::size_t>(i - count)];
    checksum.Add(event);
    bytes += static_cast<long>(event.size());
    client.sendMidi(std::move(event));
  }
  if (!client.awaitMidiSent(10s)) {
    std::fprintf(stderr, "jack_midi_flood: the events did not leave within 10 s\n");
    return 1;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const std::vector<Clock::time_point> sent = client.takeSendTimes();
  const Clock::time_point last = sent.empty() ? Clock::now() : sent.back();
  std::printf("seed %llu: %ld flood events and %zu endings, %ld bytes, checksum %016llx\n",
              static_cast<unsigned long long>(seed), count, endings.size(), bytes,
              static_cast<unsigned long long>(checksum.value));
  std::printf("sent in %.2f s (%.0f events a second)\n", seconds, static_cast<double>(total) / seconds);
  std::printf("last-sent %.6f\n", Seconds(last));
  if (!recording) return 0;

  std::vector<kiravo::test::JackTestClient::MidiArrival> arrivals;
  Clock::time_point still = Clock::now();
  while (Clock::now() - still < 2s && Clock::now() - last < 60s) {
    std::this_thread::sleep_for(10ms);
    std::vector<kiravo::test::JackTestClient::MidiArrival> more = client.takeMidi();
    if (more.empty()) continue;
    still = Clock::now();
    arrivals.insert(arrivals.end(), std::make_move_iterator(more.begin()),
                    std::make_move_iterator(more.end()));
  }
  std::FILE* file = std::fopen(argv[6], "w");
  if (!file) {
    std::fprintf(stderr, "jack_midi_flood: cannot write %s\n", argv[6]);
    return 1;
  }
  for (const auto& arrival : arrivals) {
    std::fprintf(file, "%.6f", Seconds(arrival.at));
    for (uint8_t byte : arrival.bytes) std::fprintf(file, " %02x", byte);
    std::fputc('\n', file);
  }
  std::fclose(file);
  std::printf("recorded %zu events from %s\n", arrivals.size(), argv[5]);
  return 0;
}
