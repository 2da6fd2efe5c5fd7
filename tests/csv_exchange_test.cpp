// SPDX-License-Identifier: GPL-3.0-or-later
// CSV channel lists: round trips through the generic columns, the rows refused with their line
// numbers, the record splitter's quoting, and the placement's room rules.
#include "merge_print/csv_exchange.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "channel_fixture.h"
#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "image/new_document.h"

namespace {

// One channel described in hertz and table indices. The initializers below name the fields in
// declaration order or give them by position, so reordering fields breaks them. The unit and
// fineUnit must agree: for FT-10, 5000 goes with 0 and 6250 with 1; for FT-40, 10000 goes with 0
// and 12500 with 1. A unit left out would be zero, and ProgramChannel divides by it.
struct ChannelSpec {
  int n;
  std::int32_t unit;  // the record's frequency unit, hertz
  int fineUnit = 0;
  int stepIndex = 0;
  std::int32_t rx;
  int shiftMode = kShiftSimplex;
  // Which meaning applies depends on shiftMode: kShiftSplit makes it a frequency, the other modes
  // a shift.
  std::int32_t shiftOrTx = 0;  // shift in hertz, or the split transmit frequency
  int toneMode = kToneNone;
  int ctcssIndex = 0;
  int dcsIndex = 0;
  bool skip = false;
  const char* alpha = "";
  const char* comment = "";
};

// Builds the record field by field without going through the CSV code, so that the reader and
// writer are tested against data they did not produce.
void ProgramChannel(DocumentData& doc, const ChannelSpec& s) {
  ChannelRecord rec = *ChannelRecordAt(doc, s.n);
  // Zeroes the record first, so that nothing an earlier channel left in this slot can survive in a
  // field that is not set below.
  rec.Assign(ChannelRecordBytes{});
  rec.setNotMasked(true);
  rec.setFineUnit(s.fineUnit);
  rec.setStepIndex(s.stepIndex);
  // Integer division drops any remainder, so rx has to be a multiple of the unit: 146520000 / 5000
  // gives 29304.
  rec.setRxUnits(s.rx / s.unit);
  rec.setShiftMode(s.shiftMode);
  if (s.shiftMode == kShiftSplit) {
    // The split transmit frequency is stored in the same unit as the receive one, for example
    // 147012500 / 6250 = 23522. An ordinary shift has its own unit of 50 kHz, so 600000 becomes
    // 12.
    rec.setTxField(s.shiftOrTx / s.unit);
  } else {
    rec.setShiftUnits(s.shiftOrTx / kShiftUnitHz);
  }
  rec.setToneMode(s.toneMode);
  rec.setCtcssIndex(s.ctcssIndex);
  rec.setDcsIndex(s.dcsIndex);
  rec.setSkip(s.skip);
  // The four dashes are what the reader puts into the tag of a row without a name, so an unnamed
  // channel compares equal after a round trip. The tag in the record and the alpha text set below
  // are stored separately.
  EncodeAlphaTag(rec, *s.alpha != '\0' ? s.alpha : "----");
  SetChannelProgrammed(doc, s.n, true);
  SetChannelAlphaText(doc, s.n, s.alpha);
  SetChannelComment(doc, s.n, s.comment);
}

// Gives a document with 99 channels and none programmed: a new one comes with channel 1 filled,
// which would block a placement from channel 1 without overwrite.
std::unique_ptr<DocumentData> NewDocument(Edition edition) {
  auto doc = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*doc, edition, true);
  ClearChannel(*doc, 0);
  return doc;
}

// The range in hertz that the reader accepts, passed in by the caller. The refusal messages
// expected below quote it in megahertz.
CsvFrequencyRange LimitsOf(Edition edition) {
  return edition == Edition::Ft40 ? CsvFrequencyRange{420000000, 470000000}
                                  : CsvFrequencyRange{100000000, 180000000};
}

// What a user compares after a round trip.
void ExpectSameChannel(const DocumentData& a, int n, const DocumentData& b, int m,
                       Edition edition) {
  SCOPED_TRACE("channel " + std::to_string(n));
  // Stops here if the slot is empty, since comparing the fields of an unprogrammed channel would
  // only add noise.
  ASSERT_TRUE(IsChannelProgrammed(b, m));
  const ConstChannelRecord x = *ChannelRecordAt(a, n);
  const ConstChannelRecord y = *ChannelRecordAt(b, m);
  EXPECT_EQ(ReceiveFrequency(y, edition), ReceiveFrequency(x, edition));
  EXPECT_EQ(y.shiftMode(), x.shiftMode());
  EXPECT_EQ(TransmitFrequency(y, edition), TransmitFrequency(x, edition));
  // A simplex row carries no shift: the new channel gets the band's standard one.
  if (x.shiftMode() == kShiftMinus || x.shiftMode() == kShiftPlus) {
    EXPECT_EQ(ShiftFrequency(y), ShiftFrequency(x));
  }
  EXPECT_EQ(y.toneMode(), x.toneMode());
  // The tone indices are compared whatever the tone mode is, because the export writes the tone
  // and code columns even for modes that do not use them.
  EXPECT_EQ(y.ctcssIndex(), x.ctcssIndex());
  EXPECT_EQ(y.dcsIndex(), x.dcsIndex());
  EXPECT_EQ(y.skip(), x.skip());
  EXPECT_EQ(y.stepIndex(), x.stepIndex());
  EXPECT_EQ(DecodeAlphaTag(y), DecodeAlphaTag(x));
  EXPECT_EQ(ChannelAlphaText(b, m), ChannelAlphaText(a, n));
  EXPECT_EQ(ChannelComment(b, m), ChannelComment(a, n));
}

TEST(CsvExchange, ExportThenImportIntoAnEmptyDocumentKeepsEveryChannelBothEditions) {
  // The set covers the first and the last slot, gaps between channels, both frequency units, the
  // four shift modes and the four tone modes. It also has a comment with quotes and a comma and
  // one with a Latin-1 letter, which have to survive quoting and the change to UTF-8 and back.
  const std::vector<ChannelSpec> ft10 = {
      {.n = 0,
       .unit = 5000,
       .rx = 146520000,
       .shiftOrTx = 600000,
       .ctcssIndex = 8,
       .alpha = "CALL",
       .comment = "calling frequency"},
      {.n = 1,
       .unit = 5000,
       .rx = 146940000,
       .shiftMode = kShiftMinus,
       .shiftOrTx = 600000,
       .toneMode = kToneEncode,
       .ctcssIndex = 12,
       .alpha = "RPT1",
       .comment = "Club, \"main\" repeater"},
      {.n = 2,
       .unit = 5000,
       .stepIndex = 1,
       .rx = 145500000,
       .shiftMode = kShiftPlus,
       .shiftOrTx = 1000000,
       .toneMode = kToneSquelch,
       .ctcssIndex = 38,
       .skip = true,
       .alpha = "X"},
      {.n = 5,
       .unit = 6250,
       .fineUnit = 1,
       .stepIndex = 2,
       .rx = 146512500,
       .shiftMode = kShiftSplit,
       .shiftOrTx = 147012500,
       .toneMode = kToneDcs,
       .dcsIndex = 103,
       .comment = "Z\xFCrich link"},
      {.n = 98,
       .unit = 6250,
       .fineUnit = 1,
       .stepIndex = 5,
       .rx = 145006250,
       .dcsIndex = 5,
       .skip = true,
       .alpha = "A-B",
       .comment = "last slot"},
  };
  const std::vector<ChannelSpec> ft40 = {
      {.n = 0,
       .unit = 10000,
       .rx = 446000000,
       .shiftMode = kShiftMinus,
       .shiftOrTx = 5000000,
       .toneMode = kToneEncode,
       .ctcssIndex = 20,
       .alpha = "UHF"},
      {.n = 3,
       .unit = 12500,
       .fineUnit = 1,
       .stepIndex = 1,
       .rx = 433012500,
       .shiftMode = kShiftSplit,
       .shiftOrTx = 438012500,
       .toneMode = kToneSquelch,
       .ctcssIndex = 1,
       .alpha = "SPL",
       .comment = "split"},
  };
  for (const auto& [edition, specs] :
       {std::pair{Edition::Ft10, ft10}, std::pair{Edition::Ft40, ft40}}) {
    SCOPED_TRACE(edition == Edition::Ft40 ? "FT-40" : "FT-10");
    const std::unique_ptr<DocumentData> source = NewDocument(edition);
    for (const ChannelSpec& spec : specs) ProgramChannel(*source, spec);

    const std::string csv = ChannelsToCsv(*source, edition);
    const CsvChannelList list = ReadChannelsCsv(csv, edition, LimitsOf(edition));
    // The streamed message is evaluated only when the check fails, and then the list has a first
    // entry, so front() is never called on an empty list.
    EXPECT_TRUE(list.refused.empty()) << list.refused.front().text;
    EXPECT_TRUE(list.notes.empty());
    ASSERT_EQ(list.channels.size(), specs.size());

    const std::unique_ptr<DocumentData> target = NewDocument(edition);
    // Placing from channel 1 ignores where the rows came from: the FT-10 channels at indices 0, 1,
    // 2, 5 and 98 arrive at 0 to 4.
    ASSERT_EQ(PlaceCsvChannels(*target, list.channels, 1, false), CsvPlacement::Placed);
    for (std::size_t i = 0; i < specs.size(); ++i) {
      ExpectSameChannel(*source, specs[i].n, *target, static_cast<int>(i), edition);
    }
    // The slot right after the last row must still be empty, which shows that nothing was placed
    // beyond the list.
    EXPECT_FALSE(IsChannelProgrammed(*target, static_cast<int>(specs.size())));
  }
}

TEST(CsvExchange, ExportWritesTheGenericColumnsInMegahertzWithSixDecimals) {
  const std::unique_ptr<DocumentData> doc = NewDocument(Edition::Ft10);
  // The values follow the field order of ChannelSpec. Index 4 is written as Location 5, tone index
  // 12 as 100.0 and step index 0 as 5.00.
  ProgramChannel(*doc, {4, 5000, 0, 0, 146940000, kShiftMinus, 600000, kToneSquelch, 12, 0, true,
                        "RPT", "Club, \"main\""});
  // A split channel, so its Offset column carries the transmit frequency, 147.012500, instead of a
  // shift. Tone index 0 still appears as 67.0 although the mode is DTCS. The two accented Latin-1
  // bytes come out as two UTF-8 bytes apiece.
  ProgramChannel(*doc, {7, 6250, 1, 2, 146512500, kShiftSplit, 147012500, kToneDcs, 0, 103, false,
                        "", "\xE9t\xE9"});
  EXPECT_EQ(ChannelsToCsv(*doc, Edition::Ft10),
            "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
            "DtcsPolarity,Mode,TStep,Skip,Comment\r\n"
            "5,RPT,146.940000,-,0.600000,TSQL,100.0,100.0,023,NN,FM,5.00,S,"
            "\"Club, \"\"main\"\"\"\r\n"
            "8,,146.512500,split,147.012500,DTCS,67.0,67.0,754,NN,FM,12.50,,\xC3\xA9t\xC3\xA9\r\n");
}

TEST(CsvExchange, RowsItCannotTakeAreRefusedByLineWithTheReason) {
  const std::string csv =
      "Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,Skip\n"  // 1
      "146.520000,,,,,,,,,\n"                 // 2: taken
      "446.000000,,,,,,,,,\n"                 // 3
      "146.513000,,,,,,,,,\n"                 // 4
      "\n"                                    // 5: empty, no row
      "146.520000,off,,,,,,,,\n"              // 6
      "146.520000,+,0.123000,,,,,,,\n"        // 7
      "146.520000,-,10.000000,,,,,,,\n"       // 8
      "146.520000,,,Tone,100.1,,,,,\n"        // 9
      "146.520000,,,TSQL,,,,,,\n"             // 10
      "146.520000,,,DTCS,,,024,,,\n"          // 11
      "146.520000,,,DTCS,,,023,RN,,\n"        // 12
      "146.520000,,,Cross,,,,,,\n"            // 13
      "146.520000,,,,,,,,AM,\n"               // 14
      "146.520000,,,,,,,,,P\n"                // 15
      "146.520000,split,190.000000,,,,,,,\n"  // 16
      "146.520000,split,146.512500,,,,,,,\n"  // 17
      "abc,,,,,,,,,\n"                        // 18
      ",+,,,,,,,,\n"                          // 19
      "146.5200001,,,,,,,,,\n";               // 20
  const CsvChannelList list = ReadChannelsCsv(csv, Edition::Ft10, LimitsOf(Edition::Ft10));
  EXPECT_EQ(list.channels.size(), 1u);
  const std::vector<std::pair<int, std::string>> expected = {
      {3, "Frequency 446.000000 MHz is outside 100.000-180.000 MHz"},
      {4, "receive frequency 146.513000 MHz is not a multiple of 5 or 6.25 kHz"},
      {6, "Duplex \"off\" is not empty, +, - or split"},
      {7, "offset 0.123000 MHz is not a multiple of 50 kHz"},
      {8, "offset 10.000000 MHz is more than 9.95 MHz"},
      {9, "rToneFreq \"100.1\" is not one of the radio's CTCSS tones"},
      {10, "rToneFreq \"\" is not one of the radio's CTCSS tones"},
      {11, "DtcsCode \"024\" is not one of the radio's DCS codes"},
      {12, "DtcsPolarity \"RN\": the radio has normal polarity (NN) only"},
      {13, "Tone \"Cross\" is not empty, Tone, TSQL or DTCS"},
      {14, "Mode \"AM\": the radio has FM only"},
      {15, "Skip \"P\" is not empty or S"},
      {16, "transmit frequency (Offset) 190.000000 MHz is outside 100.000-180.000 MHz"},
      {17, "transmit frequency 146.512500 MHz is not a multiple of 5 kHz"},
      {18, "Frequency \"abc\" is not a frequency in MHz"},
      {19, "no Frequency"},
      {20, "Frequency \"146.5200001\" is not a frequency in MHz"},
  };
  // Must hold before the loop, which indexes the refused rows by the length of the expected list.
  ASSERT_EQ(list.refused.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(list.refused[i].line, expected[i].first);
    EXPECT_EQ(list.refused[i].text, expected[i].second);
  }
  EXPECT_EQ(CsvMessageLine("in.csv", list.refused[0]),
            "in.csv:3: Frequency 446.000000 MHz is outside 100.000-180.000 MHz");
}

TEST(CsvExchange, AHeaderWithoutFrequencyOrNoTextAtAllIsRefused) {
  // Without a Frequency column no row could be read, so the header itself is refused, once, and
  // the data line adds no refusal of its own.
  CsvChannelList list =
      ReadChannelsCsv("Name,Comment\nA,b\n", Edition::Ft10, LimitsOf(Edition::Ft10));
  ASSERT_EQ(list.refused.size(), 1u);
  EXPECT_EQ(list.refused[0].line, 1);
  EXPECT_EQ(list.refused[0].text, "the header line names no Frequency column");
  // Blank lines are not taken as a header, so a text made only of them counts as having none.
  list = ReadChannelsCsv("\n\n", Edition::Ft10, LimitsOf(Edition::Ft10));
  ASSERT_EQ(list.refused.size(), 1u);
  EXPECT_EQ(list.refused[0].text, "no header line");
}

TEST(CsvExchange, ColumnsInAnyOrderWithUnknownOnesQuotedLinesAndAByteOrderMark) {
  // A quoted comment spanning two lines: the next row's line number counts both.
  const std::string csv =
      "\xEF\xBB\xBF"
      "comment,URCALL,frequency,NAME,tone,RTONEFREQ\r\n"
      "\"two\r\nlines\",CQCQCQ,146.52,ab,Tone,88.5\r\n"
      ",,,,,\r\n"
      "\"Gen\xC3\xA8ve, \"\"GE\"\"\",x,145.5,longname,,\r\n"
      "x,y,999,,,\r\n";
  const CsvChannelList list = ReadChannelsCsv(csv, Edition::Ft10, LimitsOf(Edition::Ft10));
  ASSERT_EQ(list.channels.size(), 2u);
  ASSERT_EQ(list.refused.size(), 1u);
  EXPECT_EQ(list.refused[0].line, 6);
  EXPECT_EQ(list.channels[0].line, 2);
  EXPECT_EQ(list.channels[0].alphaText, "ab");
  // The carriage return and the line feed turn into one space apiece, hence the two spaces.
  EXPECT_EQ(list.channels[0].comment, "two  lines");  // line breaks cannot go into a slot
  const ConstChannelRecord first(list.channels[0].record);
  EXPECT_EQ(first.toneMode(), kToneEncode);
  // The table holds tenths of a hertz, so 88.5 is found as 885.
  EXPECT_EQ(CtcssTones[first.ctcssIndex()], 885);
  // The tag in the record is in capitals and padded to four characters, while the alpha text above
  // keeps the case of the file.
  EXPECT_EQ(DecodeAlphaTag(first), "AB  ");
  EXPECT_EQ(list.channels[1].line, 5);
  EXPECT_EQ(list.channels[1].comment, "Gen\xE8ve, \"GE\"");  // UTF-8 read as Latin-1
  EXPECT_EQ(list.channels[1].alphaText, "long");
  ASSERT_EQ(list.notes.size(), 2u);
  EXPECT_EQ(list.notes[0].line, 2);
  EXPECT_EQ(list.notes[0].text, "comment: a line break or control character stored as a space");
  EXPECT_EQ(list.notes[1].line, 5);
  EXPECT_EQ(list.notes[1].text, "name \"longname\" cut to \"long\"");

  // Bytes that are not UTF-8 are Latin-1 as they stand.
  const CsvChannelList latin = ReadChannelsCsv("Frequency,Comment\n146.52,Z\xFCrich\n",
                                               Edition::Ft10, LimitsOf(Edition::Ft10));
  ASSERT_EQ(latin.channels.size(), 1u);
  EXPECT_EQ(latin.channels[0].comment, "Z\xFCrich");
}

TEST(CsvExchange, ARowOfAnotherRadioBecomesTheRecordAMergeWouldBuild) {
  const std::string csv =
      "Frequency,Duplex,Offset,TStep\n"
      "146.520000,,,\n"                // coarse unit, first step, standard shift
      "146.512500,-,,\n"               // fine unit, 12.5 kHz step, standard shift
      "146.525000,+,0.600000,25.00\n"  // the row's 25 kHz step fits its frequency and is kept
      "146.525000,,,6.25\n";           // no such step on this radio: the merge's choice
  const CsvChannelList list = ReadChannelsCsv(csv, Edition::Ft10, LimitsOf(Edition::Ft10));
  ASSERT_EQ(list.channels.size(), 4u);
  struct Expected {
    int fineUnit, stepIndex, rxUnits, shiftUnits;
  };
  // Worked from the rows: 146520000 / 5000 = 29304, 146512500 / 6250 = 23442, 146525000 / 6250 =
  // 23444 and 146525000 / 5000 = 29305. The last two rows have the same frequency, and only the
  // usable 25 kHz step moves the third to the fine unit. The shift is 12 units of 50 kHz, 0.6 MHz,
  // even for the simplex rows.
  const Expected expected[] = {
      {0, 0, 29304, 12}, {1, 2, 23442, 12}, {1, 5, 23444, 12}, {0, 0, 29305, 12}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const ConstChannelRecord rec(list.channels[static_cast<std::size_t>(i)].record);
    EXPECT_TRUE(rec.notMasked());
    EXPECT_FALSE(rec.lowPower());
    // These rows have no Name column, so the alpha display stays off and the tag is filled with
    // dashes.
    EXPECT_FALSE(rec.alphaShow());
    EXPECT_EQ(rec.pagingMode(), kPagingNone);
    EXPECT_EQ(DecodeAlphaTag(rec), "----");
    EXPECT_EQ(rec.fineUnit(), expected[i].fineUnit);
    EXPECT_EQ(rec.stepIndex(), expected[i].stepIndex);
    EXPECT_EQ(rec.rxUnits(), expected[i].rxUnits);
    EXPECT_EQ(rec.shiftUnits(), expected[i].shiftUnits);
  }
}

// One unit holds both frequencies of a split channel: the step is chosen for the pair.
TEST(CsvExchange, ASplitRowGetsAStepWhoseUnitHoldsBothFrequencies) {
  const std::string csv =
      "Frequency,Duplex,Offset,TStep\n"
      "146.500000,split,146.512500,\n"      // 2: on 5 and 6.25 kHz, transmit on 6.25 only
      "146.500000,split,146.512500,5.00\n"  // 3: the 5 kHz step cannot hold the transmit side
      "146.500000,split,147.000000,5.00\n"  // 4: both on 5 kHz: the row's step
      "146.500000,split,146.513000,\n"      // 5: on no unit
      "146.520000,split,146.512500,\n";     // 6: receive on 5 kHz only
  const CsvChannelList list = ReadChannelsCsv(csv, Edition::Ft10, LimitsOf(Edition::Ft10));
  ASSERT_EQ(list.channels.size(), 3u);
  struct Expected {
    int fineUnit, stepIndex;
    std::int32_t tx;
  };
  // 146.5 MHz fits both units, 29300 of 5 kHz or 23440 of 6.25 kHz, so the transmit side decides.
  // 146.5125 MHz is 29302.5 of the coarse unit and forces the fine one with the 12.5 kHz step,
  // while 147 MHz lets the 5 kHz step of the row stand.
  const Expected expected[] = {{1, 2, 146512500}, {1, 2, 146512500}, {0, 0, 147000000}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ConstChannelRecord rec(list.channels[i].record);
    EXPECT_EQ(rec.shiftMode(), kShiftSplit);
    EXPECT_EQ(rec.fineUnit(), expected[i].fineUnit);
    EXPECT_EQ(rec.stepIndex(), expected[i].stepIndex);
    EXPECT_EQ(ReceiveFrequency(rec, Edition::Ft10), 146500000);
    EXPECT_EQ(TransmitFrequency(rec, Edition::Ft10), expected[i].tx);
  }
  ASSERT_EQ(list.notes.size(), 1u);
  EXPECT_EQ(list.notes[0].line, 3);
  EXPECT_EQ(list.notes[0].text,
            "TStep 5 kHz does not fit the transmit frequency 146.512500 MHz; 12.5 kHz chosen");
  ASSERT_EQ(list.refused.size(), 2u);
  EXPECT_EQ(list.refused[0].line, 5);
  EXPECT_EQ(list.refused[0].text,
            "transmit frequency 146.513000 MHz is not a multiple of 5 or "
            "6.25 kHz");
  EXPECT_EQ(list.refused[1].line, 6);
  EXPECT_EQ(list.refused[1].text, "transmit frequency 146.512500 MHz is not a multiple of 5 kHz");
}

// With the limits opened wide a frequency may need more than 16 bits of the normal unit: the
// fine unit holds it, or nothing does and the row is refused.
TEST(CsvExchange, AFrequencyTooLargeForTheNormalUnitTakesTheFineOne) {
  const std::string csv =
      "Frequency,Duplex,Offset,TStep\n"
      "400.000000,,,\n"                  // 2: 80000 units of 5 kHz, 64000 of 6.25 kHz
      "400.000000,,,5.00\n"              // 3
      "500.000000,,,\n"                  // 4: too large for either unit
      "146.500000,split,500.000000,\n";  // 5
  // The range is wide enough to let 400 and 500 MHz through, so it is the size of the field, and
  // not the limits, that refuses rows here. The largest 16-bit value is 65535: 64000 fine units
  // fit, but 500 MHz needs 80000 of them.
  const CsvChannelList list =
      ReadChannelsCsv(csv, Edition::Ft10, CsvFrequencyRange{60000000, 999999999});
  ASSERT_EQ(list.channels.size(), 2u);
  for (const CsvChannel& channel : list.channels) {
    const ConstChannelRecord rec(channel.record);
    EXPECT_EQ(rec.fineUnit(), 1);
    EXPECT_EQ(rec.stepIndex(), 2);
    EXPECT_EQ(ReceiveFrequency(rec, Edition::Ft10), 400000000);
  }
  ASSERT_EQ(list.notes.size(), 1u);
  EXPECT_EQ(list.notes[0].line, 3);
  EXPECT_EQ(list.notes[0].text, "TStep 5 kHz does not fit 400.000000 MHz; 12.5 kHz chosen");
  ASSERT_EQ(list.refused.size(), 2u);
  EXPECT_EQ(list.refused[0].line, 4);
  EXPECT_EQ(list.refused[0].text, "Frequency 500.000000 MHz is beyond what a channel can hold");
  EXPECT_EQ(list.refused[1].line, 5);
  EXPECT_EQ(list.refused[1].text,
            "transmit frequency 500.000000 MHz is beyond what a channel can hold");
}

TEST(CsvExchange, SplitterAndJoinerAgreeOnQuoting) {
  const std::vector<std::string> fields = {"plain", "a,b", "say \"hi\"", "two\nlines", " pad ", ""};
  const std::string text = JoinCsvFields(fields);
  // Commas, quotes, line breaks and outer spaces lead to quoting, and inner quotes are doubled.
  // The empty last field shows only as the trailing comma, which the splitter has to turn back
  // into a field.
  EXPECT_EQ(text, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\" pad \",");
  const std::vector<CsvRow> rows = SplitCsv(text + "\nnext\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].fields, fields);
  EXPECT_EQ(rows[1].line, 3);
}

TEST(CsvExchange, DamagedTextIsRefusedOrReadWithoutReachingPastItsRows) {
  const std::string header = "Frequency,Name,Comment\n";
  // The expected counts of channels read and of rows refused. A text can have neither, as the one
  // with only commas and blanks shows.
  struct Case {
    std::string text;
    std::size_t channels;
    std::size_t refused;
  };
  // In the first case the open quote swallows the rest of the text, the 146.54 line included, so
  // one channel results. The third gives its length, 15, because the literal contains zero bytes
  // that would otherwise end the string early. A lone byte order mark leaves no header, which
  // counts as one refusal.
  const std::vector<Case> cases = {
      {header + "146.52,\"open quote,never closed\n146.54,,\n", 1, 0},  // one long comment
      {header + "146.52,a\r146.54,b\r", 2, 0},                          // CR line ends
      {header + std::string("146.52,A\0B,x\0y\n", 15), 1, 0},
      {header + "146.52," + std::string(5000, 'N') + "," + std::string(5000, 'c') + "\n", 1, 0},
      {header + ",,,,,,,,,,,,\n\n  ,  \n", 0, 0},
      {"\xEF\xBB\xBF", 0, 1},
      {header + "\xFF\xFE"
                "146.52\n",
       0, 1},
      {header + "1e3\n-146.52\n146.52.1\n99999999999999\n.\n", 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const CsvChannelList list = ReadChannelsCsv(c.text, Edition::Ft10, LimitsOf(Edition::Ft10));
    EXPECT_EQ(list.channels.size(), c.channels);
    EXPECT_EQ(list.refused.size(), c.refused);
    // However long or damaged the input, what is kept must fit its slot: at most 4 characters of
    // name and 31 of comment, with no zero byte inside the comment.
    for (const CsvChannel& channel : list.channels) {
      EXPECT_LE(channel.alphaText.size(), 4u);
      EXPECT_LE(channel.comment.size(), 31u);
      EXPECT_EQ(channel.comment.find('\0'), std::string::npos);
    }
  }
}

// The layout is chosen around a gap: channels 20 and 30 are programmed, and the nine rows read in
// SetUp exactly fill the nine empty channels between them.
class CsvPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = EmptyRadio(99);
    Program(doc, 19, {0x80, 0, 0, 0xA2, 0x8A, 0x28, 0, 0, 0x72, 0x78, 12, 0});
    Program(doc, 29, {0x80, 0, 0, 0xA2, 0x8A, 0x28, 0, 0, 0x72, 0x78, 12, 0});
    // A marker on the channel after the gap, to tell whether a placement ran into it or left it
    // alone.
    SetChannelComment(doc, 29, "keep me");
    const std::string csv = "Frequency,Name,Comment\n" + Rows(9);
    channels = ReadChannelsCsv(csv, Edition::Ft10, LimitsOf(Edition::Ft10)).channels;
  }
  // Rows are 25 kHz apart from 145.100 MHz. The part after the point has three digits up to i =
  // 35; at 36 it would become 1000, which reads as 145.1 again.
  static std::string Rows(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i) {
      rows += "145." + std::to_string(100 + 25 * i) + ",C" + std::to_string(i) + ",row " +
              std::to_string(i) + "\n";
    }
    return rows;
  }
  DocumentData doc;
  std::vector<CsvChannel> channels;
};

TEST_F(CsvPlacementTest, WithoutOverwriteTheRoomEndsAtTheNextProgrammedChannel) {
  ASSERT_EQ(channels.size(), 9u);
  const DocumentData before = doc;
  // Channels 21..29 are the nine empty ones between the programmed 20 and 30.
  EXPECT_EQ(PlaceCsvChannels(doc, channels, 22, false), CsvPlacement::NoRoom);
  EXPECT_EQ(PlaceCsvChannels(doc, channels, 0, false), CsvPlacement::IllegalStart);
  EXPECT_EQ(PlaceCsvChannels(doc, channels, 100, true), CsvPlacement::IllegalStart);
  EXPECT_TRUE(doc == before);

  // Starting at 21 the last row lands on 29, directly before the programmed channel 30, whose
  // comment must survive.
  ASSERT_EQ(PlaceCsvChannels(doc, channels, 21, false), CsvPlacement::Placed);
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(IsChannelProgrammed(doc, 20 + i));
    EXPECT_EQ(ChannelAlphaText(doc, 20 + i), "C" + std::to_string(i));
    EXPECT_EQ(ChannelComment(doc, 20 + i), "row " + std::to_string(i));
  }
  EXPECT_EQ(ChannelComment(doc, 29), "keep me");
}

TEST_F(CsvPlacementTest, OverwriteReplacesProgrammedChannelsWholeUpToTheEnd) {
  // Row i goes to index 24 + i, so index 29 receives row 5, with 145.100 + 5 * 0.025 = 145.225
  // MHz. The old comment there is replaced, not merged.
  ASSERT_EQ(PlaceCsvChannels(doc, channels, 25, true), CsvPlacement::Placed);
  EXPECT_EQ(ChannelComment(doc, 29), "row 5");
  EXPECT_EQ(ChannelAlphaText(doc, 29), "C5");
  EXPECT_EQ(ReceiveFrequency(*ChannelRecordAt(std::as_const(doc), 29), Edition::Ft10), 145225000);
  // Overwriting removes the programmed channels as obstacles but not the end of the memory: nine
  // rows from 92 would need channel 100, while from 91 they end on 99, index 98.
  EXPECT_EQ(PlaceCsvChannels(doc, channels, 92, true), CsvPlacement::NoRoom);
  EXPECT_EQ(PlaceCsvChannels(doc, channels, 91, true), CsvPlacement::Placed);
  EXPECT_TRUE(IsChannelProgrammed(doc, 98));
}

}  // namespace
