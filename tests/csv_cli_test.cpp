// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli export-csv and import-csv, run as a user runs them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "cli_fixture.h"
#include "image/new_document.h"

namespace {

class CsvCliTest : public CliTest {
 public:
  std::string Save(const std::string& name, const DocumentData& document) const {
    return WriteFile(name, Bytes(document.data(), document.data() + kDocumentSize));
  }
  std::string SaveText(const std::string& name, const std::string& text) const {
    return WriteFile(name, Bytes(text.begin(), text.end()));
  }
  static std::unique_ptr<DocumentData> Load(const std::string& path) {
    const Bytes bytes = ReadBytes(path);
    auto document = std::make_unique<DocumentData>();
    if (bytes.size() != kDocumentSize) return nullptr;
    std::copy(bytes.begin(), bytes.end(), document->data());
    return document;
  }
};

TEST_F(CsvCliTest, ExportedChannelsImportIntoAnotherFileFromItsLongestEmptyRun) {
  auto source = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*source, Edition::Ft40, true);
  ChannelRecord rec = *ChannelRecordAt(*source, 0);
  rec.Assign(ChannelRecordBytes{});
  rec.setNotMasked(true);
  rec.setRxUnits(44600);  // 446.000 MHz in 10 kHz units
  rec.setShiftMode(kShiftMinus);
  rec.setShiftUnits(100);
  EncodeAlphaTag(rec, "UHF1");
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
  EXPECT_EQ(ReadBytes(to), untouched);

  // A list without Location goes to the longest run of empty channels: channel 2.
  std::string text = TempFolder::ReadText(csv);
  text.erase(0, text.find("Name"));
  text.erase(text.find("\n1,") + 1, 2);
  const std::string unnumbered = SaveText("unnumbered.csv", text);
  run = Run({"import-csv", "--ft40", to, unnumbered});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1 channels placed from channel 2\n");
  const std::unique_ptr<DocumentData> result = Load(to);
  ASSERT_TRUE(result);
  ASSERT_TRUE(IsChannelProgrammed(*result, 1));
  const ConstChannelRecord placed = *ChannelRecordAt(std::as_const(*result), 1);
  EXPECT_EQ(ReceiveFrequency(placed, Edition::Ft40), 446000000);
  EXPECT_EQ(TransmitFrequency(placed, Edition::Ft40), 441000000);
  EXPECT_EQ(DecodeAlphaTag(placed), "UHF1");
  EXPECT_EQ(ChannelComment(*result, 1), "hill, top");
  EXPECT_EQ(result->at(56), 99);  // the channel summary was rebuilt for the save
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

  std::string many = "Frequency\n";
  for (int i = 0; i < 30; ++i) many += "146.520\n";
  const std::string full = SaveText("many.csv", many);
  run = Run({"import-csv", file, full});  // 29 empty channels after channel 1
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Cannot fit 30 channels from channel 2"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(file), before);

  run = Run({"import-csv", file, full, "--start", "31"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Illegal Start Channel 31 (1-30)"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(file), before);

  run = Run({"import-csv", file, full, "--start", "1", "--overwrite"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(ReadBytes(file), before);
}

TEST_F(CsvCliTest, UsageErrorsAndMissingFiles) {
  const std::string file = PathOf("radio.rdf");
  ASSERT_EQ(Run({"new", file}).status, 0);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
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
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
  }
}

}  // namespace
