// SPDX-License-Identifier: GPL-3.0-or-later
// The edition lookups over the step tables and the unit conversions.
#include "image/frequency_codec.h"

std::span<const StepChoice> StepTable(Edition edition) {
  if (edition == Edition::Ft40) return kFt40Steps;
  return kFt10Steps;
}

int StepFineUnit(Edition edition, int stepIndex) {
  const std::span<const StepChoice> steps = StepTable(edition);
  return stepIndex >= 0 && stepIndex < static_cast<int>(steps.size()) ? steps[stepIndex].fineUnit
                                                                      : 0;
}

int FirstStepOnUnit(Edition edition, int fineUnit) {
  const std::span<const StepChoice> steps = StepTable(edition);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].fineUnit == fineUnit) return static_cast<int>(i);
  }
  // When no step has this unit the result is index 0, the same as a match on the first entry.
  return 0;
}

bool OnUnitGrid(std::int64_t hz, std::int32_t unit) {
  return hz % unit == 0;
}

std::optional<int> UnitFamilyFor(std::int64_t hz, Edition edition) {
  // The order matters where the grids meet: on the FT-10, 145,000,000 Hz is a multiple of both
  // 5000 and 6250 and gets family 0, while 145,012,500 Hz divides only by 6250 and gets 1.
  if (OnUnitGrid(hz, EditionFrequencyUnit(edition, 0))) return 0;
  if (OnUnitGrid(hz, EditionFrequencyUnit(edition, 1))) return 1;
  return std::nullopt;
}

UnitCount HertzToUnits(std::int64_t hz, std::int32_t unit) {
  const std::int64_t count = hz / unit;
  // Masked in 64 bits before the narrowing cast, so a refused value still yields a 16-bit count:
  // 700 MHz in 10 kHz units is 70000, cut to 4464.
  const int cut = static_cast<int>(count & kMaxUnitCount);
  if (!OnUnitGrid(hz, unit)) return {UnitFit::kOffGrid, cut};
  if (count < 0 || count > kMaxUnitCount) return {UnitFit::kOutOfRange, cut};
  return {UnitFit::kFits, cut};
}

std::int32_t UnitsToHertz(int units, std::int32_t unit) {
  return units * unit;
}

UnitCount HertzToShiftUnits(std::int64_t hz) {
  const int cut = static_cast<int>((hz / kShiftUnitHz) & 0xFF);
  // The range test must come first: 9,975,000 Hz is above the limit and also halfway between
  // counts, and is named out of range, with a cut of 199.
  if (hz < 0 || hz > kMaxShiftHz) return {UnitFit::kOutOfRange, cut};
  if (!OnUnitGrid(hz, kShiftUnitHz)) return {UnitFit::kOffGrid, cut};
  return {UnitFit::kFits, cut};
}

std::int32_t ShiftUnitsToHertz(int units) {
  return units * kShiftUnitHz;
}
