// Everything of the harmony model: alphabet, key table, chords, scales, variants, note names,
// notation and voicings.
#pragma once

#include "harmony/chord_catalogue.h"
#include "harmony/function_variants.h"
#include "harmony/key_record.h"
#include "harmony/key_table.h"
#include "harmony/notation.h"
#include "harmony/note_letters.h"
#include "harmony/note_names.h"
#include "harmony/scales.h"
#include "harmony/voicing.h"
