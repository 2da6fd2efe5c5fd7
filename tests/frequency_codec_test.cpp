// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency codec: hertz to record unit counts and back, shifts in 50 kHz units, and the step
// tables' unit families, at the edges where the editor, the merge and the CSV reader decide.
#include "image/frequency_codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const char* Name(Edition edition) {
  return edition == Edition::Ft40 ? "FT-40" : "FT-10";
}

TEST(FrequencyCodec, EachEditionsStepsBelongToTheirUnitFamily) {
  struct Case {
    Edition edition;
    int index;
    std::string_view text;
    std::int32_t hz;
    int fineUnit;
  };
  const Case cases[] = {
      {.edition = Edition::Ft10, .index = 0, .text = "5 kHz", .hz = 5000, .fineUnit = 0},
      {.edition = Edition::Ft10, .index = 2, .text = "12.5 kHz", .hz = 12500, .fineUnit = 1},
      {.edition = Edition::Ft10, .index = 3, .text = "15 kHz", .hz = 15000, .fineUnit = 0},
      {.edition = Edition::Ft10, .index = 6, .text = "50 kHz", .hz = 50000, .fineUnit = 1},
      {.edition = Edition::Ft40, .index = 0, .text = "10 kHz", .hz = 10000, .fineUnit = 0},
      {.edition = Edition::Ft40, .index = 1, .text = "12.5 kHz", .hz = 12500, .fineUnit = 1},
      {.edition = Edition::Ft40, .index = 2, .text = "20 kHz", .hz = 20000, .fineUnit = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.edition)) + " " + std::string(c.text));
    const StepChoice& step = StepTable(c.edition)[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(step.text, c.text);
    EXPECT_EQ(step.hz, c.hz);
    EXPECT_EQ(StepFineUnit(c.edition, c.index), c.fineUnit);
  }
  for (Edition edition : {Edition::Ft10, Edition::Ft40}) {
    SCOPED_TRACE(Name(edition));
    for (const StepChoice& step : StepTable(edition)) {
      // A step's hertz is what its text says, and a whole number of its family's unit.
      EXPECT_EQ(std::stod(std::string(step.text)) * 1000, step.hz) << step.text;
      EXPECT_TRUE(OnUnitGrid(step.hz, EditionFrequencyUnit(edition, step.fineUnit))) << step.text;
    }
    // No step chosen, or an index beyond the list: the normal unit.
    EXPECT_EQ(StepFineUnit(edition, -1), 0);
    EXPECT_EQ(StepFineUnit(edition, static_cast<int>(StepTable(edition).size())), 0);
    // A channel nobody chose a step for: the first step, or 12.5 kHz on the fine unit.
    EXPECT_EQ(StepTable(edition)[FirstStepOnUnit(edition, 0)].text, StepTable(edition)[0].text);
    EXPECT_EQ(StepTable(edition)[FirstStepOnUnit(edition, 1)].text, "12.5 kHz");
  }
}

TEST(FrequencyCodec, AFrequencyTakesTheNormalUnitWhenItCanElseTheFineOne) {
  struct Case {
    Edition edition;
    std::int64_t hz;
    std::optional<int> family;
  };
  const Case cases[] = {
      {.edition = Edition::Ft10, .hz = 146520000, .family = 0},
      {.edition = Edition::Ft10, .hz = 146512500, .family = 1},
      {.edition = Edition::Ft10, .hz = 146506250, .family = 1},
      {.edition = Edition::Ft10, .hz = 146501000, .family = std::nullopt},
      {.edition = Edition::Ft10, .hz = 150000000, .family = 0},  // on both: normal
      {.edition = Edition::Ft40, .hz = 446010000, .family = 0},
      {.edition = Edition::Ft40, .hz = 446012500, .family = 1},
      {.edition = Edition::Ft40, .hz = 446005000, .family = std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.edition)) + " " + std::to_string(c.hz));
    EXPECT_EQ(UnitFamilyFor(c.hz, c.edition), c.family);
  }
}

TEST(FrequencyCodec, UnitCountsRoundTripUpToSixteenBitsAndNameWhatDoesNotFit) {
  struct Case {
    std::int64_t hz;
    std::int32_t unit;
    UnitFit fit;
    int units;
  };
  const Case cases[] = {
      {.hz = 146520000, .unit = 5000, .fit = UnitFit::kFits, .units = 29304},
      {.hz = 0, .unit = 6250, .fit = UnitFit::kFits, .units = 0},
      {.hz = 65535LL * 5000, .unit = 5000, .fit = UnitFit::kFits, .units = 65535},
      {.hz = 65535LL * 12500, .unit = 12500, .fit = UnitFit::kFits, .units = 65535},
      // One unit more no longer fits the record's 16 bits; the count is cut.
      {.hz = 65536LL * 5000, .unit = 5000, .fit = UnitFit::kOutOfRange, .units = 0},
      {.hz = 400000000, .unit = 5000, .fit = UnitFit::kOutOfRange, .units = 80000 & 0xFFFF},
      {.hz = -5000, .unit = 5000, .fit = UnitFit::kOutOfRange, .units = 0xFFFF},
      {.hz = 146512500, .unit = 5000, .fit = UnitFit::kOffGrid, .units = 29302},
      // Off the grid and too large at once: off the grid is named.
      {.hz = 65536LL * 5000 + 1, .unit = 5000, .fit = UnitFit::kOffGrid, .units = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz in " + std::to_string(c.unit));
    const UnitCount count = HertzToUnits(c.hz, c.unit);
    EXPECT_EQ(count.fit, c.fit);
    EXPECT_EQ(count.units, c.units);
    if (c.fit == UnitFit::kFits) {
      EXPECT_EQ(UnitsToHertz(count.units, c.unit), c.hz);
    }
  }
}

TEST(FrequencyCodec, ShiftsAreFiftyKilohertzCountsUpToNinePointNineFiveMegahertz) {
  struct Case {
    std::int64_t hz;
    UnitFit fit;
    int units;
  };
  const Case cases[] = {
      {.hz = 0, .fit = UnitFit::kFits, .units = 0},
      {.hz = 600000, .fit = UnitFit::kFits, .units = 12},
      {.hz = 9950000, .fit = UnitFit::kFits, .units = 199},
      {.hz = 10000000, .fit = UnitFit::kOutOfRange, .units = 200},
      {.hz = -50000, .fit = UnitFit::kOutOfRange, .units = 0xFF},
      {.hz = 625000, .fit = UnitFit::kOffGrid, .units = 12},
      // Too large and off the grid at once: too large is named.
      {.hz = 10025000, .fit = UnitFit::kOutOfRange, .units = 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz");
    const UnitCount count = HertzToShiftUnits(c.hz);
    EXPECT_EQ(count.fit, c.fit);
    EXPECT_EQ(count.units, c.units);
    if (c.fit == UnitFit::kFits) {
      EXPECT_EQ(ShiftUnitsToHertz(count.units), c.hz);
    }
  }
}

}  // namespace
