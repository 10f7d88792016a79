#include "shell/start/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace kiravo {

namespace {

// The handler may only set the flag and write to a socket; the event loop reads the other end.
int signalSockets[2] = {-1, -1};
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

QPointer<QWidget> closedWindow;

void OnSignal(int) {
  const int saved = errno;
  requested.store(true);
  const char byte = 1;
  // The socket does not block: when it is full, a byte is already waiting.
  [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
  errno = saved;
}

// A dialog's own loop ends only with the dialog; each ends as its Cancel would end it.
void EndDialogs() {
  for (int i = 0; i < 32; ++i) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  }
}

// Later, from the event loop that runs then: after the dialog's loop has given way.
void CloseWindowSoon();

void CloseWindowSoon() {
  if (!closedWindow) return;
  QMetaObject::invokeMethod(
      closedWindow,
      [] {
        // Processing events before the event loop runs: the loop that comes will close it.
        if (QThread::currentThread()->loopLevel() == 0) {
          CloseWindowSoon();
          return;
        }
        EndDialogs();
        if (closedWindow) closedWindow->close();
        QCoreApplication::exit(0);
      },
      Qt::QueuedConnection);
}

}  // namespace

void CatchTerminationSignals() {
  if (signalSockets[0] < 0 &&
      ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0) {
    return;
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

bool TerminationRequested() { return requested.load(); }

void AnswerTerminationSignals() {
  if (signalSockets[1] < 0 || !QCoreApplication::instance()) return;
  auto* notifier =
      new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char bytes[16];
    while (::read(signalSockets[1], bytes, sizeof bytes) > 0) {
    }
    EndDialogs();
    CloseWindowSoon();
  });
}

void CloseOnTerminationSignals(QWidget& window) {
  closedWindow = &window;
  if (TerminationRequested()) CloseWindowSoon();
}

}  // namespace kiravo
