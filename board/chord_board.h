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

// The chord a click on a chord panel plays, as the last refresh recorded it.
struct PanelPlayState {
  int16_t chordType = 0;
  ChordQuality quality = ChordQuality::Major;
  const KeyRecord* key = nullptr;
  friend bool operator==(const PanelPlayState&, const PanelPlayState&) = default;
};

// What the last refresh recorded of one chord panel: its chord and how its root is spelled.
struct PanelShown {
  PanelPlayState play;
  SpelledNote root;
};

// What a press on a chord panel plays: MIDI note numbers in the panel's voicing (step order in
// Grundstellung), and the channel.
struct PanelChord {
  int16_t channel = 0;
  std::vector<int16_t> notes;
  friend bool operator==(const PanelChord&, const PanelChord&) = default;
};

// The words the board writes that belong to the interface's language; German by default.
struct BoardWords {
  ChordWords chords;
  std::string majorLabel = "D";  // the quality labels of the panels
  std::string minorLabel = "M";
};

class ChordBoard {
 public:
  ChordBoard(BoardForm& form, KeyHistory& history);

  // Adds the twelve key names once per board; later calls do nothing.
  void FillKeyList();
  // Key list filled, history emptied, "C", "dur" and the four start-up variants selected, every
  // panel in Grundstellung and no chord played before.
  void InitialSelections();
  void RefreshBoard();
  // A click on a modulation button: save the key, select the key its caption names, refresh.
  void Modulate(int buttonId);
  // A back arrow or the toolbar command: back to the last saved key, refresh.
  void ReturnToLastKey();
  // The key-list position a modulation button leads to now: the key its caption names; none for
  // another id or a caption that names no key.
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
  const std::array<Voicing, ChordPanelCount>& Voicings() const { return voicings_; }
  void SetVoicings(const std::array<Voicing, ChordPanelCount>& voicings) { voicings_ = voicings; }
  // None for a panel that is no chord panel; setting one does nothing.
  std::optional<Voicing> VoicingOf(int panelId) const;
  void SetVoicing(int panelId, Voicing voicing);
  // Whether some panel's picture follows the chord played last (Nah an der vorigen), so that a
  // press or a change of octave calls for a refresh.
  bool FollowsThePlayedChord() const;
  // How many chords StartChord has handed out, to tell when the chord played last changed.
  int Plays() const { return plays_; }

  // The chord a press on the panel plays now, at the octave and channel the form shows. None
  // before the first refresh, for a scale panel, or without a channel and octave shown.
  std::optional<PanelChord> ChordToPlay(int panelId) const;
  // A press on a chord panel: ChordToPlay, remembered as the chord played last. None, and nothing
  // remembered, where ChordToPlay gives none.
  std::optional<PanelChord> StartChord(int panelId);
  // StartChord, played on that opening of the port. Keys and trigger notes name themselves as the
  // chord's owner and may give their own velocity.
  void PlayPanel(int panelId, ChordPlayer& player, MidiHandle port, ChordOwner owner = {},
                 uint8_t velocity = FullVelocity);
  // The channel number 0..14 the form shows; none without one.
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
  // The board as the form shows it, with the panels' voicings. A selector without a selection
  // counts as its start-up position.
  BoardValue Board() const;
  // Selects the board's key, scale kind, variants, chord types, channel and octave and takes its
  // voicings; the key history stays, and nothing is redrawn before the next refresh. Chord types
  // given before the first refresh has filled their lists are used by that refresh.
  void ShowBoard(const BoardValue& board);

  static bool IsChordPanel(int panelId);
  std::optional<PanelPlayState> PlayState(int panelId) const;
  bool HasRefreshed() const { return refreshed_; }
  const BoardForm& Form() const { return form_; }

 private:
  BoardForm& form_;
  KeyHistory& history_;
  bool keyListPending_ = true;
  bool refreshed_ = false;
  NoteNaming naming_ = NoteNaming::Sharps;
  BoardWords words_;
  std::array<Voicing, ChordPanelCount> voicings_{};
  std::vector<int16_t> previous_;  // the chord played last
  int plays_ = 0;
  struct StartedChord {
    ChordOwner owner;
    std::string text;
  };
  std::vector<StartedChord> started_;  // one per owner, the newest last
  // One per chord panel, in the order of ChordPanels.
  std::array<PanelShown, ChordPanelCount> shown_{};
  std::function<void()> refreshListener_;
  // Chord types in the order of BoardChordTypeSelectors, waiting for lists to select them in.
  std::optional<std::array<int, BoardChordTypeSelectors.size()>> pendingChordTypes_;
};

}  // namespace kiravo
