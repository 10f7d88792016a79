/*
 * Carries a session client's side of an OSC dialogue over one connected UDP socket. Announce
 * resolves the URL into an Endpoint, connects the socket and sends the announcement; the server's
 * answer comes in later the same way as its requests. Receive polls the socket, has Osc parse the
 * waiting datagrams into its arrived list, and hands that list to the caller. Replies, the dirty
 * state and status lines leave through Osc::Send, which also frees the message. Nothing here
 * locks, so one thread at a time may use a client.
 */
#include "session/nsm_client.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <lo/lo.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace kiravo {

namespace {

constexpr const char* AnnouncePath = "/nsm/server/announce";
constexpr const char* OpenPath = "/nsm/client/open";
constexpr const char* SavePath = "/nsm/client/save";
constexpr const char* LoadedPath = "/nsm/client/session_is_loaded";

// The largest datagram UDP carries.
constexpr std::size_t LargestDatagram = 65536;

const char* PathOf(NsmRequestKind kind) {
  switch (kind) {
    case NsmRequestKind::Open:
      return OpenPath;
    case NsmRequestKind::Save:
      return SavePath;
    default:
      return AnnouncePath;
  }
}

// The index must already be checked against the argument count. There is one type letter per
// argument: "sis" has strings at 0 and 2.
bool IsString(const char* types, int index) { return types[index] == 's'; }

// liblo's arguments lie in the message at 4-byte steps, which the union lo_arg is not aligned
// for: a string argument is read as the bytes it starts with.
const char* Text(const lo_arg* argument) { return reinterpret_cast<const char*>(argument); }

// A socket address: the family, the host's address and the port.
struct Endpoint {
  sockaddr_storage address{};
  socklen_t length = 0;

  const sockaddr* Raw() const { return reinterpret_cast<const sockaddr*>(&address); }
  int Family() const { return address.ss_family; }

  // The same host and the same port.
  bool operator==(const Endpoint& other) const {
    if (Family() != other.Family()) return false;
    if (Family() == AF_INET) {
      const auto& a = reinterpret_cast<const sockaddr_in&>(address);
      const auto& b = reinterpret_cast<const sockaddr_in&>(other.address);
      return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
    }
    if (Family() == AF_INET6) {
      const auto& a = reinterpret_cast<const sockaddr_in6&>(address);
      const auto& b = reinterpret_cast<const sockaddr_in6&>(other.address);
      return a.sin6_port == b.sin6_port &&
             std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof a.sin6_addr) == 0;
    }
    return false;
  }

  // The loopback address, or one of this machine's own: a server on this machine.
  bool IsOnThisMachine() const {
    if (Family() == AF_INET) {
      const auto& own = reinterpret_cast<const sockaddr_in&>(address);
      if ((ntohl(own.sin_addr.s_addr) >> 24) == 127) return true;
    } else if (Family() == AF_INET6) {
      const auto& own = reinterpret_cast<const sockaddr_in6&>(address);
      if (IN6_IS_ADDR_LOOPBACK(&own.sin6_addr)) return true;
    }
    ifaddrs* interfaces = nullptr;
    // When the interfaces cannot be listed, the host counts as remote and Announce keeps the
    // resolved address.
    if (::getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    for (const ifaddrs* i = interfaces; i && !found; i = i->ifa_next) {
      if (!i->ifa_addr || i->ifa_addr->sa_family != Family()) continue;
      Endpoint interface;
      interface.length = Family() == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
      std::memcpy(&interface.address, i->ifa_addr, interface.length);
      // Taking over this endpoint's port makes the comparison below decide on the host alone.
      interface.SetPort(Port());
      found = interface == *this;
    }
    ::freeifaddrs(interfaces);
    return found;
  }

  // In network byte order, as SetPort expects it, so a port is passed along without conversion. A
  // family other than AF_INET is read as IPv6.
  in_port_t Port() const {
    return Family() == AF_INET ? reinterpret_cast<const sockaddr_in&>(address).sin_port
                               : reinterpret_cast<const sockaddr_in6&>(address).sin6_port;
  }
  void SetPort(in_port_t port) {
    if (Family() == AF_INET) {
      reinterpret_cast<sockaddr_in&>(address).sin_port = port;
    } else {
      reinterpret_cast<sockaddr_in6&>(address).sin6_port = port;
    }
  }

  // The loopback address of the same family, with the given port.
  static Endpoint Loopback(int family, in_port_t port) {
    Endpoint loopback;
    if (family == AF_INET6) {
      auto& six = reinterpret_cast<sockaddr_in6&>(loopback.address);
      six.sin6_family = AF_INET6;
      six.sin6_addr = in6addr_loopback;
      loopback.length = sizeof six;
    } else {
      auto& four = reinterpret_cast<sockaddr_in&>(loopback.address);
      four.sin_family = AF_INET;
      four.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      loopback.length = sizeof four;
    }
    loopback.SetPort(port);
    return loopback;
  }
};

// The server's socket address from the host and port of its URL; IPv4 first, as session
// managers listen there.
bool Resolve(const char* host, const char* port, Endpoint& server) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host, port, &hints, &found) != 0 || !found) return false;
  const addrinfo* chosen = nullptr;
  for (const addrinfo* i = found; i; i = i->ai_next) {
    if (i->ai_family == AF_INET && !chosen) chosen = i;
  }
  // Runs only when the first loop found no IPv4 address; the first IPv6 entry ends it.
  for (const addrinfo* i = found; i && !chosen; i = i->ai_next) {
    if (i->ai_family == AF_INET6) chosen = i;
  }
  if (chosen && chosen->ai_addrlen <= sizeof server.address) {
    std::memcpy(&server.address, chosen->ai_addr, chosen->ai_addrlen);
    server.length = chosen->ai_addrlen;
  }
  ::freeaddrinfo(found);
  return chosen != nullptr;
}

}  // namespace

// Holds the socket and the requests parsed but not yet fetched. Its destructor closes the socket,
// so the early returns in Announce release it too.
struct NsmClient::Osc {
  int socket = -1;
  Endpoint server;
  std::vector<char> buffer = std::vector<char>(LargestDatagram);
  std::vector<NsmRequest> arrived;

  ~Osc() {
    if (socket >= 0) ::close(socket);
  }

  // Takes over the message and frees it even when serialising fails, so callers must not use it
  // afterwards.
  void Send(const char* path, lo_message message) {
    std::size_t size = 0;
    if (void* data = lo_message_serialise(message, path, nullptr, &size)) {
      // MSG_DONTWAIT keeps the owner's loop from blocking on a full send buffer; a datagram that
      // cannot go out is dropped, not retried.
      [[maybe_unused]] const ssize_t sent = ::send(socket, data, size, MSG_DONTWAIT);
      std::free(data);
    }
    lo_message_free(message);
  }

  // Every datagram that waits; only the session manager's own socket may ask anything of the
  // client: its host and its port.
  void ReadAll() {
    // A bounded number at a time: the rest waits for the next turn of the owner's loop.
    for (int datagram = 0; datagram < 256; ++datagram) {
      Endpoint source;
      // recvfrom replaces the length with the size of the sender's address, so it is set anew for
      // each datagram.
      source.length = sizeof source.address;
      const ssize_t size = ::recvfrom(socket, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                      reinterpret_cast<sockaddr*>(&source.address), &source.length);
      // On a connected UDP socket, ECONNREFUSED reports that an earlier datagram met a closed
      // port. Reading the error clears it, and datagrams may still wait behind it. Other errors,
      // such as EAGAIN on an empty queue, end the reading.
      if (size < 0 && (errno == EINTR || errno == ECONNREFUSED)) continue;
      if (size < 0) return;
      // Datagrams that reached the bound socket before connect can still be queued, so the sender
      // is compared here as well.
      if (source == server) Take(buffer.data(), std::size_t(size));
    }
  }

  void Take(char* data, std::size_t size) {
    // The path is the message's first string; bundles are not part of the protocol.
    if (size == 0 || data[0] != '/' || !std::memchr(data, '\0', size)) return;
    const std::string path(data);
    int result = 0;
    lo_message message = lo_message_deserialise(data, size, &result);
    if (!message) return;
    const char* types = lo_message_get_types(message);
    lo_arg** argv = lo_message_get_argv(message);
    const int argc = lo_message_get_argc(message);
    // This view and argv point into the message, so what a request needs is copied before
    // lo_message_free.
    const std::string_view shape(types ? types : "");
    if (path == "/reply") {
      OnReply(types, argv, argc);
    } else if (path == "/error") {
      OnError(types, argv, argc);
    } else if (path == OpenPath && shape == "sss") {
      NsmRequest open{NsmRequestKind::Open};
      open.path = Text(argv[0]);
      open.displayName = Text(argv[1]);
      open.clientId = Text(argv[2]);
      arrived.push_back(std::move(open));
    } else if (path == SavePath && shape.empty()) {
      arrived.push_back({NsmRequestKind::Save});
    } else if (path == LoadedPath && shape.empty()) {
      arrived.push_back({NsmRequestKind::SessionIsLoaded});
    }
    lo_message_free(message);
  }

  // The first argument names the request being answered, and only the announcement counts here.
  // The later ones are optional: types "ss" fill message and leave serverName and
  // serverCapabilities empty.
  void OnReply(const char* types, lo_arg** argv, int argc) {
    if (argc < 1 || !IsString(types, 0)) return;
    if (std::strcmp(Text(argv[0]), AnnouncePath) != 0) return;
    NsmRequest reply{NsmRequestKind::AnnounceAccepted};
    if (argc > 1 && IsString(types, 1)) reply.message = Text(argv[1]);
    if (argc > 2 && IsString(types, 2)) reply.serverName = Text(argv[2]);
    if (argc > 3 && IsString(types, 3)) reply.serverCapabilities = Text(argv[3]);
    arrived.push_back(std::move(reply));
  }

  // The text is the third argument: with types "sis", argv[2] becomes message. Without it the
  // refusal is still reported, with an empty message.
  void OnError(const char* types, lo_arg** argv, int argc) {
    if (argc < 1 || !IsString(types, 0)) return;
    if (std::strcmp(Text(argv[0]), AnnouncePath) != 0) return;
    NsmRequest refusal{NsmRequestKind::AnnounceRefused};
    if (argc > 2 && IsString(types, 2)) refusal.message = Text(argv[2]);
    arrived.push_back(std::move(refusal));
  }
};

// Returns without waiting for the server; its decision shows up later from Receive as
// AnnounceAccepted or AnnounceRefused. The reason is written only on failure and only if error is
// not null, so a success leaves the old text in place.
std::unique_ptr<NsmClient> NsmClient::Announce(std::string_view url, const NsmAnnounce& announce,
                                               std::string* error) {
  const auto fail = [error](const char* reason) {
    if (error) *error = reason;
    return nullptr;
  };
  // liblo prints to the terminal about addresses it cannot read; those are refused here first.
  if (!url.starts_with("osc.udp://")) return fail("NSM_URL is no OSC address over UDP");
  lo_address address = lo_address_new_from_url(std::string(url).c_str());
  if (!address || lo_address_get_protocol(address) != LO_UDP || !lo_address_get_port(address) ||
      !lo_address_get_hostname(address)) {
    if (address) lo_address_free(address);
    return fail("NSM_URL is no OSC address over UDP");
  }
  auto osc = std::make_unique<Osc>();
  // The host and port strings belong to address, so it is freed only after resolving.
  const bool resolved =
      Resolve(lo_address_get_hostname(address), lo_address_get_port(address), osc->server);
  lo_address_free(address);
  if (!resolved) return fail("the host of NSM_URL is not known");
  // A server on this machine is spoken to over the loopback, where no other machine reaches
  // the client's socket.
  const bool local = osc->server.IsOnThisMachine();
  if (local) osc->server = Endpoint::Loopback(osc->server.Family(), osc->server.Port());

  osc->socket = ::socket(osc->server.Family(), SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (osc->socket < 0) return fail("no UDP socket for the session manager");
  if (local) {
    const Endpoint own = Endpoint::Loopback(osc->server.Family(), 0);
    if (::bind(osc->socket, own.Raw(), own.length) != 0)
      return fail("no UDP socket on the loopback for the session manager");
  }
  // Connected, the socket takes datagrams from the server alone and is bound to the address
  // that leads there, never to every interface.
  if (::connect(osc->socket, osc->server.Raw(), osc->server.length) != 0)
    return fail("the session manager's address cannot be reached");

  lo_message message = lo_message_new();
  lo_message_add_string(message, announce.applicationName.c_str());
  lo_message_add_string(message, announce.capabilities.c_str());
  lo_message_add_string(message, announce.executableName.c_str());
  lo_message_add_int32(message, NsmApiMajor);
  lo_message_add_int32(message, NsmApiMinor);
  lo_message_add_int32(message, announce.pid);
  osc->Send(AnnouncePath, message);
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<NsmClient>(new NsmClient(std::move(osc)));
}

NsmClient::NsmClient(std::unique_ptr<Osc> osc) : osc_(std::move(osc)) {}

// Defined here because unique_ptr needs the complete type of Osc to delete it.
NsmClient::~NsmClient() = default;

int NsmClient::SocketFd() const { return osc_->socket; }

std::vector<NsmRequest> NsmClient::Receive(int timeoutMs) {
  pollfd readable{osc_->socket, POLLIN, 0};
  // poll also returns a positive count for a pending socket error; ReadAll then fetches and clears
  // it, so the next poll does not wake for it again.
  if (::poll(&readable, 1, timeoutMs) > 0) osc_->ReadAll();
  // Leaves an empty list behind, so each request is handed out once.
  return std::exchange(osc_->arrived, {});
}

void NsmClient::ReplyOk(NsmRequestKind request, std::string_view message) {
  lo_message reply = lo_message_new();
  lo_message_add_string(reply, PathOf(request));
  lo_message_add_string(reply, std::string(message).c_str());
  osc_->Send("/reply", reply);
}

// Sends path, code and text in the same order in which OnError reads a refusal.
void NsmClient::ReplyError(NsmRequestKind request, int code, std::string_view message) {
  lo_message reply = lo_message_new();
  lo_message_add_string(reply, PathOf(request));
  lo_message_add_int32(reply, code);
  lo_message_add_string(reply, std::string(message).c_str());
  osc_->Send("/error", reply);
}

void NsmClient::SetDirty(bool dirty) {
  // dirty_ starts at -1, which equals neither 0 nor 1, so the first call sends whichever state it
  // is given.
  if (dirty_ == int(dirty)) return;
  dirty_ = int(dirty);
  osc_->Send(dirty ? "/nsm/client/is_dirty" : "/nsm/client/is_clean", lo_message_new());
}

// The priority is sent unchanged, so keeping it from 0 to 3 is up to the caller.
void NsmClient::SendMessage(int priority, std::string_view text) {
  lo_message message = lo_message_new();
  lo_message_add_int32(message, priority);
  lo_message_add_string(message, std::string(text).c_str());
  osc_->Send("/nsm/client/message", message);
}

}  // namespace kiravo
