// The NSM client against a session manager played with liblo over real UDP sockets.
#include "session/nsm_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <lo/lo.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/fake_nsm_server.h"

namespace kiravo {
namespace {

using test::FakeNsmServer;
using Args = std::vector<FakeNsmServer::Argument>;

// The process id is a fixed number, not the test's real one, so the announce test can compare it
// literally as the last argument.
const NsmAnnounce KiravoAnnounce{"Kiravo", ":dirty:message:", "kiravo", 4242};

class NsmClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Ok());
    std::string error;
    client_ = NsmClient::Announce(server_.Url(), KiravoAnnounce, &error);
    ASSERT_TRUE(client_) << error;
    // Once the announce has arrived it is message 0 on the server, and every later WaitFor count
    // in this fixture includes it.
    ASSERT_TRUE(server_.WaitFor(1));
  }

  // Requests the client has taken, waiting for the first.
  std::vector<NsmRequest> Take() {
    std::vector<NsmRequest> requests;
    // Ends with the first batch that is not empty, so messages arriving later stay unread; after
    // 50 empty rounds it returns an empty list. Tests that expect several requests have to go on
    // collecting themselves.
    for (int i = 0; i < 50 && requests.empty(); ++i) requests = client_->Receive(20);
    return requests;
  }

  FakeNsmServer server_;
  std::unique_ptr<NsmClient> client_;
};

TEST_F(NsmClientTest, AnnouncesItselfWithNameCapabilitiesProgramVersionAndPid) {
  const FakeNsmServer::Received& announce = server_.ReceivedMessages().front();
  EXPECT_EQ(announce.path, "/nsm/server/announce");
  // The protocol version travels as two integers, 1 and 2, between the program name and the
  // process id.
  EXPECT_EQ(announce.arguments, (Args{"Kiravo", ":dirty:message:", "kiravo", 1, 2, 4242}));
}

TEST_F(NsmClientTest, TakesTheServersAnswerOpenSaveAndLoadedInOrder) {
  server_.Send("/reply", {"/nsm/server/announce", "Willkommen", "Fake NSM", ":server-control:"});
  server_.Send("/nsm/client/open", {"/sessions/lied/Kiravo.nABCD", "Lied", "Kiravo.nABCD"});
  server_.Send("/nsm/client/session_is_loaded", {});
  server_.Send("/nsm/client/save", {});
  std::vector<NsmRequest> requests;
  // Four datagrams may come in one batch or spread over several, so the batches are joined until
  // four requests are there. The comparison below then checks their order as well as their fields.
  for (int i = 0; i < 50 && requests.size() < 4; ++i) {
    for (NsmRequest& r : client_->Receive(20)) requests.push_back(std::move(r));
  }
  NsmRequest accepted{NsmRequestKind::AnnounceAccepted};
  accepted.message = "Willkommen";
  accepted.serverName = "Fake NSM";
  accepted.serverCapabilities = ":server-control:";
  NsmRequest open{NsmRequestKind::Open};
  open.path = "/sessions/lied/Kiravo.nABCD";
  open.displayName = "Lied";
  open.clientId = "Kiravo.nABCD";
  EXPECT_EQ(requests,
            (std::vector<NsmRequest>{
                accepted, open, {NsmRequestKind::SessionIsLoaded}, {NsmRequestKind::Save}}));
}

TEST_F(NsmClientTest, RepliesComeFromTheSocketThatAnnounced) {
  client_->ReplyOk(NsmRequestKind::Open, "Brett geladen");
  client_->ReplyOk(NsmRequestKind::Save, "Gespeichert");
  client_->ReplyError(NsmRequestKind::Save, NsmErrorGeneral, "Kein Platz");
  // Four is the announce plus the three replies, which puts the replies at indexes 1 to 3.
  ASSERT_TRUE(server_.WaitFor(4));
  const auto& received = server_.ReceivedMessages();
  EXPECT_EQ(received[1].path, "/reply");
  EXPECT_EQ(received[1].arguments, (Args{"/nsm/client/open", "Brett geladen"}));
  EXPECT_EQ(received[2].arguments, (Args{"/nsm/client/save", "Gespeichert"}));
  EXPECT_EQ(received[3].path, "/error");
  EXPECT_EQ(received[3].arguments, (Args{"/nsm/client/save", -1, "Kein Platz"}));
  // The sender's address is all that ties a UDP reply to its announce, so a reply from a second
  // socket would look like another client's.
  for (const auto& message : received) EXPECT_EQ(message.sourceUrl, received[0].sourceUrl);
}

TEST_F(NsmClientTest, DirtyAndCleanAreSentOnlyWhenTheyChange) {
  client_->SetDirty(true);
  client_->SetDirty(true);
  client_->SetDirty(false);
  client_->SetDirty(false);
  client_->SetDirty(true);
  client_->SendMessage(1, "Brett gespeichert");
  // Of the five SetDirty calls the first, third and fifth change the state. With the announce in
  // front and the message at the end that makes five datagrams.
  ASSERT_TRUE(server_.WaitFor(5));
  // WaitFor is satisfied by five messages even if a sixth is on its way; the extra time lets a
  // surplus one arrive and fail the comparison.
  server_.Drain(std::chrono::milliseconds(100));
  std::vector<std::string> paths;
  for (const auto& message : server_.ReceivedMessages()) paths.push_back(message.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/nsm/server/announce", "/nsm/client/is_dirty",
                                             "/nsm/client/is_clean", "/nsm/client/is_dirty",
                                             "/nsm/client/message"}));
  EXPECT_EQ(server_.ReceivedMessages().back().arguments, (Args{1, "Brett gespeichert"}));
}

TEST_F(NsmClientTest, ARefusedAnnounceSaysWhy) {
  server_.Send("/error", {"/nsm/server/announce", -2, "Falsche Version"});
  const std::vector<NsmRequest> requests = Take();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, NsmRequestKind::AnnounceRefused);
  EXPECT_EQ(requests[0].message, "Falsche Version");
}

// Another program on the machine cannot make the client open or save anything, and messages of
// the wrong shape are dropped.
TEST_F(NsmClientTest, RequestsFromElsewhereAndMalformedOnesAreIgnored) {
  const int fd = client_->SocketFd();
  ASSERT_GE(fd, 0);
  // A stranger that knows the client's port sends from a socket of its own.
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  // The kernel reports the port in network byte order, while the text for liblo needs the host's
  // number.
  const int port = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  lo_address client = lo_address_new("127.0.0.1", std::to_string(port).c_str());
  // Both messages are well formed, so only the socket they come from can be the reason for
  // dropping them.
  lo_send(client, "/nsm/client/open", "sss", "/tmp/fremd", "Fremd", "Fremd.n1");
  lo_send(client, "/nsm/client/save", "");
  lo_address_free(client);
  // From here on the sender is the right one and the content is wrong: one string where open takes
  // three, an argument on save, and a reply to a path that was not the announce.
  server_.Send("/nsm/client/open", {"/nur/ein/Pfad"});
  server_.Send("/nsm/client/save", {7});
  server_.Send("/reply", {"/nsm/client/quatsch", "x"});
  // The one valid message goes last as a marker. When it is the only request that Take returns,
  // the ones before it were dropped and not merely late.
  server_.Send("/nsm/client/session_is_loaded", {});
  const std::vector<NsmRequest> requests = Take();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, NsmRequestKind::SessionIsLoaded);
}

// The client's socket as the system sees it.
sockaddr_in OwnAddress(int fd) {
  // Zeroed first, so a failing getsockname leaves family 0, which the check for AF_INET in the
  // loopback test would notice.
  sockaddr_in own{};
  socklen_t length = sizeof own;
  getsockname(fd, reinterpret_cast<sockaddr*>(&own), &length);
  return own;
}

// Nobody on another host, and no other loopback address, can speak for the server, even from
// the server's own port number.
TEST_F(NsmClientTest, ADatagramFromAnotherHostWithTheServersPortIsIgnored) {
  // A UDP port is taken per address, so the same number can be bound again on a second loopback
  // address. That leaves the sender's host as the only difference from the real server.
  const int stranger = test::LoopbackSocket("127.0.0.2", server_.Port());
  ASSERT_GE(stranger, 0) << "the stranger takes the server's port on 127.0.0.2";
  sockaddr_in client = OwnAddress(client_->SocketFd());
  for (const auto& [path, arguments] :
       std::vector<std::pair<const char*, Args>>{{"/nsm/client/open", {"/tmp/fremd", "F", "F.n1"}},
                                                 {"/nsm/client/save", {}}}) {
    const std::vector<char> bytes = test::OscDatagram(path, arguments);
    // Sent through the raw socket, because the datagram must leave from the port bound above. The
    // return value confirms that it went out whole.
    ASSERT_EQ(sendto(stranger, bytes.data(), bytes.size(), 0,
                     reinterpret_cast<const sockaddr*>(&client), sizeof client),
              ssize_t(bytes.size()));
  }
  close(stranger);
  // Nothing may come out while only the stranger has spoken; the server's message afterwards shows
  // that the client still listens and did not simply stop receiving.
  EXPECT_TRUE(client_->Receive(200).empty());
  server_.Send("/nsm/client/session_is_loaded", {});
  const std::vector<NsmRequest> requests = Take();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, NsmRequestKind::SessionIsLoaded);
}

TEST_F(NsmClientTest, TheSocketIsBoundToTheLoopbackNotToEveryInterface) {
  const sockaddr_in own = OwnAddress(client_->SocketFd());
  EXPECT_EQ(own.sin_family, AF_INET);
  // INADDR_LOOPBACK is a number in host byte order and s_addr is in network order, hence the
  // conversion.
  EXPECT_EQ(ntohl(own.sin_addr.s_addr), INADDR_LOOPBACK);
  EXPECT_NE(own.sin_port, 0);
}

// A folder's name in the session is a string of bytes; it reaches the owner as it came.
TEST_F(NsmClientTest, ASessionPathThatIsNoUtf8KeepsItsBytes) {
  // The bytes ff and fe occur in no valid UTF-8 text, so a conversion or check on the way would
  // alter or reject the path.
  const std::string path = "/sessions/Lied-\xff\xfe\xe4/Kiravo.nABCD";
  server_.Send("/nsm/client/open", {path, "Lied \xe4", "Kiravo.nABCD"});
  const std::vector<NsmRequest> requests = Take();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, path);
  EXPECT_EQ(requests[0].displayName, "Lied \xe4");
}

// A server on this machine named by a host name, or by an address of one of its interfaces, is
// spoken to over the loopback.
TEST(NsmClient, AServerOnThisMachineIsReachedOverTheLoopback) {
  std::vector<std::string> hosts{"localhost"};
  ifaddrs* interfaces = nullptr;
  // If the interfaces cannot be listed, the test still runs with localhost alone.
  if (getifaddrs(&interfaces) == 0) {
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
      // An interface without an address has a null ifa_addr, which must be tested before its
      // family is read. Only IPv4 entries are kept, as the cast below relies on that.
      if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
      char host[INET_ADDRSTRLEN] = {};
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, host,
                sizeof host);
      if (std::string(host) != "127.0.0.1") hosts.push_back(host);
    }
    freeifaddrs(interfaces);
  }
  for (const std::string& host : hosts) {
    FakeNsmServer server;
    ASSERT_TRUE(server.Ok());
    std::string error;
    // Each host gets a fresh server, so WaitFor(1) counts this client's announce and not one from
    // an earlier round.
    const auto client = NsmClient::Announce(
        "osc.udp://" + host + ":" + std::to_string(server.Port()) + "/", KiravoAnnounce, &error);
    ASSERT_TRUE(client) << host << ": " << error;
    ASSERT_TRUE(server.WaitFor(1)) << host;
    // The server was named by another address, yet the client's own socket must still sit on the
    // loopback.
    EXPECT_EQ(ntohl(OwnAddress(client->SocketFd()).sin_addr.s_addr), INADDR_LOOPBACK) << host;
    server.Send("/nsm/client/save", {});
    std::vector<NsmRequest> requests;
    for (int i = 0; i < 50 && requests.empty(); ++i) requests = client->Receive(20);
    EXPECT_EQ(requests, std::vector<NsmRequest>{NsmRequest{NsmRequestKind::Save}}) << host;
  }
}

TEST(NsmClient, AddressesThatAreNoOscOverUdpAreRefused) {
  // In order: an empty text, one that is no URL, OSC over TCP, a scheme other than OSC, and a
  // correct form whose host cannot be resolved, since names under .invalid are reserved never to
  // exist.
  for (const char* url : {"", "kaputt", "osc.tcp://127.0.0.1:5555/", "http://127.0.0.1:80/",
                          "osc.udp://gibt-es-nicht.invalid:5555/"}) {
    std::string error;
    EXPECT_EQ(NsmClient::Announce(url, KiravoAnnounce, &error), nullptr) << url;
    // A refusal has two parts, the null client and a reason in the error text; SetUp prints that
    // text when an announce fails.
    EXPECT_FALSE(error.empty()) << url;
  }
}

}  // namespace
}  // namespace kiravo
