// The ids of the form's controls that the board reads or writes.
#pragma once

namespace kiravo::ids {

inline constexpr int KeyList = 1044;
inline constexpr int ScaleKind = 1055;
inline constexpr int MidiDevice = 1056;
inline constexpr int MidiChannel = 1057;
inline constexpr int MidiOctave = 1087;
inline constexpr int AllOff = 1060;
inline constexpr int StayOnTop = 1096;
// The mode selector, hidden: the scale kind chooses the mode.
inline constexpr int ModeSelector = 1058;

// Keyboard panels: seven chord panels and three scale panels.
inline constexpr int TonicMajorPanel = 1002;
inline constexpr int TonicMinorPanel = 1003;
inline constexpr int MajorScalePanel = 1004;
inline constexpr int MinorScalePanel = 1005;
// By number the subdominants come after the dominants 1007 and 1008, but ChordFilePanels plays
// them first; sorting by id would change the file.
inline constexpr int SubdominantLeftPanel = 1019;
inline constexpr int SubdominantRightPanel = 1020;
inline constexpr int DominantLeftPanel = 1007;
inline constexpr int DominantRightPanel = 1008;
inline constexpr int ParallelPanel = 1031;
inline constexpr int ParallelScalePanel = 1032;

// Chord-type selectors.
inline constexpr int TonicChordType = 1075;
// From here on each selector belongs to one panel, while TonicChordType serves both tonic panels.
inline constexpr int SubdominantLeftChordType = 1065;
inline constexpr int SubdominantRightChordType = 1077;
inline constexpr int DominantLeftChordType = 1066;
inline constexpr int DominantRightChordType = 1082;
inline constexpr int ParallelChordType = 1067;

// Variant selectors.
inline constexpr int SubdominantLeftVariant = 1092;
inline constexpr int SubdominantRightVariant = 1094;
inline constexpr int DominantLeftVariant = 1093;
// Tonic and parallel panels have no variant selector; their rows in ChordPanels hold NoId.
inline constexpr int DominantRightVariant = 1095;

// Quality labels.
inline constexpr int SubdominantLeftLabel = 1064;
inline constexpr int SubdominantRightLabel = 1076;
inline constexpr int DominantLeftLabel = 1006;
inline constexpr int DominantRightLabel = 1009;
inline constexpr int ParallelLabel = 1030;

// Modulation buttons and the back arrows beside them.
inline constexpr int SubdominantLeftButton = 1046;
inline constexpr int SubdominantRightButton = 1048;
inline constexpr int DominantLeftButton = 1045;
inline constexpr int DominantRightButton = 1051;
// FindPanelByButton returns the first row with a button's id, so a button can belong to one panel
// only.
inline constexpr int ParallelButton = 1047;
inline constexpr int SubdominantLeftArrow = 1078;
inline constexpr int SubdominantRightArrow = 1081;
inline constexpr int DominantLeftArrow = 1079;
inline constexpr int DominantRightArrow = 1083;
// Left and right arrows are not neighbours: 1078 pairs with 1081, and 1079 with 1083.
inline constexpr int ParallelArrow = 1080;

// Inversion selectors, hidden and disabled: the panels' "Lage" menu chooses the voicing.
inline constexpr int SubdominantLeftInversion = 1072;
inline constexpr int SubdominantRightInversion = 1071;
inline constexpr int DominantLeftInversion = 1073;
inline constexpr int ParallelInversion = 1074;

}  // namespace kiravo::ids
