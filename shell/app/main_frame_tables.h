// The main frame's constant tables: its commands, its menu, its toolbar and its keyboard shortcuts.
#pragma once

#include <QKeyCombination>
#include <array>

#include "res/toolbar_about.xpm"
#include "res/toolbar_back.xpm"
#include "res/toolbar_blank.xpm"
#include "res/toolbar_mail.xpm"

namespace kiravo::frame {

// Fixes the main frame's commands as numbers and describes its menu, toolbar and shortcuts as
// constant tables whose rows refer to those numbers. The command list is the reference: a menu,
// toolbar or shortcut row may name a command only if that list has it, apart from the menu's
// separator lines. Two constexpr functions walk the tables while compiling, and static_asserts
// stop the build when a row names an unlisted command or a command is listed twice. Nothing here
// runs or changes at run time, so code that builds the frame can read the rows in order.
enum Command : int {
  Separator = 0,
  FileNew = 57600,
  FileOpen = 57601,
  FileSave = 57603,
  FileSaveAs = 57604,
  FileRecent1 = 57616,  // the last four files, newest first
  FileRecent2 = 57617,
  FileRecent3 = 57618,
  FileRecent4 = 57619,
  EditCopy = 57634,
  EditCut = 57635,
  EditPaste = 57637,
  EditUndo = 57643,
  AppAbout = 57664,
  AppExit = 57665,
  NextPane = 57680,
  PrevPane = 57681,
  ReturnToLastKey = 32771,
  // Has a toolbar button but no menu item and no shortcut.
  WriteMail = 32772,
  ProductPage = 32773,
  MakerPage = 32774,
  Preferences = 32775,
  // Stands behind the toolbar button with the blank picture and no tooltip; it is listed as not
  // handled.
  Unserved = 32780,
  // Shares its name with the function kiravo::ExportMidi. Inside kiravo::frame the plain name
  // means this number, so call the function there with its namespace.
  ExportMidi = 32790,
  ShowProgression = 32791,
  PlayProgression = 32792,
};

// Format: command, whether some part of the program handles it (the others stay greyed)
struct CommandRow {
  Command command;
  bool handled;
};
// The size is written out: one row more does not compile, while a row too few leaves a zero-filled
// entry at the end, which reads as {Separator, false} and would make IsCommand accept Separator.
// Change the 25 together with the rows.
inline constexpr std::array<CommandRow, 25> Commands{{
    {FileNew, true},
    {FileOpen, true},
    {FileSave, true},
    {FileSaveAs, true},
    {FileRecent1, true},
    {FileRecent2, true},
    {FileRecent3, true},
    {FileRecent4, true},
    {EditCopy, false},
    {EditCut, false},
    {EditPaste, false},
    {EditUndo, false},
    {AppAbout, true},
    {AppExit, true},
    {NextPane, false},
    {PrevPane, false},
    {ReturnToLastKey, true},
    {WriteMail, true},
    {ProductPage, true},
    {MakerPage, true},
    {Preferences, true},
    {Unserved, false},
    {ExportMidi, true},
    {ShowProgression, true},
    {PlayProgression, true},
}};

// The recent-file commands, newest first; their items show file names and hide while unused.
inline constexpr std::array<Command, 4> RecentFileCommands = {FileRecent1, FileRecent2, FileRecent3,
                                                              FileRecent4};

// Format: menu title, item text ("&" marks the access key, after "\t" the shortcut shown), command
// (Separator for a line)
struct MenuRow {
  // Rows of one menu repeat its title and stand together; the order of the rows is the order of
  // the items.
  const char* menu;
  // The shortcut after the tab is plain text. The key itself comes from Accelerators, and no check
  // compares the two, so change both: "Ctrl+E" here goes with Qt::CTRL | Qt::Key_E there.
  const char* text;
  Command command;
};
// A row missing against the 28 would end the table with null texts and command 0, which passes the
// check below as a separator line.
inline constexpr std::array<MenuRow, 28> MainMenu{{
    {"&Datei", "&Neu\tCtrl+N", FileNew},
    {"&Datei", "Ö&ffnen...\tCtrl+O", FileOpen},
    {"&Datei", "&Speichern\tCtrl+S", FileSave},
    {"&Datei", "Speichern &unter...\tCtrl+Shift+S", FileSaveAs},
    {"&Datei", "", Separator},
    {"&Datei", "Als &MIDI-Datei exportieren...\tCtrl+E", ExportMidi},
    {"&Datei", "", Separator},
    {"&Datei", "&Einstellungen...", Preferences},
    {"&Datei", "", Separator},
    {"&Datei", "", FileRecent1},
    {"&Datei", "", FileRecent2},
    {"&Datei", "", FileRecent3},
    {"&Datei", "", FileRecent4},
    {"&Datei", "", Separator},
    {"&Datei", "&Beenden", AppExit},
    {"&Bearbeiten", "&Rückgänig\tCtrl+Z", EditUndo},
    {"&Bearbeiten", "", Separator},
    {"&Bearbeiten", "&Ausscheiden\tCtrl+X", EditCut},
    {"&Bearbeiten", "&Kopieren\tCtrl+C", EditCopy},
    {"&Bearbeiten", "&Einfügen\tCtrl+V", EditPaste},
    {"&Bearbeiten", "", Separator},
    {"&Bearbeiten", "&Zur letzten Tonart zurück\tAlt+Left", ReturnToLastKey},
    {"&Bearbeiten", "Akkord&folge", ShowProgression},
    {"&Bearbeiten", "Akkordfolge &abspielen\tF5", PlayProgression},
    {"&?", "&Über Kiravo...", AppAbout},
    {"&?", "", Separator},
    {"&?", "Kiravo Seite öffnen...", ProductPage},
    {"&?", "Morvane Seite öffnen...", MakerPage},
}};

// Format: command, 16 x 15 picture, tooltip (empty for none)
struct ToolbarRow {
  Command command;
  const char* const* picture;
  const char* tooltip;
};
// A zero-filled row at the end fails the build here, because Separator is not a listed command.
inline constexpr std::array<ToolbarRow, 4> MainToolbar{{
    {AppAbout, toolbar_about_xpm, "Über Kiravo..."},
    {ReturnToLastKey, toolbar_back_xpm, "Zur letzten Tonart zurück."},
    {WriteMail, toolbar_mail_xpm, "E-Mail Schreiben..."},
    {Unserved, toolbar_blank_xpm, ""},
}};

// Format: keys, command they run
struct AcceleratorRow {
  QKeyCombination keys;
  Command command;
};
// A command may have several keys, as EditUndo has Ctrl+Z and Alt+Backspace, while the menu text
// shows one of them. Nothing checks that a key combination is used once.
inline constexpr std::array<AcceleratorRow, 17> Accelerators{{
    {Qt::CTRL | Qt::Key_N, FileNew},
    {Qt::CTRL | Qt::Key_O, FileOpen},
    {Qt::CTRL | Qt::Key_S, FileSave},
    {Qt::CTRL | Qt::Key_E, ExportMidi},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_S, FileSaveAs},
    {Qt::CTRL | Qt::Key_Z, EditUndo},
    {Qt::ALT | Qt::Key_Backspace, EditUndo},
    {Qt::CTRL | Qt::Key_X, EditCut},
    {Qt::SHIFT | Qt::Key_Delete, EditCut},
    {Qt::CTRL | Qt::Key_C, EditCopy},
    {Qt::CTRL | Qt::Key_Insert, EditCopy},
    {Qt::CTRL | Qt::Key_V, EditPaste},
    {Qt::SHIFT | Qt::Key_Insert, EditPaste},
    {QKeyCombination(Qt::Key_F6), NextPane},
    {Qt::SHIFT | Qt::Key_F6, PrevPane},
    {Qt::ALT | Qt::Key_Left, ReturnToLastKey},
    {QKeyCombination(Qt::Key_F5), PlayProgression},
}};

// A linear search, which costs nothing at run time when the static_assert below calls it.
// Separator has no row in Commands, so the answer for it is false.
constexpr bool IsCommand(Command command) {
  for (const CommandRow& row : Commands) {
    if (row.command == command) return true;
  }
  return false;
}

constexpr bool TablesNameKnownCommands() {
  for (const MenuRow& row : MainMenu) {
    // Separator is let through here alone; a toolbar or shortcut row with it fails.
    if (row.command != Separator && !IsCommand(row.command)) return false;
  }
  for (const ToolbarRow& row : MainToolbar) {
    if (!IsCommand(row.command)) return false;
  }
  for (const AcceleratorRow& row : Accelerators) {
    if (!IsCommand(row.command)) return false;
  }
  return true;
}
static_assert(TablesNameKnownCommands(), "menu, toolbar and accelerators name listed commands");

// Compares each row with the rows after it, so a pair is looked at once: row 0 with 1 to 24, row 1
// with 2 to 24. This catches a repeated row as well as two names given the same number.
constexpr bool CommandsListedOnce() {
  for (std::size_t i = 0; i < Commands.size(); ++i) {
    for (std::size_t j = i + 1; j < Commands.size(); ++j) {
      if (Commands[i].command == Commands[j].command) return false;
    }
  }
  return true;
}
static_assert(CommandsListedOnce(), "every command has a number of its own");

}  // namespace kiravo::frame
