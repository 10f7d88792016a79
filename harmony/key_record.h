// One key of the key table: its triads and scales with their octave flags and its related keys.
#pragma once

namespace kiravo {

// Fixed-width fields, each wider than one character NUL-padded to its width (FieldText reads
// one). The notes rise from the root; a flag is '1' at the first note past B, '0' elsewhere: the
// keyboard picture draws that note and the ones after it in its upper octave.
struct KeyRecord {
  char root;
  char majorTriad[4];
  char majorTriadFlags[4];
  char minorTriad[4];
  char minorTriadFlags[4];
  char majorScale[9];  // seven letters, the octave left out
  char majorScaleFlags[9];
  char minorScale[9];  // the natural minor scale
  char minorScaleFlags[9];
  char dominant;
  char subdominant;
  char relative;  // of a major key on the root: its relative minor
};

}  // namespace kiravo
