/*
 * Connects the program to a session manager in two stages. JoinSession announces the program and
 * polls for the first requests itself, before the event loop is involved, because the name for the
 * MIDI clients is needed early. The requests it reads on the way are kept in order and handed to a
 * SessionLink. After start(), that link replays them and then turns whatever arrives on the
 * client's socket into signals, while the reply methods carry the answers back through the same
 * client.
 */
#include "shell/app/session_link.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>

#include "shell/start/app_command_line.h"
#include "shell/form/qt_text.h"
#include "shell/start/termination_signals.h"

namespace kiravo {

namespace {

// The context has to match the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
// translation and the German text is shown.
QString Tr(const char* text) { return QCoreApplication::translate("SessionLink", text); }

}  // namespace

SessionLink::SessionLink(std::unique_ptr<NsmClient> client, std::vector<NsmRequest> early,
                         QObject* parent)
    : QObject(parent), client_(std::move(client)), early_(std::move(early)) {}

SessionLink::~SessionLink() = default;

// Connect to the signals before calling this: the early requests are emitted from within the call,
// and a signal without a receiver is lost. A second call does nothing, since the notifier already
// exists.
void SessionLink::start() {
  if (notifier_) return;
  notifier_ = new QSocketNotifier(client_->SocketFd(), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SessionLink::readRequests);
  // The early requests go out first to keep the order of arrival. The exchange empties early_
  // before the first one is delivered, so none can be delivered twice.
  for (const NsmRequest& request : std::exchange(early_, {})) deliver(request);
  // Takes what has reached the client by now instead of waiting for the event loop to report the
  // socket.
  readRequests();
}

void SessionLink::replyOk(NsmRequestKind request, const QString& message) {
  client_->ReplyOk(request, message.toStdString());
}

void SessionLink::replyError(NsmRequestKind request, int code, const QString& message) {
  client_->ReplyError(request, code, message.toStdString());
}

void SessionLink::setDirty(bool dirty) { client_->SetDirty(dirty); }

void SessionLink::sendMessage(const QString& text) { client_->SendMessage(1, text.toStdString()); }

void SessionLink::readRequests() {
  for (const NsmRequest& request : client_->Receive(0)) deliver(request);
}

void SessionLink::deliver(const NsmRequest& request) {
  switch (request.kind) {
    case NsmRequestKind::Open:
      // The path is passed on as raw bytes, because a file name on Linux need not be valid UTF-8;
      // only the texts meant for display or naming become QStrings here.
      emit openRequested(FileName::FromSystem(QByteArray::fromStdString(request.path)),
                         ToQString(request.displayName),
                         ToQString(request.clientId));
      break;
    case NsmRequestKind::Save:
      emit saveRequested();
      break;
    case NsmRequestKind::AnnounceRefused:
      WriteLine(stderr, Tr(QT_TRANSLATE_NOOP("SessionLink",
                                             "kiravo: Der Sitzungsverwalter lehnt Kiravo ab: %1"))
                            .arg(ToQString(request.message)));
      break;
    // These call for no action by the application. Naming them instead of using a default lets the
    // compiler warn when a new kind is added without a case.
    case NsmRequestKind::AnnounceAccepted:
    case NsmRequestKind::SessionIsLoaded:
      break;
  }
}

std::optional<SessionStart> JoinSession(std::chrono::milliseconds patience) {
  const QByteArray url = qgetenv("NSM_URL");
  if (url.isEmpty()) return std::nullopt;
  // The file name without its folders, so "/usr/bin/kiravo" gives "kiravo". value(0) yields an
  // empty string if there are no arguments, which the fallback below covers. arguments() needs the
  // application object, so that must exist before JoinSession is called.
  const QString program = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
  std::string error;
  std::unique_ptr<NsmClient> client =
      NsmClient::Announce(url.toStdString(),
                          {"Kiravo", SessionCapabilities,
                           program.isEmpty() ? "kiravo" : program.toStdString(), int(::getpid())},
                          &error);
  if (!client) {
    WriteLine(stderr, Tr(QT_TRANSLATE_NOOP(
                             "SessionLink",
                             "kiravo: Kein Sitzungsverwalter unter NSM_URL (%1); Kiravo läuft ohne "
                             "Sitzung."))
                          .arg(ToQString(error)));
    return std::nullopt;
  }
  // The server answers the announce and sends the open at once; the open names the clients.
  std::vector<NsmRequest> early;
  QString clientName;
  // The steady clock keeps the wait at its length even if the system time is set meanwhile. With a
  // patience of zero the loop does not run and the open is left to the link.
  const auto end = std::chrono::steady_clock::now() + patience;
  while (clientName.isEmpty() && !TerminationRequested() &&
         std::chrono::steady_clock::now() < end) {
    for (NsmRequest& request : client->Receive(20)) {
      if (request.kind == NsmRequestKind::AnnounceRefused) {
        WriteLine(stderr, Tr(QT_TRANSLATE_NOOP(
                                 "SessionLink",
                                 "kiravo: Der Sitzungsverwalter lehnt Kiravo ab: %1; Kiravo läuft "
                                 "ohne Sitzung."))
                              .arg(ToQString(request.message)));
        // Leaving here destroys the client and drops the requests gathered so far; the caller sees
        // the same result as without a session manager.
        return std::nullopt;
      }
      // The loop does not stop at the open: the rest of the batch must still be stored, and the
      // open itself is stored too, so that start() can deliver it as openRequested(). An open with
      // an empty client id does not end the wait.
      if (request.kind == NsmRequestKind::Open) clientName = ToQString(request.clientId);
      early.push_back(std::move(request));
    }
  }
  // Also reached when no open came in time. The session still counts as joined, with an empty
  // name, and a later open arrives through the notifier.
  return SessionStart{std::make_unique<SessionLink>(std::move(client), std::move(early)),
                      clientName};
}

}  // namespace kiravo
