// One key of the key table: its triads and scales with their octave flags and its related keys.
#pragma once

namespace kiravo {

// Fixed-width fields, each wider than one character NUL-padded to its width.
struct KeyRecord {
  char root;
  char majorTriad[4];
  char majorTriadFlags[4];
  char minorTriad[4];
  char minorTriadFlags[4];
  char majorScale[9];
  char majorScaleFlags[9];
  char minorScale[9];
  char minorScaleFlags[9];
  char dominant;
  char subdominant;
  char relative;
};

}  // namespace kiravo
