// The board's rules: start-up selections, the refresh cycle, modulation, and chord-panel play.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "board/board_form.h"
#include "board/chord_panels.h"
#include "board/key_history.h"
#include "harmony/function_variants.h"
#include "harmony/key_record.h"
#include "midi/chord_player.h"

namespace kiravo {

// The chord a click on a chord panel plays, as the last refresh recorded it.
struct PanelPlayState {
  int16_t chordType = 0;
  ChordQuality quality = ChordQuality::Major;
  const KeyRecord* key = nullptr;
  friend bool operator==(const PanelPlayState&, const PanelPlayState&) = default;
};

// What a press on a chord panel plays: MIDI note numbers in step order, and the channel.
struct PanelChord {
  int16_t channel = 0;
  std::vector<int16_t> notes;
  friend bool operator==(const PanelChord&, const PanelChord&) = default;
};

class ChordBoard {
 public:
  ChordBoard(BoardForm& form, KeyHistory& history);

  // Adds the twelve key names once per board; later calls do nothing.
  void FillKeyList();
  // Key list filled, history emptied, "C", "dur" and the four start-up variants selected.
  void InitialSelections();
  void RefreshBoard();
  // A click on a modulation button: save the key, select the key its caption names, refresh.
  void Modulate(int buttonId);
  // A back arrow or the toolbar command: back to the last saved key, refresh.
  void ReturnToLastKey();
  // The key-list position a modulation button leads to now: the item its caption names; none for
  // another id or a caption the key list lacks.
  std::optional<int> ModulationTarget(int buttonId) const;
  // The position ReturnToLastKey goes back to; none when no key is saved.
  std::optional<int> ReturnTarget() const { return history_.Top(); }
  // Runs at the end of every refresh, whatever started it.
  void OnRefresh(std::function<void()> listener) { refreshListener_ = std::move(listener); }
  // The chord a press on the panel plays now, at the octave and channel the form shows. None
  // before the first refresh, for a scale panel, or without a channel and octave shown.
  std::optional<PanelChord> ChordToPlay(int panelId) const;
  // A press on a chord panel: plays ChordToPlay on that opening of the port. Keys and trigger
  // notes name themselves as the chord's owner and may give their own velocity.
  void PlayPanel(int panelId, ChordPlayer& player, MidiHandle port, ChordOwner owner = {},
                 uint8_t velocity = FullVelocity) const;
  // The channel number 0..14 the form shows; none without one.
  std::optional<int16_t> Channel() const;

  static bool IsChordPanel(int panelId);
  std::optional<PanelPlayState> PlayState(int panelId) const;
  bool HasRefreshed() const { return refreshed_; }
  const BoardForm& Form() const { return form_; }

 private:
  BoardForm& form_;
  KeyHistory& history_;
  bool keyListPending_ = true;
  bool refreshed_ = false;
  // One per chord panel, in the order of ChordPanels.
  std::array<PanelPlayState, ChordPanelCount> play_{};
  std::function<void()> refreshListener_;
};

}  // namespace kiravo
