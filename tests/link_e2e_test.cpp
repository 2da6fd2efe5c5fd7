// SPDX-License-Identifier: GPL-3.0-or-later
// The radio link end to end: tavrix-cli read and write against the virtual radio on a
// pseudo-terminal, through the console back end, the termios line and the real timers. The
// radio runs without line-speed pacing except where pacing itself is the point.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "pty_far_end.h"
#include "virtual_radio_process.h"

namespace {

// Each test makes its .rdf files with tavrix-cli new, starts a virtual radio in a process of its
// own, runs a read or write on the radio's pseudo-terminal, and judges the exit status, the
// messages and the images in the files. A "send" radio plays its --image out to a read; a "load"
// radio takes a write and stores the outcome in its --out file. That file is opened after Wait
// where the test calls it, so the radio has finished with it. Image cuts the 1552 image bytes out
// of a file, and the two block helpers compare just what the link carries.
constexpr int kImageAt = 1368;  // the image inside a radio data file
// 0x600 is 1536, past the end of the last block at 1474, so no block comparison covers this byte
// and the tests check it separately.
constexpr int kTypeByte = 0x600;
struct Range {
  int offset, length;
};
// Offset and length of each block in the image: bytes 0 to 497, 512 to 1001 and 1024 to 1473. The
// gaps between them, such as 498 to 511, do not travel over the link.
constexpr Range kBlocks[3] = {{0x000, 498}, {0x200, 490}, {0x400, 450}};

// The file maker and the image comparisons shared by the link tests. The comparisons take the
// number of blocks transferred: 1 for a 30-channel radio, 3 for a 99-channel one.
class LinkEndToEnd : public CliTest {
 protected:
  // A radio data file of a new document, as tavrix-cli new makes it.
  std::string NewFile(const std::string& name, int keypad) {
    const std::string path = PathOf(name);
    // An ASSERT needs a function returning void, so a failed "new" is recorded here and the test
    // goes on with the path.
    EXPECT_EQ(Run({"new", "--keypad", std::to_string(keypad), path}).status, 0);
    return path;
  }
  // The image starts at 1368 and takes 1552 bytes, so a file needs at least 2920 bytes. A shorter
  // one gives an empty image, which SameBlocks then refuses; bytes after the image are ignored.
  static Bytes Image(const Bytes& file) {
    return file.size() < kImageAt + 1552u
               ? Bytes{}
               : Bytes(file.begin() + kImageAt, file.begin() + kImageAt + 1552);
  }
  // Compares the first blocks ranges and nothing else: gaps, later blocks and the type byte may
  // differ. Two empty images do not count as the same, so a pair of short files cannot pass for a
  // good transfer.
  static bool SameBlocks(const Bytes& a, const Bytes& b, int blocks) {
    if (a.size() != 1552 || b.size() != 1552) return false;
    for (int n = 0; n < blocks; ++n) {
      const Range& r = kBlocks[n];
      if (!std::equal(a.begin() + r.offset, a.begin() + r.offset + r.length, b.begin() + r.offset))
        return false;
    }
    return true;
  }
  // True when everything the link did not deliver is still zero. With one block, byte 498 and the
  // whole of 0x200 to 0x3FF must be zero. The image must hold all 1552 bytes.
  static bool OnlyBlocksAndTypeByte(const Bytes& image, int blocks) {
    for (int i = 0; i < 1552; ++i) {
      // The type arrives in the block header and not in a block, so its byte may be set whatever
      // the number of blocks.
      bool inBlock = i == kTypeByte;
      for (int n = 0; n < blocks; ++n) {
        inBlock = inBlock || (i >= kBlocks[n].offset && i < kBlocks[n].offset + kBlocks[n].length);
      }
      if (!inBlock && image[i] != 0) return false;
    }
    return true;
  }
};

TEST_F(LinkEndToEnd, ReadsThirtyAndNinetyNineChannelRadios) {
  for (int channels : {30, 99}) {
    SCOPED_TRACE(channels);
    const std::string memory = NewFile("memory" + std::to_string(channels) + ".rdf", channels);
    VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing"});
    // Without a device path there is nothing to read from, so the test stops here.
    ASSERT_FALSE(radio.Device().empty());
    const std::string out = PathOf("read" + std::to_string(channels) + ".rdf");
    const CliRun run = Run({"read", "--port", radio.Device(), out});
    EXPECT_EQ(run.status, 0) << run.err;
    // Progress goes to the error stream, so that is where the final percentage is looked for.
    EXPECT_NE(run.err.find("100%"), std::string::npos);
    EXPECT_EQ(radio.Wait(), 0) << radio.Report();
    const Bytes image = Image(ReadBytes(out));
    const Bytes sent = Image(ReadBytes(memory));
    // A 30-channel radio sends block 0 alone; the ranges of blocks 1 and 2 must then be zero in
    // the file that was read.
    const int blocks = channels == 99 ? 3 : 1;
    EXPECT_TRUE(SameBlocks(image, sent, blocks));
    EXPECT_TRUE(OnlyBlocksAndTypeByte(image, blocks));
    EXPECT_EQ(image[kTypeByte], sent[kTypeByte]);
    EXPECT_EQ(Run({"check", out}).status, 0);
  }
}

TEST_F(LinkEndToEnd, ReadsAtTheRealLineSpeed) {
  const std::string memory = NewFile("memory.rdf", 30);
  // No --no-pacing here. Block 0 is 503 bytes on the wire (4 of header, 498 of data, 1 checksum);
  // at 4800 baud with 11 bits a byte that is about 1.15 s, which the program's timers have to
  // bear.
  VirtualRadio radio(folder, {"send", "--image", memory});
  const CliRun run = Run({"read", "--port", radio.Device(), PathOf("read.rdf")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(SameBlocks(Image(ReadBytes(PathOf("read.rdf"))), Image(ReadBytes(memory)), 1));
}

TEST_F(LinkEndToEnd, AReadNeverReplacesAFileUnasked) {
  const std::string out = NewFile("mine.rdf", 30);
  const Bytes before = ReadBytes(out);
  // /dev/null is no serial device and would end with status 1 as well, so the mention of --force
  // is what shows that the existing file stopped the read.
  const CliRun run = Run({"read", "--port", "/dev/null", out});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("--force"), std::string::npos);
  EXPECT_EQ(ReadBytes(out), before);
}

TEST_F(LinkEndToEnd, WritesANinetyNineChannelImageThatTheRadioStores) {
  const std::string source = NewFile("source.rdf", 99);
  const Bytes sourceBytes = ReadBytes(source);
  // The radio starts as a 30-channel one, so the type byte and blocks compared below have to come
  // from the 99-channel source and not from what it held before.
  const std::string radioMemory = NewFile("radio.rdf", 30);
  VirtualRadio radio(
      folder, {"load", "--image", radioMemory, "--out", PathOf("loaded.rdf"), "--no-pacing"});
  const CliRun run = Run({"write", "--port", radio.Device(), source});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("FT-10 Write Completed"), std::string::npos);
  // The radio writes loaded.rdf from its own process; waiting for its exit comes before reading
  // that file.
  EXPECT_EQ(radio.Wait(), 0) << radio.Report();
  EXPECT_TRUE(SameBlocks(Image(ReadBytes(PathOf("loaded.rdf"))), Image(sourceBytes), 3));
  EXPECT_EQ(Image(ReadBytes(PathOf("loaded.rdf")))[kTypeByte], Image(sourceBytes)[kTypeByte]);
  EXPECT_EQ(ReadBytes(source), sourceBytes);  // a write never changes its file
}

TEST_F(LinkEndToEnd, WritesWithATemplatesThreeBytes) {
  const std::string source = NewFile("source.rdf", 30);
  // The source is for 30 channels and the template for 99, so the template's type byte also
  // decides how many blocks are sent: the report must reach block 2, which a 30-channel write
  // never sends.
  const std::string templ = NewFile("template.rdf", 99);
  VirtualRadio radio(folder,
                     {"load", "--image", source, "--out", PathOf("loaded.rdf"), "--no-pacing"});
  const CliRun run = Run({"write", "--port", radio.Device(), "--template", templ, source});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(radio.Wait(), 0) << radio.Report();
  const Bytes loaded = Image(ReadBytes(PathOf("loaded.rdf")));
  const Bytes t = Image(ReadBytes(templ));
  // The loop below indexes the image, so an empty one has to stop the test first.
  ASSERT_EQ(loaded.size(), 1552u);
  for (int offset : {4, 5, kTypeByte}) EXPECT_EQ(loaded[offset], t[offset]) << offset;
  EXPECT_NE(radio.Report().find("block 2 acknowledged"), std::string::npos);
}

TEST_F(LinkEndToEnd, WritesInRecoveryModeWithTheKeypadChosen) {
  const std::string source = NewFile("source.rdf", 30);
  // The expected header is built from the type the source file holds, whatever that is.
  const std::uint8_t type = Image(ReadBytes(source))[kTypeByte];
  VirtualRadio radio(folder,
                     {"load", "--image", source, "--out", PathOf("loaded.rdf"), "--no-pacing"});
  const CliRun run =
      Run({"write", "--port", radio.Device(), "--recovery", "--keypad", "99", source});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(radio.Wait(), 0);
  char header[32];
  // Recovery must send the file's type with the bits of 0x02 and 0x09 (together 0x0b) set. Next
  // comes the length field, 498 data bytes plus 2, which is 500 or 01 f4, then block number 00.
  // The text is 26 characters and fits the buffer with its terminator.
  std::snprintf(header, sizeof header, "block 0 header %02x 01 f4 00", type | 0x02 | 0x09);
  EXPECT_NE(radio.Report().find(header), std::string::npos) << radio.Report();
  const Bytes loaded = Image(ReadBytes(PathOf("loaded.rdf")));
  EXPECT_EQ(loaded[5] & 0x0F, 0);  // the 99-channel keypad
}

TEST_F(LinkEndToEnd, WritesWithPacing) {
  const std::string source = NewFile("source.rdf", 30);
  // The radio's own pacing is off, so the delay between bytes is the one --pace asks of the
  // program.
  VirtualRadio radio(folder,
                     {"load", "--image", source, "--out", PathOf("loaded.rdf"), "--no-pacing"});
  const CliRun run = Run({"write", "--port", radio.Device(), "--pace", "1", source});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(radio.Wait(), 0);
  EXPECT_TRUE(SameBlocks(Image(ReadBytes(PathOf("loaded.rdf"))), Image(ReadBytes(source)), 1));
}

// Every pace the program allows writes all three blocks and the radio stores the file's image:
// the blocks after the first are sent from inside a notification, their echo waiting when it
// returns. Each pace is a test of its own so that they run side by side (pace 9 takes 13 s).
class LinkPacedWrite : public LinkEndToEnd, public ::testing::WithParamInterface<int> {};

TEST_P(LinkPacedWrite, TheRadioStoresTheFilesImage) {
  const std::string source = NewFile("source.rdf", 99);
  VirtualRadio radio(folder,
                     {"load", "--image", source, "--out", PathOf("loaded.rdf"), "--no-pacing"});
  const CliRun run =
      Run({"write", "--port", radio.Device(), "--pace", std::to_string(GetParam()), source});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Write Completed"), std::string::npos);
  EXPECT_EQ(radio.Wait(), 0);
  EXPECT_TRUE(SameBlocks(Image(ReadBytes(PathOf("loaded.rdf"))), Image(ReadBytes(source)), 3));
}

// Range leaves out its end, so this makes paces 0 to 9; UsageErrorsSayWhatIsWrong checks that 10
// is refused.
INSTANTIATE_TEST_SUITE_P(EveryPace, LinkPacedWrite, ::testing::Range(0, 10));

TEST_F(LinkEndToEnd, AChecksumErrorIsRetriedOrEndsTheRead) {
  const std::string memory = NewFile("memory.rdf", 99);
  {
    // The number after --bad-checksum picks the block. Block 1 is spoiled and one retry allowed,
    // so the read reports the error, goes on and ends well. The braces end this radio before the
    // next one starts.
    VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing", "--bad-checksum", "1"});
    const CliRun run = Run({"read", "--port", radio.Device(), "--retries", "1", PathOf("a.rdf")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Communications Error: Checksum Error"), std::string::npos);
    EXPECT_NE(run.err.find("retrying"), std::string::npos);
    // The block was taken as it came, one checksum byte apart from the memory.
    EXPECT_TRUE(SameBlocks(Image(ReadBytes(PathOf("a.rdf"))), Image(ReadBytes(memory)), 3));
  }
  {
    // Now block 0 is spoiled and no --retries is given: the first error ends the read and no
    // output file is left behind.
    VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing", "--bad-checksum", "0"});
    const CliRun run = Run({"read", "--port", radio.Device(), PathOf("b.rdf")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Communications Error: Checksum Error"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(PathOf("b.rdf")));
  }
}

TEST_F(LinkEndToEnd, ABadHeaderRetriedReadsTheWholeTransferAgain) {
  const std::string memory = NewFile("memory.rdf", 99);
  // Unlike a wrong checksum, a wrong header is not got over by keeping the block: the program asks
  // the radio again, which the radio's own report confirms, and all three blocks must still come
  // out right.
  VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing", "--bad-header", "1"});
  const CliRun run = Run({"read", "--port", radio.Device(), "--retries", "1", PathOf("a.rdf")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Bad Block Header Receive Data"), std::string::npos);
  EXPECT_NE(radio.Report().find("the PC asks again"), std::string::npos);
  EXPECT_TRUE(SameBlocks(Image(ReadBytes(PathOf("a.rdf"))), Image(ReadBytes(memory)), 3));
}

TEST_F(LinkEndToEnd, ANegativeAnswerEndsTheWrite) {
  const std::string source = NewFile("source.rdf", 99);
  // The radio refuses block 1, after block 0 went through, so the write ends partway and must not
  // claim completion.
  VirtualRadio radio(folder, {"load", "--image", source, "--no-pacing", "--nak", "1"});
  const CliRun run = Run({"write", "--port", radio.Device(), source});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Communications Error: FT-10 response was Negative Acknowledge"),
            std::string::npos);
  EXPECT_EQ(run.out.find("Write Completed"), std::string::npos);
}

TEST_F(LinkEndToEnd, ARadioFallingSilentMidBlockIsAReceiveTimeout) {
  const std::string memory = NewFile("memory.rdf", 30);
  // The block has begun when the radio stops, so the read's own time-out ends it. A read that sees
  // no transfer begin keeps waiting instead, as TheWholeCommandGivesUpAtItsTimeout shows.
  VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing", "--silence-after", "100"});
  const CliRun run = Run({"read", "--port", radio.Device(), PathOf("a.rdf")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Communications Error: Receive Timeout"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(PathOf("a.rdf")));
}

// The radio gone for good: each Retry that sees no transfer start within the read's time-out
// uses up a try, and when none is left the read fails. (The --timeout only keeps a read that
// would wait for ever from holding up the suite.)
TEST_F(LinkEndToEnd, ARetryThatSeesNoTransferStartIsAFailedTry) {
  const std::string memory = NewFile("memory.rdf", 99);
  VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing", "--silence-after", "100"});
  const CliRun run = Run(
      {"read", "--port", radio.Device(), "--retries", "2", "--timeout", "120", PathOf("a.rdf")});
  EXPECT_EQ(run.status, 1);
  // Counts how often a text occurs in the error output, since the number of messages is the point
  // here and not just their presence.
  auto count = [&](const std::string& text) {
    int n = 0;
    for (size_t at = run.err.find(text); at != std::string::npos; at = run.err.find(text, at + 1))
      ++n;
    return n;
  };
  // With --retries 2 the receive time-out is reported once, for the transfer that broke off; then
  // come two retries, each ending in its own "no transfer started" line.
  EXPECT_EQ(count("Communications Error: Receive Timeout"), 1) << run.err;
  EXPECT_EQ(count("retrying"), 2);
  EXPECT_EQ(count("tavrix-cli read: no transfer started after the retry"), 2);
  EXPECT_NE(run.err.find("tavrix-cli read: nothing was read"), std::string::npos);
  // No word of --timeout means that the used-up tries ended the read, not the limit of 120 s.
  EXPECT_EQ(run.err.find("--timeout"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(PathOf("a.rdf")));
}

// --timeout ends a read that no radio starts and a write that no radio answers, each before its
// own time-out would, with a message; nothing is saved.
TEST_F(LinkEndToEnd, TheWholeCommandGivesUpAtItsTimeout) {
  const std::string source = NewFile("source.rdf", 99);
  // A pseudo-terminal whose far end answers nothing; the read and then the write use it in turn.
  FarEnd silent;
  ASSERT_FALSE(silent.Path().empty());
  const CliRun read = Run({"read", "--port", silent.Path(), "--timeout", "1", PathOf("a.rdf")});
  EXPECT_EQ(read.status, 1);
  // Both lines are matched as one text, so the reason must come directly before the outcome.
  EXPECT_NE(read.err.find("tavrix-cli read: giving up after 1 s (--timeout)\n"
                          "tavrix-cli read: nothing was read"),
            std::string::npos)
      << read.err;
  EXPECT_FALSE(std::filesystem::exists(PathOf("a.rdf")));

  const CliRun write = Run({"write", "--port", silent.Path(), "--timeout", "1", source});
  EXPECT_EQ(write.status, 1);
  EXPECT_NE(write.err.find("tavrix-cli write: giving up after 1 s (--timeout)\n"
                           "tavrix-cli write: the radio was not written"),
            std::string::npos)
      << write.err;
  EXPECT_EQ(write.err.find("Timeout waiting for FT-10 response"), std::string::npos);
}

TEST_F(LinkEndToEnd, AMissingDeviceAndOneThatIsNoSerialDeviceAreReportedByTheirPath) {
  const std::string source = NewFile("source.rdf", 30);
  CliRun run = Run({"write", "--port", PathOf("nothing-here"), source});
  EXPECT_EQ(run.status, 1);
  // The messages name the device as it was given, not the port number it stands in for.
  EXPECT_NE(run.err.find(PathOf("nothing-here") + ": Device not found.\nNo such file or directory"),
            std::string::npos)
      << run.err;
  // The .rdf file exists but is an ordinary file, which gives the other message: found, but
  // unsupported.
  run = Run({"read", "--port", source, PathOf("x.rdf")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(source + ": Unsupported device.\nnot a serial device"), std::string::npos)
      << run.err;
}

TEST_F(LinkEndToEnd, UsageErrorsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  };
  // The values sit just outside what is allowed: pace 10 after 9, time-out 0 before 1, keypad 50
  // being neither 30 nor 99. --keypad without --recovery is refused too.
  const Case cases[] = {
      {{"read", "x.rdf"}, "--port DEVICE is needed"},
      {{"read", "--port", "/dev/null", "--retries", "many", "x.rdf"}, "--retries must be"},
      {{"write", "--port", "/dev/null", "--keypad", "99", "x.rdf"}, "go together"},
      {{"write", "--port", "/dev/null", "--recovery", "--keypad", "50", "x.rdf"}, "30 or 99"},
      {{"write", "--port", "/dev/null", "--pace", "10", "x.rdf"}, "from 0 to 9"},
      {{"read", "--port", "/dev/null", "--timeout", "0", "x.rdf"}, "--timeout must be"},
      {{"write", "--port", "/dev/null", "--timeout", "soon", "x.rdf"}, "seconds from 1 to 86400"},
  };
  for (const Case& c : cases) {
    const CliRun run = Run(c.args);
    // Status 2 marks a wrong command line; failures of the device or the transfer give 1. No x.rdf
    // is made, and the arguments are faulted before /dev/null is.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
  }
}

}  // namespace
