/*
 * Turns the stored settings into a RememberedState at start and writes the user's changes back at
 * the end. Reading starts from a full state and replaces only items whose stored text passes its
 * checks, so a damaged entry costs that one item and nothing else. Writing compares two states and
 * touches only the keys that differ. Apart from the recent files, each item is stored as a single
 * line of text, which is why StoredText stands in front of the other readers. The recent files
 * bypass RememberedState and are read, extended and written as a list of their own.
 */
#include "shell/app/remembered_state.h"

#include <QFileInfo>
#include <QVariant>
#include <cstdlib>

#include "board/storage/board_file.h"
#include "shell/form/qt_text.h"

namespace kiravo {

namespace {

// The groups of the field tables and the keys of the rest.
const QString BoardGroup = QStringLiteral("Board/");
const QString PreferencesGroup = QStringLiteral("Preferences/");
// These keys are what existing settings are stored under; renaming one makes the value saved under
// the old name unreachable.
const QString MidiDeviceKey = QStringLiteral("Midi/Device");
const QString StaysOnTopKey = QStringLiteral("Window/StaysOnTop");
const QString WindowPositionKey = QStringLiteral("Window/Position");
const QString RecentFilesKey = QStringLiteral("RecentFiles");

// Longer than any device name or path a user has.
constexpr qsizetype LongestStoredText = 4096;

// A stored text, or none when the value is no single line of text.
std::optional<QString> StoredText(const QSettings& settings, const QString& key) {
  // A missing key gives an invalid QVariant, whose type is not QString, so absence and a wrong
  // type both end here as none.
  const QVariant value = settings.value(key);
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  QString text = value.toString();
  if (text.size() > LongestStoredText || text.contains(QLatin1Char('\n'))) return std::nullopt;
  return text;
}

// The group already carries its slash, so the field's name is simply appended; QSettings takes the
// part before the slash as the group.
QString KeyOf(const QString& group, std::string_view name) { return group + ToQString(name); }

template <class Value>
void ReadFields(const QSettings& settings, const QString& group, FieldTable<Value> table,
                Value& value) {
  // Each field is looked up on its own. One that is missing or unusable leaves what `value` held
  // before, and the loop goes on with the next.
  for (const Field<Value>& field : table) {
    if (const std::optional<QString> text = StoredText(settings, KeyOf(group, field.name))) {
      ReadField(field, value, text->toStdString());  // a value the field does not take is left out
    }
  }
}

template <class Value>
void WriteChangedFields(QSettings& settings, const QString& group, FieldTable<Value> table,
                        const Value& before, const Value& now) {
  for (const Field<Value>& field : table) {
    // Both states are compared in their written form, not as values: a difference that the text
    // does not show causes no write.
    const std::string written = WriteField(field, now);
    if (written != WriteField(field, before)) {
      settings.setValue(KeyOf(group, field.name), ToQString(written));
    }
  }
}

std::optional<bool> StoredBool(const QSettings& settings, const QString& key) {
  const std::optional<QString> text = StoredText(settings, key);
  // An empty optional equals neither word, so a missing text falls through to none. The match is
  // exact: "True" or "1" is none as well, and the caller keeps its own value.
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

// "x,y" within a range no screen reaches; whether a screen shows it is the window's concern.
std::optional<QPoint> StoredPoint(const QSettings& settings, const QString& key) {
  // 1 << 20 is 1048576, accepted in either direction from zero.
  constexpr int Farthest = 1 << 20;
  const std::optional<QString> text = StoredText(settings, key);
  if (!text) return std::nullopt;
  const QStringList parts = text->split(QLatin1Char(','));
  // Exactly two parts are needed: "100" gives one and "1,2,3" gives three, and both are refused.
  if (parts.size() != 2) return std::nullopt;
  bool xOk = false;
  bool yOk = false;
  // Blanks around a number are allowed, so "100, 200" gives QPoint(100, 200). toInt reports
  // failure for text that is no number and for one that does not fit an int, so the flags must be
  // checked before x and y mean anything.
  const int x = parts[0].trimmed().toInt(&xOk);
  const int y = parts[1].trimmed().toInt(&yOk);
  if (!xOk || !yOk || std::abs(x) > Farthest || std::abs(y) > Farthest) return std::nullopt;
  return QPoint(x, y);
}

// The form StoredPoint reads back: QPoint(-5, 40) becomes "-5,40".
QString PointText(const QPoint& point) {
  return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

}  // namespace

RememberedState ReadRememberedState(const QSettings& settings, RememberedState start) {
  // Everything below overwrites parts of this copy, so whatever is not read keeps the caller's
  // starting value.
  RememberedState state = std::move(start);
  ReadFields(settings, BoardGroup, FieldTable<BoardValue>(BoardFields), state.board);
  // The progression shares the board's group, so a field name may occur in only one of the two
  // tables; otherwise both would read and write the same key.
  ReadFields(settings, BoardGroup, FieldTable<Progression>(ProgressionFields), state.progression);
  ReadFields(settings, PreferencesGroup, FieldTable<Preferences>(PreferenceFields),
             state.preferences);
  if (const std::optional<QString> device = StoredText(settings, MidiDeviceKey)) {
    state.midiDevice = device->trimmed();
  }
  // With nothing usable stored, the value already in `state` is put back.
  state.staysOnTop = StoredBool(settings, StaysOnTopKey).value_or(state.staysOnTop);
  if (const std::optional<QPoint> place = StoredPoint(settings, WindowPositionKey)) {
    state.windowPosition = place;
  }
  return state;
}

void WriteChangedState(QSettings& settings, const RememberedState& before,
                       const RememberedState& now) {
  WriteChangedFields(settings, BoardGroup, FieldTable<BoardValue>(BoardFields), before.board,
                     now.board);
  WriteChangedFields(settings, BoardGroup, FieldTable<Progression>(ProgressionFields),
                     before.progression, now.progression);
  WriteChangedFields(settings, PreferencesGroup, FieldTable<Preferences>(PreferenceFields),
                     before.preferences, now.preferences);
  // An empty name is not written even when it is a change: the device stored last stays remembered
  // for the next run.
  if (now.midiDevice != before.midiDevice && !now.midiDevice.isEmpty()) {
    settings.setValue(MidiDeviceKey, now.midiDevice);
  }
  if (now.staysOnTop != before.staysOnTop) {
    // Written as a word rather than a bool, because StoredBool goes through StoredText, which
    // accepts nothing but a string.
    settings.setValue(StaysOnTopKey,
                      now.staysOnTop ? QStringLiteral("true") : QStringLiteral("false"));
  }
  // A state without a position leaves the stored one in place, and the check also guards the
  // dereference below.
  if (now.windowPosition != before.windowPosition && now.windowPosition) {
    settings.setValue(WindowPositionKey, PointText(*now.windowPosition));
  }
}

QStringList ReadRecentFiles(const QSettings& settings) {
  const QVariant value = settings.value(RecentFilesKey);
  QStringList stored;
  // QSettings' INI format writes a list of one entry like a plain string, so a single recent file
  // comes back as a QString and has to be wrapped in a list again. Any other type leaves `stored`
  // empty.
  if (value.typeId() == QMetaType::QStringList) {
    stored = value.toStringList();
  } else if (value.typeId() == QMetaType::QString) {
    stored = {value.toString()};
  }
  QStringList files;
  for (const QString& path : stored) {
    // Relative names are dropped because they would depend on the folder the program was started
    // in. For a repeated path the first, newer place counts.
    if (path.isEmpty() || path.size() > LongestStoredText || path.contains(QLatin1Char('\n')) ||
        !QFileInfo(path).isAbsolute() || files.contains(path)) {
      continue;
    }
    files << path;
    // The limit counts accepted paths, so an entry that was skipped does not use up one of the
    // four places.
    if (files.size() == MostRecentFiles) break;
  }
  return files;
}

void WriteRecentFiles(QSettings& settings, const QStringList& files) {
  // Replaces the whole stored list as given, without filtering or shortening; callers get a list
  // of the right form from WithRecentFile or ReadRecentFiles.
  settings.setValue(RecentFilesKey, files);
}

QStringList WithRecentFile(QStringList files, const QString& path) {
  // Removing before prepending moves a known file to the front instead of listing it twice: A, B,
  // C, D with C becomes C, A, B, D, while a new E gives E, A, B, C. Paths are compared as text, so
  // two spellings of one file count as two.
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > MostRecentFiles) files.removeLast();
  return files;
}

}  // namespace kiravo
