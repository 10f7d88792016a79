// The session manager (NSM) as the application sees it: joining a session at start, and its
// requests and Kiravo's answers on the event loop.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "session/nsm_client.h"
#include "shell/app/file_name.h"

class QSocketNotifier;

namespace kiravo {

// The capabilities Kiravo announces: it reports unsaved changes and sends status messages.
inline constexpr char SessionCapabilities[] = ":dirty:message:";

class SessionLink : public QObject {
  Q_OBJECT

 public:
  // The client that announced itself, with the requests that came while the program started.
  SessionLink(std::unique_ptr<NsmClient> client, std::vector<NsmRequest> early,
              QObject* parent = nullptr);
  ~SessionLink() override;

  // Delivers the early requests, then those that arrive while the event loop runs.
  void start();

  void replyOk(NsmRequestKind request, const QString& message);
  void replyError(NsmRequestKind request, int code, const QString& message);
  void setDirty(bool dirty);
  void sendMessage(const QString& text);

 signals:
  // The folder's name keeps the bytes the server sent, UTF-8 or not.
  void openRequested(const FileName& path, const QString& displayName, const QString& clientId);
  void saveRequested();

 private:
  void readRequests();
  void deliver(const NsmRequest& request);

  std::unique_ptr<NsmClient> client_;
  std::vector<NsmRequest> early_;
  QSocketNotifier* notifier_ = nullptr;
};

// What joining a session gave: the link, and the name the session wants Kiravo's MIDI clients
// to carry (empty when the server did not say in time, or the wait was cut short by SIGTERM or
// SIGINT).
struct SessionStart {
  std::unique_ptr<SessionLink> link;
  QString clientName;
};

// When the environment names a session manager (NSM_URL), announces Kiravo to it and waits up
// to `patience` for the server's open, before any MIDI client exists. None without NSM_URL, or
// when the server cannot be reached or refuses (said on stderr): Kiravo then runs on its own.
std::optional<SessionStart> JoinSession(std::chrono::milliseconds patience);

}  // namespace kiravo
