// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli channels, run as a user runs it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "cli_fixture.h"
#include "image/new_document.h"

namespace {

// Checks what the channels, list and export-csv commands put out, with their exit statuses and
// warnings. Documents are either made by the program's new command or built in memory and stored
// with Save, and each command then runs as a separate process on the file. The expected lines of
// channels follow one layout: a programmed slot prints seven tab-separated columns, an
// unprogrammed one only its name. Standard output and standard error are compared separately, so a
// warning mixed into the data would show.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CliChannelsTest : public CliTest {
 public:
  // Stores the document's kDocumentSize bytes as they are, with no header or conversion, and
  // returns the path from WriteFile.
  std::string Save(const std::string& name, const DocumentData& document) const {
    return WriteFile(name, Bytes(document.data(), document.data() + kDocumentSize));
  }
};

TEST_F(CliChannelsTest, ListsEveryExistingSlotOfANewDocument) {
  const std::string big = PathOf("big.rdf");
  const std::string small = PathOf("small.rdf");
  ASSERT_EQ(Run({"new", "--keypad", "99", big}).status, 0);
  ASSERT_EQ(Run({"new", small}).status, 0);

  CliRun run = Run({"channels", big});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines = Lines(run.out);
  // The first 30 slots end with 1-PL and 1-PU at indexes 28 and 29, then U-1 to U-69 fill 30 to
  // 98, and 30 + 69 = 99. The small document below has just the first 30.
  ASSERT_EQ(lines.size(), 99u);
  EXPECT_EQ(lines[0], "1-1\t144.000\t\t\t\t\t");
  EXPECT_EQ(lines[1], "1-2");
  EXPECT_EQ(lines[28], "1-PL");
  EXPECT_EQ(lines[29], "1-PU");
  EXPECT_EQ(lines[30], "U-1");
  EXPECT_EQ(lines[98], "U-69");

  run = Run({"channels", small});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out).size(), 30u);
}

TEST_F(CliChannelsTest, ShowsProgrammedChannelsInTheEditionsUnits) {
  auto document = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*document, Edition::Ft40, false);
  // rec refers to slot 1 inside document rather than holding a copy: nothing writes it back, yet
  // the setters' changes must appear in the saved file.
  ChannelRecord rec = *ChannelRecordAt(*document, 1);
  rec.setFineUnit(1);
  rec.setRxUnits(34640);  // 433.000 MHz in 12.5 kHz units
  rec.setShiftMode(kShiftSplit);
  rec.setToneMode(kToneSquelch);
  rec.setNotMasked(true);
  rec.setAlphaShow(true);
  EncodeAlphaTag(rec, "RPT1");
  // The programmed mark is set apart from the record's fields. Without it the slot would print as
  // a bare "1-2", whatever its record holds.
  SetChannelProgrammed(*document, 1, true);
  const std::string path = Save("ft40.rdf", *document);

  CliRun run = Run({"channels", "--ft40", path});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], "1-1\t430.000\t\t\t\t\t");
  // The split sign, byte B1, follows the frequency within the same column, ED stands for the tone
  // squelch mode, and the tag fills the last column.
  EXPECT_EQ(lines[1], "1-2\t433.000\xB1\t\tED\t\t\tRPT1");

  // Without --ft40 the file's own frequencies say which radio it is from: the same lines, and a
  // warning, where they used to be read in the FT-10's units (216.500).
  const std::string withFlag = run.out;
  run = Run({"channels", path});
  ASSERT_EQ(run.status, 0) << run.err;
  // The warning goes to standard error alone, so whoever reads standard output gets the same bytes
  // with or without the flag.
  EXPECT_EQ(run.out, withFlag);
  EXPECT_EQ(run.err, "tavrix-cli channels: warning: " + path +
                         " looks like an FT-40 file; read as FT-40 (--ft40 says so without this "
                         "warning)\n");
}

// Every command that reads a file's channels takes the file's edition when --ft40 is not
// given, and says so when the flag, or its absence, contradicts the file; the flag wins.
TEST_F(CliChannelsTest, CommandsReadAFileInTheEditionItsImageShows) {
  auto ft40 = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*ft40, Edition::Ft40, false);
  const std::string ft40Path = Save("ft40.rdf", *ft40);
  const std::string ft10Path = PathOf("ft10.rdf");
  ASSERT_EQ(Run({"new", ft10Path}).status, 0);
  const std::string csv = PathOf("out.csv");

  struct Case {
    std::vector<std::string> args;
    std::string expectedIn;  // a text the output has only when read in the right units
    // Empty means that standard error must stay empty altogether, not just lack a certain text.
    std::string warning;
  };
  // The same stored number reads twice as high in FT-40 units, so the FT-10 file's 144.000 becomes
  // 288.000 when --ft40 is forced on it. That wrong-looking value is expected: it proves that the
  // flag overrules the file.
  const Case cases[] = {
      {.args = {"channels", ft40Path}, .expectedIn = "430.000", .warning = "read as FT-40 ("},
      {.args = {"list", ft40Path}, .expectedIn = "430.000", .warning = "read as FT-40 ("},
      {.args = {"export-csv", ft40Path, csv},
       .expectedIn = "430.000000",
       .warning = "read as FT-40 ("},
      {.args = {"channels", "--ft40", ft40Path}, .expectedIn = "430.000", .warning = ""},
      {.args = {"channels", ft10Path}, .expectedIn = "144.000", .warning = ""},
      {.args = {"list", ft10Path}, .expectedIn = "144.000", .warning = ""},
      {.args = {"channels", "--ft40", ft10Path},
       .expectedIn = "288.000",
       .warning = "looks like an FT-10 file; read as FT-40, as --ft40 asks"},
  };
  for (const Case& c : cases) {
    const CliRun run = Run(c.args);
    ASSERT_EQ(run.status, 0) << testing::PrintToString(c.args) << run.err;
    // export-csv writes its data to the file named in its last argument, so the frequency is
    // looked for there instead of on standard output.
    const std::string output = c.args[0] == "export-csv" ? TempFolder::ReadText(csv) : run.out;
    EXPECT_NE(output.find(c.expectedIn), std::string::npos) << testing::PrintToString(c.args);
    if (c.warning.empty()) {
      EXPECT_EQ(run.err, "") << testing::PrintToString(c.args);
    } else {
      EXPECT_NE(run.err.find("tavrix-cli " + c.args[0] + ": warning: "), std::string::npos);
      EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
    }
  }
}

// The program's text is Latin-1; a UTF-8 terminal gets "±" as C2 B1, not the lone byte B1, and
// a file name already spelt in UTF-8 keeps its bytes.
TEST_F(CliChannelsTest, RadioTextIsWrittenInTheLocalesEncoding) {
  auto document = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*document, Edition::Ft40, false);
  ChannelRecord rec = *ChannelRecordAt(*document, 1);
  rec.setFineUnit(1);
  rec.setRxUnits(34640);
  rec.setShiftMode(kShiftSplit);
  rec.setNotMasked(true);
  SetChannelProgrammed(*document, 1, true);
  // The literal is split because a hex escape takes in every hex digit that follows: joined up,
  // the b of "bung" would become part of \x9c.
  const std::string path = Save(
      "\xc3\x9c"
      "bung.rdf",
      *document);  // Übung.rdf

  const struct {
    const char* locale;
    const char* split;
  } cases[] = {{.locale = "C.UTF-8", .split = "\xC2\xB1"}, {.locale = "C", .split = "\xB1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    CliRun run = Run({"channels", "--ft40", path}, c.locale);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], std::string("1-2\t433.000") + c.split + "\t\t\t\t\t");

    run = Run({"list", "--ft40", path}, c.locale);
    ASSERT_EQ(run.status, 0) << run.err;
    // The name must keep its bytes C3 9C in both locales, even in C, where the split sign is the
    // single byte B1. Names are passed through while the program's own text is converted.
    EXPECT_NE(run.out.find("file: \xc3\x9c"
                           "bung.rdf\n"),
              std::string::npos)
        << run.out;
  }
}

TEST_F(CliChannelsTest, UsageErrorsAndUnreadableFiles) {
  const std::string file = PathOf("x.rdf");
  // The file is never created, so status 2 rather than 1 shows that bad arguments are turned down
  // before the file is opened.
  const std::vector<std::string> usage[] = {
      {"channels"},
      {"channels", "--ft10", file},
      {"channels", file, file},
      {"channels", "--keypad", "99", file},
  };
  for (const auto& args : usage) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage: tavrix-cli channels [--ft40] FILE"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
  }

  CliRun run = Run({"channels", file});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "FT-10 Tavrix: Cannot open file:\n" + file + "\n");
  EXPECT_EQ(run.out, "");
  const std::string text = WriteFile("text.rdf", Bytes(300, 'a'));
  // The flag also picks the radio named at the head of the message: FT-40 here, FT-10 for the
  // missing file above, where no flag was given.
  run = Run({"channels", "--ft40", text});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "FT-40 Tavrix: Not a radio data file:\n" + text + "\n");
}

}  // namespace
