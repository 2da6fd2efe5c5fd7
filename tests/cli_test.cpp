// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli new, check and dump, run as a user runs them; and the hex listing they print.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "channels/channel_ops.h"
#include "cli_fixture.h"
#include "diag/image_listing.h"
#include "image/image_layout.h"
#include "image/new_document.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// What the program saves for a new document left unchanged.
DocumentData SavedNewDocument(Edition edition, bool keypad99) {
  DocumentData document;
  MakeNewDocumentContents(document, edition, keypad99);
  // The summary table is part of the saved bytes, so it has to be built before a byte comparison
  // with a file can hold. It is built after the contents because it describes the channels they
  // put in place.
  BuildChannelSummary(document, edition);
  return document;
}

// Takes the whole fixed-size document, so comparing the result with a file's bytes checks length
// and contents at once.
Bytes ToBytes(const DocumentData& document) {
  return Bytes(document.data(), document.data() + kDocumentSize);
}

// Ends each line with a newline, the last one too, which is how the command prints its listing. No
// lines give an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

TEST_F(CliTest, NewWritesWhatTheProgramSavesForEachEditionAndKeypad) {
  struct Case {
    std::vector<std::string> options;
    Edition edition;
    bool keypad99;
    int slotCount;
    // The bytes expected at 0x005 and 0x600 of the image. In the table below the 99 keypad clears
    // the low half of the first and adds 0x02 to the second. FT-40 adds 0x40 to the first and 0x04
    // to the second, so FT-40 with 99 gives 0x40 and 0x26.
    std::uint8_t keypadByte, radioType;
  };
  const Case cases[] = {
      {.options = {},
       .edition = Edition::Ft10,
       .keypad99 = false,
       .slotCount = 30,
       .keypadByte = 0x0F,
       .radioType = 0x20},
      {.options = {"--keypad", "30"},
       .edition = Edition::Ft10,
       .keypad99 = false,
       .slotCount = 30,
       .keypadByte = 0x0F,
       .radioType = 0x20},
      {.options = {"--keypad", "99"},
       .edition = Edition::Ft10,
       .keypad99 = true,
       .slotCount = 99,
       .keypadByte = 0x00,
       .radioType = 0x22},
      {.options = {"--ft40"},
       .edition = Edition::Ft40,
       .keypad99 = false,
       .slotCount = 30,
       .keypadByte = 0x4F,
       .radioType = 0x24},
      {.options = {"--keypad=99", "--ft40"},
       .edition = Edition::Ft40,
       .keypad99 = true,
       .slotCount = 99,
       .keypadByte = 0x40,
       .radioType = 0x26},
  };
  int fileNumber = 0;
  for (const Case& c : cases) {
    // A new name for each pass, because the command refuses a file that exists unless --force is
    // given.
    const std::string path = PathOf("new" + std::to_string(++fileNumber) + ".rdf");
    std::vector<std::string> args{"new"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(path);
    SCOPED_TRACE(path);
    const CliRun run = Run(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");

    const Bytes file = ReadBytes(path);
    ASSERT_EQ(file.size(), 6603u);
    // The expected document comes from the same library calls the command may rest on. The fixed
    // values checked after it would still catch a mistake shared by both sides.
    EXPECT_EQ(file, ToBytes(SavedNewDocument(c.edition, c.keypad99)));
    // The slot count is stored low byte first: 99 is 0x63 at byte 56 and 0x00 at byte 57. The
    // shift binds tighter than the or, so no brackets are needed.
    EXPECT_EQ(file[56] | file[57] << 8, c.slotCount);
    EXPECT_EQ(file[kImageOffset + 0x005], c.keypadByte);
    EXPECT_EQ(file[kImageOffset + 0x600], c.radioType);
    // One summary entry in use, for slot 0; all other table bytes zero.
    EXPECT_EQ(file[kSummaryOffset] & 0x01, 1);
    // An entry is 12 bytes long, so the check starts at the entry for slot 1. ASSERT stops at the
    // first byte that is not zero instead of reporting thousands.
    for (int i = kSummaryOffset + 12; i < kImageOffset; ++i) ASSERT_EQ(file[i], 0) << i;
    for (int i = kImageOffset + kImageSize; i < kDocumentSize; ++i) ASSERT_EQ(file[i], 0) << i;
  }
}

TEST_F(CliTest, NewReplacesAnExistingFileOnlyWithForce) {
  // A hundred bytes that are no radio data file: --force has to replace the file without needing
  // to read it as one.
  const Bytes old(100, 0x55);
  const std::string path = WriteFile("old.rdf", old);
  CliRun run = Run({"new", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("exists"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(path), old);

  run = Run({"new", "--force", "--ft40", path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(path), ToBytes(SavedNewDocument(Edition::Ft40, false)));
}

TEST_F(CliTest, NewThatCannotCreateTheFileSaysSoUnderTheEditionsTitle) {
  // The folder "missing" does not exist, and the command is expected to fail instead of creating
  // it.
  const std::string path = PathOf("missing/radio.rdf");
  CliRun run = Run({"new", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "FT-10 Tavrix: Cannot create file:\n" + path + "\n");
  run = Run({"new", "--ft40", path});
  EXPECT_EQ(run.err, "FT-40 Tavrix: Cannot create file:\n" + path + "\n");
}

TEST_F(CliTest, UsageErrorsExitWithTwoAndShowTheUsage) {
  const std::string file = PathOf("x.rdf");
  const std::vector<std::string> cases[] = {
      {},
      {"frobnicate", file},
      {"new"},
      {"new", "--keypad", "50", file},
      {"new", "--keypad"},
      {"new", "--ft10", file},
      {"new", file, file},
      {"check"},
      {"check", "--ft40", file},
      {"dump", file, file},
  };
  // Each of these is refused for its arguments, with status 2, while a file that cannot be read or
  // written gives 1. Options belong to a command: --ft40 is good for new and refused for check.
  for (const auto& args : cases) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage: tavrix-cli"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // Several cases name this file along with a bad option or a second operand. It must not appear,
  // so the arguments are checked in full before anything is written.
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(CliTest, HelpListsEveryCommand) {
  CliRun run = Run({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* command : {"new", "check", "dump", "channels"}) {
    // The two spaces before and the one after tie the match to the command's own entry in the
    // list, not to the same letters inside another word.
    EXPECT_NE(run.out.find(std::string("  ") + command + " "), std::string::npos) << command;
  }
  run = Run({"new", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "usage: tavrix-cli new [--ft40] [--keypad 30|99] [--force] FILE\n");
}

TEST_F(CliTest, CheckIsSilentForAGoodFileAndGivesTheReadersMessageForABadOne) {
  const std::string good = PathOf("good.rdf");
  ASSERT_EQ(Run({"new", "--ft40", good}).status, 0);
  CliRun run = Run({"check", good});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out + run.err, "");

  const Bytes bytes = ReadBytes(good);
  Bytes otherRadio = bytes;
  std::memcpy(otherRadio.data() + 4, "FT50", 4);
  // Eleven characters and a closing zero make the 12 bytes. The zero ends the name there, whatever
  // the FT-40 file had after it, and the message quotes exactly this text.
  std::memcpy(otherRadio.data() + 16, "Yaesu FT-50\0", 12);
  Bytes badSize = bytes;
  badSize[13] = 0;
  struct Case {
    std::string path, message;
  };
  const std::string missing = PathOf("missing.rdf");
  const std::string notRdf = WriteFile("text.rdf", Bytes(300, 'a'));
  const Case cases[] = {
      {missing, "Cannot open file:\n" + missing},
      {notRdf, "Not a radio data file:\n" + notRdf},
      {WriteFile("ft50.rdf", otherRadio), "Radio data file for for different radio:\nYaesu FT-50"},
      {WriteFile("size.rdf", badSize), "Radio data file has invalid header"},
      {WriteFile("cut.rdf", Bytes(bytes.begin(), bytes.begin() + 6000)),
       "Radio data file has invalid format"},
  };
  for (const Case& c : cases) {
    run = Run({"check", c.path});
    EXPECT_EQ(run.status, 1) << c.message;
    // The title is that of the FT-10 although the good file was made with --ft40: check takes no
    // edition, so its messages use the default one.
    EXPECT_EQ(run.err, "FT-10 Tavrix: " + c.message + "\n");
    EXPECT_EQ(run.out, "");
    // dump must refuse the same files and print no part of a listing before it finds out.
    run = Run({"dump", c.path});
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(CliTest, DumpListsTheFilesImage) {
  const std::string path = PathOf("dump.rdf");
  ASSERT_EQ(Run({"new", "--keypad", "99", path}).status, 0);
  const CliRun run = Run({"dump", path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Joined(ImageListingLines(SavedNewDocument(Edition::Ft10, true).image)));
}

TEST(ImageListing, AHeaderThenNinetySevenLinesOfSixteenBytes) {
  RadioImage image{};
  // The product wraps at 256, so byte 37, 259, is stored as 3. The second row starts at byte 16,
  // which is 112, or 70 in the listing.
  for (int i = 0; i < kImageSize; ++i) image[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::string> lines = ImageListingLines(image);
  // One header and 1552 / 16 = 97 rows. The last row starts at 96 * 16 = 1536, which is address
  // 600.
  ASSERT_EQ(lines.size(), 98u);
  EXPECT_EQ(lines[0], "List of current doc (size = 1552, MCHN = 12):");
  EXPECT_EQ(lines[1], "000: 00 07 0E 15 1C 23 2A 31 38 3F 46 4D 54 5B 62 69");
  EXPECT_EQ(lines[2], "010: 70 77 7E 85 8C 93 9A A1 A8 AF B6 BD C4 CB D2 D9");

  LoadDefaultImage(image, Edition::Ft10);
  const std::vector<std::string> defaults = ImageListingLines(image);
  EXPECT_EQ(defaults[1], "000: A5 5A A5 5A B9 0F FE FF FF FF 00 00 00 00 00 00");
  EXPECT_EQ(defaults[97], "600: 22 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

}  // namespace
