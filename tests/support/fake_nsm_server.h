// A session manager's side of the NSM protocol for tests: a real UDP socket on the loopback
// address that records what arrives and sends requests back to the client that announced itself.
#pragma once

#include <lo/lo.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace kiravo::test {

class FakeNsmServer {
 public:
  using Argument = std::variant<std::string, int>;
  struct Received {
    std::string path;
    std::vector<Argument> arguments;
    std::string sourceUrl;  // the sender's socket
  };

  FakeNsmServer() {
    server_ = lo_server_new_with_proto(nullptr, LO_UDP, [](int, const char*, const char*) {});
    if (server_) lo_server_add_method(server_, nullptr, nullptr, &FakeNsmServer::Record, this);
  }
  ~FakeNsmServer() {
    if (client_) lo_address_free(client_);
    if (server_) lo_server_free(server_);
  }
  FakeNsmServer(const FakeNsmServer&) = delete;
  FakeNsmServer& operator=(const FakeNsmServer&) = delete;

  bool Ok() const { return server_ != nullptr; }
  // The NSM_URL a client is given.
  std::string Url() const {
    return "osc.udp://127.0.0.1:" + std::to_string(lo_server_get_port(server_)) + "/";
  }

  // Receives until `count` messages have arrived in all, for at most `patience`.
  bool WaitFor(std::size_t count, std::chrono::milliseconds patience = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (received_.size() < count && std::chrono::steady_clock::now() < end) {
      lo_server_recv_noblock(server_, 20);
    }
    return received_.size() >= count;
  }
  // Reads for a while and returns what came; for "nothing more arrives".
  void Drain(std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < end) lo_server_recv_noblock(server_, 10);
  }
  const std::vector<Received>& ReceivedMessages() const { return received_; }

  // To the client that announced itself (the sender of the first message).
  void Send(const char* path, const std::vector<Argument>& arguments) {
    lo_message message = lo_message_new();
    for (const Argument& argument : arguments) {
      if (const auto* text = std::get_if<std::string>(&argument)) {
        lo_message_add_string(message, text->c_str());
      } else {
        lo_message_add_int32(message, std::get<int>(argument));
      }
    }
    lo_send_message_from(client_, server_, path, message);
    lo_message_free(message);
  }

 private:
  static int Record(const char* path, const char* types, lo_arg** argv, int argc,
                    lo_message message, void* self) {
    auto& server = *static_cast<FakeNsmServer*>(self);
    Received received{path, {}, {}};
    for (int i = 0; i < argc; ++i) {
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
    const lo_address source = lo_message_get_source(message);
    if (char* url = lo_address_get_url(source)) {
      received.sourceUrl = url;
      free(url);
    }
    if (!server.client_) {
      server.client_ = lo_address_new(lo_address_get_hostname(source), lo_address_get_port(source));
    }
    server.received_.push_back(std::move(received));
    return 0;
  }

  lo_server server_ = nullptr;
  lo_address client_ = nullptr;
  std::vector<Received> received_;
};

}  // namespace kiravo::test
