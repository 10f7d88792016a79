/*
 * Announces the program to a session manager over OSC on UDP and turns what comes back into a
 * queue of NsmRequest values. liblo calls the static handlers from inside Receive, on the caller's
 * thread; they append to Osc::arrived, which Receive hands over whole. Announce registers the
 * handlers before it sends, so the server's answer finds one waiting. Replies and status messages
 * leave through Osc::Send from that same socket.
 */
#include "session/nsm_client.h"

#include <lo/lo.h>

#include <cstring>
#include <utility>

namespace kiravo {

namespace {

constexpr const char* AnnouncePath = "/nsm/server/announce";
constexpr const char* OpenPath = "/nsm/client/open";
constexpr const char* SavePath = "/nsm/client/save";
constexpr const char* LoadedPath = "/nsm/client/session_is_loaded";

// Gives the path that a reply carries as its first argument, by which the server knows what is
// being answered. Kinds other than Open and Save fall back to the announce path.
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

// liblo reports socket errors through this; the caller learns of them from the results.
void Quiet(int, const char*, const char*) {}

// Only the tag 's' counts. Callers compare argc with the index first, because argv holds no entry
// beyond it.
bool IsString(const char* types, int index) { return types[index] == 's'; }

// liblo's arguments lie in the message at 4-byte steps, which the union lo_arg is not aligned
// for: a string argument is read as the bytes it starts with.
const char* Text(const lo_arg* argument) { return reinterpret_cast<const char*>(argument); }

}  // namespace

// Owns both liblo handles. The handlers get a raw pointer to this object as their user data, so it
// must keep its address: it lives on the heap, and moving the unique_ptr leaves it in place.
struct NsmClient::Osc {
  lo_address server = nullptr;
  lo_server socket = nullptr;
  std::vector<NsmRequest> arrived;

  // Either handle may be null, since Announce can give up after creating only one of them or none.
  ~Osc() {
    if (socket) lo_server_free(socket);
    if (server) lo_address_free(server);
  }

  // Only the session manager's own socket may ask anything of the client.
  bool FromServer(lo_message message) const {
    const lo_address source = lo_message_get_source(message);
    const char* port = source ? lo_address_get_port(source) : nullptr;
    const char* serverPort = lo_address_get_port(server);
    // A message without a source or a port is turned down. Ports are compared as text, the form in
    // which liblo returns them.
    return port && serverPort && std::strcmp(port, serverPort) == 0;
  }

  // Takes over the message and frees it, so a caller must not touch it afterwards.
  void Send(const char* path, lo_message message) {
    // Sending from the client's own socket makes that socket's port the source, which is where the
    // server's answers then arrive.
    lo_send_message_from(server, socket, path, message);
    lo_message_free(message);
  }

  // Registered without a type pattern, so liblo passes on whatever arguments came and each one is
  // checked here before it is read. A shorter reply is still accepted: with two strings,
  // serverName and serverCapabilities stay empty. Returning 0 tells liblo that the message has
  // been dealt with.
  static int OnReply(const char*, const char* types, lo_arg** argv, int argc, lo_message message,
                     void* self) {
    auto& osc = *static_cast<Osc*>(self);
    if (!osc.FromServer(message) || argc < 1 || !IsString(types, 0)) return 0;
    // The first argument names the request being answered; replies to anything but the announce
    // are dropped.
    if (std::strcmp(Text(argv[0]), AnnouncePath) != 0) return 0;
    NsmRequest reply{NsmRequestKind::AnnounceAccepted};
    if (argc > 1 && IsString(types, 1)) reply.message = Text(argv[1]);
    if (argc > 2 && IsString(types, 2)) reply.serverName = Text(argv[2]);
    if (argc > 3 && IsString(types, 3)) reply.serverCapabilities = Text(argv[3]);
    osc.arrived.push_back(std::move(reply));
    return 0;
  }

  static int OnError(const char*, const char* types, lo_arg** argv, int argc, lo_message message,
                     void* self) {
    auto& osc = *static_cast<Osc*>(self);
    if (!osc.FromServer(message) || argc < 1 || !IsString(types, 0)) return 0;
    if (std::strcmp(Text(argv[0]), AnnouncePath) != 0) return 0;
    NsmRequest refusal{NsmRequestKind::AnnounceRefused};
    // The text stands at index 2, behind the error code, the same layout that ReplyError sends.
    if (argc > 2 && IsString(types, 2)) refusal.message = Text(argv[2]);
    osc.arrived.push_back(std::move(refusal));
    return 0;
  }

  static int OnOpen(const char*, const char*, lo_arg** argv, int, lo_message message, void* self) {
    auto& osc = *static_cast<Osc*>(self);
    if (!osc.FromServer(message)) return 0;
    NsmRequest open{NsmRequestKind::Open};
    // The pattern "sss" given at registration makes the three reads valid without a check of argc.
    // The strings are copied because argv belongs to the message and does not outlive the call.
    open.path = Text(argv[0]);
    open.displayName = Text(argv[1]);
    open.clientId = Text(argv[2]);
    osc.arrived.push_back(std::move(open));
    return 0;
  }

  static int OnSave(const char*, const char*, lo_arg**, int, lo_message message, void* self) {
    auto& osc = *static_cast<Osc*>(self);
    if (osc.FromServer(message)) osc.arrived.push_back({NsmRequestKind::Save});
    return 0;
  }

  static int OnLoaded(const char*, const char*, lo_arg**, int, lo_message message, void* self) {
    auto& osc = *static_cast<Osc*>(self);
    if (osc.FromServer(message)) osc.arrived.push_back({NsmRequestKind::SessionIsLoaded});
    return 0;
  }
};

std::unique_ptr<NsmClient> NsmClient::Announce(std::string_view url, const NsmAnnounce& announce,
                                               std::string* error) {
  const auto fail = [error](const char* reason) {
    if (error) *error = reason;
    return nullptr;
  };
  // liblo prints to the terminal about addresses it cannot read; those are refused here first.
  if (!url.starts_with("osc.udp://")) return fail("NSM_URL is no OSC address over UDP");
  auto osc = std::make_unique<Osc>();
  // A string_view need not end in a zero byte, so a temporary string supplies one for the length
  // of the call.
  osc->server = lo_address_new_from_url(std::string(url).c_str());
  if (!osc->server || lo_address_get_protocol(osc->server) != LO_UDP ||
      !lo_address_get_port(osc->server)) {
    return fail("NSM_URL is no OSC address over UDP");
  }
  // The null port lets the system pick a free one.
  osc->socket = lo_server_new_with_proto(nullptr, LO_UDP, Quiet);
  if (!osc->socket) return fail("no UDP socket for the session manager");
  Osc* self = osc.get();
  // A null type pattern accepts any arguments; the empty one used for save and loaded accepts only
  // messages without arguments.
  lo_server_add_method(osc->socket, "/reply", nullptr, &Osc::OnReply, self);
  lo_server_add_method(osc->socket, "/error", nullptr, &Osc::OnError, self);
  lo_server_add_method(osc->socket, OpenPath, "sss", &Osc::OnOpen, self);
  lo_server_add_method(osc->socket, SavePath, "", &Osc::OnSave, self);
  lo_server_add_method(osc->socket, LoadedPath, "", &Osc::OnLoaded, self);

  lo_message message = lo_message_new();
  lo_message_add_string(message, announce.applicationName.c_str());
  lo_message_add_string(message, announce.capabilities.c_str());
  lo_message_add_string(message, announce.executableName.c_str());
  lo_message_add_int32(message, NsmApiMajor);
  lo_message_add_int32(message, NsmApiMinor);
  lo_message_add_int32(message, announce.pid);
  osc->Send(AnnouncePath, message);
  // The constructor is private, out of reach for make_unique.
  return std::unique_ptr<NsmClient>(new NsmClient(std::move(osc)));
}

NsmClient::NsmClient(std::unique_ptr<Osc> osc) : osc_(std::move(osc)) {}

// Defaulted here, where Osc is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
NsmClient::~NsmClient() = default;

int NsmClient::SocketFd() const { return lo_server_get_socket_fd(osc_->socket); }

// The first call waits, and the calls in the loop take what is already queued without waiting. A
// message that the handlers drop also ends the wait, so the result can be empty before timeoutMs
// has passed.
std::vector<NsmRequest> NsmClient::Receive(int timeoutMs) {
  if (lo_server_recv_noblock(osc_->socket, timeoutMs) > 0) {
    while (lo_server_recv_noblock(osc_->socket, 0) > 0) {
    }
  }
  // Leaves an empty queue behind, so a request is handed out once.
  return std::exchange(osc_->arrived, {});
}

void NsmClient::ReplyOk(NsmRequestKind request, std::string_view message) {
  lo_message reply = lo_message_new();
  lo_message_add_string(reply, PathOf(request));
  lo_message_add_string(reply, std::string(message).c_str());
  osc_->Send("/reply", reply);
}

void NsmClient::ReplyError(NsmRequestKind request, int code, std::string_view message) {
  lo_message reply = lo_message_new();
  lo_message_add_string(reply, PathOf(request));
  lo_message_add_int32(reply, code);
  lo_message_add_string(reply, std::string(message).c_str());
  osc_->Send("/error", reply);
}

void NsmClient::SetDirty(bool dirty) {
  // The initial -1 equals neither 0 nor 1, so the first call sends even for false; a second
  // SetDirty(false) then sends nothing.
  if (dirty_ == int(dirty)) return;
  dirty_ = int(dirty);
  osc_->Send(dirty ? "/nsm/client/is_dirty" : "/nsm/client/is_clean", lo_message_new());
}

void NsmClient::SendMessage(int priority, std::string_view text) {
  lo_message message = lo_message_new();
  lo_message_add_int32(message, priority);
  lo_message_add_string(message, std::string(text).c_str());
  osc_->Send("/nsm/client/message", message);
}

}  // namespace kiravo
