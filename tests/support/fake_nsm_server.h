// A session manager's side of the NSM protocol for tests: a real UDP socket bound to the loopback
// address alone, that records what arrives and sends requests back to the client that announced
// itself.
#pragma once

#include <lo/lo.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace kiravo::test {

// An OSC message of strings and numbers as bytes for a datagram.
inline std::vector<char> OscDatagram(const char* path,
                                     const std::vector<std::variant<std::string, int>>& arguments) {
  lo_message message = lo_message_new();
  for (const auto& argument : arguments) {
    if (const auto* text = std::get_if<std::string>(&argument)) {
      lo_message_add_string(message, text->c_str());
    } else {
      lo_message_add_int32(message, std::get<int>(argument));
    }
  }
  std::size_t size = 0;
  void* data = lo_message_serialise(message, path, nullptr, &size);
  lo_message_free(message);
  std::vector<char> bytes(static_cast<char*>(data), static_cast<char*>(data) + size);
  std::free(data);
  return bytes;
}

// A UDP socket on an IPv4 loopback address ("127.0.0.2") and port (0: any); -1 when it cannot be
// bound.
inline int LoopbackSocket(const char* address, int port = 0) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in own{};
  own.sin_family = AF_INET;
  own.sin_port = htons(uint16_t(port));
  ::inet_pton(AF_INET, address, &own.sin_addr);
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

inline int PortOf(int fd) {
  sockaddr_in own{};
  socklen_t length = sizeof own;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&own), &length);
  return ntohs(own.sin_port);
}

class FakeNsmServer {
 public:
  using Argument = std::variant<std::string, int>;
  struct Received {
    std::string path;
    std::vector<Argument> arguments;
    std::string sourceUrl;  // the sender's socket
  };

  FakeNsmServer() : socket_(LoopbackSocket("127.0.0.1")) {}
  ~FakeNsmServer() {
    if (socket_ >= 0) ::close(socket_);
  }
  FakeNsmServer(const FakeNsmServer&) = delete;
  FakeNsmServer& operator=(const FakeNsmServer&) = delete;

  bool Ok() const { return socket_ >= 0; }
  int Port() const { return PortOf(socket_); }
  // The NSM_URL a client is given.
  std::string Url() const { return "osc.udp://127.0.0.1:" + std::to_string(Port()) + "/"; }

  // Receives until `count` messages have arrived in all, for at most `patience`.
  bool WaitFor(std::size_t count, std::chrono::milliseconds patience = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (received_.size() < count && std::chrono::steady_clock::now() < end) ReadFor(20);
    return received_.size() >= count;
  }
  // Reads for a while; for "nothing more arrives".
  void Drain(std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < end) ReadFor(10);
  }
  const std::vector<Received>& ReceivedMessages() const { return received_; }

  // To the client that announced itself (the sender of the first message).
  void Send(const char* path, const std::vector<Argument>& arguments) {
    const std::vector<char> bytes = OscDatagram(path, arguments);
    ::sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&client_),
             sizeof client_);
  }

 private:
  void ReadFor(int timeoutMs) {
    pollfd readable{socket_, POLLIN, 0};
    if (::poll(&readable, 1, timeoutMs) <= 0) return;
    std::vector<char> data(65536);
    sockaddr_in source{};
    socklen_t length = sizeof source;
    const ssize_t size = ::recvfrom(socket_, data.data(), data.size(), MSG_DONTWAIT,
                                    reinterpret_cast<sockaddr*>(&source), &length);
    if (size <= 0) return;
    int result = 0;
    lo_message message = lo_message_deserialise(data.data(), std::size_t(size), &result);
    if (!message) return;
    Received received{std::string(data.data()), {}, {}};
    const char* types = lo_message_get_types(message);
    lo_arg** argv = lo_message_get_argv(message);
    for (int i = 0; i < lo_message_get_argc(message); ++i) {
      // Arguments are 4-byte aligned, the union lo_arg is not: read their bytes.
      if (types[i] == 's') {
        received.arguments.emplace_back(std::string(reinterpret_cast<const char*>(argv[i])));
      }
      if (types[i] == 'i') {
        int32_t number = 0;
        std::memcpy(&number, argv[i], sizeof number);
        received.arguments.emplace_back(int(number));
      }
    }
    lo_message_free(message);
    char host[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &source.sin_addr, host, sizeof host);
    received.sourceUrl =
        "osc.udp://" + std::string(host) + ":" + std::to_string(ntohs(source.sin_port)) + "/";
    if (client_.sin_family == 0) client_ = source;
    received_.push_back(std::move(received));
  }

  int socket_ = -1;
  sockaddr_in client_{};
  std::vector<Received> received_;
};

}  // namespace kiravo::test
