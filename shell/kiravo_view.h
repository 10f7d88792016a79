// The chord board's form: every control of the board as a Qt widget, bound to the board's rules.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_form.h"
#include "board/chord_board.h"
#include "board/key_history.h"
#include "keyboard/painter_surface.h"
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

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The board reaches the widgets through these.
  bool HasControl(int id) const override;
  int Selection(int id) const override;
  int ItemCount(int id) const override;
  std::string ItemText(int id, int index) const override;
  void Select(int id, int index) override;
  void AppendItem(int id, std::string_view text) override;
  std::string Text(int id) const override;
  void SetText(int id, std::string_view text) override;
  void ReplaceItems(int id, std::span<const std::string> items) override;
  std::optional<Rect> PanelRect(int id) const override;
  DrawingSurface* BeginDrawing() override;
  void EndDrawing() override;

  // The MIDI start-up step and SelectDevice reach the "Midi" group through these.
  void SetOctavePosition(int position) override;
  void SetChannelPosition(int position) override;
  void ClearDevices() override;
  void AppendDevice(std::string_view name) override;
  int DeviceCount() const override;
  std::string DeviceText(int position) const override;
  int DevicePosition() const override;
  void SetDevicePosition(int position) override;
  void ShowOpenError(std::string_view text, std::string_view detail) override;

  void buildControls();
  void connectControls();
  QWidget* control(int id) const;
  template <class Widget>
  Widget* controlAs(int id) const;
  void refreshBoard();
  void playPanel(int panelId);
  void keepOnTop(bool onTop);

  MidiOutPort& port_;
  ChordPlayer& player_;
  ChordBoard board_;
  std::string preferredDevice_;
  // Every panel's picture, drawn by the refresh; the panels show their parts of it.
  QImage picture_;
  QPainter painter_;
  std::optional<PainterSurface> surface_;
  std::map<int, QWidget*> controls_;  // owned by the form as their parent
  std::vector<QWidget*> panels_;
  bool initialUpdateDone_ = false;
  bool shown_ = false;
};

}  // namespace kiravo
