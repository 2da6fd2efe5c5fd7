// SPDX-License-Identifier: GPL-3.0-or-later
// The channel record view, its value tables and its frequency and alpha tag codecs.
#include "channels/channel_record.h"

#include <gtest/gtest.h>

#include <functional>

#include "channels/channel_tables.h"

namespace {

// The array starts zeroed, so a list may stop early and the remaining bytes read as 0. The index
// is not checked, so a list may hold at most the record's twelve values.
ChannelRecordBytes Bytes(std::initializer_list<int> values) {
  ChannelRecordBytes bytes{};
  int i = 0;
  for (int v : values) bytes[i++] = static_cast<std::uint8_t>(v);
  return bytes;
}

}  // namespace

TEST(ChannelRecordFields, ReadTheFactoryHomeChannel) {
  // FT-10 Home: 145.000 MHz, visible, L2, alpha tag "----" hidden, CTCSS index 8, 600 kHz shift.
  const ChannelRecordBytes home =
      Bytes({0x80, 0x04, 0x00, 0xA2, 0x8A, 0x28, 0x08, 0x00, 0x71, 0x48, 0x0C, 0x00});
  const ConstChannelRecord rec(home);
  EXPECT_EQ(rec.stepIndex(), 0);
  EXPECT_EQ(rec.fineUnit(), 0);
  EXPECT_EQ(rec.artsMode(), 0);
  EXPECT_TRUE(rec.notMasked());
  EXPECT_EQ(rec.shiftMode(), kShiftSimplex);
  // The level sits in bits 2-3 of byte 1: 0x04 masked with 0x0C and shifted down by two gives 1.
  // The separate low power flag, 0x10, is clear, so a level can be stored while low power is off.
  EXPECT_EQ(rec.lowPowerLevel(), 1);
  EXPECT_FALSE(rec.lowPower());
  EXPECT_FALSE(rec.alphaShow());
  EXPECT_EQ(rec.toneMode(), kToneNone);
  EXPECT_FALSE(rec.skip());
  EXPECT_EQ(rec.pagingMode(), kPagingNone);
  // Bytes 3-5 are 0xA2 0x8A 0x28, in bits 101000 four times over, so each six-bit code is 40, the
  // dash.
  EXPECT_EQ(rec.alphaCodes(), (AlphaCodes{40, 40, 40, 40}));
  EXPECT_EQ(rec.ctcssIndex(), 8);
  EXPECT_EQ(rec.dcsIndex(), 0);
  // Bytes 8-9 are 0x7148 = 29000, and 29000 units of 5 kHz make 145.000 MHz.
  EXPECT_EQ(rec.rxUnits(), 29000);
  // The shift and the transmit field are two readings of the same bytes. Byte 10 alone is 12 steps
  // of 50 kHz, or 600 kHz; bytes 10 and 11 together are 0x0C00. The shift mode decides which
  // reading counts.
  EXPECT_EQ(rec.shiftUnits(), 12);
  EXPECT_EQ(rec.txField(), 0x0C00);
}

// Each setter writes exactly its own bits: on a record of all ones, writing 0 clears only the
// field's bits; on a record of zeros, writing the field's largest value sets only those bits.
TEST(ChannelRecordFields, EachSetterTouchesOnlyItsOwnBits) {
  struct Case {
    const char* field;
    // The view is passed by value, yet the setter still changes the caller's array, because a
    // copied view refers to the same bytes.
    std::function<void(ChannelRecord, int)> set;
    int byte;
    std::uint8_t mask;
    // The mask moved down to bit 0, so mask 0xC0 goes with 3 and mask 0xF0 with 15. A new row has
    // to keep the two in step or the zeros half of the test fails.
    int maxValue;
  };
  // The masks of one byte do not overlap. Together they fill bytes 1 and 2, while in byte 0 they
  // leave out 0x40, which the setters therefore have to preserve.
  const Case cases[] = {
      {"stepIndex", [](ChannelRecord r, int v) { r.setStepIndex(v); }, 0, 0x07, 7},
      {"fineUnit", [](ChannelRecord r, int v) { r.setFineUnit(v); }, 0, 0x08, 1},
      {"artsMode", [](ChannelRecord r, int v) { r.setArtsMode(v); }, 0, 0x30, 3},
      {"notMasked", [](ChannelRecord r, int v) { r.setNotMasked(v != 0); }, 0, 0x80, 1},
      {"shiftMode", [](ChannelRecord r, int v) { r.setShiftMode(v); }, 1, 0x03, 3},
      {"lowPowerLevel", [](ChannelRecord r, int v) { r.setLowPowerLevel(v); }, 1, 0x0C, 3},
      {"lowPower", [](ChannelRecord r, int v) { r.setLowPower(v != 0); }, 1, 0x10, 1},
      {"alphaShow", [](ChannelRecord r, int v) { r.setAlphaShow(v != 0); }, 1, 0x20, 1},
      {"toneMode", [](ChannelRecord r, int v) { r.setToneMode(v); }, 1, 0xC0, 3},
      {"skip", [](ChannelRecord r, int v) { r.setSkip(v != 0); }, 2, 0x01, 1},
      {"clockShift", [](ChannelRecord r, int v) { r.setClockShift(v != 0); }, 2, 0x02, 1},
      {"pagingMode", [](ChannelRecord r, int v) { r.setPagingMode(v); }, 2, 0x0C, 3},
      {"codeMemory", [](ChannelRecord r, int v) { r.setCodeMemory(v); }, 2, 0xF0, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ChannelRecordBytes ones;
    ones.fill(0xFF);
    // Starting from ones catches a setter that only ORs its value in, since the old bits would
    // survive, and one that clears a neighbour. Writing pagingMode 0, for example, must turn byte
    // 2 into 0xF3 and leave the other eleven at 0xFF.
    c.set(ChannelRecord(ones), 0);
    for (int i = 0; i < 12; ++i) {
      const std::uint8_t expected =
          i == c.byte ? static_cast<std::uint8_t>(0xFF & ~c.mask) : std::uint8_t{0xFF};
      EXPECT_EQ(ones[i], expected) << "byte " << i;
    }
    ChannelRecordBytes zeros{};
    // Starting from zeros catches a wrong shift: the largest value must land exactly on the mask,
    // as pagingMode 3 becomes 0x0C.
    c.set(ChannelRecord(zeros), c.maxValue);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(zeros[i], i == c.byte ? c.mask : 0) << "byte " << i;
  }
}

// The tone and code indexes are 7 bits; their byte's top bit is ignored on reading and always
// written as 0.
TEST(ChannelRecordFields, IndexFieldsAreSevenBitsWrittenWithTheTopBitClear) {
  ChannelRecordBytes bytes{};
  // 0x85 is 5 with the top bit set, and 0xE7 is 103 with the top bit set.
  bytes[6] = 0x85;
  bytes[7] = 0xE7;
  ChannelRecord rec(bytes);
  EXPECT_EQ(rec.ctcssIndex(), 5);
  EXPECT_EQ(rec.dcsIndex(), 103);
  // Byte 6 still holds 0x85 here, so a setter that kept the top bit would leave 0xA6 instead of
  // 38. The values 38 and 103 are also the last valid indexes of the tone and code tables.
  rec.setCtcssIndex(38);
  rec.setDcsIndex(103);
  EXPECT_EQ(bytes[6], 38);
  EXPECT_EQ(bytes[7], 103);
}

TEST(ChannelRecordFields, FrequencyFieldsAreBigEndian) {
  ChannelRecordBytes bytes{};
  ChannelRecord rec(bytes);
  rec.setRxUnits(0x7278);
  // Byte 11 becomes 0x34 here, which is what makes the later check for 0 after setShiftUnits
  // meaningful.
  rec.setTxField(0x1234);
  EXPECT_EQ(bytes[8], 0x72);
  EXPECT_EQ(bytes[9], 0x78);
  EXPECT_EQ(bytes[10], 0x12);
  EXPECT_EQ(bytes[11], 0x34);
  rec.setShiftUnits(100);  // a shift also clears byte 11
  EXPECT_EQ(bytes[10], 100);
  EXPECT_EQ(bytes[11], 0);
  EXPECT_EQ(rec.txField(), 100 * 256);
}

TEST(ChannelRecordFields, ViewWritesThroughToTheBytesAndCopiesOut) {
  ChannelRecordBytes bytes{};
  // A const view can still write: const fixes which bytes the view refers to, not the bytes
  // themselves. Read-only access needs ConstChannelRecord, which a writable view converts to
  // without copying the record, as the equal data pointers show.
  const ChannelRecord rec(bytes);
  rec.setSkip(true);
  const ConstChannelRecord reader = rec;
  EXPECT_TRUE(reader.skip());
  EXPECT_EQ(reader.data(), bytes.data());
  ChannelRecordBytes other{};
  ChannelRecord(other).Assign(rec.ToBytes());
  EXPECT_EQ(other, bytes);
}

// Tones are in tenths of a hertz, so 670 is 67.0 Hz. DCS codes are octal numbers stored by their
// printed digits, so code 023 is the decimal 23. Records store indexes into these tables, so
// moving an entry would change the meaning of stored channels.
TEST(ChannelTables, ToneAndCodeTablesHaveTheirEnds) {
  EXPECT_EQ(CtcssTones.size(), 39u);
  EXPECT_EQ(CtcssTones.front(), 670);
  EXPECT_EQ(CtcssTones[12], 1000);
  EXPECT_EQ(CtcssTones.back(), 2503);
  EXPECT_EQ(DcsCodes.size(), 104u);
  EXPECT_EQ(DcsCodes.front(), 23);
  EXPECT_EQ(DcsCodes[13], 72);
  EXPECT_EQ(DcsCodes[91], 631);
  EXPECT_EQ(DcsCodes.back(), 754);
  // Strictly rising order also rules out duplicates, so a tone or code has a single index.
  for (std::size_t i = 1; i < CtcssTones.size(); ++i) EXPECT_LT(CtcssTones[i - 1], CtcssTones[i]);
  for (std::size_t i = 1; i < DcsCodes.size(); ++i) EXPECT_LT(DcsCodes[i - 1], DcsCodes[i]);
  for (std::uint16_t code : DcsCodes) {  // every digit is octal
    EXPECT_LE(code % 10, 7);
    EXPECT_LE(code / 10 % 10, 7);
    EXPECT_LE(code / 100, 7);
  }
}

TEST(ChannelTables, StepTablesGiveTheUnitFamilyOfEachStep) {
  const auto ft10 = StepTable(Edition::Ft10);
  ASSERT_EQ(ft10.size(), 7u);
  EXPECT_EQ(ft10[2].text, "12.5 kHz");
  // 12.5 kHz is not a multiple of the FT-10's normal 5 kHz unit but is two fine units of 6.25 kHz,
  // hence family 1.
  EXPECT_EQ(ft10[2].fineUnit, 1);
  EXPECT_EQ(ft10[4].text, "20 kHz");
  EXPECT_EQ(ft10[4].fineUnit, 0);
  const auto ft40 = StepTable(Edition::Ft40);
  ASSERT_EQ(ft40.size(), 5u);
  EXPECT_EQ(ft40[0].text, "10 kHz");
  EXPECT_EQ(ft40[4].text, "50 kHz");
  EXPECT_EQ(ft40[4].fineUnit, 1);
  // Every step is a whole multiple of its family's unit.
  for (Edition edition : {Edition::Ft10, Edition::Ft40}) {
    for (const StepChoice& step : StepTable(edition)) {
      // std::stod stops at the space before the unit, so "12.5 kHz" gives 12.5 and then 12500 Hz.
      // The product is cast to an integer because % does not accept a double.
      const double hz = std::stod(std::string(step.text)) * 1000;
      const auto unit = EditionFrequencyUnit(edition, step.fineUnit);
      EXPECT_EQ(static_cast<long>(hz) % unit, 0) << step.text;
    }
  }
}

TEST(ChannelTables, StandardShiftIs600kHzOnTheFt10And5MHzOnTheFt40) {
  // The counts are 12 and 100 steps of 50 kHz.
  EXPECT_EQ(DefaultShiftUnits(Edition::Ft10) * kShiftUnitHz, 600000);
  EXPECT_EQ(DefaultShiftUnits(Edition::Ft40) * kShiftUnitHz, 5000000);
}

TEST(ChannelFrequencies, UnitDependsOnEditionAndFineUnit) {
  struct Case {
    Edition edition;
    int fineUnit;
    std::int32_t unit;
  };
  for (const Case& c : {Case{Edition::Ft10, 0, 5000}, Case{Edition::Ft10, 1, 6250},
                        Case{Edition::Ft40, 0, 10000}, Case{Edition::Ft40, 1, 12500}}) {
    ChannelRecordBytes bytes{};
    // The record carries only the fine unit bit. The edition is not stored in it, so the same bit
    // means 6250 Hz on one model and 12500 Hz on the other, and callers must pass the edition
    // along.
    ChannelRecord(bytes).setFineUnit(c.fineUnit);
    EXPECT_EQ(FrequencyUnit(bytes, c.edition), c.unit);
  }
}

TEST(ChannelFrequencies, ReceiveAndTransmitFrequencies) {
  struct Case {
    const char* what;
    Edition edition;
    ChannelRecordBytes bytes;
    std::int32_t rx;
    std::int32_t tx;
  };
  // Receive is the count in bytes 8-9 times the unit: 0x8750 = 34640 times 12500 is 433 MHz. Shift
  // modes 1 and 2 subtract or add byte 10 times 50 kHz, while mode 3 reads bytes 10-11 as a count
  // in the receive unit: 0x7278 = 29304 times 5000 is 146.520 MHz. The last row shows that the
  // largest count still fits a signed 32-bit result.
  const Case cases[] = {
      {.what = "FT-10 simplex 145.000",
       .edition = Edition::Ft10,
       .bytes = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0x71, 0x48}),
       .rx = 145000000,
       .tx = 145000000},
      {.what = "FT-40 fine unit 433.000",
       .edition = Edition::Ft40,
       .bytes = Bytes({0x08, 0, 0, 0, 0, 0, 0, 0, 0x87, 0x50}),
       .rx = 433000000,
       .tx = 433000000},
      {.what = "minus 600 kHz",
       .edition = Edition::Ft10,
       .bytes = Bytes({0, 0x01, 0, 0, 0, 0, 0, 0, 0x71, 0x48, 12}),
       .rx = 145000000,
       .tx = 144400000},
      {.what = "plus 600 kHz",
       .edition = Edition::Ft10,
       .bytes = Bytes({0, 0x02, 0, 0, 0, 0, 0, 0, 0x71, 0x48, 12}),
       .rx = 145000000,
       .tx = 145600000},
      {.what = "split: bytes 10-11 are a frequency",
       .edition = Edition::Ft10,
       .bytes = Bytes({0, 0x03, 0, 0, 0, 0, 0, 0, 0x71, 0x48, 0x72, 0x78}),
       .rx = 145000000,
       .tx = 146520000},
      {.what = "largest count at the fine FT-40 unit",
       .edition = Edition::Ft40,
       .bytes = Bytes({0x08, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}),
       .rx = 819187500,
       .tx = 819187500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReceiveFrequency(c.bytes, c.edition), c.rx);
    EXPECT_EQ(TransmitFrequency(c.bytes, c.edition), c.tx);
  }
  // A shift takes no edition because its step is 50 kHz on both: 199 times 50000 is 9950000.
  EXPECT_EQ(ShiftFrequency(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 199})), 9950000);
}

TEST(ChannelFrequencies, FormatFrequencyShowsThreeOrFourDecimals) {
  struct Case {
    std::int32_t hz;
    const char* text;
  };
  // Whole kilohertz get three decimals, anything finer four, and further digits are dropped, not
  // rounded. -593750 pins this down: -0.59375 becomes -0.5937, so the cut goes toward zero for
  // negative shifts too.
  for (const Case& c : {Case{146520000, "146.520"}, Case{146512500, "146.5125"},
                        Case{145006250, "145.0062"}, Case{146506250, "146.5062"}, Case{0, "0.000"},
                        Case{600000, "0.600"}, Case{433000000, "433.000"}, Case{5000, "0.005"},
                        Case{6250, "0.0062"}, Case{-600000, "-0.600"}, Case{-593750, "-0.5937"}}) {
    EXPECT_EQ(FormatFrequency(c.hz), c.text) << c.hz;
  }
}

TEST(ChannelAlphaTag, PacksFourSixBitCodesMostSignificantFirst) {
  ChannelRecordBytes bytes;
  // A nonzero filler shows that encoding replaces the old tag bits completely and leaves the nine
  // other bytes as they were.
  bytes.fill(0x55);
  ChannelRecord rec(bytes);
  EncodeAlphaTag(rec, "----");
  EXPECT_EQ(bytes[3], 0xA2);
  EXPECT_EQ(bytes[4], 0x8A);
  EXPECT_EQ(bytes[5], 0x28);
  for (int i : {0, 1, 2, 6, 7, 8, 9, 10, 11}) EXPECT_EQ(bytes[i], 0x55) << "byte " << i;
  EXPECT_EQ(DecodeAlphaTag(rec), "----");

  EncodeAlphaTag(rec, "CH30");  // codes 0x0C 0x11 0x03 0x00
  // In bits the codes are 001100 010001 000011 000000, regrouped into eights as 0x31 0x10 0xC0.
  // Unlike four equal dashes, they would expose a swapped order.
  EXPECT_EQ(bytes[3], 0x31);
  EXPECT_EQ(bytes[4], 0x10);
  EXPECT_EQ(bytes[5], 0xC0);
  EXPECT_EQ(DecodeAlphaTag(rec), "CH30");
}

TEST(ChannelAlphaTag, EncodingUppercasesPadsAndCuts) {
  struct Case {
    const char* text;
    const char* decoded;
  };
  // Only the first four characters count, and a shorter text is filled up with spaces. The tab and
  // the double quote have no code and turn into spaces, so such a text does not come back as
  // typed.
  for (const Case& c :
       {Case{"rpt1", "RPT1"}, Case{"ab(", "AB( "}, Case{"", "    "}, Case{"hello world", "HELL"},
        Case{"a\tb\"", "A B "}, Case{"k9%x", "K9%X"}, Case{"@\\~$", "@\\~$"}}) {
    ChannelRecordBytes bytes{};
    EncodeAlphaTag(bytes, c.text);
    EXPECT_EQ(DecodeAlphaTag(bytes), c.decoded) << c.text;
  }
}

TEST(ChannelAlphaTag, CodesOutsideTheAlphabetDecodeAsQuestionMarks) {
  ChannelRecordBytes bytes{};
  // Six bits allow 64 codes, but 0x3C and 0x3F have no character. 0x3B still decodes, to the at
  // sign, so the boundary lies right after it.
  ChannelRecord(bytes).setAlphaCodes({0x3C, 0x3F, 0x3B, 0x00});
  EXPECT_EQ(DecodeAlphaTag(bytes), "??@0");
}

TEST(ChannelCtcss, FindCtcssIndexFindsOnlyExactTones) {
  struct Case {
    int tenths;
    int index;
  };
  // Near misses are not rounded: 671 is a tenth of a hertz off the first tone and gives -1, as
  // does 1500, which lies within the table's range without being in it.
  for (const Case& c : {Case{670, 0}, Case{885, 8}, Case{1000, 12}, Case{2503, 38}, Case{671, -1},
                        Case{0, -1}, Case{1500, -1}}) {
    EXPECT_EQ(FindCtcssIndex(c.tenths), c.index) << c.tenths;
  }
}
