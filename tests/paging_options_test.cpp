// SPDX-License-Identifier: GPL-3.0-or-later
// The paging options dialog through the headless back end: what it shows, which bit each control
// writes, the disabled CW Id controls, and the commit after OK.
#include <string>
#include <vector>

#include "image/image_layout.h"
#include "paging_fixture.h"

namespace {
using Ids = PageOptionsIds;

class PagingOptionsTest : public PagingFixture {
 protected:
  // Opens the dialog, lets the script act, and answers the command's result.
  static constexpr Command kCommand{"DlgPageOptions", ShowPagingOptions};
  // Hides the base class's two-argument Run, hence the qualified call.
  int Run(HeadlessBackend::DialogScript script) {
    return PagingFixture::Run(kCommand, std::move(script));
  }
};

// These four are offsets in the image, while ChangedOffsets answers document offsets, so
// expectations go through ImageOffsets. This byte is shared: bits 0-1 hold the ringer, 0x04 long
// PTT, 0x08 answer back and 0x10 slow DTMF.
constexpr int kOptionsByte = 0x55C;
// The low nibble is the auto voice time; the bits above it must survive an OK.
constexpr int kAutoVoiceByte = 0x04C;
constexpr int kCwIdByte = 0x028;
constexpr int kCtcssRingerByte = 0x051;

TEST_F(PagingOptionsTest, FactoryDefaultsShowInBothEditionsAndOkChangesNothing) {
  for (Edition edition : {Edition::Ft10, Edition::Ft40}) {
    SCOPED_TRACE(edition == Edition::Ft10 ? "FT-10" : "FT-40");
    // Replaces the document, so each edition is tested from its own factory defaults.
    UseEdition(edition);
    const DocumentData before = gDocument.contents;
    const int result = Run([](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Title(), "FT-10 Paging Options");
      EXPECT_EQ(dlg.Owner(), gProgram.mainWindow);
      EXPECT_EQ(dlg.ItemTexts(Ids::kRinger),
                (std::vector<std::string>{"Off", "1 Ring", "3 Rings", "5 Rings"}));
      EXPECT_EQ(dlg.ItemTexts(Ids::kAutoVoice),
                (std::vector<std::string>{"Off", "1 sec", "2 secs", "3 secs", "4 secs", "5 secs",
                                          "6 secs", "7 secs", "8 secs", "9 secs", "10 secs"}));
      EXPECT_EQ(dlg.Selection(Ids::kRinger), 2);  // "3 Rings"
      EXPECT_EQ(dlg.Selection(Ids::kAutoVoice), 0);
      EXPECT_TRUE(dlg.IsChecked(Ids::kFastDtmf));
      EXPECT_FALSE(dlg.IsChecked(Ids::kAnswerBack));
      EXPECT_FALSE(dlg.IsChecked(Ids::kLongPtt));
      EXPECT_FALSE(dlg.IsChecked(Ids::kCwIdActive));
      EXPECT_FALSE(dlg.IsChecked(Ids::kCtcssRinger));
      EXPECT_EQ(dlg.Text(Ids::kCallsign), "");
      EXPECT_EQ(dlg.TextLimit(Ids::kCallsign), 8);
      // Both CW Id controls are disabled, yet they are filled in and written back on OK.
      EXPECT_FALSE(dlg.IsEnabled(Ids::kCwIdActive));
      EXPECT_FALSE(dlg.IsEnabled(Ids::kCallsign));
      dlg.Click(kIdOk);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(gDocument.contents == before);
    EXPECT_FALSE(gDocument.changed);
  }
}

// Each box, clicked once from the factory defaults, flips exactly one bit of the image.
TEST_F(PagingOptionsTest, EachBoxWritesOnlyItsOwnBit) {
  struct Case {
    int control;
    int imageOffset;
    std::uint8_t flipped;
  };
  const Case cases[] = {
      {Ids::kAnswerBack, kOptionsByte, 0x08},
      {Ids::kFastDtmf, kOptionsByte, 0x10},  // unticking "Fast" stores slow
      {Ids::kLongPtt, kOptionsByte, 0x04},
      {Ids::kCtcssRinger, kCtcssRingerByte, 0x40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // A new document for each case: the click must start from the defaults, and the changed flag
    // from the case before would hide a missing one.
    UseEdition(Edition::Ft10);
    const DocumentData before = gDocument.contents;
    EXPECT_EQ(Run([&](HeadlessDialog& dlg) {
                dlg.Click(c.control);
                dlg.Click(kIdOk);
              }),
              0);
    EXPECT_EQ(ChangedOffsets(before), ImageOffsets({c.imageOffset}));
    // The exclusive or states the expectation whether the factory bit was set or clear. Fast DTMF
    // starts ticked with 0x10 clear, so its click sets the bit, while the other boxes start
    // unticked.
    EXPECT_EQ(Image(c.imageOffset), before.image[c.imageOffset] ^ c.flipped);
    EXPECT_TRUE(gDocument.changed);
  }
}

TEST_F(PagingOptionsTest, SlowDtmfInTheImageShowsFastUntickedAndTickingItClearsTheBit) {
  // The value is 0xF1. Ticking "Fast" clears 0x10 and leaves 0xE1, with the ringer and the unused
  // bits as they were.
  Image(kOptionsByte) = 0xF0 | 0x10 | 0x01;  // slow, "1 Ring", bits 5-7 of no field set
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              EXPECT_FALSE(dlg.IsChecked(Ids::kFastDtmf));
              EXPECT_EQ(dlg.Selection(Ids::kRinger), 1);
              dlg.Click(Ids::kFastDtmf);
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_EQ(Image(kOptionsByte), 0xE1);
}

TEST_F(PagingOptionsTest, ListsStoreTheirIndexAndKeepTheOtherBits) {
  // The high bits are set beforehand to show that they survive. Item 10 is 0x0A, so 0x80 becomes
  // 0x8A; ringer item 3 turns 0xE2 into 0xE3.
  Image(kAutoVoiceByte) = 0x80;
  Image(kOptionsByte) = 0xE2;
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              dlg.Choose(Ids::kAutoVoice, 10);  // "10 secs"
              dlg.Choose(Ids::kRinger, 3);      // "5 Rings"
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_EQ(Image(kAutoVoiceByte), 0x8A);
  EXPECT_EQ(Image(kOptionsByte), 0xE3);
}

// A stored auto voice time of 11-15 has no item: nothing is selected, and OK keeps the value.
TEST_F(PagingOptionsTest, AutoVoiceTimeWithoutAnItemSelectsNothingAndSurvivesOk) {
  // The low nibble is 12, past the last item, 10. The selection is then -1, and OK must skip the
  // field: writing -1 into it would destroy the stored time.
  Image(kAutoVoiceByte) = 0x8C;
  const DocumentData before = gDocument.contents;
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              EXPECT_EQ(dlg.Selection(Ids::kAutoVoice), -1);
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_EQ(Image(kAutoVoiceByte), 0x8C);
  EXPECT_FALSE(gDocument.changed);
  EXPECT_TRUE(gDocument.contents == before);
}

TEST_F(PagingOptionsTest, DisabledCwIdControlsShowTheCallsignAndWriteItBack) {
  // Codes 0-9 are the digits, 10-35 the letters and 0x24 the space, so 0x14 is K. The three spaces
  // at the end are dropped from the text and must be padded back on OK, or the document would
  // differ.
  const std::uint8_t callsign[8] = {0x14, 0x09, 0x21, 0x22, 0x23, 0x24, 0x24, 0x24};  // K9XYZ
  std::copy(std::begin(callsign), std::end(callsign), &Image(kCallsignOffset));
  // Set bits outside the defaults, so that an OK which rebuilt this byte from scratch would show
  // up as a change.
  Image(kCwIdByte) = 0x80 | 0x15;
  const DocumentData before = gDocument.contents;
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              EXPECT_EQ(dlg.Text(Ids::kCallsign), "K9XYZ");
              EXPECT_TRUE(dlg.IsChecked(Ids::kCwIdActive));
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_FALSE(gDocument.changed);
}

// Codes 0-59 are characters and come back unchanged; 60 and above show as "?" and OK stores the
// code of "?" in their place.
TEST_F(PagingOptionsTest, CallsignCodesOutsideTheAlphabetComeBackAsQuestionMarks) {
  // The last 0x24 is a trailing space and is dropped from the text; the one after 0x37 is inside
  // the callsign and stays. The text is seven characters long, since the doubled backslash in the
  // literal is one character.
  const std::uint8_t callsign[8] = {0x3B, 0x3C, 0x00, 0xFF, 0x37, 0x24, 0x3F, 0x24};
  std::copy(std::begin(callsign), std::end(callsign), &Image(kCallsignOffset));
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              EXPECT_EQ(dlg.Text(Ids::kCallsign), "@?0?\\ ?");
              dlg.Click(kIdOk);
            }),
            0);
  const std::vector<std::uint8_t> expected{0x3B, 0x31, 0x00, 0x31, 0x37, 0x24, 0x31, 0x24};
  // 0x3C, 0xFF and 0x3F all come back as 0x31, the code of "?", so their old values are lost and
  // the document counts as changed.
  EXPECT_EQ(std::vector<std::uint8_t>(&Image(kCallsignOffset), &Image(kCallsignOffset) + 8),
            expected);
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(PagingOptionsTest, CancelAndTheCloseBoxLeaveTheDocumentAlone) {
  ExpectCancelKeepsDocument(kCommand, [](HeadlessDialog& dlg) {
    dlg.Click(Ids::kAnswerBack);
    // Item 0 differs from the factory's "3 Rings", so both edits would alter the document if they
    // were kept.
    dlg.Choose(Ids::kRinger, 0);
  });
}

TEST_F(PagingOptionsTest, HelpOpensItsTopic) {
  ExpectHelpTopic(kCommand, 109);
}
}  // namespace
