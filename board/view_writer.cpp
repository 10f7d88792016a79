/*
 * Brings a view into line with a board value and the display computed from it. WriteBoard renames
 * the keys and refills the chord-type lists before it calls WriteSelections, because positions can
 * be set only once the items are there. It then corrects positions that do not fit and draws the
 * panels last, between BeginDrawing and EndDrawing. The value itself is never changed.
 */
#include "board/view_writer.h"

#include <cstddef>
#include <string>

#include "board/chord_panels.h"
#include "board/control_ids.h"
#include "keyboard/keyboard_picture.h"

namespace kiravo {

void WriteSelections(BoardForm& view, const BoardValue& value) {
  view.Select(ids::KeyList, value.keyPosition);
  view.Select(ids::ScaleKind, static_cast<int>(value.scaleKind));
  // Selectors and values are paired by index, so both arrays must keep the same order and length.
  for (std::size_t i = 0; i < BoardVariantSelectors.size(); ++i) {
    view.Select(BoardVariantSelectors[i], static_cast<int>(value.variants[i]));
  }
  for (std::size_t i = 0; i < BoardChordTypeSelectors.size(); ++i) {
    view.Select(BoardChordTypeSelectors[i], value.chordTypes[i]);
  }
  view.Select(ids::MidiChannel, value.channel);
  view.Select(ids::MidiOctave, value.octave);
}

void WriteBoard(BoardForm& view, const BoardDisplay& shown, const BoardValue& value,
                const BoardDisplay* drawn) {
  // Items are renamed in place, which needs matching counts. A list not filled yet is left alone.
  if (view.ItemCount(ids::KeyList) == static_cast<int>(shown.keyNames.size())) {
    for (int i = 0; i < static_cast<int>(shown.keyNames.size()); ++i) {
      const std::string& name = shown.keyNames[static_cast<std::size_t>(i)];
      if (view.ItemText(ids::KeyList, i) != name) view.SetItemText(ids::KeyList, i, name);
    }
  }
  for (std::size_t i = 0; i < BoardChordTypeSelectors.size(); ++i) {
    view.ReplaceItems(BoardChordTypeSelectors[i], shown.chordTypeItems[i]);
  }
  // The refilled lists take their positions with the other selections.
  WriteSelections(view, value);
  // A position past the end of a list shows the list's first type, the one that plays; the value
  // keeps it for when the list is the longer one again.
  for (std::size_t i = 0; i < BoardChordTypeSelectors.size(); ++i) {
    const int position = value.chordTypes[i];
    // Position 20, for example, fits a list of 22 types but not one of 15, where item 0 is
    // selected instead.
    if (position < 0 || position >= static_cast<int>(shown.chordTypeItems[i].size())) {
      view.Select(BoardChordTypeSelectors[i], 0);
    }
  }
  DrawingSurface* surface = view.BeginDrawing();
  for (std::size_t i = 0; i < ChordPanels.size(); ++i) {
    const ChordPanel& row = ChordPanels[i];
    const PanelShown& panel = shown.panels[i];
    if (row.qualityLabel != NoId) view.SetText(row.qualityLabel, panel.qualityLabel);
    // Without a modulation the button keeps the caption it had.
    if (panel.modulation) view.SetText(row.modulationButton, panel.modulation->caption);
    const std::optional<Rect> rect = view.PanelRect(row.id);
    // A null surface stops the pictures alone; the labels and captions above are still written for
    // each panel.
    if (surface == nullptr || !rect || panel.picture.letters.empty()) continue;
    // The comparison trusts drawn to be what the view really shows; a stale one would leave an old
    // picture standing. Null draws each panel that has a picture and a rectangle.
    if (drawn != nullptr && drawn->panels[i].picture == panel.picture) continue;
    DrawKeyboard(*surface, static_cast<int16_t>(rect->left), static_cast<int16_t>(rect->top),
                 panel.picture.letters, panel.picture.flags);
    // The frame comes after the keyboard, which would otherwise paint over it.
    if (panel.picture.redFrame) DrawRedFrame(*surface, *rect);
    view.PanelDrawn(row.id);
  }
  view.EndDrawing();
}

}  // namespace kiravo
