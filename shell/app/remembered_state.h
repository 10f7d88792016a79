// What Kiravo keeps in the user's settings from one run to the next: the board with its
// progression, the preferences, the MIDI device, the window's place and stay-on-top, and the last
// files.
#pragma once

#include <QPoint>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

#include "board/board_value.h"
#include "board/progression.h"
#include "board/storage/preferences.h"

namespace kiravo {

struct RememberedState {
  BoardValue board;
  Progression progression;  // in the board's group, as a board file writes it
  Preferences preferences;
  QString midiDevice;  // by name; empty when none is stored
  bool staysOnTop = false;
  std::optional<QPoint> windowPosition;
  friend bool operator==(const RememberedState&, const RememberedState&) = default;
};

// Every item stored; one that is missing, of the wrong type, malformed or out of range keeps its
// value in `start` (the defaults unless given). Reading changes nothing in the settings.
RememberedState ReadRememberedState(const QSettings& settings, RememberedState start = {});

// Writes only the items in which `now` differs from `before`, the state of the start, so that a
// stored value Kiravo could not use stays as it is unless the user changed that item.
void WriteChangedState(QSettings& settings, const RememberedState& before,
                       const RememberedState& now);

// The recent-file list as stored: at most MostRecentFiles names, newest first, each once.
inline constexpr int MostRecentFiles = 4;
QStringList ReadRecentFiles(const QSettings& settings);
void WriteRecentFiles(QSettings& settings, const QStringList& files);
// The list with the file in front, each file once and the oldest beyond the limit dropped.
QStringList WithRecentFile(QStringList files, const QString& path);

}  // namespace kiravo
