// SPDX-License-Identifier: GPL-3.0-or-later
// Merging channels from another radio data file, through the headless back end: loading and
// refusing sources (malformed ones included), the qualifying filters, the proposed start channel
// and the room rules, records copied from a file of this layout and built from the summary of
// another layout, and the settings that last for the run.
#include "merge_print/merge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "channel_fixture.h"
#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "headless_fixture.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "merge_print/merge_print.h"
#include "merge_print/summary_record.h"
#include "temp_folder.h"

namespace {
using Ids = MergeIds;
using Bytes = std::vector<std::uint8_t>;

// Summary flags.
constexpr int kInUse = 0x01;
// The flags share the first byte of a summary entry and are combined with OR; the shift mode sits
// above them.
constexpr int kEncode = 0x02;
constexpr int kSquelch = 0x04;
constexpr int kSkipFlag = 0x08;
// Puts the shift mode into the bits from 4 up: Shift(3) is 0x30, and with kInUse the byte is 0x31.
constexpr int Shift(int mode) {
  return mode << 4;
}

// Shared by the tests of a full radio and of a run that is too short, which must show the same
// message.
constexpr const char* kCannotFit =
    "Cannot fit selected memories.\nUse lower start channel, and/or select overwrite.";

// Keeps the low 16 bits of the value. The offset is not checked, so it has to lie within the
// buffer.
void SetLe16(Bytes& bytes, int at, std::uint32_t value) {
  WriteLe16(bytes.data() + at, static_cast<std::uint16_t>(value));
}
void SetLe32(Bytes& bytes, int at, std::uint32_t value) {
  WriteLe32(bytes.data() + at, value);
}

// A channel of a file of another radio type, as its summary, alpha text and comment tables say.
struct ForeignChannel {
  std::int32_t rx = 14652000;  // 10 Hz units
  // Without further flags the channel is in use, simplex, without tone and not skipped.
  int flags = kInUse;
  std::int32_t tx = 0;  // 0: the receive frequency
  // In tenths of a hertz, so 885 is 88.5 Hz.
  int tone = 0;
  std::string alpha = "";
  std::string comment = "";
};

// The layout of that file: its own entry sizes, and tables at its own offsets one after another.
struct ForeignLayout {
  // The three sizes differ on purpose from this program's own slots of 12, 5 and 32 bytes, so that
  // the merge has to take them from the header.
  int summarySize = 16;
  int alphaSize = 8;
  int commentSize = 40;
  int summaryOffset = 0x120;
};

// Builds a complete file in memory: the header, then the summary, alpha text and comment tables
// back to back. Each table has one entry per channel, in the same order, so channel k is entry k
// in all three.
Bytes ForeignFile(const std::vector<ForeignChannel>& channels, const ForeignLayout& layout = {}) {
  const int n = static_cast<int>(channels.size());
  // With three channels and the default layout the summary starts at 288, the alpha texts at 288 +
  // 3 * 16 = 336, the comments at 336 + 3 * 8 = 360, and the file ends at 360 + 3 * 40 = 480.
  const int alphaOffset = layout.summaryOffset + n * layout.summarySize;
  const int commentOffset = alphaOffset + n * layout.alphaSize;
  const int total = commentOffset + n * layout.commentSize;
  // Zero filling ends texts shorter than their entry and leaves the spare bytes of the summary
  // entries at 0.
  Bytes bytes(static_cast<std::size_t>(total), 0);
  // Copied with an explicit length because the magic has a zero byte inside, at offset 3; a string
  // copy would stop there.
  std::memcpy(bytes.data(), "RDF\0XR77", 8);
  SetLe32(bytes, 8, 2);
  SetLe32(bytes, 12, static_cast<std::uint32_t>(total));
  // The name is exactly 16 characters and is copied without a terminator; the zeros already in the
  // buffer end it.
  std::memcpy(bytes.data() + 16, "Other Radio 2000", 16);
  SetLe16(bytes, 56, static_cast<std::uint32_t>(n));
  SetLe16(bytes, 58, static_cast<std::uint32_t>(layout.summarySize));
  SetLe16(bytes, 60, static_cast<std::uint32_t>(layout.alphaSize));
  SetLe16(bytes, 62, static_cast<std::uint32_t>(layout.commentSize));
  SetLe32(bytes, 64, static_cast<std::uint32_t>(layout.summaryOffset));
  SetLe32(bytes, 68, static_cast<std::uint32_t>(alphaOffset));
  SetLe32(bytes, 72, static_cast<std::uint32_t>(commentOffset));
  for (int k = 0; k < n; ++k) {
    const ForeignChannel& c = channels[k];
    std::uint8_t* summary = bytes.data() + layout.summaryOffset + k * layout.summarySize;
    // The last field ends at byte 12, so a smaller entry cannot hold a summary and is left zero
    // instead of being written over its neighbour.
    if (layout.summarySize >= 12) {
      summary[0] = static_cast<std::uint8_t>(c.flags);
      WriteLe32(summary + 2, static_cast<std::uint32_t>(c.rx));
      WriteLe32(summary + 6, static_cast<std::uint32_t>(c.tx != 0 ? c.tx : c.rx));
      WriteLe16(summary + 10, static_cast<std::uint16_t>(c.tone));
    }
    // A text as long as its entry or longer fills it completely and has no zero at the end, so
    // readers must go by the entry size.
    std::memcpy(bytes.data() + alphaOffset + k * layout.alphaSize, c.alpha.data(),
                std::min<std::size_t>(c.alpha.size(), layout.alphaSize));
    std::memcpy(bytes.data() + commentOffset + k * layout.commentSize, c.comment.data(),
                std::min<std::size_t>(c.comment.size(), layout.commentSize));
  }
  return bytes;
}

// n plain foreign channels on 146.000, 146.005, ... MHz.
std::vector<ForeignChannel> PlainChannels(int n) {
  std::vector<ForeignChannel> channels(static_cast<std::size_t>(n));
  // Frequencies count in units of 10 Hz, so a step of 500 is 5 kHz.
  for (int k = 0; k < n; ++k) channels[k].rx = 14600000 + 500 * k;
  return channels;
}

// A visible 145 MHz FT-10 record with the given first byte and alpha tag.
void ProgramPlain(DocumentData& doc, int n, std::uint8_t byte0 = 0x80) {
  // The channel number is 0-based, as in most helpers here, while the dialog counts from 1:
  // ProgramPlain(doc, 19) fills channel 20.
  Program(doc, n, {byte0, 0, 0, 0xA2, 0x8A, 0x28, 0, 0, 0x71, 0x48, 0x0C, 0});
}

// Relies on the document lying in memory just as it does in a file, as one run of kDocumentSize
// bytes.
Bytes DocumentBytes(const DocumentData& doc) {
  return Bytes(doc.data(), doc.data() + kDocumentSize);
}

// Reads the text table beside the records, not the tag inside a record. The two can differ: a
// merge may leave "rpt1" here and "RPT1" in the tag.
std::string AlphaSlot(const DocumentData& doc, int n) {
  return ChannelAlphaText(doc, n);
}

// Tests write a source file to a temporary folder, queue it as the answer to the file dialog, and
// run the merge command with a script as its user. The target is gDocument, which starts each test
// as an empty 99-channel radio. The dialog's settings live in gMerge and carry over from one Merge
// call to the next within a test.
class MergeTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // folder for its files.
    ASSERT_TRUE(folder.Valid());
    UseEdition(Edition::Ft10);
    gProfile.dataDir = folder.Path().string();
    gDocument.contents = EmptyRadio(99);
    SetBankCounts(gDocument.contents, {99});
    gDocument.documentName = "NONAME.RDF";
    gDocument.changed = false;
  }

  void UseEdition(Edition edition) {
    // The edition is set before the window is created, because the window takes its title from
    // gProgram.
    SetEdition(edition);
    gProgram.helpPath = "help/tavrix";
    gProgram.mainWindow =
        backend.CreateMainWindow({"FT10MainWin", gProgram.title, nullptr, "", nullptr});
  }

  // Calls without a name reuse "source.rdf" and so replace the file of the call before; pass a
  // name where two files are needed.
  std::string Write(const Bytes& bytes, const std::string& name = "source.rdf") {
    return folder.Write(name, bytes);
  }

  // Runs the merge command on the file with the script as the user of its dialog; answers the
  // dialog's result.
  int Merge(const std::string& path, const std::function<void(HeadlessDialog&)>& script) {
    // Starts at a value that is neither 0, merged, nor -1, left without merging, so a dialog that
    // never opened cannot pass for either.
    int result = 1;
    // The command asks for the file first and opens its dialog only if the file is accepted, so
    // both answers are queued before it runs.
    backend.QueueFileAnswer(path);
    backend.OnDialog("DlgMergeMem", [&](HeadlessDialog& dlg) {
      script(dlg);
      // Read as soon as the script returns, while the dialog object still exists.
      result = dlg.Result();
    });
    ShowMergeMemories();
    return result;
  }

  // Opens the dialog on the file and answers what it shows as the available count.
  std::string Available(const Bytes& bytes) {
    std::string shown;
    // The dialog is cancelled after reading the count, so the document stays unchanged and several
    // files can be tried in a row.
    Merge(Write(bytes), [&](HeadlessDialog& dlg) {
      shown = dlg.Text(Ids::kAvailable);
      dlg.Click(kIdCancel);
    });
    return shown;
  }

  // Needs at least one box shown, since back() on an empty list is undefined.
  const HeadlessBackend::ShownBox& LastBox() const { return backend.Boxes().back(); }

  TempFolder folder;
};

TEST_F(MergeTest, AsksForARadioFileInTheDataFolderAndCancelEndsQuietly) {
  // No answer from the file dialog ends the command before the merge dialog, for which no script
  // is registered.
  backend.QueueFileAnswer(std::nullopt);
  ShowMergeMemories();
  ASSERT_EQ(backend.FileRequests().size(), 1u);
  const FileDialogRequest& request = backend.FileRequests()[0].request;
  EXPECT_FALSE(backend.FileRequests()[0].save);
  EXPECT_EQ(request.owner, gProgram.mainWindow);
  EXPECT_EQ(request.title, "Radio File for Merge");
  EXPECT_EQ(request.filters, (std::vector<std::pair<std::string, std::string>>{
                                 {"Radio Files (*.rdf)", "*.rdf"}, {"All files (*.*)", "*.*"}}));
  EXPECT_EQ(request.initialDir, folder.Path().string());
  EXPECT_EQ(request.fileName, "");
  EXPECT_EQ(request.defaultExt, "rdf");
  EXPECT_TRUE(request.hideReadOnly);
  EXPECT_TRUE(request.pathMustExist);
  EXPECT_TRUE(request.fileMustExist);
  EXPECT_TRUE(backend.Boxes().empty());
}

TEST_F(MergeTest, UnusableFilesAreRefusedWithTheirMessage) {
  const Bytes good = ForeignFile(PlainChannels(3));
  // Applies one change to a copy of the valid file, so each case differs from it in a single
  // respect.
  auto with = [&](const std::function<void(Bytes&)>& change) {
    Bytes bytes = good;
    change(bytes);
    return bytes;
  };
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;  // {path} stands for the file's path
  };
  // The header takes 180 bytes. A file too short for it, a wrong magic or a stated size of 65536
  // or more is not a radio data file; a stated size under 180, or one the file does not reach, is
  // an invalid format. So are tables that cannot fit: 5000 summary entries of 16 bytes need 80000,
  // and one comment entry of 60000 is more than the whole 480-byte file.
  const Case cases[] = {
      {"shorter than a header", Bytes(good.begin(), good.begin() + 179),
       "Not a radio data file:\n{path}"},
      {"wrong magic", with([](Bytes& b) { b[3] = ' '; }), "Not a radio data file:\n{path}"},
      {"stated size 65536", with([](Bytes& b) { SetLe32(b, 12, 65536); }),
       "Not a radio data file:\n{path}"},
      {"stated size beyond 32 bits' sign", with([](Bytes& b) { SetLe32(b, 12, 0xFFFFFFFF); }),
       "Not a radio data file:\n{path}"},
      {"stated size below the header", with([](Bytes& b) { SetLe32(b, 12, 179); }),
       "Radio data file has invalid format"},
      {"stated size 0", with([](Bytes& b) { SetLe32(b, 12, 0); }),
       "Radio data file has invalid format"},
      {"shorter than its stated size", with([](Bytes& b) { b.pop_back(); }),
       "Radio data file has invalid format"},
      {"more channels than its tables can hold", with([](Bytes& b) { SetLe16(b, 56, 5000); }),
       "Radio data file has invalid format"},
      {"an entry size larger than the file", with([](Bytes& b) { SetLe16(b, 62, 60000); }),
       "Radio data file has invalid format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DocumentData before = gDocument.contents;
    const std::string path = Write(c.bytes);
    backend.QueueFileAnswer(path);
    ShowMergeMemories();  // no dialog script: a dialog opening would be a failure
    std::string message = c.message;
    // The path is known only once the file is written, so the six characters of the placeholder
    // are replaced here.
    if (const std::size_t at = message.find("{path}"); at != std::string::npos) {
      message.replace(at, 6, path);
    }
    ASSERT_FALSE(backend.Boxes().empty());
    EXPECT_EQ(LastBox().text, message);
    EXPECT_EQ(LastBox().caption, "FT-10 Tavrix");
    EXPECT_EQ(LastBox().icon, MsgIcon::Stop);
    EXPECT_EQ(LastBox().owner, gProgram.mainWindow);
    // A refused file must leave the document and its changed mark exactly as they were.
    EXPECT_TRUE(gDocument.contents == before);
    EXPECT_FALSE(gDocument.changed);
  }

  // A file that cannot be opened has its own message, separate from the two for bad contents.
  const std::string missing = folder.PathOf("missing.rdf");
  backend.QueueFileAnswer(missing);
  ShowMergeMemories();
  EXPECT_EQ(LastBox().text, "Cannot open file:\n" + missing);
}

TEST_F(MergeTest, AcceptsLongerFilesAndUsesOnlyTheLowSixteenBitsOfOffsets) {
  Bytes bytes = ForeignFile(PlainChannels(3));
  // The stated size stays at 480, so the extra 100 bytes lie outside the data and the file is
  // still accepted.
  bytes.resize(bytes.size() + 100, 0xEE);  // read no further than the stated size
  // The low half of 0x00010120 is 0x0120, the true offset. Taken as 32 bits it would point far
  // past the end and no channel would be found.
  SetLe32(bytes, 64, 0x00010120);          // the summary table at 0x120
  std::string type;
  EXPECT_EQ(Merge(Write(bytes),
                  [&](HeadlessDialog& dlg) {
                    type = dlg.Text(Ids::kRadioType);
                    EXPECT_EQ(dlg.Text(Ids::kAvailable), "3");
                    dlg.Click(kIdCancel);
                  }),
            -1);
  EXPECT_EQ(type, "Radio Type: Other Radio 2000");
  EXPECT_TRUE(backend.Boxes().empty());
}

// Malformed tables never make the merge read outside the file: an entry out of bounds or of size
// 0 is not a channel, and unreadable alpha text and comment entries are empty texts.
TEST_F(MergeTest, EntriesOutsideTheFileOrOfSizeZeroAreNotChannels) {
  const Bytes good = ForeignFile(PlainChannels(4));
  // A copy of the first bytes of the summary table appended as the file's end, the header
  // pointing there: the entries cut off by the end are the ones that cannot be read.
  auto tableAtEnd = [&](int tableBytes) {
    // Captured by value because tableBytes is a parameter of the outer lambda and is gone when the
    // case runs.
    return [=](Bytes& b) {
      const std::uint32_t at = static_cast<std::uint32_t>(b.size());
      b.insert(b.end(), good.begin() + 0x120, good.begin() + 0x120 + tableBytes);
      // The stated size grows with the file; otherwise the appended table would lie beyond the
      // data and not be read at all.
      SetLe32(b, 12, static_cast<std::uint32_t>(b.size()));
      SetLe32(b, 64, at);
    };
  };
  struct Case {
    const char* what;
    std::function<void(Bytes&)> change;
    const char* available;
  };
  // The third case appends 60 bytes to a file of 544. Entry 4 would run from 592 to 608, past the
  // new end at 604, so it is dropped although the 12 bytes of its fields are there: the full entry
  // size has to fit. Entries of 11 bytes are too small for a summary.
  const Case cases[] = {
      {"as built", [](Bytes&) {}, "4"},
      {"the whole table at the end", tableAtEnd(4 * 16), "4"},
      {"the last entry partly past the end", tableAtEnd(3 * 16 + 12), "3"},
      {"the last two entries past the end", tableAtEnd(2 * 16), "2"},
      {"summary entry size 0", [](Bytes& b) { SetLe16(b, 58, 0); }, "0"},
      {"summary entries smaller than a summary", [](Bytes& b) { SetLe16(b, 58, 11); }, "0"},
      {"summary table past the end", [](Bytes& b) { SetLe32(b, 64, 0xFFF0); }, "0"},
      {"header counts zero channels", [](Bytes& b) { SetLe16(b, 56, 0); }, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = good;
    c.change(bytes);
    EXPECT_EQ(Available(bytes), c.available);
  }
  EXPECT_TRUE(backend.Boxes().empty());
  EXPECT_FALSE(gDocument.changed);
}

// The counts the dialog shows and the channels OK merges follow the settings as they are last
// set, however often they change and whatever OK refused before.
TEST_F(MergeTest, OkMergesWhatTheLastSettingsSelect) {
  const std::vector<ForeignChannel> channels = {
      {.rx = 14652000, .comment = "rpt north"},
      {.rx = 16255000, .comment = "rpt weather"},  // not a ham band
      {.rx = 14700000, .comment = "club"},
      {.rx = 14710000, .comment = "RPT south"},
  };
  const std::string path = Write(ForeignFile(channels));
  // Collects the comments from channel 1 up to the first empty channel, which is the whole result
  // because each merge here starts in an empty radio.
  const auto merged = [] {
    const DocumentData& doc = gDocument.contents;
    std::vector<std::string> comments;
    for (int n = 0; n < ChannelCount(doc) && IsChannelProgrammed(doc, n); ++n) {
      comments.push_back(ChannelComment(doc, n));
    }
    return comments;
  };
  Merge(path, [](HeadlessDialog& dlg) {
    dlg.Type(Ids::kKey, "rpt");
    dlg.Click(Ids::kUseKey);
    // The key ignores case, so "RPT south" counts as well; "club" is the one left out.
    EXPECT_EQ(dlg.Text(Ids::kSelected), "3");
    dlg.Click(Ids::kOnlyHam);
    // The ham filter works together with the key: of the three matches, 162.55 MHz drops out.
    EXPECT_EQ(dlg.Text(Ids::kSelected), "2");
    dlg.Type(Ids::kStart, "0");
    dlg.Click(kIdOk);  // refused: the start
    EXPECT_FALSE(dlg.Ended());
    // A second click turns the ham filter off again after the refused OK, so the final merge must
    // bring the weather channel back.
    dlg.Click(Ids::kOnlyHam);
    dlg.Type(Ids::kKey, "club");
    EXPECT_EQ(dlg.Text(Ids::kSelected), "1");
    dlg.Type(Ids::kKey, "rpt");
    dlg.Type(Ids::kStart, "1");
    dlg.Click(kIdOk);
  });
  EXPECT_EQ(merged(), (std::vector<std::string>{"rpt north", "rpt weather", "RPT south"}));

  gDocument.contents = EmptyRadio(99);
  Merge(path, [](HeadlessDialog& dlg) {  // the settings kept: key "rpt" on, ham off
    EXPECT_EQ(dlg.Text(Ids::kSelected), "3");
    // Only the key was still on, so turning it off selects all four channels.
    dlg.Click(Ids::kUseKey);
    dlg.Click(kIdOk);
  });
  EXPECT_EQ(merged(), (std::vector<std::string>{"rpt north", "rpt weather", "club", "RPT south"}));
}

TEST_F(MergeTest, UnreadableTextEntriesMergeAsEmptyTexts) {
  DocumentData& doc = gDocument.contents;
  // Channel 1 starts out with a tag and a comment, so that empty texts from the source have
  // something to replace.
  ProgramPlain(doc, 0);
  SetChannelAlphaText(doc, 0, "OLD");
  SetChannelComment(doc, 0, "the channel that was here");
  std::vector<ForeignChannel> channels = PlainChannels(2);
  channels[0].alpha = channels[1].alpha = "KEY";
  channels[0].comment = channels[1].comment = "club";
  Bytes bytes = ForeignFile(channels);
  // An entry size of 0 and an offset past the end are the two ways a text can be unreadable;
  // neither makes the channel itself unusable.
  SetLe16(bytes, 60, 0);       // no alpha text entries
  SetLe32(bytes, 72, 0xFFFF);  // comments past the end
  // The dialog takes its starting values from gMerge, so the key is already active when it opens
  // and the selected count starts at 0.
  gMerge.settings.useKey = true;
  gMerge.settings.key = "club";  // a key no comment can match now
  EXPECT_EQ(Merge(Write(bytes),
                  [](HeadlessDialog& dlg) {
                    EXPECT_EQ(dlg.Text(Ids::kAvailable), "2");
                    EXPECT_EQ(dlg.Text(Ids::kSelected), "0");
                    dlg.Click(Ids::kUseKey);
                    EXPECT_EQ(dlg.Text(Ids::kSelected), "2");
                    dlg.Click(Ids::kOverwrite);
                    dlg.Type(Ids::kStart, "1");
                    dlg.Click(kIdOk);
                  }),
            0);
  // Channel 1 was overwritten and channel 2 was empty before; both must end up without texts, and
  // a record with no tag decodes as "----".
  for (int n : {0, 1}) {
    EXPECT_TRUE(IsChannelProgrammed(doc, n));
    EXPECT_EQ(AlphaSlot(doc, n), "");
    EXPECT_EQ(ChannelComment(doc, n), "");
    EXPECT_EQ(DecodeAlphaTag(*ChannelRecordAt(doc, n)), "----");
  }
}

TEST_F(MergeTest, ProposedStartIsTheFirstLongestEmptyRun) {
  struct Case {
    const char* what;
    int channels;
    std::vector<int> programmed;  // 0-based
    int start;                    // 1-based
  };
  std::vector<int> all(99);
  for (int n = 0; n < 99; ++n) all[n] = n;
  // In "longer run later" channels 1, 5, 7 and 8 are taken, which leaves runs of 3, 1 and 91, and
  // the last begins at 9. With 11 and 22 taken out of 30 the runs are 10, 10 and 8, so the first
  // wins at 1. With 1, 11 and 21 taken they are three runs of 9, and the first begins at 2. A full
  // radio falls back to 1.
  const Case cases[] = {
      {"empty radio", 99, {}, 1},
      {"channels 1-10 programmed", 99, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 11},
      {"every channel programmed", 99, all, 1},
      {"longer run later", 99, {0, 4, 6, 7}, 9},
      {"two equal runs: the first", 30, {10, 21}, 1},
      {"equal runs after a programmed start", 30, {0, 10, 20}, 2},
      {"only the last channel empty", 30, std::vector<int>(all.begin(), all.begin() + 29), 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentData doc = EmptyRadio(c.channels);
    for (int n : c.programmed) ProgramPlain(doc, n);
    EXPECT_EQ(DefaultStartChannel(doc), c.start);
  }

  DocumentData doc = EmptyRadio(99);
  ProgramPlain(doc, 19);
  ProgramPlain(doc, 29);
  // The length counts from the given 0-based channel to the next programmed one or the end: 20 to
  // 28 is 9, and 30 to 98 is 69. A programmed channel or a number outside the radio gives 0.
  EXPECT_EQ(EmptyRunLength(doc, 20), 9);  // channel 21 up to channel 30
  EXPECT_EQ(EmptyRunLength(doc, 19), 0);
  EXPECT_EQ(EmptyRunLength(doc, 30), 69);
  EXPECT_EQ(EmptyRunLength(doc, 99), 0);
  EXPECT_EQ(EmptyRunLength(doc, -1), 0);
}

TEST_F(MergeTest, MergesIntoTheProposedRunAndRepairsTheCurrentChannel) {
  DocumentData& doc = gDocument.contents;
  for (int n = 0; n < 10; ++n) ProgramPlain(doc, n);
  // Channel 51 stays empty after this merge too, so the current channel has to be moved to one
  // that exists.
  doc.image[0x00B] = 50;  // the current channel points at an empty one
  // A copy of the last channel before the run shows afterwards that the merge did not start one
  // place too early.
  const ChannelRecordBytes channel10 = ChannelRecordAt(doc, 9)->ToBytes();

  EXPECT_EQ(Merge(Write(ForeignFile(PlainChannels(5))),
                  [](HeadlessDialog& dlg) {
                    EXPECT_EQ(dlg.Title(), "Merge Memories");
                    EXPECT_EQ(dlg.Owner(), gProgram.mainWindow);
                    EXPECT_EQ(dlg.Text(Ids::kStart), "11");
                    EXPECT_EQ(dlg.Text(Ids::kAvailable), "5");
                    EXPECT_EQ(dlg.Text(Ids::kSelected), "5");
                    EXPECT_EQ(dlg.TextLimit(Ids::kKey), 31);
                    dlg.Click(kIdOk);
                  }),
            0);
  EXPECT_TRUE(gDocument.changed);
  EXPECT_EQ(ChannelRecordAt(doc, 9)->ToBytes(), channel10);
  for (int n = 10; n < 15; ++n) {
    // ReceiveFrequency answers in hertz while the source counts in 10 Hz, hence 146000000 and
    // steps of 5000.
    EXPECT_TRUE(IsChannelProgrammed(doc, n)) << n;
    EXPECT_EQ(ReceiveFrequency(*ChannelRecordAt(doc, n), Edition::Ft10),
              146000000 + 5000 * (n - 10));
  }
  EXPECT_FALSE(IsChannelProgrammed(doc, 15));
  // The current channel falls back to the first one, which is programmed.
  EXPECT_EQ(doc.image[0x00B], 0);
  EXPECT_TRUE(backend.Boxes().empty());
}

TEST_F(MergeTest, AFullRadioNeedsOverwriteAndThenIsReplacedFromChannelOne) {
  DocumentData& doc = gDocument.contents;
  for (int n = 0; n < 99; ++n) ProgramPlain(doc, n);
  SetChannelAlphaText(doc, 0, "OLD");
  SetChannelComment(doc, 0, "a long comment of the old one");
  std::vector<ForeignChannel> channels = PlainChannels(2);
  channels[0].alpha = "NEW";
  channels[0].comment = "new";
  // Channel 3 lies just behind the two that are replaced and must survive unchanged.
  const ChannelRecordBytes channel3 = ChannelRecordAt(doc, 2)->ToBytes();

  EXPECT_EQ(Merge(Write(ForeignFile(channels)),
                  [&](HeadlessDialog& dlg) {
                    EXPECT_EQ(dlg.Text(Ids::kStart), "1");
                    // With no empty channel the proposed start is 1, and the first OK is refused
                    // because nothing fits there without overwriting.
                    dlg.Click(kIdOk);
                    EXPECT_EQ(LastBox().text, kCannotFit);
                    EXPECT_EQ(LastBox().icon, MsgIcon::Stop);
                    EXPECT_EQ(LastBox().owner, gProgram.mainWindow);
                    ASSERT_FALSE(dlg.Ended());
                    EXPECT_FALSE(gDocument.changed);
                    // The same dialog goes on after the refusal, so the corrected setting must
                    // take effect without opening the file again.
                    dlg.Click(Ids::kOverwrite);
                    dlg.Click(kIdOk);
                  }),
            0);
  SummaryEntry first;
  first.inUse = true;
  first.rx = first.tx = 14600000;
  // The expected record is built in two steps, the summary first and the tag second, because a
  // record made from a summary alone has no tag.
  ChannelRecordBytes expected = RecordFromSummary(first, Edition::Ft10);
  EncodeAlphaTag(ChannelRecord(expected), "NEW");
  EXPECT_EQ(ChannelRecordAt(doc, 0)->ToBytes(), expected);
  EXPECT_EQ(AlphaSlot(doc, 0), "NEW");
  EXPECT_EQ(ChannelComment(doc, 0), "new");
  // The second source channel has no text, so the slot behind "NEW" must be empty.
  EXPECT_EQ(AlphaSlot(doc, 1), "");
  EXPECT_EQ(ChannelRecordAt(doc, 2)->ToBytes(), channel3);
  EXPECT_TRUE(gMerge.settings.overwrite);
}

TEST_F(MergeTest, RoomWithoutOverwriteEndsAtTheNextProgrammedChannel) {
  // Channels 21 to 29 are the nine empty places between the two programmed ones, so nine channels
  // just fit and ten do not.
  for (int selected : {9, 10}) {
    SCOPED_TRACE(selected);
    gDocument.contents = EmptyRadio(99);
    ProgramPlain(gDocument.contents, 19);  // channels 20 and 30
    ProgramPlain(gDocument.contents, 29);
    gDocument.changed = false;
    Merge(Write(ForeignFile(PlainChannels(selected))), [&](HeadlessDialog& dlg) {
      dlg.Type(Ids::kStart, "21");
      dlg.Click(kIdOk);
      // After the refusal the dialog is still open and has to be left by Cancel.
      if (!dlg.Ended()) dlg.Click(kIdCancel);
    });
    if (selected == 9) {
      // Index 28 is channel 29, the last place before the programmed channel 30.
      EXPECT_TRUE(IsChannelProgrammed(gDocument.contents, 28));
      EXPECT_TRUE(backend.Boxes().empty());
    } else {
      EXPECT_EQ(LastBox().text, kCannotFit);
      EXPECT_FALSE(gDocument.changed);
    }
  }
}

TEST_F(MergeTest, SelectionFollowsTheLimitsTheBandsAndTheKey) {
  // For the FT-10 five channels are available: 146.52, 162.55, 147, 144 and 148 MHz. The ham
  // filter removes 162.55, which leaves four, and of those "rpt" matches "Club RPT north" and
  // "Rptr". The match may lie anywhere in the comment, and both band edges belong to the band.
  const std::vector<ForeignChannel> channels = {
      {.rx = 14652000, .comment = "Club RPT north"},
      {.rx = 16255000, .comment = "weather"},          // FT-10 only, not a ham band
      {.rx = 44500000, .comment = "rpt"},              // FT-40 only
      {.rx = 14694000, .flags = 0, .comment = "Rpt"},  // not in use
      {.rx = 14700000, .comment = "Rptr"},
      {.rx = 5000000},                         // below either edition
      {.rx = 14400000, .comment = "Caf\xE9"},  // band edges count
      {.rx = 14800000},
  };
  const std::string path = Write(ForeignFile(channels));
  Merge(path, [](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(Ids::kAvailable), "5");
    EXPECT_EQ(dlg.Text(Ids::kSelected), "5");
    dlg.Click(Ids::kOnlyHam);
    EXPECT_EQ(dlg.Text(Ids::kSelected), "4");
    dlg.Type(Ids::kKey, "rpt");  // Use Key is off
    EXPECT_EQ(dlg.Text(Ids::kSelected), "4");
    dlg.Click(Ids::kUseKey);
    EXPECT_EQ(dlg.Text(Ids::kSelected), "2");  // RPT and Rptr
    dlg.Type(Ids::kKey, "");
    EXPECT_EQ(dlg.Text(Ids::kSelected), "4");  // an empty key selects as if it were off
    // The comment ends in byte 0xE9 and the key in 0xC9. They would be equal if accented letters
    // were folded as well, but only plain letters are, so nothing matches.
    dlg.Type(Ids::kKey, "caf\xC9");            // only a-z change case
    EXPECT_EQ(dlg.Text(Ids::kSelected), "0");
    dlg.Type(Ids::kKey, "CAF");
    EXPECT_EQ(dlg.Text(Ids::kSelected), "1");
    dlg.Type(Ids::kKey, std::string(30, 'x') + "y");  // the 31st character is not part of it
    dlg.Click(kIdCancel);
  });
  // The key and both filters are kept even though the dialog was cancelled. The overwrite box is
  // not; it is stored only when a merge goes ahead.
  EXPECT_EQ(gMerge.settings.key, std::string(30, 'x'));
  EXPECT_TRUE(gMerge.settings.useKey);
  EXPECT_TRUE(gMerge.settings.onlyHam);

  // The settings come back the next time; the FT-40's limits take only 445 MHz.
  UseEdition(Edition::Ft40);
  // The stored key is replaced here because the one left from above matches no comment.
  gMerge.settings.key = "rpt";
  Merge(path, [](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(Ids::kKey), "rpt");
    EXPECT_TRUE(dlg.IsChecked(Ids::kUseKey));
    EXPECT_TRUE(dlg.IsChecked(Ids::kOnlyHam));
    EXPECT_FALSE(dlg.IsChecked(Ids::kOverwrite));
    // Only 445 MHz lies within the FT-40's limits, and that channel also passes the ham filter and
    // the key.
    EXPECT_EQ(dlg.Text(Ids::kAvailable), "1");
    EXPECT_EQ(dlg.Text(Ids::kSelected), "1");
    dlg.Click(kIdCancel);
  });
}

TEST_F(MergeTest, AnIllegalStartChannelKeepsTheDialogOpen) {
  // Covers the values just outside 1 to 99, an empty field, text, a number with text behind it, a
  // negative number and one too large for 32 bits.
  for (const char* text : {"0", "100", "", "abc", "12a", "-5", "99999999999"}) {
    SCOPED_TRACE(text);
    Merge(Write(ForeignFile(PlainChannels(1))), [&](HeadlessDialog& dlg) {
      dlg.Type(Ids::kStart, text);
      dlg.Click(kIdOk);
      EXPECT_EQ(LastBox().text, "Illegal Start Channel");
      EXPECT_EQ(LastBox().icon, MsgIcon::Stop);
      EXPECT_EQ(LastBox().caption, "FT-10 Tavrix");
      EXPECT_FALSE(dlg.Ended());
      // The focus goes back to the start field so the user can correct it at once, as the script
      // does next.
      EXPECT_EQ(dlg.FocusedControl(), Ids::kStart);
      dlg.Type(Ids::kStart, " 99 ");  // spaces around a number are fine
      dlg.Click(kIdOk);
      EXPECT_TRUE(dlg.Ended());
    });
    EXPECT_TRUE(IsChannelProgrammed(gDocument.contents, 98));
    // The merge has filled channel 99, so the radio is emptied for the next text.
    gDocument.contents = EmptyRadio(99);
  }
  // A 30-channel radio ends at 30.
  gDocument.contents = EmptyRadio(30);
  Merge(Write(ForeignFile(PlainChannels(1))), [this](HeadlessDialog& dlg) {
    dlg.Type(Ids::kStart, "31");
    dlg.Click(kIdOk);
    EXPECT_EQ(LastBox().text, "Illegal Start Channel");
    dlg.Click(kIdCancel);
  });
}

TEST_F(MergeTest, NothingSelectedCancelAndCloseLeaveTheDocumentAlone) {
  const DocumentData before = gDocument.contents;
  // 50 MHz is outside the edition's limits, so the file is accepted but offers no channel.
  const std::string nothing = Write(ForeignFile({{.rx = 5000000}}), "nothing.rdf");
  // OK with nothing selected shows an information box and ends the dialog with -1, the same result
  // as Cancel.
  EXPECT_EQ(Merge(nothing,
                  [](HeadlessDialog& dlg) {
                    dlg.Click(Ids::kOverwrite);
                    dlg.Click(kIdOk);
                  }),
            -1);
  EXPECT_EQ(LastBox().text, "No memories selected for merge");
  EXPECT_EQ(LastBox().icon, MsgIcon::Information);
  EXPECT_EQ(LastBox().owner, gProgram.mainWindow);
  EXPECT_FALSE(gMerge.settings.overwrite);  // stored only on the way to merging

  // Cancel and closing the frame must be alike even when there are channels to merge: same result,
  // no change to the document.
  const std::string some = Write(ForeignFile(PlainChannels(3)), "some.rdf");
  EXPECT_EQ(Merge(some, [](HeadlessDialog& dlg) { dlg.Click(kIdCancel); }), -1);
  EXPECT_EQ(Merge(some, [](HeadlessDialog& dlg) { dlg.CloseFrame(); }), -1);
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(MergeTest, HelpOpensTheMergeTopic) {
  Merge(Write(ForeignFile(PlainChannels(1))), [](HeadlessDialog& dlg) {
    dlg.Click(Ids::kHelp);
    // Help leaves the dialog open, so Cancel is still needed to end it.
    EXPECT_FALSE(dlg.Ended());
    dlg.Click(kIdCancel);
  });
  ASSERT_EQ(backend.HelpCalls().size(), 1u);
  EXPECT_EQ(backend.HelpCalls()[0].command, HelpCommand::Context);
  EXPECT_EQ(backend.HelpCalls()[0].context, 110);
  EXPECT_EQ(backend.HelpCalls()[0].helpBase, "help/tavrix");
}

// A source of this program's own layout: its records arrive bit for bit with their texts.
TEST_F(MergeTest, ASourceOfThisLayoutCopiesRecordsAsTheyAre) {
  DocumentData source = EmptyRadio(99);
  // The header constants mark the file as one of this layout, which makes the merge copy whole
  // records instead of building them from the summary.
  WriteRdfHeaderConstants(source);
  // Both records hold settings that a summary entry does not describe, so they would come out
  // different if they were rebuilt and not copied.
  const std::vector<ChannelRecordBytes> records = {
      {0xF1, 0xF7, 0xFF, 0x12, 0x34, 0x56, 0x0C, 0x2A, 0x71, 0x48, 0x0C, 0x00},  // every flag
      {0x42, 0x03, 0x00, 0xA2, 0x8A, 0x28, 0x00, 0x00, 0x72, 0x10, 0x73, 0x00},  // masked split
  };
  for (int n = 0; n < 2; ++n) {
    ChannelRecordAt(source, 40 + n)->Assign(records[n]);
    SetChannelProgrammed(source, 40 + n, true);
  }
  // The literal is five bytes with its terminator, one whole slot. The 0x7F behind the first zero
  // is not part of the text, but a copy of the slot must still carry it.
  std::memcpy(source.alphaText.data() + 5 * 40, "AB\0\x7F", 5);  // bytes after the end too
  SetChannelComment(source, 41, "copied comment");
  // Built last because it is derived from the records, and the merge picks its channels from the
  // summary.
  BuildChannelSummary(source, Edition::Ft10);

  DocumentData& doc = gDocument.contents;
  // With channel 1 taken the longest run begins at channel 2, so the two records arrive at indexes
  // 1 and 2.
  ProgramPlain(doc, 0);
  EXPECT_EQ(Merge(Write(DocumentBytes(source)),
                  [](HeadlessDialog& dlg) {
                    EXPECT_EQ(dlg.Text(Ids::kRadioType), "Radio Type: Yaesu FT-10");
                    EXPECT_EQ(dlg.Text(Ids::kAvailable), "2");
                    dlg.Click(kIdOk);
                  }),
            0);
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(ChannelRecordAt(doc, 1 + n)->ToBytes(), records[n]) << n;
    EXPECT_TRUE(IsChannelProgrammed(doc, 1 + n));
  }
  EXPECT_EQ(0, std::memcmp(doc.alphaText.data() + 5, source.alphaText.data() + 5 * 40, 5));
  EXPECT_EQ(ChannelComment(doc, 2), "copied comment");
}

// A source of this layout whose own radio has 30 channels: summary entries past them are counted
// but have no record to copy, and take no destination.
TEST_F(MergeTest, ChannelsTheSourceRadioLacksTakeNoPlace) {
  DocumentData source = EmptyRadio(99);
  WriteRdfHeaderConstants(source);
  for (int n : {3, 35}) ProgramPlain(source, n);
  BuildChannelSummary(source, Edition::Ft10);
  // The order matters: the summary is built while the radio still has 99 channels, so it names
  // channel 36, and only then is the radio cut down to 30.
  source.image[0x600] = 0;  // now a 30-channel radio, its summary still naming channel 36
  ProgramPlain(source, 4);
  // Entry 5 is copied from entry 4 by hand, 12 bytes each, because rebuilding the summary now
  // would not keep the entry for channel 36.
  std::memcpy(source.summary.data() + 12 * 4, source.summary.data() + 12 * 3, 12);

  DocumentData& doc = gDocument.contents;
  Merge(Write(DocumentBytes(source)), [](HeadlessDialog& dlg) {
    // Channels 4, 5 and 36 are counted, but 36 has no record in a 30-channel radio. Two are
    // placed, and the third place stays empty.
    EXPECT_EQ(dlg.Text(Ids::kSelected), "3");
    dlg.Click(kIdOk);
  });
  EXPECT_TRUE(IsChannelProgrammed(doc, 0));
  EXPECT_TRUE(IsChannelProgrammed(doc, 1));
  EXPECT_FALSE(IsChannelProgrammed(doc, 2));
}

TEST(MergeRecord, RecordsBuiltFromASummaryKeepOnlyWhatItDescribes) {
  struct Expect {
    // Fields a case does not mention are expected to be 0, so each case also checks that nothing
    // else was set.
    int fineUnit = 0, stepIndex = 0, rxUnits = 0, shiftMode = 0, txField = 0, ctcssIndex = 0,
        toneMode = 0;
    bool skip = false;
  };
  struct Case {
    const char* what;
    Edition edition;
    int flags;
    std::int32_t rx, tx;
    // A tone from the table sets its index, 8 for 88.5 Hz and 12 for 100.0 Hz, even without the
    // tone flags. The flags choose the mode, 1 for encode and 2 for squelch, but only with such a
    // tone: 0 and 88.6 Hz leave both the index and the mode at 0.
    int tone = 0;
    // A split stores its transmit frequency in the same unit as the receive one: 14712000 / 500 =
    // 29424. Other modes keep an offset in the high byte in steps of 50 kHz, 12 for 600 kHz and
    // 100 for 5 MHz. That is the edition's standard offset, whatever difference the summary shows.
    Expect expect;
  };
  // The unit depends on the edition and on whether the frequency fits the coarse one. FT-10:
  // 14652000 / 500 = 29304 in 5 kHz units, while 146.5125 MHz does not divide and goes to 6.25
  // kHz, 14651250 / 625 = 23442. FT-40: 44300000 / 1000 = 44300 in 10 kHz units, or 44301250 /
  // 1250 = 35441 in 12.5 kHz units.
  const Case cases[] = {
      {.what = "146.520 simplex",
       .edition = Edition::Ft10,
       .flags = kInUse,
       .rx = 14652000,
       .tx = 14652000,
       .expect = {.rxUnits = 29304, .txField = 12 << 8}},
      {.what = "146.5125 on the fine unit",
       .edition = Edition::Ft10,
       .flags = kInUse,
       .rx = 14651250,
       .tx = 14651250,
       .expect = {.fineUnit = 1, .stepIndex = 2, .rxUnits = 23442, .txField = 12 << 8}},
      {.what = "FT-40 whole 10 kHz",
       .edition = Edition::Ft40,
       .flags = kInUse,
       .rx = 44300000,
       .tx = 44300000,
       .expect = {.rxUnits = 44300, .txField = 100 << 8}},
      {.what = "FT-40 443.0125 on 12.5 kHz",
       .edition = Edition::Ft40,
       .flags = kInUse,
       .rx = 44301250,
       .tx = 44301250,
       .expect = {.fineUnit = 1, .stepIndex = 1, .rxUnits = 35441, .txField = 100 << 8}},
      {.what = "split keeps its transmit frequency",
       .edition = Edition::Ft10,
       .flags = kInUse | Shift(3),
       .rx = 14652000,
       .tx = 14712000,
       .expect = {.rxUnits = 29304, .shiftMode = 3, .txField = 29424}},
      {.what = "split on the fine unit",
       .edition = Edition::Ft10,
       .flags = kInUse | Shift(3),
       .rx = 14651250,
       .tx = 14711250,
       .expect =
           {.fineUnit = 1, .stepIndex = 2, .rxUnits = 23442, .shiftMode = 3, .txField = 23538}},
      {.what = "minus shift of 1 MHz gets 600 kHz",
       .edition = Edition::Ft10,
       .flags = kInUse | Shift(1),
       .rx = 14652000,
       .tx = 14552000,
       .expect = {.rxUnits = 29304, .shiftMode = 1, .txField = 12 << 8}},
      {.what = "FT-40 plus shift gets 5 MHz",
       .edition = Edition::Ft40,
       .flags = kInUse | Shift(2),
       .rx = 44300000,
       .tx = 44800000,
       .expect = {.rxUnits = 44300, .shiftMode = 2, .txField = 100 << 8}},
      {.what = "88.5 Hz tone",
       .edition = Edition::Ft10,
       .flags = kInUse | kEncode,
       .rx = 14652000,
       .tx = 14652000,
       .tone = 885,
       .expect = {.rxUnits = 29304, .txField = 12 << 8, .ctcssIndex = 8, .toneMode = 1}},
      {.what = "100.0 Hz tone squelch",
       .edition = Edition::Ft10,
       .flags = kInUse | kEncode | kSquelch,
       .rx = 14652000,
       .tx = 14652000,
       .tone = 1000,
       .expect = {.rxUnits = 29304, .txField = 12 << 8, .ctcssIndex = 12, .toneMode = 2}},
      {.what = "a table tone without its bits",
       .edition = Edition::Ft10,
       .flags = kInUse,
       .rx = 14652000,
       .tx = 14652000,
       .tone = 1000,
       .expect = {.rxUnits = 29304, .txField = 12 << 8, .ctcssIndex = 12}},
      {.what = "tone 0 is no table tone",
       .edition = Edition::Ft10,
       .flags = kInUse | kEncode | kSquelch,
       .rx = 14652000,
       .tx = 14652000,
       .tone = 0,
       .expect = {.rxUnits = 29304, .txField = 12 << 8}},
      {.what = "88.6 Hz is no table tone",
       .edition = Edition::Ft10,
       .flags = kInUse | kEncode,
       .rx = 14652000,
       .tx = 14652000,
       .tone = 886,
       .expect = {.rxUnits = 29304, .txField = 12 << 8}},
      {.what = "skip",
       .edition = Edition::Ft10,
       .flags = kInUse | kSkipFlag,
       .rx = 14652000,
       .tx = 14652000,
       .expect = {.rxUnits = 29304, .txField = 12 << 8, .skip = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Encodes the entry as a file would hold it: flags at 0, receive at 2, transmit at 6 and tone
    // at 10, with the remaining byte 0. The test thus covers the decoding as well as the record.
    std::uint8_t entry[12] = {static_cast<std::uint8_t>(c.flags)};
    WriteLe32(entry + 2, static_cast<std::uint32_t>(c.rx));
    WriteLe32(entry + 6, static_cast<std::uint32_t>(c.tx));
    WriteLe16(entry + 10, static_cast<std::uint16_t>(c.tone));
    const ChannelRecordBytes bytes = RecordFromSummary(DecodeSummaryEntry(entry), c.edition);
    const ConstChannelRecord rec(bytes);
    EXPECT_EQ(rec.fineUnit(), c.expect.fineUnit);
    EXPECT_EQ(rec.stepIndex(), c.expect.stepIndex);
    EXPECT_EQ(rec.rxUnits(), c.expect.rxUnits);
    EXPECT_EQ(rec.shiftMode(), c.expect.shiftMode);
    EXPECT_EQ(rec.txField(), c.expect.txField);
    EXPECT_EQ(rec.ctcssIndex(), c.expect.ctcssIndex);
    EXPECT_EQ(rec.toneMode(), c.expect.toneMode);
    EXPECT_EQ(rec.skip(), c.expect.skip);
    // Visible, high power, tag "----" not shown, no paging, DCS, ARTS or clock shift.
    EXPECT_TRUE(rec.notMasked());
    EXPECT_FALSE(rec.lowPower());
    EXPECT_EQ(rec.lowPowerLevel(), 0);
    EXPECT_FALSE(rec.alphaShow());
    EXPECT_EQ(DecodeAlphaTag(rec), "----");
    EXPECT_EQ(rec.pagingMode(), 0);
    EXPECT_EQ(rec.codeMemory(), 0);
    EXPECT_EQ(rec.dcsIndex(), 0);
    EXPECT_EQ(rec.artsMode(), 0);
    EXPECT_FALSE(rec.clockShift());
  }
}

TEST_F(MergeTest, AnotherLayoutsTextsAreCutToTheSlotsAndTheTagIsStoredNotShown) {
  std::vector<ForeignChannel> channels = PlainChannels(3);
  // The slot keeps the lower case while the tag in the record turns it into capitals.
  channels[0].alpha = "rpt1";
  // Seven characters fit the source's entry of 8 but not this layout's slot of 5, which holds four
  // and a closing zero. Likewise 39 characters of comment are cut to 31 in a slot of 32.
  channels[1].alpha = "ABCDEFG";
  channels[1].comment = std::string(39, 'c');
  ForeignLayout layout;
  // An entry size and a table offset unlike the defaults show that both are read from the header
  // and not assumed.
  layout.summarySize = 20;
  layout.summaryOffset = 0x400;
  Merge(Write(ForeignFile(channels, layout)), [](HeadlessDialog& dlg) { dlg.Click(kIdOk); });

  const DocumentData& doc = gDocument.contents;
  EXPECT_EQ(AlphaSlot(doc, 0), "rpt1");
  EXPECT_EQ(DecodeAlphaTag(*ChannelRecordAt(doc, 0)), "RPT1");
  EXPECT_FALSE(ChannelRecordAt(doc, 0)->alphaShow());
  EXPECT_EQ(AlphaSlot(doc, 1), "ABCD");
  EXPECT_EQ(doc.alphaText[5 * 1 + 4], 0);  // the last byte copied ends the text
  EXPECT_EQ(ChannelComment(doc, 1), std::string(31, 'c'));
  EXPECT_EQ(doc.comments[32 * 1 + 31], 0);
  EXPECT_EQ(DecodeAlphaTag(*ChannelRecordAt(doc, 2)), "----");
}

TEST_F(MergeTest, PlacingStopsAtTheEndOfTheChannelArray) {
  // Uses the source without a file or dialog, because the dialog would refuse a merge that does
  // not fit before the placing is reached.
  const std::optional<MergeSource> source = MergeSource::FromBytes(ForeignFile(PlainChannels(5)));
  ASSERT_TRUE(source);
  DocumentData doc = EmptyRadio(99);
  // The start counts from 1, so 98 and 99 are the two places left for five channels, and the
  // answer is how many were placed. Index 98 then holds the second source channel, 146.005 MHz.
  EXPECT_EQ(PlaceMergedChannels(doc, 98, *source, MergeSettings{}, Edition::Ft10), 2);
  EXPECT_TRUE(IsChannelProgrammed(doc, 98));
  EXPECT_EQ(ReceiveFrequency(*ChannelRecordAt(doc, 98), Edition::Ft10), 146005000);
  // A start of 0 is no channel, so nothing is placed.
  EXPECT_EQ(PlaceMergedChannels(doc, 0, *source, MergeSettings{}, Edition::Ft10), 0);
}

}  // namespace
