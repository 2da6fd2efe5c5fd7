// SPDX-License-Identifier: GPL-3.0-or-later
// Frequencies between hertz and the radio's units: each edition's two frequency units and its
// step table, the 16-bit unit counts of a channel record, and the repeater shift in 50 kHz units.
// The channel editor, the merge and the CSV exchange all encode through here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "image/edition.h"

// One entry of an edition's step list: the text the editor lists, the step in hertz, and the
// frequency unit family (fineUnit) a channel stored with this step uses.
struct StepChoice {
  std::string_view text;
  std::int32_t hz;
  int fineUnit;
};

inline constexpr std::array<StepChoice, 7> kFt10Steps = {{
    {"5 kHz", 5000, 0},
    {"10 kHz", 10000, 0},
    {"12.5 kHz", 12500, 1},
    {"15 kHz", 15000, 0},
    {"20 kHz", 20000, 0},
    {"25 kHz", 25000, 1},
    {"50 kHz", 50000, 1},
}};

inline constexpr std::array<StepChoice, 5> kFt40Steps = {{
    {"10 kHz", 10000, 0},
    {"12.5 kHz", 12500, 1},
    {"20 kHz", 20000, 0},
    {"25 kHz", 25000, 1},
    {"50 kHz", 50000, 1},
}};

// The step list of an edition, indexed by the record's stepIndex.
std::span<const StepChoice> StepTable(Edition edition);

// The unit family of a step index; an index the table does not have (no step chosen) is the
// normal unit.
int StepFineUnit(Edition edition, int stepIndex);

// The step a channel gets when nothing chose one (a merged channel, a CSV row without a usable
// step): the first of the family's steps, the first step of all for the normal unit and 12.5 kHz
// for the fine one.
int FirstStepOnUnit(Edition edition, int fineUnit);

// The two frequency units of an edition, in hertz: record frequencies are counts of one of them.
struct FrequencyUnits {
  std::int32_t normal;  // fineUnit 0
  std::int32_t fine;    // fineUnit 1
};

inline constexpr FrequencyUnits kFt10Units = {5000, 6250};
inline constexpr FrequencyUnits kFt40Units = {10000, 12500};

constexpr FrequencyUnits EditionUnits(Edition edition) {
  return edition == Edition::Ft40 ? kFt40Units : kFt10Units;
}

// The unit in hertz for an edition and a fineUnit flag (any non-zero flag is the fine unit).
constexpr std::int32_t EditionFrequencyUnit(Edition edition, int fineUnit) {
  return fineUnit != 0 ? EditionUnits(edition).fine : EditionUnits(edition).normal;
}

// The receive and split transmit frequencies are 16-bit big-endian counts of the unit.
inline constexpr int kMaxUnitCount = 0xFFFF;

bool OnUnitGrid(std::int64_t hz, std::int32_t unit);

// The family whose unit carries hz: the normal unit when hz lies on its grid, else the fine one
// when hz lies on that; none when it lies on neither.
std::optional<int> UnitFamilyFor(std::int64_t hz, Edition edition);

enum class UnitFit { kFits, kOffGrid, kOutOfRange };

// A count for a record's field, or why the field cannot hold the value exactly. The count is
// there whatever the fit: the value divided by the unit and cut to the field's bits, which is what
// a channel taken from another radio's summary stores.
struct UnitCount {
  UnitFit fit;
  int units;
};

// hz in counts of unit. A value both off the grid and out of range is named off the grid, the
// order in which the editor refuses.
UnitCount HertzToUnits(std::int64_t hz, std::int32_t unit);
std::int32_t UnitsToHertz(int units, std::int32_t unit);

// The repeater shift is stored in byte 10 of a record as a count of 50 kHz, up to 9.95 MHz.
inline constexpr std::int32_t kShiftUnitHz = 50000;
inline constexpr int kMaxShiftUnits = 199;
inline constexpr std::int64_t kMaxShiftHz = std::int64_t{kMaxShiftUnits} * kShiftUnitHz;

// hz as a shift count. Here a value both out of range and off the grid is named out of range, the
// order in which the editor and the CSV reader refuse.
UnitCount HertzToShiftUnits(std::int64_t hz);
std::int32_t ShiftUnitsToHertz(int units);

// The standard repeater shift of an edition, in 50 kHz units: 600 kHz on the 2 m FT-10, 5 MHz on
// the 70 cm FT-40.
constexpr int DefaultShiftUnits(Edition edition) {
  return edition == Edition::Ft40 ? 100 : 12;
}
