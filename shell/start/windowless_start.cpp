/*
 * Sets up an application object, the remembered state and the translators, and answers a command
 * line with them.
 */
#include "shell/start/windowless_start.h"

#include "shell/start/app_command_line.h"
#include "shell/app/app_settings.h"

namespace kiravo {

// Members initialise in declaration order: the settings are read once the application object
// exists, and the language comes from what they held.
WindowlessStart::WindowlessStart()
    : application_(argc_, argv_),
      stored_(ReadRememberedState(UserSettings())),
      translations_(stored_.preferences.language) {
  translations_.Install();
  if (const QString problem = SettingsProblem(); !problem.isEmpty())
    WriteLine(stderr, QStringLiteral("kiravo: ") + problem);
}

int AnswerCommandLine(const QList<QByteArray>& arguments) {
  const WindowlessStart start;
  const CommandLine commandLine = ReadCommandLine(arguments);
  WriteLine(commandLine.action == CommandLine::Action::Fail ? stderr : stdout, commandLine.message);
  return commandLine.exitCode;
}

}  // namespace kiravo
