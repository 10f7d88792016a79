// What the JACK peer tests share: the monitors' files read back as messages, and monitors of a
// test's own, started and ended by their pids.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "midi/short_message.h"

extern char** environ;

namespace kiravo::test {

using namespace std::chrono_literals;

inline std::string PeerFile(const std::string& monitor) {
  const char* dir = std::getenv("KIRAVO_JACK_PEER_DIR");
  return dir ? std::string(dir) + "/" + monitor + ".txt" : std::string();
}

// The three bytes of every line a monitor printed ("   0: 90 3c 7f note on  (channel  0): ...",
// the frame in its period first).
inline std::vector<ShortMessage> DumpedMessages(const std::string& monitor) {
  static const std::regex event(R"(^\s*\d+:\s+([0-9a-f]{2}) ([0-9a-f]{2}) ([0-9a-f]{2})\b)");
  std::vector<ShortMessage> messages;
  std::ifstream file(PeerFile(monitor));
  std::string line;
  while (std::getline(file, line)) {
    std::smatch match;
    if (!std::regex_search(line, match, event)) continue;
    unsigned bytes[3];
    for (int i = 0; i < 3; ++i)
      bytes[i] = static_cast<unsigned>(std::stoul(match[i + 1], nullptr, 16));
    messages.push_back({static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                        static_cast<uint8_t>(bytes[2])});
  }
  return messages;
}

// Waits until the monitor printed at least `count` events, then a little longer for strays.
inline std::vector<ShortMessage> AwaitDumped(const std::string& monitor, std::size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (DumpedMessages(monitor).size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  std::this_thread::sleep_for(100ms);
  return DumpedMessages(monitor);
}

inline std::vector<ShortMessage> Chord(uint8_t status, std::vector<uint8_t> notes) {
  std::vector<ShortMessage> messages;
  for (uint8_t note : notes) messages.push_back({status, note, 0x7F});
  return messages;
}

inline std::vector<ShortMessage> Joined(std::initializer_list<std::vector<ShortMessage>> parts) {
  std::vector<ShortMessage> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline std::optional<int16_t> PositionOf(const std::vector<std::string>& names, const std::string& name) {
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return std::nullopt;
  return static_cast<int16_t>(found - names.begin());
}

// A client that closes leaves the server's graph a moment later, on a loaded machine a long
// moment; a test that wants the name "Kiravo" for its own client waits until the last one is gone.
template <class Watcher>
bool AwaitNoKiravoClient(const Watcher& watcher) {
  for (int i = 0; i < 250; ++i) {
    if (watcher.ports("^Kiravo(-[0-9]+)?:").empty()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// A jack_midi_dump of the test's own, ended by its pid. With an output file it prints there line
// by line, as the peer script's monitors do (PeerFile(name) is where DumpedMessages reads).
class OwnMonitor {
 public:
  explicit OwnMonitor(const std::string& name, const std::string& output = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string stdbuf = "stdbuf";
    std::string lines = "-oL";
    std::string program = "jack_midi_dump";
    std::string client = name;
    char* argv[] = {stdbuf.data(), lines.data(), program.data(), client.data(), nullptr};
    if (posix_spawnp(&pid_, stdbuf.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~OwnMonitor() { End(); }
  OwnMonitor(const OwnMonitor&) = delete;
  OwnMonitor& operator=(const OwnMonitor&) = delete;

  bool started() const { return pid_ > 0; }
  // SIGINT lets jack_midi_dump close its client; one that does not end in time is killed.
  void End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGINT);
    int status = 0;
    for (int tick = 0; tick < 100; ++tick) {
      if (waitpid(pid_, &status, WNOHANG) != 0) {
        pid_ = 0;
        return;
      }
      std::this_thread::sleep_for(50ms);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
};

}  // namespace kiravo::test
