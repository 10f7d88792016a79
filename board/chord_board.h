// The board's rules: start-up selections, the refresh cycle, modulation, and chord-panel play.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/board_display.h"
#include "board/board_form.h"
#include "board/board_value.h"
#include "board/chord_panels.h"
#include "board/key_history.h"
#include "harmony/function_variants.h"
#include "harmony/key_record.h"
#include "harmony/notation.h"
#include "harmony/voicing.h"
#include "midi/chord_player.h"

namespace kiravo {

// What a press on a chord panel plays: MIDI note numbers in the panel's voicing (step order in
// Grundstellung), and the channel.
struct PanelChord {
  int16_t channel = 0;
  std::vector<int16_t> notes;
  friend bool operator==(const PanelChord&, const PanelChord&) = default;
};

// The board: it owns the board value and the key history, applies a user's changes to the value,
// computes what the board shows and plays from it, and writes that onto its view. Nothing is read
// back from the view.
class ChordBoard {
 public:
  ChordBoard(BoardForm& view, KeyHistory& history);
  // A board without a view: a plugin, a test, the player of a file.
  explicit ChordBoard(KeyHistory& history);

  // Adds the twelve key names to the view once per board; later calls do nothing.
  void FillKeyList();
  // Key list filled, history emptied, "C", "dur" and the four start-up variants selected, every
  // panel in Grundstellung and no chord played before; chord types, channel and octave stay.
  void InitialSelections();
  // Computes the board from the value and writes it onto the view.
  void RefreshBoard();
  // A user's selection in one of the view's selectors: the value follows, and the board is redrawn
  // where the choice changes what it shows. A position outside the selector's items changes
  // nothing and puts the view back to the value.
  void Select(int id, int position);
  // A click on a modulation button: save the key, select the key its caption names, refresh.
  void Modulate(int buttonId);
  // The key heard at the input taken into the board as a modulation takes one: the key saved, the
  // key list on the heard key, the scale kind turned to the heard mode where it differs (the
  // natural minor for a minor key on a major board, "dur" for a major key on a minor one), refresh.
  void TakeKey(KeyContext key);
  // A back arrow or the toolbar command: back to the last saved key, refresh.
  void ReturnToLastKey();
  // The key-list position a modulation button leads to now; none for another id or before the
  // first refresh.
  std::optional<int> ModulationTarget(int buttonId) const;
  // The position ReturnToLastKey goes back to; none when no key is saved.
  std::optional<int> ReturnTarget() const { return history_.Top(); }
  // Runs at the end of every refresh, whatever started it.
  void OnRefresh(std::function<void()> listener) { refreshListener_ = std::move(listener); }

  // How notes and keys are named from the next refresh on; the notes played never change.
  void SetNoteNaming(NoteNaming naming) { naming_ = naming; }
  NoteNaming Naming() const { return naming_; }
  // The language's words from the next refresh on.
  void SetWords(BoardWords words) { words_ = std::move(words); }
  const BoardWords& Words() const { return words_; }

  // The voicing of each chord panel, in the order of BoardVoicingPanels (the chord panels of
  // ChordPanels); the next refresh draws it and the next press plays it.
  const std::array<Voicing, ChordPanelCount>& Voicings() const { return value_.voicings; }
  void SetVoicings(const std::array<Voicing, ChordPanelCount>& voicings) {
    value_.voicings = voicings;
  }
  // None for a panel that is no chord panel; setting one does nothing.
  std::optional<Voicing> VoicingOf(int panelId) const;
  void SetVoicing(int panelId, Voicing voicing);
  // Whether some panel's picture follows the chord played last (Nah an der vorigen), so that a
  // press or a change of octave calls for a refresh.
  bool FollowsThePlayedChord() const;
  // How many chords StartChord has handed out, to tell when the chord played last changed, and
  // the panel of the last.
  int Plays() const { return plays_; }
  int LastPlayedPanel() const { return lastPanel_; }

  // The chord a press on the panel plays now, at the board's octave and on its channel. None
  // before the first refresh and for a scale panel.
  std::optional<PanelChord> ChordToPlay(int panelId) const;
  // A press on a chord panel: ChordToPlay, remembered as the chord played last. None, and nothing
  // remembered, where ChordToPlay gives none.
  std::optional<PanelChord> StartChord(int panelId);
  // StartChord, played on that opening of the port. Keys and trigger notes name themselves as the
  // chord's owner and may give their own velocity.
  void PlayPanel(int panelId, ChordPlayer& player, MidiHandle port, ChordOwner owner = {},
                 uint8_t velocity = FullVelocity);
  // The board's channel, 0..14; none outside that range.
  std::optional<int16_t> Channel() const;

  // The panel's chord in the current naming system, "C dur: C, E, G"; empty as for PlayState.
  std::string ChordText(int panelId) const;
  // The information line while these notes of the panel's chord sound: "C dur: C E G".
  std::string SoundingText(int panelId, std::span<const int16_t> notes) const;
  // The root of the panel's chord as the last refresh spelled it in the board's key; none as for
  // PlayState.
  std::optional<SpelledNote> PanelRoot(int panelId) const;
  // How many notes the panel's chord has in Grundstellung; 0 as for PlayState.
  std::size_t ChordSize(int panelId) const;
  // The information line while chords sound: the chord PlayPanel started last whose owner still
  // sounds a note, as SoundingText named it then; empty when none does.
  std::string SoundingLine(const ChordPlayer& player) const;
  // The chord panels whose chord sounds: started by PlayPanel, with a note of its owner still
  // sounding (held, or kept by the pedal); in the order of ChordPanelIds.
  std::vector<int> SoundingPanels(const ChordPlayer& player) const;
  // Every chord started so far was silenced (ALLES AUS): none counts as sounding any more.
  void ForgetStartedChords() { started_.clear(); }
  // The board value.
  const BoardValue& Board() const { return value_; }
  // Takes the board's key, scale kind, variants, chord types, channel, octave and voicings and
  // shows its selections; the key history stays, and nothing is redrawn before the next refresh.
  void ShowBoard(const BoardValue& board);
  // The board as the last refresh computed it; none before the first refresh.
  const std::optional<BoardDisplay>& Display() const { return display_; }
  // The board computed now, with the chord played last: what a press and a file of the board hold.
  BoardDisplay Computed() const;

  static bool IsChordPanel(int panelId);
  std::optional<PanelPlayState> PlayState(int panelId) const;
  bool HasRefreshed() const { return display_.has_value(); }

 private:
  BoardLook Look() const;
  void ShowSelections();
  const PanelShown* ShownChord(int panelId) const;

  BoardForm* view_ = nullptr;
  KeyHistory& history_;
  BoardValue value_;
  bool keyListPending_ = true;
  NoteNaming naming_ = NoteNaming::Sharps;
  BoardWords words_;
  std::vector<int16_t> previous_;  // the chord played last
  int plays_ = 0;
  int lastPanel_ = NoId;
  struct StartedChord {
    ChordOwner owner;
    int panel;
    std::string text;
  };
  std::vector<StartedChord> started_;  // one per owner, the newest last
  std::optional<BoardDisplay> display_;
  std::function<void()> refreshListener_;
};

}  // namespace kiravo
