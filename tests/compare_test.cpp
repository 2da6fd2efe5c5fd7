// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of two images in the user's words, and tavrix-cli diff that prints it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "cli_fixture.h"
#include "compare/image_compare.h"
#include "image/image_layout.h"
#include "image/new_document.h"
#include "image/page_code_slot.h"
#include "image/radio_settings.h"
#include "image/radio_text.h"

namespace {

// Builds pairs of factory documents, changes one of each pair and checks the lines that describe
// the change word for word. Most tests go through CompareImages on documents in memory, and the
// last writes two documents to files and runs the diff command on them. A comparison gives the
// lines to print and separate counts of changed channels and settings. Channel records are views
// that write into their document, so the old document has to be finished before it is copied to
// make the new one. Both documents of a pair must be of the edition passed to the comparison.
std::unique_ptr<DocumentData> Factory(Edition edition = Edition::Ft10, bool keypad99 = true) {
  auto document = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*document, edition, keypad99);
  return document;
}

// The order of the arguments gives the direction of the text: values of a stand left of the arrow,
// values of b right of it.
std::vector<std::string> Diff(const DocumentData& a, const DocumentData& b,
                              Edition edition = Edition::Ft10) {
  return CompareImages(a, b, edition).Lines();
}

// The search goes on one character after each find, so overlapping finds count too: "aa" is found
// twice in "aaa".
int Occurrences(const std::string& text, const std::string& word) {
  int count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    ++count;
  }
  return count;
}

TEST(ImageCompare, AnImageAgainstItselfHasNoDifferences) {
  for (const Edition edition : {Edition::Ft10, Edition::Ft40}) {
    for (const bool keypad99 : {false, true}) {
      const auto document = Factory(edition, keypad99);
      const ImageComparison comparison = CompareImages(*document, *document, edition);
      EXPECT_TRUE(comparison.Same());
      EXPECT_EQ(comparison.ChangedChannels() + comparison.ChangedSettings(), 0);
    }
  }
}

// Each edit of a factory image, and the one line that names it.
TEST(ImageCompare, EachEditReadsInTheUsersWords) {
  // The edit is made on one of two equal documents, the line is the whole expected output, and
  // channel tells whether the change counts as one of a channel. The VFO counts as a channel, a
  // bank or page code does not.
  struct Case {
    std::string name;
    std::function<void(DocumentData&)> edit;
    std::string line;
    bool channel;
  };
  // Returns a record that still points into the document, so a change made through the temporary
  // stays. The result is dereferenced unchecked, so n must be a channel the document has.
  const auto channel = [](DocumentData& doc, int n) { return *ChannelRecordAt(doc, n); };
  const Case cases[] = {
      {.name = "the name of a channel",
       .edit = [&](DocumentData& doc) { EncodeAlphaTag(channel(doc, 0), "CALL"); },
       .line = "channel 1: name \"----\" -> \"CALL\"",
       .channel = true},
      {.name = "a setting list",
       .edit = [](DocumentData& doc) { Setting(SettingId::kKnobQuickSelect).Write(doc.image, 4); },
       .line = "Knob Quick Select: None -> Step size",
       .channel = false},
      {.name = "a switch",
       .edit =
           [](DocumentData& doc) {
             // Flips whatever the factory image holds. The expected line then also fixes that the
             // light is on in a new document.
             const RadioSetting& led = Setting(SettingId::kBusyLed);
             led.SetOn(doc.image, !led.IsOn(doc.image));
           },
       .line = "Busy LED: on -> off",
       .channel = false},
      {.name = "the callsign",
       .edit =
           [](DocumentData& doc) {
             const auto codes = EncodeRadioText("W1AW", kCallsignLength);
             std::copy(codes.begin(), codes.end(), doc.image.bytes.begin() + kCallsignOffset);
           },
       .line = "Callsign: \"\" -> \"W1AW\"",
       .channel = false},
      {.name = "a bank",
       .edit = [](DocumentData& doc) { doc.image[kBankSizesOffset + 1] = 5; },
       .line = "Bank 2: 0 -> 5 channels",
       .channel = false},
      {.name = "VFO A",
       .edit = [](DocumentData& doc) { VfoARecord(doc).setSkip(!VfoARecord(doc).skip()); },
       .line = "VFO A: skip off -> on",
       .channel = true},
      {.name = "a page code",
       .edit =
           [](DocumentData& doc) {
             // Slot 3 is the one the user knows as page code 2; the true is what the line shows as
             // "(decode)".
             WritePageCodeSlot(doc.image, 3, {{1, 2, 3}, true});
           },
       .line = "Page code 2: 000 -> 123 (decode)",
       .channel = false},
      {.name = "an autodial number",
       .edit =
           [](DocumentData& doc) {
             // The second number starts one full length after the first. Half bytes are read in
             // order: 3 is the count, then 5, 5 and F, and F is shown as #.
             std::uint8_t* bytes = doc.image.bytes.data() + kAutodialOffset + kAutodialLength;
             bytes[0] = 0x35;  // three digits: 5, 5, #
             bytes[1] = 0x5F;
           },
       .line = "Autodial 2: (none) -> 55#",
       .channel = false},
      {.name = "a channel emptied",
       .edit = [](DocumentData& doc) { ClearChannel(doc, 0); },
       .line = "channel 1: emptied (was 144.000 MHz \"----\")",
       .channel = true},
      {.name = "a channel moved",
       .edit = [](DocumentData& doc) { SwapChannels(doc, 0, 40); },
       .line = "channel 1 moved to channel 41",
       .channel = true},
      {.name = "a byte outside every field",
       .edit = [](DocumentData& doc) { doc.image[0x1F3] ^= 0x10; },
       .line = "Other bytes: 0x1F3",
       .channel = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = Factory();
    auto after = Factory();
    c.edit(*after);
    const ImageComparison comparison = CompareImages(*before, *after, Edition::Ft10);
    // Exactly one line means that the edit is not reported a second time, for instance among the
    // other bytes. Swapping channels 1 and 41 changes both records and still has to read as a
    // single move.
    ASSERT_EQ(comparison.Lines().size(), 1u) << ::testing::PrintToString(comparison.Lines());
    EXPECT_EQ(comparison.Lines()[0], c.line);
    EXPECT_EQ(comparison.ChangedChannels(), c.channel ? 1 : 0);
  }
}

TEST(ImageCompare, AChannelChangedFieldByFieldReadsAsTheIssueShowsIt) {
  const auto before = Factory();
  ChannelRecord old = *ChannelRecordAt(*before, 11);
  // The channel must be in use on both sides. If it were programmed in the new document alone, the
  // line would say that it was added instead of naming its fields.
  SetChannelProgrammed(*before, 11, true);
  old.setStepIndex(0);
  old.setFineUnit(0);
  // With step 0 and the fine unit off a unit is 5 kHz, so 146.520 MHz is 29304 units and 146.550
  // MHz is 29310, both without a remainder.
  old.setRxUnits(146520000 / 5000);
  EncodeAlphaTag(old, "CALL");
  old.setToneMode(kToneNone);
  // The tone is chosen on both sides while the mode is still none. Later just the mode changes,
  // and the line takes the 100.0 Hz from this index.
  old.setCtcssIndex(12);
  // Copied after the old channel is complete, so the three changes below are the whole difference.
  auto after = std::make_unique<DocumentData>(*before);
  ChannelRecord rec = *ChannelRecordAt(*after, 11);
  rec.setRxUnits(146550000 / 5000);
  EncodeAlphaTag(rec, "SIMP");
  rec.setToneMode(kToneEncode);
  EXPECT_EQ(Diff(*before, *after),
            std::vector<std::string>{"channel 12: receive 146.520 -> 146.550 MHz, name \"CALL\" "
                                     "-> \"SIMP\", tone None -> CTCSS Tone 100.0 Hz"});
  // And back: the comparison is the same read the other way round.
  EXPECT_EQ(Diff(*after, *before),
            std::vector<std::string>{"channel 12: receive 146.550 -> 146.520 MHz, name \"SIMP\" "
                                     "-> \"CALL\", tone CTCSS Tone 100.0 Hz -> None"});
}

TEST(ImageCompare, EveryChannelFieldChangedIsNamedOnce) {
  for (const Edition edition : {Edition::Ft10, Edition::Ft40}) {
    SCOPED_TRACE(edition == Edition::Ft40 ? "FT-40" : "FT-10");
    const auto before = Factory(edition);
    auto after = std::make_unique<DocumentData>(*before);
    // as_const picks the read-only record. It looks into the unchanged document, so the new values
    // below can be worked out from the old ones.
    const ConstChannelRecord a = *ChannelRecordAt(std::as_const(*before), 0);
    ChannelRecord b = *ChannelRecordAt(*after, 0);
    // The remainder keeps the index within 0 to 3 and still makes it differ from the old one.
    b.setStepIndex((a.stepIndex() + 1) % 4);
    b.setRxUnits(a.rxUnits() + 8);
    b.setShiftMode(kShiftSplit);
    b.setTxField(a.rxUnits() + 100);
    EncodeAlphaTag(b, "ABCD");
    b.setAlphaShow(!a.alphaShow());
    b.setToneMode(kToneDcs);
    b.setCtcssIndex(a.ctcssIndex() + 1);
    // The CTCSS index changes as well, but the new mode is DCS. The CTCSS tone therefore gets its
    // own words, while the new code is given with the tone and must not be repeated.
    b.setDcsIndex(a.dcsIndex() + 1);
    b.setLowPower(!a.lowPower());
    // Flipping the lowest bit is sure to change the value: 0 becomes 1 and 1 becomes 0.
    b.setArtsMode(a.artsMode() ^ 1);
    b.setPagingMode(a.pagingMode() ^ 1);
    b.setCodeMemory(a.codeMemory() ^ 1);
    b.setSkip(!a.skip());
    b.setNotMasked(!a.notMasked());
    b.setClockShift(!a.clockShift());
    const std::vector<std::string> lines = Diff(*before, *after, edition);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    const std::string& line = lines[0];
    EXPECT_TRUE(line.starts_with("channel 1: ")) << line;
    // The leading commas matter: "name " alone would also be found in "show name ", and "tone " in
    // "CTCSS tone ", and the counts would be 2.
    for (const std::string word :
         {"receive ", "step ", "shift Simplex -> Split", "transmit ", ", name ", "show name ",
          ", tone None -> Digital Code Squelch ", "CTCSS tone ", "power ", "ARTS ", "paging ",
          "code memory ", "skip ", "mask ", "clock shift "}) {
      EXPECT_EQ(Occurrences(line, word), 1) << word << " in " << line;
    }
    EXPECT_EQ(Occurrences(line, "DCS code"), 0) << "the tone names the new code: " << line;
  }
}

TEST(ImageCompare, LinesFollowTheImageAndUnexplainedBytesComeLast) {
  const auto before = Factory();
  auto after = std::make_unique<DocumentData>(*before);
  // The edits are made in another order than the lines expected below, so the order of the lines
  // cannot come from the order of the changes.
  after->image[0x5C5] = 0x77;  // stays on the PC, belongs to no field
  ChannelRecordAt(*after, 50)->setSkip(true);
  SetChannelProgrammed(*after, 50, true);
  const RadioSetting& ringer = Setting(SettingId::kRinger);
  // Moves to the next value and wraps from 3 to 0, so the setting changes whatever the factory
  // value is.
  ringer.Write(after->image, (ringer.Read(after->image) + 1) % 4);
  VfoBRecord(*after).setClockShift(true);
  Setting(SettingId::kLampMode).Write(after->image, 2);
  const std::vector<std::string> lines = Diff(*before, *after);
  ASSERT_EQ(lines.size(), 5u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "Lamp Mode: 5 seconds -> Any key");
  EXPECT_EQ(lines[1], "VFO B: clock shift off -> on");
  // Just the start is checked, because the rest describes the contents of the added channel.
  EXPECT_TRUE(lines[2].starts_with("channel 51: added ")) << lines[2];
  EXPECT_TRUE(lines[3].starts_with("Ringer: ")) << lines[3];
  EXPECT_EQ(lines[4], "Other bytes: 0x5C5");
}

TEST_F(CliTest, DiffPrintsTheDifferencesWithTheExitStatusOfDiff) {
  const auto document = Factory(Edition::Ft10, false);
  BuildChannelSummary(*document, Edition::Ft10);
  // Both files are copies of one document, taken before and after the setting changes, so no other
  // byte differs.
  const Bytes same(document->data(), document->data() + kDocumentSize);
  Setting(SettingId::kKnobQuickSelect).Write(document->image, 4);
  const Bytes changed(document->data(), document->data() + kDocumentSize);
  const std::string a = WriteFile("a.rdf", same);
  const std::string b = WriteFile("b.rdf", changed);

  CliRun run = Run({"diff", a, a});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  run = Run({"diff", a, b});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "Knob Quick Select: None -> Step size\n");
  // The files are swapped, so the arrow turns round. They were made for the FT-10, and --ft40 is
  // accepted all the same.
  run = Run({"diff", "--ft40", b, a});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "Knob Quick Select: Step size -> None\n");

  // Trouble: a file that is no radio data file, a missing one, a missing operand.
  const std::string bad = WriteFile("bad.rdf", Bytes(100, 0x55));
  // In the first case the good file comes first and the bad one second. Nothing may be printed
  // before both have been read, and the status must be 2, since 1 means that the files differ.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"diff", a, bad},
                                               {"diff", PathOf("missing.rdf"), a},
                                               {"diff", a}}) {
    run = Run(args);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
  }
}

}  // namespace
