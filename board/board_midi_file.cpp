/*
 * Turns a computed board into the bytes of a MIDI file. PanelFileChord converts one panel of the
 * display into a marked chord. BoardChordFile gathers these in file order and PanelChordFile takes
 * a single one, and both pass their list to FileOf, which adds the key signature and the strum.
 * BoardValueChordFile starts one step earlier and computes the display from a bare value. No state
 * is kept between calls.
 */
#include "board/board_midi_file.h"

namespace kiravo {

namespace {

std::vector<uint8_t> FileOf(const std::vector<MarkedChord>& chords, const BoardDisplay& shown,
                            const ChordFileStrum& strum) {
  if (chords.empty()) return {};
  return WriteChordFile(chords, shown.keySignature, strum);
}

}  // namespace

std::optional<MarkedChord> PanelFileChord(const BoardDisplay& shown, int channel, int panelId) {
  const std::optional<std::size_t> index = PanelIndex(panelId);
  if (!index || !ChordSlot(panelId)) return std::nullopt;
  const PanelShown& panel = shown.panels[*index];
  if (!panel.chord) return std::nullopt;
  return MarkedChord{panel.marker, static_cast<int16_t>(channel), panel.notes};
}

std::vector<uint8_t> BoardChordFile(const BoardDisplay& shown, int channel,
                                    const ChordFileStrum& strum) {
  std::vector<MarkedChord> chords;
  for (int panelId : ChordFilePanels) {
    if (std::optional<MarkedChord> chord = PanelFileChord(shown, channel, panelId)) {
      // PanelFileChord filled in the notes of a press, which may follow the chord played last on
      // the board; a whole file leads from its own chords instead. The index exists, since
      // PanelFileChord gives a chord only after finding it.
      chord->notes = shown.panels[*PanelIndex(panelId)].fileNotes;
      chords.push_back(std::move(*chord));
    }
  }
  return FileOf(chords, shown, strum);
}

std::vector<uint8_t> PanelChordFile(const BoardDisplay& shown, int channel, int panelId,
                                    const ChordFileStrum& strum) {
  std::vector<MarkedChord> chords;
  if (std::optional<MarkedChord> chord = PanelFileChord(shown, channel, panelId)) {
    chords.push_back(std::move(*chord));
  }
  return FileOf(chords, shown, strum);
}

std::vector<uint8_t> BoardValueChordFile(const BoardValue& value, NoteNaming naming,
                                         const BoardWords& words, const ChordFileStrum& strum) {
  // The chord played last and the return key stay unset, so the file depends on the arguments
  // alone.
  BoardLook look;
  look.naming = naming;
  look.words = words;
  return BoardChordFile(ComputeBoard(value, look), value.channel, strum);
}

}  // namespace kiravo
