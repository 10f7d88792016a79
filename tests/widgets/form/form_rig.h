// A form on the recording MIDI backend, shown offscreen in a frame, with helpers to reach it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/key_history.h"
#include "midi/chord_player.h"
#include "midi/midi_out_port.h"
#include "midi/short_message.h"
#include "shell/form/form_controls.h"
#include "shell/form/kiravo_view.h"
#include "shell/app/preferences_holder.h"
#include "tests/support/recording_backend.h"

namespace kiravo::test {

class FormRig {
 public:
  explicit FormRig(std::vector<std::string> devices = {"Recorder A", "Recorder B"});
  ~FormRig();

  // Initial update, then the frame shown and exposed (the first refresh comes with it).
  void start();

  KiravoView& view() { return *view_; }
  QWidget& frame() { return *frame_; }
  RecordingBackend& backend() { return *backend_; }
  ChordPlayer& player() { return player_; }
  MidiOutPort& port() { return port_; }
  PreferencesHolder& preferences() { return preferences_; }
  const std::vector<std::chrono::milliseconds>& pauses() const { return pauses_; }
  void destroyView() { view_.reset(); }

  template <class Widget>
  Widget* control(int id) const {
    return view_->findChild<Widget*>(ControlName(id));
  }
  QWidget* control(int id) const { return control<QWidget>(id); }

  // The user's own choices, as the widgets report them.
  void choose(int comboId, int index);
  void chooseKey(int row);
  void click(int id);

  // Pointer play on the panels: a release is delivered to the pressed panel, wherever it happens.
  void press(int panelId);
  void doubleClick(int panelId);
  void moveTo(int pressedId, int overId);
  void releaseOver(int pressedId, int overId);
  void releaseAt(int pressedId, QPoint formPoint);

  // What the port sent since the last call, and the picture a panel shows now.
  std::vector<ShortMessage> takeSent();
  QImage panelPicture(int panelId) const;

 private:
  QPoint centreIn(int pressedId, int overId) const;

  RecordingBackend* backend_;
  MidiOutPort port_;
  ChordPlayer player_;
  KeyHistory history_;
  PreferencesHolder preferences_;
  std::vector<std::chrono::milliseconds> pauses_;
  std::unique_ptr<QWidget> frame_;
  std::unique_ptr<KiravoView> view_;
};

// Note messages as the tests write them.
ShortMessage On(int channel, int note);
ShortMessage Off(int channel, int note);
std::vector<ShortMessage> Ons(int channel, std::initializer_list<int> notes);
std::vector<ShortMessage> Offs(int channel, std::initializer_list<int> notes);
std::vector<ShortMessage> Joined(std::initializer_list<std::vector<ShortMessage>> parts);
// Messages as hex bytes, "90 3c 7f, 90 40 7f", so that a failing comparison shows them.
QString Hex(const std::vector<ShortMessage>& messages);

// The picture of one keyboard as the board draws it, at the panel's own origin.
QImage ExpectedPanel(std::string_view letters, std::string_view flags, bool redFrame);

}  // namespace kiravo::test
