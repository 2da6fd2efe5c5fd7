// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list's line for a memory channel.
#include "channels/channel_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "channel_fixture.h"
#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "image/new_document.h"

namespace {

// A visible simplex channel with no options and the given receive units.
ChannelRecordBytes Plain(int fineUnit, int rxUnits) {
  // The record is a view over the byte array, so each setter writes straight into the bytes that
  // are returned. Whatever is not set here stays zero.
  ChannelRecordBytes bytes{};
  ChannelRecord rec(bytes);
  rec.setNotMasked(true);
  rec.setFineUnit(fineUnit);
  rec.setRxUnits(rxUnits);
  EncodeAlphaTag(rec, "----");
  return bytes;
}

}  // namespace

// A line has seven tab-separated fields: label, frequency with its shift sign, paging, tone, S for
// skipped, M for masked, and tag. Empty fields keep their tabs so that later ones stay in their
// columns.
TEST(ChannelLine, LinesOfProgrammedAndEmptyChannels) {
  struct Case {
    const char* what;
    Edition edition;
    std::function<void(ChannelRecord)> setUp;  // applied to a plain 146.52 MHz FT-10 channel
    std::string line;
  };
  const Case cases[] = {
      {"plain simplex", Edition::Ft10, [](ChannelRecord) {}, "1-1\t146.520\t\t\t\t\t"},
      {"truncated to whole kilohertz", Edition::Ft10,
       [](ChannelRecord r) {
         r.setFineUnit(1);
         // The fine unit is 6.25 kHz here: 23442 * 6.25 is 146512.5 kHz, and the half is dropped,
         // not rounded up.
         r.setRxUnits(23442);  // 146.5125 MHz
       },
       "1-1\t146.512\t\t\t\t\t"},
      {"145.00625 MHz", Edition::Ft10,
       [](ChannelRecord r) {
         r.setFineUnit(1);
         r.setRxUnits(23201);
       },
       "1-1\t145.006\t\t\t\t\t"},
      {"masked, skipped, DCS, plus shift, tag shown", Edition::Ft10,
       [](ChannelRecord r) {
         r.setNotMasked(false);
         r.setSkip(true);
         r.setToneMode(kToneDcs);
         r.setShiftMode(kShiftPlus);
         r.setAlphaShow(true);
         EncodeAlphaTag(r, "RPT1");
       },
       "1-1\t146.520+\t\tDCS\tS\tM\tRPT1"},
      {"minus shift, page, tone encode", Edition::Ft10,
       [](ChannelRecord r) {
         r.setShiftMode(kShiftMinus);
         r.setPagingMode(kPagingPage);
         r.setToneMode(kToneEncode);
       },
       "1-1\t146.520-\tP\tE\t\t\t"},
      {"split, trigger page, tone squelch", Edition::Ft10,
       [](ChannelRecord r) {
         // A split channel is marked by the single byte 0xB1, the plus-minus sign in Windows-1252,
         // not by a UTF-8 sequence.
         r.setShiftMode(kShiftSplit);
         r.setPagingMode(kPagingTrigger);
         r.setToneMode(kToneSquelch);
       },
       "1-1\t146.520\xB1\tTP\tED\t\t\t"},
      {"code squelch, short tag keeps its spaces", Edition::Ft10,
       [](ChannelRecord r) {
         r.setPagingMode(kPagingCodeSquelch);
         r.setAlphaShow(true);
         EncodeAlphaTag(r, "AB");
       },
       "1-1\t146.520\tC\t\t\t\tAB  "},
      {"a hidden tag is not shown", Edition::Ft10,
       [](ChannelRecord r) { EncodeAlphaTag(r, "HIDE"); }, "1-1\t146.520\t\t\t\t\t"},
      {"FT-40 units", Edition::Ft40,
       [](ChannelRecord r) {
         // The fine unit depends on the edition: on the FT-40 it is 12.5 kHz, so 34640 units make
         // 433.000 MHz.
         r.setFineUnit(1);
         r.setRxUnits(34640);
       },
       "1-1\t433.000\t\t\t\t\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentData doc = EmptyRadio(30);
    SetBankCounts(doc, {30});
    // With the coarse unit of 5 kHz, 29304 units are 146.520 MHz. The case then edits these same
    // bytes through a record view before they are copied into slot 0.
    ChannelRecordBytes bytes = Plain(0, 29304);
    c.setUp(ChannelRecord(bytes));
    ChannelRecordAt(doc, 0)->Assign(bytes);
    SetChannelProgrammed(doc, 0, true);
    EXPECT_EQ(FormatChannelLine(doc, 0, c.edition), c.line);
  }
}

TEST(ChannelLine, EmptyChannelsShowTheirLabelAlone) {
  DocumentData doc = EmptyRadio(99);
  SetBankCounts(doc, {5, 0, 3});
  ChannelRecordAt(doc, 3)->Assign(Plain(0, 29304));  // leftover bytes of an empty slot
  // Banks of 5, 0 and 3 fill slots 0 to 7. Slot 3 is fourth of five, slot 6 second of three, and
  // slot 40 is 40 - 8 + 1 = 33rd among the unallocated.
  EXPECT_EQ(FormatChannelLine(doc, 3, Edition::Ft10), "1-PL");
  EXPECT_EQ(FormatChannelLine(doc, 6, Edition::Ft10), "3-PL");
  EXPECT_EQ(FormatChannelLine(doc, 40, Edition::Ft10), "U-33");
  ChannelRecordAt(doc, 6)->Assign(Plain(0, 29000));
  SetChannelProgrammed(doc, 6, true);
  EXPECT_EQ(FormatChannelLine(doc, 6, Edition::Ft10), "3-PL\t145.000\t\t\t\t\t");
  // Slot 99 lies past the last one, 98, and gives an empty string without even a label.
  EXPECT_EQ(FormatChannelLine(doc, 99, Edition::Ft10), "");
}

TEST(ChannelLine, NewDocumentsOfBothEditions) {
  auto doc = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*doc, Edition::Ft10, false);
  ASSERT_EQ(ChannelCount(*doc), 30);
  EXPECT_EQ(FormatChannelLine(*doc, 0, Edition::Ft10), "1-1\t144.000\t\t\t\t\t");
  EXPECT_EQ(FormatChannelLine(*doc, 1, Edition::Ft10), "1-2");
  EXPECT_EQ(FormatChannelLine(*doc, 29, Edition::Ft10), "1-PU");

  MakeNewDocumentContents(*doc, Edition::Ft40, true);
  ASSERT_EQ(ChannelCount(*doc), 99);
  EXPECT_EQ(FormatChannelLine(*doc, 0, Edition::Ft40), "1-1\t430.000\t\t\t\t\t");
  // Bank 1 again takes the first 30 slots, so the remaining ones of the larger radio start at U-1.
  EXPECT_EQ(FormatChannelLine(*doc, 30, Edition::Ft40), "U-1");
}
