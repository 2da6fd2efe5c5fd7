// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli export-csv and import-csv, run as a user runs them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "cli_fixture.h"
#include "csv_fixture.h"
#include "image/new_document.h"

namespace {

// Runs the two list commands on files in a temporary folder and checks status, messages and the
// channels that result. A test builds a document in memory, saves it, runs a command on the file
// and loads the file again to compare. Export leads from a document to a CSV text, and import
// changes a document file in place. Many tests therefore keep the bytes from before, to show that
// a refused import wrote nothing. Channels are counted from 0 in the code and from 1 in lists and
// messages, so index 5 is channel 6.
class CsvCliTest : public CliTest {
 public:
  // Writes the document's bytes as they stand. BuildChannelSummary is not called here, so a
  // summary found after an import is the work of the command.
  std::string Save(const std::string& name, const DocumentData& document) const {
    return WriteFile(name, Bytes(document.data(), document.data() + kDocumentSize));
  }
  // Writes the characters unchanged, so line ends, a byte order mark and bytes above 0x7F reach
  // the command just as the test spells them.
  std::string SaveText(const std::string& name, const std::string& text) const {
    return WriteFile(name, Bytes(text.begin(), text.end()));
  }
  // Gives null when the file is not exactly one document long, so callers assert the result before
  // using it. The contents are not checked.
  static std::unique_ptr<DocumentData> Load(const std::string& path) {
    const Bytes bytes = ReadBytes(path);
    auto document = std::make_unique<DocumentData>();
    // Has to come before the copy: a longer file would be written past the end of the document.
    if (bytes.size() != kDocumentSize) return nullptr;
    std::copy(bytes.begin(), bytes.end(), document->data());
    return document;
  }
  // A new document of the edition and channel count, as `tavrix-cli new` makes it.
  std::string SaveNew(const std::string& name, Edition edition, bool keypad99) const {
    DocumentData document;
    MakeNewDocumentContents(document, edition, keypad99);
    return Save(name, document);
  }
  // Puts the edition option after the command name, where the command expects its options. The
  // list must hold at least the command. FT-10 is the default and needs no option.
  static std::vector<std::string> Args(Edition edition, std::vector<std::string> args) {
    if (edition == Edition::Ft40) args.insert(args.begin() + 1, "--ft40");
    return args;
  }
};

TEST_F(CsvCliTest, ExportedChannelsImportIntoAnotherFileFromItsLongestEmptyRun) {
  auto source = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*source, Edition::Ft40, true);
  ChannelRecord rec = *ChannelRecordAt(*source, 0);
  // Clears all bytes of the record first, so that the expected row depends on nothing but the
  // values set here.
  rec.Assign(ChannelRecordBytes{});
  rec.setNotMasked(true);
  rec.setRxUnits(44600);  // 446.000 MHz in 10 kHz units
  rec.setShiftMode(kShiftMinus);
  // A unit of shift is 50 kHz: 100 units are the 5.000000 MHz in the Offset column.
  rec.setShiftUnits(100);
  EncodeAlphaTag(rec, "UHF1");
  // The comma is there on purpose: the comment has to be quoted in the list and come back as one
  // field.
  SetChannelComment(*source, 0, "hill, top");
  const std::string from = Save("from.rdf", *source);
  const std::string csv = PathOf("list.csv");

  CliRun run = Run({"export-csv", "--ft40", from, csv});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(TempFolder::ReadText(csv),
            "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
            "DtcsPolarity,Mode,TStep,Skip,Comment\r\n"
            "1,UHF1,446.000000,-,5.000000,,67.0,67.0,023,NN,FM,10.00,,\"hill, top\"\r\n");

  // Channel 1 of the target is programmed: the row's Location is refused without --overwrite.
  auto target = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*target, Edition::Ft40, true);
  const std::string to = Save("to.rdf", *target);
  const Bytes untouched = ReadBytes(to);
  run = Run({"import-csv", "--ft40", to, csv});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, csv + ":2: Location 1 is programmed already; overwriting replaces it\n" +
                         "tavrix-cli import-csv: 1 row(s) refused; " + to + " is unchanged\n");
  // The whole file is compared, so neither the channel nor anything else, such as the summary, may
  // have been written.
  EXPECT_EQ(ReadBytes(to), untouched);

  // A list without Location goes to the longest run of empty channels: channel 2.
  std::string text = TempFolder::ReadText(csv);
  text.erase(0, text.find("Name"));
  // Drops "1," from the start of the row. The search includes the line feed so that it cannot stop
  // at a 1 inside the header or a frequency, and the + 1 keeps that line feed.
  text.erase(text.find("\n1,") + 1, 2);
  const std::string unnumbered = SaveText("unnumbered.csv", text);
  // Channel 1 is in use, so channels 2 to 99 are the one empty run and the row lands in channel 2,
  // index 1.
  run = Run({"import-csv", "--ft40", to, unnumbered});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1 channels placed from channel 2\n");
  const std::unique_ptr<DocumentData> result = Load(to);
  ASSERT_TRUE(result);
  ASSERT_TRUE(IsChannelProgrammed(*result, 1));
  const ConstChannelRecord placed = *ChannelRecordAt(std::as_const(*result), 1);
  EXPECT_EQ(ReceiveFrequency(placed, Edition::Ft40), 446000000);
  // The shift goes down: 446.000 - 5.000 = 441.000 MHz.
  EXPECT_EQ(TransmitFrequency(placed, Edition::Ft40), 441000000);
  EXPECT_EQ(DecodeAlphaTag(placed), "UHF1");
  EXPECT_EQ(ChannelComment(*result, 1), "hill, top");
  EXPECT_EQ(result->at(56), 99);  // the channel summary was rebuilt for the save
  // Entries are 12 bytes long, so the one for channel 2 starts at byte 12. Its lowest bit marks it
  // as in use.
  EXPECT_EQ(result->summary[12] & 1, 1);
}

TEST_F(CsvCliTest, ARefusedRowOrNoRoomLeavesTheFileAsItWas) {
  auto document = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*document, Edition::Ft10, false);
  const std::string file = Save("radio.rdf", *document);
  const Bytes before = ReadBytes(file);

  const std::string bad =
      SaveText("bad.csv", "Frequency,Tone,rToneFreq\n146.52,,\n146.52,Tone,1\n");
  CliRun run = Run({"import-csv", file, bad});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, bad +
                         ":3: rToneFreq \"1\" is not one of the radio's CTCSS tones\n"
                         "tavrix-cli import-csv: 1 row(s) refused; " +
                         file + " is unchanged\n");
  EXPECT_EQ(ReadBytes(file), before);

  // Thirty rows without a Location have to go in one run. A new document for 30 channels has 29
  // free, one too few.
  std::string many = "Frequency\n";
  for (int i = 0; i < 30; ++i) many += "146.520\n";
  const std::string full = SaveText("many.csv", many);
  run = Run({"import-csv", file, full});  // 29 empty channels after channel 1
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Cannot fit 30 channels from channel 2"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(file), before);

  // The start is checked against this radio's own channel count, 30 here.
  run = Run({"import-csv", file, full, "--start", "31"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Illegal Start Channel 31 (1-30)"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(file), before);

  // From channel 1 the thirty rows fit exactly, once they may replace the programmed channel.
  run = Run({"import-csv", file, full, "--start", "1", "--overwrite"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The same list is now taken, so the refusals above came from the placement and not from the
  // rows.
  EXPECT_NE(ReadBytes(file), before);
}

// Out to a list and back into a new document of the same kind: the same memory, byte for byte.
// Channel 1 of a new document is programmed, so the list goes in with --overwrite.
TEST_F(CsvCliTest, ExportThenImportIntoANewDocumentGivesBackTheSameMemory) {
  for (const Edition edition : {Edition::Ft10, Edition::Ft40}) {
    for (const bool keypad99 : {false, true}) {
      SCOPED_TRACE(std::string(edition == Edition::Ft40 ? "FT-40 " : "FT-10 ") +
                   (keypad99 ? "99" : "30"));
      const std::unique_ptr<DocumentData> source = CsvRoundTripDocument(edition, keypad99);
      const std::string from = Save("from.rdf", *source);
      const std::string csv = PathOf("list.csv");
      // The names of the files are reused in each pass. The document and the list are written
      // again each time, so nothing is carried over from the edition before.
      CliRun run = Run(Args(edition, {"export-csv", from, csv}));
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");

      const std::string to = SaveNew("to.rdf", edition, keypad99);
      // The target starts as a new document, so whatever matches the source afterwards came
      // through the list, apart from what a new document holds anyway.
      run = Run(Args(edition, {"import-csv", to, csv, "--overwrite"}));
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      const std::unique_ptr<DocumentData> result = Load(to);
      ASSERT_TRUE(result);
      // Compares the channel memory as a whole. The loop below repeats the check channel by
      // channel, so that a failure names the channel and the part that differs.
      EXPECT_TRUE(SameChannelMemory(*result, *source));
      // Runs over the empty channels as well: their bytes have to match those of the source too.
      for (int n = 0; n < ChannelCount(*source); ++n) {
        SCOPED_TRACE("channel " + std::to_string(n + 1));
        const ConstChannelRecord expected = *ChannelRecordAt(*source, n);
        const ConstChannelRecord got = *ChannelRecordAt(std::as_const(*result), n);
        EXPECT_EQ(got.ToBytes(), expected.ToBytes());
        EXPECT_EQ(ChannelAlphaText(*result, n), ChannelAlphaText(*source, n));
        EXPECT_EQ(ChannelComment(*result, n), ChannelComment(*source, n));
      }
    }
  }
}

// Imported over the channels it came from, a list changes nothing: power, ARTS, masks, paging,
// the clock shift, a hidden name, a simplex channel's own shift and the unused bits all stay.
TEST_F(CsvCliTest, ImportOverTheSameChannelsKeepsWhatTheListDoesNotCarry) {
  const std::unique_ptr<DocumentData> source = CsvRoundTripDocument(Edition::Ft10, true);
  for (int n = 0; n < ChannelCount(*source); ++n) {
    // Empty channels get no row in the list, so changes to them would test nothing here.
    if (!IsChannelProgrammed(*source, n)) continue;
    ChannelRecord rec = *ChannelRecordAt(*source, n);
    // The remainders give the fields different patterns from channel to channel. A field that is
    // lost, or taken from a neighbouring channel, then shows up in some of them.
    rec.setLowPower(n % 2 == 0);
    rec.setLowPowerLevel(n % 3);
    rec.setArtsMode(n % 4);
    rec.setNotMasked(n % 3 != 0);
    rec.setPagingMode(n % 4);
    rec.setCodeMemory(n % 10);
    rec.setClockShift(n % 2 == 1);
    // Sets single bits that the list has no column for. The or leaves the other bits of the byte
    // alone, so the frequency and the other fields stay as they are.
    if (n % 5 == 1) rec.setByte(0, rec.byte(0) | 0x40);
    if (n % 7 == 2) rec.setByte(6, rec.byte(6) | 0x80);
    if (n % 7 == 4) rec.setByte(7, rec.byte(7) | 0x80);
    if (n % 6 == 0) rec.setAlphaShow(false);
    // The list gives 0.000000 as the offset of a simplex channel. The 30 units must therefore come
    // from the record already in the file, not from the row.
    if (rec.shiftMode() == kShiftSimplex) rec.setShiftUnits(30);
  }
  const std::string file = Save("radio.rdf", *source);
  const std::string csv = PathOf("list.csv");
  ASSERT_EQ(Run({"export-csv", file, csv}).status, 0);
  // The file is both the source of the list and its target. Each row meets the record it was made
  // from, and fields without a column can be kept from there.
  const CliRun run = Run({"import-csv", file, csv, "--overwrite"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The count is written out so that a list which lost rows fails here, even though the channels
  // left alone would still compare equal.
  EXPECT_EQ(run.out, std::to_string(75) + " channels placed at their Location\n");
  const std::unique_ptr<DocumentData> result = Load(file);
  ASSERT_TRUE(result);
  for (int n = 0; n < ChannelCount(*source); ++n) {
    SCOPED_TRACE("channel " + std::to_string(n + 1));
    // The source in memory was not touched by the commands, so it still holds the records as they
    // were before the export.
    EXPECT_EQ(ChannelRecordAt(std::as_const(*result), n)->ToBytes(),
              ChannelRecordAt(*source, n)->ToBytes());
  }
  EXPECT_TRUE(SameChannelMemory(*result, *source));
}

// Lists as people edit them by hand or other programs write them: each gives the channels of the
// list as this program writes it.
TEST_F(CsvCliTest, HandEditedListsGiveTheSameChannels) {
  // The three rows cover a minus shift with a tone, a split channel with a skip mark and a quoted
  // comment, and a plain simplex channel without a name. Their channels 2, 4 and 6 are empty in a
  // new document, so --overwrite is not needed.
  const std::string canonical =
      "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,"
      "TStep,Skip,Comment\r\n"
      "2,RPT1,146.940000,-,0.600000,Tone,100.0,100.0,023,NN,FM,5.00,,club\r\n"
      "4,SPL,146.520000,split,147.520000,,67.0,67.0,023,NN,FM,5.00,S,\"hill, top\"\r\n"
      "6,,145.500000,,0.000000,,67.0,67.0,023,NN,FM,5.00,,\r\n";
  // What names the variant in a failure; text is the whole list, which has to give the same memory
  // as the one above.
  struct Variant {
    const char* what;
    std::string text;
  };
  const std::vector<Variant> variants = {
      {"columns in another order",
       "Comment,Skip,TStep,Mode,DtcsPolarity,DtcsCode,cToneFreq,rToneFreq,Tone,Offset,Duplex,"
       "Frequency,Name,Location\n"
       "club,,5.00,FM,NN,023,100.0,100.0,Tone,0.600000,-,146.940000,RPT1,2\n"
       "\"hill, top\",S,5.00,FM,NN,023,67.0,67.0,,147.520000,split,146.520000,SPL,4\n"
       ",,5.00,FM,NN,023,67.0,67.0,,0.000000,,145.500000,,6\n"},
      {"only the columns it needs",
       "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,Skip,Comment\n"
       "2,RPT1,146.94,-,0.6,Tone,100,,club\n"
       "4,SPL,146.52,split,147.52,,,S,\"hill, top\"\n"
       "6,,145.5,,,,,,\n"},
      {"line feeds only",
       [&] {
         // Made from the list above so that the two differ in nothing but their line ends.
         std::string text = canonical;
         std::erase(text, '\r');
         return text;
       }()},
      {"every field quoted",
       "\"Location\",\"Name\",\"Frequency\",\"Duplex\",\"Offset\",\"Tone\",\"rToneFreq\","
       "\"Skip\",\"Comment\"\r\n"
       "\"2\",\"RPT1\",\"146.94\",\"-\",\"0.6\",\"Tone\",\"100.0\",\"\",\"club\"\r\n"
       "\"4\",\"SPL\",\"146.52\",\"split\",\"147.52\",\"\",\"67.0\",\"S\",\"hill, top\"\r\n"
       "\"6\",\"\",\"145.5\",\"\",\"0\",\"\",\"67.0\",\"\",\"\"\r\n"},
      {"a byte order mark", "\xEF\xBB\xBF" + canonical},
      {"columns of other programs",
       "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
       "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
       "2,RPT1,146.940000,-,0.600000,Tone,100.0,100.0,023,NN,023,Tone->Tone,FM,5.00,,5.0W,club,,,,"
       "\r\n"
       "4,SPL,146.520000,split,147.520000,,67.0,67.0,023,NN,023,Tone->Tone,FM,5.00,S,5.0W,"
       "\"hill, top\",,,,\r\n"
       "6,,145.500000,,0.600000,,67.0,67.0,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\r\n"},
      {"spaces after the commas and names in any case",
       "location, name, frequency, duplex, offset, tone, rtonefreq, skip, comment\n"
       "2, RPT1, 146.94, -, 0.6, tone, 100.0, , club\n"
       "4, SPL, 146.52, split, 147.52, , 67.0, s, \"hill, top\"\n"
       "6, , 145.5, , , , , , \n"},
  };
  const std::string expectedFile = SaveNew("expected.rdf", Edition::Ft10, true);
  // The standard is what the command makes of the plain list, not a document built by hand. This
  // test shows that the variants agree with it, and other tests show that the values are right.
  ASSERT_EQ(Run({"import-csv", expectedFile, SaveText("canonical.csv", canonical)}).status, 0);
  const std::unique_ptr<DocumentData> expected = Load(expectedFile);
  ASSERT_TRUE(expected);
  // Channel 6 is the last row. Without this check an import that placed nothing could make all the
  // variants agree.
  EXPECT_TRUE(IsChannelProgrammed(*expected, 5));
  for (const Variant& variant : variants) {
    SCOPED_TRACE(variant.what);
    // A new document for each variant: channels 2, 4 and 6 of the last one are in use and would be
    // refused.
    const std::string file = SaveNew("radio.rdf", Edition::Ft10, true);
    const CliRun run = Run({"import-csv", file, SaveText("variant.csv", variant.text)});
    ASSERT_EQ(run.status, 0) << run.err;
    // No notes either. Missing columns, short numbers such as 146.94 and the 0.600000 offset on a
    // simplex row are all taken without a word.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "3 channels placed at their Location\n");
    const std::unique_ptr<DocumentData> result = Load(file);
    ASSERT_TRUE(result);
    // Where a variant has no TStep column the step has to be chosen from the frequency, and it
    // must come out as the 5.00 of the plain list.
    EXPECT_TRUE(SameChannelMemory(*result, *expected));
  }
}

TEST_F(CsvCliTest, EachRowGoesToItsLocationAndARowThatCannotIsRefusedByLine) {
  const std::string file = SaveNew("radio.rdf", Edition::Ft10, true);  // channel 1 programmed
  // The rows stand in falling order with a gap between them. If they were placed in sequence, the
  // names would end up in other channels.
  CliRun run = Run({"import-csv", file,
                    SaveText("two.csv",
                             "Location,Frequency,Name\n"
                             "7,146.52,SEVN\n"
                             "2,146.54,TWO\n")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "2 channels placed at their Location\n");
  std::unique_ptr<DocumentData> result = Load(file);
  ASSERT_TRUE(result);
  EXPECT_EQ(ChannelAlphaText(*result, 6), "SEVN");
  EXPECT_EQ(ChannelAlphaText(*result, 1), "TWO");
  // Channel 3 lies between the two locations and must stay empty.
  EXPECT_FALSE(IsChannelProgrammed(*result, 2));

  const Bytes before = ReadBytes(file);
  const std::string bad = SaveText("bad.csv",
                                   "Location,Frequency\n"
                                   "1,146.56\n"    // 2: programmed
                                   "120,146.58\n"  // 3
                                   "0,146.60\n"    // 4
                                   "x,146.62\n"    // 5
                                   "7,146.64\n"    // 6: programmed
                                   "9,146.66\n"    // 7
                                   "9,146.68\n");  // 8: channel 9 again
  run = Run({"import-csv", file, bad});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, bad + ":2: Location 1 is programmed already; overwriting replaces it\n" + bad +
                         ":3: Location 120 is outside the radio's channels 1-99\n" + bad +
                         ":4: Location 0 is outside the radio's channels 1-99\n" + bad +
                         ":5: Location \"x\" is not a channel number\n" + bad +
                         ":6: Location 7 is programmed already; overwriting replaces it\n" + bad +
                         ":8: Location 9 is taken by line 7\n"
                         "tavrix-cli import-csv: 6 row(s) refused; " +
                         file + " is unchanged\n");
  EXPECT_EQ(ReadBytes(file), before);

  // --overwrite lets rows replace programmed channels; the others are still refused.
  run = Run({"import-csv", file, bad, "--overwrite"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.find(":2:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("4 row(s) refused"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(file), before);

  // --start places the rows in sequence whatever their Location says.
  run = Run({"import-csv", file, bad, "--start", "20"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "7 channels placed from channel 20\n");
  result = Load(file);
  ASSERT_TRUE(result);
  // Seven rows from channel 20 fill channels 20 to 26. The last, 146.68 MHz, is therefore in
  // channel 26, index 25.
  EXPECT_EQ(ReceiveFrequency(*ChannelRecordAt(std::as_const(*result), 25), Edition::Ft10),
            146680000);

  // --skip-refused takes the rows that can go to their Location and still fails.
  run = Run({"import-csv", file, bad, "--overwrite", "--skip-refused"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "3 channels placed at their Location\n");
  EXPECT_NE(run.err.find("4 row(s) refused and left out\n"), std::string::npos) << run.err;
  result = Load(file);
  ASSERT_TRUE(result);
  const std::pair<int, std::int32_t> placed[] = {{0, 146560000}, {6, 146640000}, {8, 146660000}};
  for (const auto& [n, hz] : placed) {
    EXPECT_EQ(ReceiveFrequency(*ChannelRecordAt(std::as_const(*result), n), Edition::Ft10), hz);
  }

  // A 30-channel radio ends at channel 30.
  const std::string small = SaveNew("small.rdf", Edition::Ft10, false);
  run = Run({"import-csv", small, SaveText("far.csv", "Location,Frequency\n31,146.52\n")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(":2: Location 31 is outside the radio's channels 1-30\n"),
            std::string::npos)
      << run.err;
}

// Every change the radio forces is noted with its line, in line order with the refusals; with
// --skip-refused the rows that fit go in and the status still says that some did not.
TEST_F(CsvCliTest, ChangesAreNotedRefusalsListedAndSkipRefusedTakesTheRest) {
  const std::string file = SaveNew("radio.rdf", Edition::Ft10, true);
  const Bytes before = ReadBytes(file);
  const std::string csv =
      SaveText("mixed.csv",
               "Frequency,Name,Comment,TStep,Duplex,Offset\n"
               "146.52,W1.A,,,,\n"                        // 2: a character the radio lacks
               "146.52,REPEATER,,,,\n"                    // 3: too long
               "999,,,,,\n"                               // 4: refused
               "146.52,,Caf\xE2\x82\xAC,,,\n"             // 5: a comment character beyond Latin-1
               "146.52,,,8.33,,\n"                        // 6: a step the radio lacks
               "146.5125,,,5,,\n"                         // 7: a step that does not fit
               "146.52,,,,,0.123\n"                       // 8: simplex with a meaningless offset
               "179.8,,,,+,0.6\n"                         // 9: transmit above the band
               "100.2,,,,-,0.6\n"                         // 10: transmit below the band
               "146.52,\xC3\xA9\xE2\x82\xAC,,5.00,,\n");  // 11: no such characters at all
  const std::string expected =
      csv + ":2: name \"W1.A\" stored as \"W1 A\"\n" + csv +
      ":3: name \"REPEATER\" cut to \"REPE\"\n" + csv +
      ":4: Frequency 999.000000 MHz is outside 100.000-180.000 MHz\n" + csv +
      ":5: comment: a character outside Latin-1 stored as \"?\"\n" + csv +
      ":6: TStep 8.33 kHz is not one of the radio's steps; 5 kHz chosen\n" + csv +
      ":7: TStep 5 kHz does not fit 146.512500 MHz; 12.5 kHz chosen\n" + csv +
      ":9: transmit frequency 180.400000 MHz (Frequency + Offset) is outside 100.000-180.000 "
      "MHz\n" +
      csv + ":10: transmit frequency 99.600000 MHz (Frequency - Offset) is outside " +
      "100.000-180.000 MHz\n" + csv + ":11: name \"\xE9?\" stored as \"  \"\n";
  CliRun run = Run({"import-csv", file, csv});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            expected + "tavrix-cli import-csv: 3 row(s) refused; " + file + " is unchanged\n");
  EXPECT_EQ(ReadBytes(file), before);

  run = Run({"import-csv", file, csv, "--skip-refused"});
  EXPECT_EQ(run.status, 1);
  // The notes are the same in both runs, and just the closing line tells whether the file was
  // written.
  EXPECT_EQ(run.err, expected + "tavrix-cli import-csv: 3 row(s) refused and left out\n");
  EXPECT_EQ(run.out, "7 channels placed from channel 2\n");
  const std::unique_ptr<DocumentData> result = Load(file);
  ASSERT_TRUE(result);
  const ConstChannelRecord named = *ChannelRecordAt(std::as_const(*result), 1);
  EXPECT_EQ(DecodeAlphaTag(named), "W1 A");
  EXPECT_TRUE(named.alphaShow());  // a name is shown
  EXPECT_EQ(ChannelAlphaText(*result, 1), "W1 A");
  EXPECT_EQ(ChannelComment(*result, 3), "Caf?");
  const ConstChannelRecord unnamed = *ChannelRecordAt(std::as_const(*result), 3);
  EXPECT_FALSE(unnamed.alphaShow());
  EXPECT_EQ(DecodeAlphaTag(unnamed), "----");
  EXPECT_EQ(ChannelRecordAt(std::as_const(*result), 5)->stepIndex(), 2);  // 12.5 kHz
  EXPECT_EQ(ChannelRecordAt(std::as_const(*result), 6)->shiftUnits(), 12);
  EXPECT_FALSE(ChannelRecordAt(std::as_const(*result), 7)->alphaShow());  // blank name

  // A column named twice leaves no way to tell which one counts.
  run = Run(
      {"import-csv", file, SaveText("twice.csv", "Frequency,Name,frequency\n146.52,A,146.54\n")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("twice.csv:1: the header line names Frequency twice\n"), std::string::npos)
      << run.err;
}

// Another program's reader drops a row without a step or with an empty required field. A record
// whose step is none of the radio's gets the first step of its own unit, which holds both of its
// frequencies, so the row comes back with the same frequencies; a tone or code beyond its table
// is written as the table's first, and each of these is said.
TEST_F(CsvCliTest, ExportWritesAStandardStepForEveryRowAndNoShiftForSimplex) {
  for (const Edition edition : {Edition::Ft10, Edition::Ft40}) {
    SCOPED_TRACE(edition == Edition::Ft40 ? "FT-40" : "FT-10");
    auto document = std::make_unique<DocumentData>();
    MakeNewDocumentContents(*document, edition, true);
    const bool ft40 = edition == Edition::Ft40;
    // Makes channel 2 a programmed one, so that both channels get a row. Its fields are then set
    // anew in the loop.
    CopyChannel(*document, 1, 0);
    for (const int n : {0, 1}) {
      ChannelRecord rec = *ChannelRecordAt(*document, n);
      // Leaves tone and code of both channels at index 0. Channel 1 gets bad ones further down, so
      // channel 2 has just its step to report.
      rec.Assign(ChannelRecordBytes{});
      rec.setNotMasked(true);
      rec.setStepIndex(7);  // beyond either step table
      // With the fine unit a unit is 12.5 kHz on the FT-40 and 6.25 kHz on the FT-10.
      rec.setFineUnit(1);
      EncodeAlphaTag(rec, "----");
      SetChannelAlphaText(*document, n, "");
    }
    ChannelRecord simplex = *ChannelRecordAt(*document, 0);
    // 34801 * 12.5 kHz = 435.0125 MHz and 23443 * 6.25 kHz = 146.51875 MHz. The second is no
    // multiple of 12.5 kHz, yet a step of 12.50 is written for it, as that step belongs to the
    // fine unit.
    simplex.setRxUnits(ft40 ? 34801 : 23443);  // on the fine unit only
    // A shift that a simplex channel does not use. The row has to give 0.000000 as its offset.
    simplex.setShiftUnits(12);
    simplex.setCtcssIndex(45);  // beyond both tables
    simplex.setDcsIndex(110);
    // Receive on both units, transmit on the fine one only.
    ChannelRecord split = *ChannelRecordAt(*document, 1);
    split.setRxUnits(ft40 ? 34800 : 23440);
    split.setShiftMode(kShiftSplit);
    // The receive frequency would fit the coarse unit, but 435.0125 and 146.5125 MHz do not. A
    // step chosen by the receive frequency alone would lose the transmit one.
    split.setTxField(ft40 ? 34801 : 23442);
    const std::string file = Save("odd.rdf", *document);
    const std::string csv = PathOf("odd.csv");
    CliRun run = Run(Args(edition, {"export-csv", file, csv}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string rows =
        ft40 ? "1,,435.012500,,0.000000,,67.0,67.0,023,NN,FM,12.50,,\r\n"
               "2,,435.000000,split,435.012500,,67.0,67.0,023,NN,FM,12.50,,\r\n"
             : "1,,146.518750,,0.000000,,67.0,67.0,023,NN,FM,12.50,,\r\n"
               "2,,146.500000,split,146.512500,,67.0,67.0,023,NN,FM,12.50,,\r\n";
    const std::string text = TempFolder::ReadText(csv);
    // Starts after the first line end, so that just the rows are compared and not the header.
    EXPECT_EQ(text.substr(text.find("\r\n") + 2), rows);
    const std::string note = ": the record's step is none of the radio's steps; written as 12.50\n";
    // Each note names the channel and not a line of the list, because the odd value is in the
    // record being exported.
    EXPECT_EQ(run.err, csv + ": channel 1" + note + csv +
                           ": channel 1: the record's CTCSS tone is none of the radio's tones; "
                           "written as 67.0\n" +
                           csv +
                           ": channel 1: the record's DCS code is none of the radio's codes; "
                           "written as 023\n" +
                           csv + ": channel 2" + note);

    run = Run(Args(edition, {"import-csv", file, csv, "--overwrite"}));
    ASSERT_EQ(run.status, 0) << run.err;
    // The rows hold standard values now, so reading them back must not lead to a single note.
    EXPECT_EQ(run.err, "");
    const std::unique_ptr<DocumentData> result = Load(file);
    ASSERT_TRUE(result);
    for (const int n : {0, 1}) {
      const ConstChannelRecord before = *ChannelRecordAt(std::as_const(*document), n);
      const ConstChannelRecord after = *ChannelRecordAt(std::as_const(*result), n);
      // The step was 7 and is now a real one, so the records are no longer equal byte for byte.
      // What has to survive is the two frequencies.
      EXPECT_EQ(after.stepIndex(), ft40 ? 1 : 2);  // 12.5 kHz
      // Equal unit counts mean equal frequencies just when the unit is the same on both sides. The
      // transmit check below, which works in Hz, covers that for the simplex channel too.
      EXPECT_EQ(after.rxUnits(), before.rxUnits());
      EXPECT_EQ(TransmitFrequency(after, edition), TransmitFrequency(before, edition));
    }
  }
}

TEST_F(CsvCliTest, UsageErrorsAndMissingFiles) {
  const std::string file = PathOf("radio.rdf");
  ASSERT_EQ(Run({"new", file}).status, 0);
  // err is the text the error output must begin with, not the whole of it.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // Wrong arguments give 2, files that cannot be opened or created give 1. The bad --start is
  // reported although x.csv does not exist, so arguments are checked before the list is opened.
  // Trouble with a document file comes under the program's title, trouble with a list under the
  // name of the command.
  const std::vector<Case> cases = {
      {{"export-csv", file}, 2, "tavrix-cli export-csv: missing FILE\n"},
      {{"import-csv", file, "x.csv", "--start", "zero"},
       2,
       "tavrix-cli import-csv: --start needs a channel number\n"},
      {{"import-csv", file, PathOf("none.csv")},
       1,
       "tavrix-cli import-csv: Cannot open file:\n" + PathOf("none.csv") + "\n"},
      {{"export-csv", PathOf("none.rdf"), PathOf("out.csv")},
       1,
       "FT-10 Tavrix: Cannot open file:\n" + PathOf("none.rdf") + "\n"},
      {{"export-csv", file, PathOf("no/such/folder.csv")},
       1,
       "tavrix-cli export-csv: Cannot create file:\n" + PathOf("no/such/folder.csv") + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status);
    // Cutting the output to the expected length lets more text follow, such as the usage after a
    // wrong argument. If the output is shorter, substr gives what there is and the comparison
    // fails.
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
  }
}

}  // namespace
