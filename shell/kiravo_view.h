// The chord board's form: every control of the board as a Qt widget, bound to the board's rules.
#pragma once

#include <QString>
#include <QWidget>

#include "board/board_form.h"
#include "board/chord_board.h"
#include "board/key_history.h"
#include "midi/chord_player.h"
#include "midi/midi_group.h"
#include "midi/midi_out_port.h"

namespace kiravo {

class CKiravoView : public QWidget, public BoardForm, public MidiSelectors {
  Q_OBJECT

 public:
  CKiravoView(MidiOutPort& port, ChordPlayer& player, KeyHistory& history,
              QWidget* parent = nullptr);
  ~CKiravoView() override;  // closes the MIDI port

  // The name --midi-out asked for; read by the MIDI start-up step.
  void setPreferredMidiDevice(const QString& name);

  // Start-up of the form; runs again for a new or opened document (and then ends with a refresh).
  void OnInitialUpdate();

  // Toolbar and command handlers that the main frame routes to the form.
  void ReturnToLastKey();
  void OnWriteMail();  // the MIDI notes of the mail command, then the mail program

  // The form's fixed size, 617 x 434 at 96 dpi.
  static QSize formSize();

 signals:
  // Emitted where the initial update fits the main frame to the form.
  void fitFrameRequested();
  // Emitted once the MIDI start-up step found no device matching the preferred name.
  void preferredMidiDeviceMissing(const QString& name);
};

}  // namespace kiravo
