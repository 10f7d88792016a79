// Naming what sounds: readings of every catalogue type, their ranking, names and degrees.
#include "harmony/chord_naming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiravo {
namespace {

constexpr std::array<NoteNaming, 3> Namings = {NoteNaming::Sharps, NoteNaming::German,
                                               NoteNaming::International};
constexpr KeyContext CMajor{0, KeyMode::Major};

struct CatalogueType {
  ChordList list;
  int16_t position;
  const ChordType* type;
};

// Every type the catalogue holds now, both lists.
std::vector<CatalogueType> EveryType() {
  std::vector<CatalogueType> types;
  int16_t position = 0;
  for (const ChordType& type : TheChordCatalogue.major) {
    types.push_back({ChordList::Major, position++, &type});
  }
  position = 0;
  for (const ChordType& type : TheChordCatalogue.minor) {
    types.push_back({ChordList::Minor, position++, &type});
  }
  return types;
}

std::optional<ChordReading> TypeNamed(std::string_view name) {
  for (const CatalogueType& t : EveryType()) {
    if (t.type->name == name) return ChordReading{0, t.list, t.position};
  }
  return std::nullopt;
}

// The type's notes on the root with the tone at `bassStep` lowest, the rest above it within two
// octaves, and the bass doubled an octave up.
std::vector<int16_t> Inversion(int root, const ChordType& type, std::size_t bassStep) {
  const int bass = 48 + (root + type.steps[bassStep] - 1) % 12;
  std::vector<int16_t> notes = {static_cast<int16_t>(bass), static_cast<int16_t>(bass + 12)};
  for (std::size_t i = 0; i < type.steps.size(); ++i) {
    if (i == bassStep) continue;
    int note = 48 + (root + type.steps[i] - 1) % 12;
    while (note <= bass) note += 12;
    if (i > bassStep) note += 12;  // tones above the bass's step spread out a little
    notes.push_back(static_cast<int16_t>(note));
  }
  return notes;
}

int CatalogueOrder(const ChordReading& r) { return static_cast<int>(r.list) * 1000 + r.chordType; }

// Every root, type and inversion: the reading itself is among the readings; the first reading is
// it, or one ranked above it by a stated rule; the name gives root, type and bass in each system.
TEST(ChordNamingTable, EveryRootTypeAndInversion) {
  for (const CatalogueType& t : EveryType()) {
    const PitchClassSet typeSet = PitchClassesOf(0, *t.type);
    for (int root = 0; root < 12; ++root) {
      for (std::size_t bassStep = 0; bassStep < t.type->steps.size(); ++bassStep) {
        const std::vector<int16_t> notes = Inversion(root, *t.type, bassStep);
        const int bass = notes.front() % 12;
        const ChordReading expected{root, t.list, t.position};
        SCOPED_TRACE(std::string(t.type->name) + " on " + std::to_string(root) + ", bass " +
                     std::to_string(bass));
        const HeardChord heard = ReadChord(notes);
        ASSERT_EQ(heard.bass, bass);
        ASSERT_EQ(PitchClassCount(heard.pitchClasses), PitchClassCount(typeSet));
        ASSERT_NE(std::find(heard.readings.begin(), heard.readings.end(), expected),
                  heard.readings.end());
        const ChordReading& top = heard.readings.front();
        EXPECT_EQ(PitchClassesOf(top.root, *TypeOf(top)), heard.pitchClasses);
        if (top != expected) {
          // Another reading goes first only by a rule: its root is the bass and the expected
          // one's is not, or both stand alike on the bass and it has fewer steps or comes
          // earlier in the catalogue.
          const bool bassRoot = top.root == bass && root != bass;
          const bool alike = (top.root == bass) == (root == bass);
          const std::size_t topSteps = TypeOf(top)->steps.size();
          const bool earlier =
              topSteps < t.type->steps.size() ||
              (topSteps == t.type->steps.size() && CatalogueOrder(top) < CatalogueOrder(expected));
          // A type that maps onto itself (7/b5 a tritone up) reads the same on two roots: no
          // rule tells them apart when neither is the bass.
          const bool sameTypeElsewhere = CatalogueOrder(top) == CatalogueOrder(expected);
          EXPECT_TRUE(bassRoot || (alike && (earlier || sameTypeElsewhere)));
        }
        for (NoteNaming naming : Namings) {
          const std::string name = ReadingName(expected, bass, CMajor, naming);
          const std::size_t blank = name.find(' ');
          ASSERT_NE(blank, std::string::npos) << name;
          EXPECT_EQ(PitchClassOfName(name.substr(0, blank), naming), root) << name;
          const std::string rest = name.substr(blank + 1);
          const std::string typeName(t.type->name);
          if (bass == root) {
            EXPECT_EQ(rest, typeName) << name;
          } else {
            ASSERT_EQ(rest.rfind(typeName + "/", 0), 0u) << name;
            EXPECT_EQ(PitchClassOfName(rest.substr(typeName.size() + 1), naming), bass) << name;
          }
        }
      }
    }
  }
}

std::vector<int16_t> Notes(std::initializer_list<int> midi) {
  return std::vector<int16_t>(midi.begin(), midi.end());
}

std::vector<std::string> Names(const HeardChord& heard, KeyContext board = CMajor) {
  std::vector<std::string> names;
  for (const ChordReading& r : heard.readings) {
    names.push_back(ReadingName(r, heard.bass, board, NoteNaming::German));
  }
  return names;
}

struct RankingCase {
  const char* what;
  std::vector<int16_t> notes;
  std::vector<std::string> order;  // the first readings, best first
};

TEST(ChordNamingRanking, TheBassDecidesFirst) {
  const std::vector<RankingCase> cases = {
      {"A C E G", Notes({57, 60, 64, 67}), {"A m7", "C 6/A"}},
      {"C E G A", Notes({48, 64, 67, 69}), {"C 6", "A m7/C"}},
      {"C D G", Notes({60, 62, 67}), {"C sus2", "G sus4/C"}},
      {"G C D", Notes({55, 60, 62}), {"G sus4", "C sus2/G"}},
      // Neither root in the bass: the catalogue's order, the major list and sus2 first.
      {"D G C", Notes({50, 55, 60}), {"C sus2/D", "G sus4/D"}},
      {"E G A C", Notes({52, 57, 60, 67}), {"C 6/E", "A m7/E"}},
      {"doubled and spread", Notes({33, 45, 60, 64, 76, 79, 91}), {"A m7", "C 6/A"}},
  };
  for (const RankingCase& c : cases) {
    const std::vector<std::string> names = Names(ReadChord(c.notes));
    ASSERT_GE(names.size(), c.order.size()) << c.what;
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + c.order.size()), c.order)
        << c.what;
  }
}

TEST(ChordNamingRanking, ABoardChordComesBeforeTheCatalogueOrder) {
  // E G A C with A moll on the board: A m7 is that chord with a note added.
  const std::array<KnownChord, 1> parallel = {
      KnownChord{9, static_cast<PitchClassSet>(1u << 9 | 1u << 0 | 1u << 4)}};
  EXPECT_EQ(Names(ReadChord(Notes({52, 57, 60, 67}), parallel)).front(), "A m7/E");
  // The same pitch classes as a board chord rank it first among readings off the bass.
  const std::array<KnownChord, 1> sixth = {
      KnownChord{0, static_cast<PitchClassSet>(1u << 0 | 1u << 4 | 1u << 7 | 1u << 9)}};
  EXPECT_EQ(Names(ReadChord(Notes({52, 57, 60, 67}), sixth)).front(), "C 6/E");
  // The bass still goes first.
  EXPECT_EQ(Names(ReadChord(Notes({57, 60, 64, 67}), sixth)).front(), "A m7");
}

// A type that is the same on several of its own tones (diminished seventh, augmented triad):
// every inversion is read on its bass, and the other roots follow.
TEST(ChordNamingRanking, SymmetricTypesAreReadOnTheirBass) {
  int symmetric = 0;
  for (const CatalogueType& t : EveryType()) {
    const PitchClassSet set = PitchClassesOf(0, *t.type);
    int rotations = 0;
    for (int shift = 1; shift < 12; ++shift) {
      if (PitchClassesOf(shift, *t.type) == set) ++rotations;
    }
    if (rotations == 0) continue;
    ++symmetric;
    for (std::size_t bassStep = 0; bassStep < t.type->steps.size(); ++bassStep) {
      const HeardChord heard = ReadChord(Inversion(0, *t.type, bassStep));
      ASSERT_GE(heard.readings.size(), static_cast<std::size_t>(rotations + 1));
      // Only where the type stands on the bass too (every tone of "+" and "dim7", two of 7/b5).
      const bool onTheBass =
          std::any_of(heard.readings.begin(), heard.readings.end(), [&](const ChordReading& r) {
            return r.root == heard.bass && r.list == t.list && r.chordType == t.position;
          });
      if (!onTheBass) continue;
      EXPECT_EQ(heard.readings.front().root, heard.bass) << t.type->name;
      EXPECT_EQ(heard.readings.front().list, t.list);
      EXPECT_EQ(heard.readings.front().chordType, t.position);
    }
  }
  if (const auto dim7 = TypeNamed("dim7")) {
    const HeardChord heard = ReadChord(Notes({57, 60, 63, 66}));  // A C Eb Gb
    EXPECT_EQ(heard.readings.front(), (ChordReading{9, dim7->list, dim7->chordType}));
  }
  if (symmetric == 0) GTEST_SKIP() << "the catalogue holds no symmetric type";
}

TEST(ChordNamingText, NotesThatFitNoTypeAreNamedByTheirNotes) {
  const HeardChord cluster = ReadChord(Notes({60, 61, 62}));
  ASSERT_TRUE(cluster.readings.empty());
  EXPECT_EQ(HeardChordName(cluster, CMajor, NoteNaming::International), "C, Db, D");
  EXPECT_EQ(HeardChordName(cluster, CMajor, NoteNaming::Sharps), "C, C#, D");
  // From the bass up.
  EXPECT_EQ(HeardChordName(ReadChord(Notes({62, 72, 73})), CMajor, NoteNaming::German),
            "D, C, Des");
}

TEST(ChordNamingText, BelowTwoPitchClassesNothingIsNamed) {
  EXPECT_EQ(HeardChordName(ReadChord({}), CMajor, NoteNaming::German), "");
  EXPECT_EQ(HeardChordName(ReadChord(Notes({60})), CMajor, NoteNaming::German), "");
  EXPECT_EQ(HeardChordName(ReadChord(Notes({48, 60, 72})), CMajor, NoteNaming::German), "");
  EXPECT_EQ(HeardChordName(ReadChord(Notes({60, 67})), CMajor, NoteNaming::German), "C, G");
}

TEST(ChordNamingText, RootsAreSpelledInTheBoardsKey) {
  const HeardChord bFlat = ReadChord(Notes({58, 62, 65}));
  EXPECT_EQ(HeardChordName(bFlat, {5, KeyMode::Major}, NoteNaming::German), "B dur");
  EXPECT_EQ(HeardChordName(bFlat, {5, KeyMode::Major}, NoteNaming::International), "Bb dur");
  EXPECT_EQ(HeardChordName(bFlat, {11, KeyMode::Major}, NoteNaming::International), "A# dur");
  const HeardChord firstInversion = ReadChord(Notes({52, 55, 60}));
  EXPECT_EQ(HeardChordName(firstInversion, CMajor, NoteNaming::German), "C dur/E");
  const ChordWords english{"major", "minor"};
  EXPECT_EQ(HeardChordName(ReadChord(Notes({57, 60, 64})), CMajor, NoteNaming::German, english),
            "A minor");
}

struct DegreeCase {
  KeyContext key;
  ScaleKind scale;
  int root;
  ChordList list;
  const char* numeral;
};

TEST(ChordNamingDegree, RomanNumeralsInTheKey) {
  const std::vector<DegreeCase> cases = {
      {CMajor, ScaleKind::Major, 7, ChordList::Major, "V"},
      {CMajor, ScaleKind::Major, 9, ChordList::Minor, "vi"},
      {CMajor, ScaleKind::Major, 2, ChordList::Minor, "ii"},
      {CMajor, ScaleKind::Major, 10, ChordList::Major, "bVII"},
      {CMajor, ScaleKind::Major, 6, ChordList::Major, "#IV"},
      {CMajor, ScaleKind::Major, 3, ChordList::Major, "bIII"},
      {CMajor, ScaleKind::Major, 8, ChordList::Major, "bVI"},
      {CMajor, ScaleKind::Major, 1, ChordList::Major, "bII"},
      {{0, KeyMode::Minor}, ScaleKind::HarmonicMinor, 11, ChordList::Minor, "vii"},
      {{0, KeyMode::Minor}, ScaleKind::NaturalMinor, 11, ChordList::Major, "#VII"},
      {{0, KeyMode::Minor}, ScaleKind::NaturalMinor, 4, ChordList::Major, "#III"},
      {{0, KeyMode::Minor}, ScaleKind::NaturalMinor, 8, ChordList::Major, "VI"},
      {{6, KeyMode::Major}, ScaleKind::Major, 5, ChordList::Minor, "vii"},
      {{6, KeyMode::Major}, ScaleKind::Major, 4, ChordList::Major, "bVII"},
      {{7, KeyMode::Major}, ScaleKind::Major, 2, ChordList::Major, "V"},
  };
  for (const DegreeCase& c : cases) {
    EXPECT_EQ(DegreeNumeral(c.root, c.list, c.key, c.scale), c.numeral)
        << c.key.pitchClass << " " << c.root;
  }
}

}  // namespace
}  // namespace kiravo
