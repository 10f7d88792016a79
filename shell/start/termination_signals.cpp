#include "shell/start/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>

namespace kiravo {

namespace {

// The handler may only write to a socket; the event loop reads the other end.
int signalSockets[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

}  // namespace

void CloseOnTerminationSignals(QWidget& window) {
  if (signalSockets[0] < 0 &&
      ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) {
    return;
  }
  auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, &window);
  QObject::connect(
      notifier, &QSocketNotifier::activated, &window, [target = QPointer<QWidget>(&window)] {
        char bytes[16];
        [[maybe_unused]] const ssize_t read = ::read(signalSockets[1], bytes, sizeof bytes);
        // A dialog open at that moment ends first, so that its loop lets the
        // program go.
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        if (target) target->close();
      });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace kiravo
