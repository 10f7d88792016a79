// The whole application on recording MIDI devices, with scripted document dialogs, for the
// application-side tests.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "board/control_ids.h"
#include "shell/start/app_command_line.h"
#include "shell/form/form_controls.h"
#include "shell/app/kiravo_app.h"
#include "shell/form/kiravo_view.h"
#include "shell/app/main_frame.h"
#include "tests/support/recording_backend.h"

namespace kiravo::test {

// What the document dialogs were asked, and what they answer.
struct DialogScript {
  QString openAnswer;
  QString saveAnswer;
  int saveQuestions = 0;
  QString lastSuggestion;
  // Collected in order of arrival, so a test can ask for none as well as for exactly one.
  QStringList errors;
};

struct AppRig {
  // Not owned: the backend belongs to app, and the pointer is good only as long as app lives.
  RecordingBackend* recorder = nullptr;
  std::unique_ptr<KiravoApp> app;
  std::shared_ptr<DialogScript> dialogs = std::make_shared<DialogScript>();

  // With started false the application is built and its dialogs are scripted, but start() is left
  // to the test and ok stays false.
  explicit AppRig(kiravo::CommandLine commandLine = {}, bool started = true,
                  std::vector<std::string> devices = {"Recorder"}) {
    auto backend = std::make_unique<RecordingBackend>(std::move(devices));
    // Taken before the move, which leaves the unique_ptr empty.
    recorder = backend.get();
    std::vector<std::unique_ptr<kiravo::MidiOutputBackend>> backends;
    backends.push_back(std::move(backend));
    app = std::make_unique<KiravoApp>(std::move(backends));
    // The callbacks hold the script itself and not the rig. Answers a test changes later reach
    // them, because both sides share one object.
    auto script = dialogs;
    app->setDocumentDialogs({
        [script](QWidget*) { return script->openAnswer; },
        [script](QWidget*, const QString& suggested) {
          ++script->saveQuestions;
          script->lastSuggestion = suggested;
          return script->saveAnswer;
        },
        [script](QWidget*, const QString& message) { script->errors << message; },
    });
    // Comes after the dialogs are set, so what start() asks or reports already goes to the script.
    if (started) ok = app->start(commandLine);
  }

  bool ok = false;
  kiravo::MainFrame& frame() const { return *app->mainFrame(); }
  kiravo::KiravoView& view() const { return *app->view(); }
  // Read from the native window, so it needs one to exist: a rig that was never started has no
  // caption.
  QString caption() const { return frame().windowHandle()->title(); }

  // Shortcuts such as Ctrl+S reach only the active window, so tests call this before press().
  void activate() {
    QVERIFY(QTest::qWaitForWindowExposed(&frame()));
    frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame()));
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(&view(), key, modifiers);
  }
  // The user chooses the file in the open dialog of Ctrl+O.
  void openWithCtrlO(const QString& path) {
    // The answer has to be there first, as the key press runs the command before it returns.
    dialogs->openAnswer = path;
    press(Qt::Key_O);
  }
  template <class Widget>
  Widget* control(int id) const {
    return view().findChild<Widget*>(kiravo::ControlName(id));
  }
  int keyRow() const { return control<QListWidget>(ids::KeyList)->currentRow(); }
  int selection(int comboId) const { return control<QComboBox>(comboId)->currentIndex(); }
  // The user's own choices, as the widgets report them.
  void choose(int comboId, int index) {
    auto* combo = control<QComboBox>(comboId);
    QVERIFY(combo != nullptr);
    combo->setCurrentIndex(index);
    // Qt sends activated() only for a choice by the user, not for setCurrentIndex(), so it is sent
    // by hand.
    emit combo->activated(index);
  }
  void chooseKey(int row) {
    auto* keys = control<QListWidget>(ids::KeyList);
    QVERIFY(keys != nullptr && keys->item(row) != nullptr);
    keys->setCurrentRow(row);
  }
  void clickStayOnTop() { control<QCheckBox>(ids::StayOnTop)->click(); }
  // "&Beenden".
  void quit() { frame().close(); }
  std::vector<ShortMessage> noteMessages() const {
    std::vector<ShortMessage> notes;
    for (const ShortMessage& m : recorder->SentMessages()) {
      // The mask drops the channel and the bit that tells note-on from note-off: 0x93 and 0x83
      // both give 0x80, while a controller, 0xB3, gives 0xA0.
      if ((m.status & 0xE0) == 0x80) notes.push_back(m);
    }
    return notes;
  }
};

inline QByteArray Contents(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads differently from an empty one, which gives an empty array.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

inline void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace kiravo::test
