// The client side of the NSM session protocol over OSC: the announce, the server's requests,
// the replies, and what the client tells the server (dirty or clean, status messages).
//
// No thread of its own: the owner reads when the socket is readable (SocketFd) or waits in
// Receive. Requests are taken only from the server the client announced itself to, by host and
// port; the socket is bound to the address that leads to it (the loopback for a server on this
// machine), never to every interface. Strings keep their bytes, UTF-8 or not.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kiravo {

struct NsmAnnounce {
  std::string applicationName;  // how the session manager shows the program
  std::string capabilities;     // ":dirty:message:"
  std::string executableName;   // the program's file name, as the session starts it again
  int pid = 0;
};

// The protocol version this client speaks.
inline constexpr int NsmApiMajor = 1;
inline constexpr int NsmApiMinor = 2;

// Error codes of the protocol's replies.
inline constexpr int NsmErrorGeneral = -1;
inline constexpr int NsmErrorNoSuchFile = -5;

enum class NsmRequestKind {
  AnnounceAccepted,  // message, serverName, serverCapabilities
  AnnounceRefused,   // message
  Open,              // path, displayName, clientId
  Save,
  SessionIsLoaded,
};

struct NsmRequest {
  NsmRequest(NsmRequestKind requestKind = NsmRequestKind::Save) : kind(requestKind) {}

  NsmRequestKind kind;
  std::string path;         // Open: the client's own place in the session, without extension
  std::string displayName;  // Open: the session's name for people
  std::string clientId;     // Open: the client's name in the session, also for JACK and ALSA
  std::string message;
  std::string serverName;
  std::string serverCapabilities;
  friend bool operator==(const NsmRequest&, const NsmRequest&) = default;
};

class NsmClient {
 public:
  // Opens a UDP socket and announces the client to the server at `url`
  // ("osc.udp://host:port/"); a host that is this machine is spoken to over the loopback. Null,
  // with the reason in English in `error`, when the address is no OSC UDP address, its host is
  // not known or no socket opens.
  static std::unique_ptr<NsmClient> Announce(std::string_view url, const NsmAnnounce& announce,
                                             std::string* error);
  ~NsmClient();
  NsmClient(const NsmClient&) = delete;
  NsmClient& operator=(const NsmClient&) = delete;

  int SocketFd() const;
  // The requests that arrived, in order; waits up to timeoutMs for the first one.
  std::vector<NsmRequest> Receive(int timeoutMs = 0);

  // The answer to an Open or Save request, once it has been carried out.
  void ReplyOk(NsmRequestKind request, std::string_view message);
  void ReplyError(NsmRequestKind request, int code, std::string_view message);
  // Unsaved changes or none; sent only when the state changes.
  void SetDirty(bool dirty);
  // A status line for the session manager's window; priority 0 (least) to 3.
  void SendMessage(int priority, std::string_view text);

 private:
  struct Osc;
  explicit NsmClient(std::unique_ptr<Osc> osc);

  std::unique_ptr<Osc> osc_;
  int dirty_ = -1;  // unknown until the first SetDirty
};

}  // namespace kiravo
