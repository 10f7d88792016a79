// Kiravo's entry point: the command line first, then the application and its window.
#include <QApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <optional>

#include "midi/system/midi_system.h"
#include "shell/start/app_command_line.h"
#include "shell/app/app_settings.h"
#include "shell/app/kiravo_app.h"
#include "shell/app/main_frame.h"
#include "shell/app/midi_export.h"
#include "shell/app/session_link.h"
#include "shell/start/termination_signals.h"
#include "shell/start/window_system_start.h"
#include "shell/start/windowless_start.h"

int main(int argc, char** argv) {
  // Help, version and errors need no display, so they come before the window system starts.
  QList<QByteArray> arguments;
  for (int i = 0; i < argc; ++i) arguments << QByteArray(argv[i]);
  const kiravo::CommandLine commandLine = kiravo::ReadCommandLine(arguments);
  switch (commandLine.action) {
    case kiravo::CommandLine::Action::Start:
      break;
    case kiravo::CommandLine::Action::ExportMidi:
      return kiravo::RunMidiExport(commandLine);
    case kiravo::CommandLine::Action::ShowHelp:
    case kiravo::CommandLine::Action::ShowVersion:
    case kiravo::CommandLine::Action::Fail:
      return kiravo::AnswerCommandLine(arguments);
  }

  kiravo::CatchTerminationSignals();
  std::optional<QApplication> application;
  {
    const kiravo::WindowSystemStart windowSystem;
    application.emplace(argc, argv);
  }
  kiravo::AnswerTerminationSignals();
  // A session manager hears of Kiravo before any MIDI client exists, as it names them.
  std::optional<kiravo::SessionStart> session = kiravo::JoinSession(std::chrono::seconds(5));
  // Nothing plays yet: asked to end while waiting for the session, the program just ends.
  if (kiravo::TerminationRequested()) return 0;

  kiravo::MidiSystemOptions midi;
  // The window comes first: the JACK client opens once it is on screen.
  midi.openJackAtOnce = false;
  midi.soundfont = QFile::encodeName(kiravo::ReadSetting(kiravo::SoundfontPathKey)).toStdString();
  if (session && !session->clientName.isEmpty())
    midi.clientName = session->clientName.toStdString();
  kiravo::MidiSystem midiSystem(midi);
  kiravo::KiravoApp app(midiSystem.MakeOutputBackends(), &midiSystem);
  if (session) app.joinSession(std::move(session->link));
  app.startMidiAfterFirstMap();
  if (!app.start(commandLine)) return kiravo::ExitDocumentUnreadable;
  return application->exec();
}
