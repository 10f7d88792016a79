/*
 * Swaps Qt's message handler for one that queues messages, and replays the queue through the
 * previous handler when the WindowSystemStart goes. A fatal message does not wait for that: it is
 * answered with NoWindowSystemMessage and ends the process. Qt's handler is a plain function, so
 * the queue and the previous handler are shared by the whole file, and only one WindowSystemStart
 * may live at a time.
 */
#include "shell/start/window_system_start.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <cstdlib>
#include <utility>

#include "shell/start/app_command_line.h"
#include "shell/app/app_settings.h"
#include "shell/app/remembered_state.h"
#include "shell/start/translations.h"

namespace kiravo {

namespace {

struct HeldMessage {
  QtMsgType type;
  // A copy, because the context's pointer need not outlive the handler's call.
  QByteArray category;
  QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // The application object exists far enough to take the remembered language's texts.
    Translations translations(ReadRememberedState(UserSettings()).preferences.language);
    translations.Install();
    WriteLine(stderr, QStringLiteral("kiravo: ") +
                          NoWindowSystemMessage(QProcessEnvironment::systemEnvironment()));
    // Returning would let Qt abort. _Exit runs no destructors, so the half-built application
    // object is not torn down and the held messages are not written.
    std::_Exit(ExitFailure);
  }
  heldMessages.append({type, QByteArray(context.category), text});
}

QString Tr(const char* text) { return QCoreApplication::translate("WindowSystemStart", text); }

}  // namespace

WindowSystemStart::WindowSystemStart() { previousHandler = qInstallMessageHandler(HoldMessage); }

WindowSystemStart::~WindowSystemStart() {
  // Before the replay: otherwise HoldMessage would receive the messages again and put them back in
  // the queue.
  qInstallMessageHandler(previousHandler);
  const QList<HeldMessage> held = std::exchange(heldMessages, {});
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    qt_message_output(message.type, context, message.text);
  }
}

// A set QT_QPA_PLATFORM wins over DISPLAY: with "foo" and ":0" the message names "foo". Unset and
// empty count the same.
QString NoWindowSystemMessage(const QProcessEnvironment& environment) {
  const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
  const QString display = environment.value(QStringLiteral("DISPLAY"));
  QString reason;
  if (!platform.isEmpty()) {
    reason = Tr(QT_TRANSLATE_NOOP("WindowSystemStart",
                                  "Die Fensterplattform „%1“ lässt sich nicht starten."))
                 .arg(platform);
  } else if (display.isEmpty()) {
    reason = Tr(QT_TRANSLATE_NOOP("WindowSystemStart",
                                  "Es ist keine Anzeige eingestellt (DISPLAY ist leer)."));
  } else {
    reason = Tr(QT_TRANSLATE_NOOP("WindowSystemStart", "Die Anzeige „%1“ ist nicht erreichbar."))
                 .arg(display);
  }
  return Tr(QT_TRANSLATE_NOOP(
                "WindowSystemStart",
                "Kiravo kann kein Fenster öffnen: %1 Ohne Fenster schreibt „kiravo --export-midi "
                "DATEI“ die Akkorde in eine MIDI-Datei."))
      .arg(reason);
}

}  // namespace kiravo
