// SPDX-License-Identifier: GPL-3.0-or-later
// The settings panel: what its controls show of the image, what they store back, and that the
// document becomes changed only when some byte really changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings_panel.h"
#include "app_fixture.h"
#include "channels/channel_ops.h"
#include "image/image_layout.h"
#include "resources/settings_panel_controls.h"

namespace {

using enum SettingsPanelIds::Id;

// Starts the program so the panel is open on a new 30-channel document. Most tests then follow one
// path: set image bytes or use a control, call PanelToImage, and check both the bytes and
// gDocument.changed.
class PanelTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartProgram();
  }
  // Returns a reference into the live document, so writing through it neither refreshes the panel
  // nor sets the changed flag. Offsets count from the start of the image, while contents.at()
  // counts from the start of the document, kImageOffset earlier.
  static std::uint8_t& Image(int offset) { return gDocument.contents.image[offset]; }
  // Changes the live document behind the panel's back and shows it, as opening a file does.
  static void Show(int offset, std::uint8_t value) {
    Image(offset) = value;
    ImageToPanel();
  }
};

TEST_F(PanelTest, OpensWithItsListsFilledAndTheTwoReadOnlyBoxesDisabled) {
  HeadlessDialog& panel = Panel();
  // Item order matters in these lists: for most of them the index is the number stored in the
  // image field, so a moved item would change the meaning of saved files.
  EXPECT_EQ(panel.ItemTexts(kKeypadList),
            (std::vector<std::string>{"A06/A16: 30ch", "A16D/S: 99ch"}));
  EXPECT_EQ(panel.ItemTexts(kBatterySaverList),
            (std::vector<std::string>{"Off", "Automatic", "1:1", "1:2", "1:3", "1:4", "1:5", "1:6",
                                      "1:7", "1:8", "1:9", "1:10"}));
  EXPECT_EQ(panel.ItemTexts(kAutoPowerOffList),
            (std::vector<std::string>{"Off", "30 minutes", "1 hour", "8 hours"}));
  EXPECT_EQ(panel.ItemTexts(kKnobQuickSelectList),
            (std::vector<std::string>{"None", "RX save", "Auto power off", "Repeater shift",
                                      "Step size", "TX save", "Keypad beep", "Squelch",
                                      "Page modes", "Page codes", "Autodial"}));
  EXPECT_EQ(panel.ItemTexts(kScanResumeList),
            (std::vector<std::string>{"Signal drop", "5 seconds"}));
  EXPECT_EQ(panel.ItemTexts(kLampModeList),
            (std::vector<std::string>{"Continuous", "5 seconds", "Any key"}));
  // The comment field's 80th byte is kept for the closing zero.
  EXPECT_EQ(panel.TextLimit(kCommentEdit), 79);
  EXPECT_FALSE(panel.IsEnabled(kGeneralCoverageBox));
  EXPECT_FALSE(panel.IsEnabled(kMemoryOnlyBox));
  EXPECT_TRUE(panel.IsEnabled(kKeypadBeepBox));
  // 0 means no control has the focus yet; the main window hands it over when it gets the focus
  // itself.
  EXPECT_EQ(panel.FocusedControl(), 0);
}

TEST_F(PanelTest, TheMainWindowShowsExactlyTheInsideOfThePanel) {
  HeadlessDialog& panel = Panel();
  const Rect frame = panel.WindowRect();
  const Point border = backend.BorderSize();
  const Rect client = backend.ClientRect(gProgram.mainWindow);
  // The panel's border is hidden outside the client area on both sides, hence twice the border: a
  // frame 400 wide with a border of 1 needs a client width of 398.
  EXPECT_EQ(client.width(), frame.width() - 2 * border.x);
  EXPECT_EQ(client.height(), frame.height() - 2 * border.y);
  const Point panelOrigin = backend.ClientToScreen(gProgram.mainWindow, {-border.x, -border.y});
  EXPECT_EQ(frame.left, panelOrigin.x);
  EXPECT_EQ(frame.top, panelOrigin.y);
}

TEST_F(PanelTest, ANewDocumentShownAndPulledBackStaysUnchanged) {
  const DocumentData before = gDocument.contents;
  PanelToImage();
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_FALSE(gDocument.changed);
  // Choosing in the panel the values the image already has changes nothing either.
  HeadlessDialog& panel = Panel();
  panel.Choose(kBatterySaverList, panel.Selection(kBatterySaverList));
  // Two clicks bring the box back to its first state. The flag must follow the resulting bytes,
  // not the fact that a control was used.
  panel.Click(kKeypadBeepBox);
  panel.Click(kKeypadBeepBox);
  PanelToImage();
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(PanelTest, EveryCheckBoxTogglesItsOwnBitOnly) {
  struct Case {
    int id;
    int offset;
    int bit;
    bool inverted;
  };
  const Case cases[] = {
      {kLockedBox, 0x051, 5, false},
      {kPttLockBox, 0x051, 4, false},
      {kKeypadLockBox, 0x051, 3, false},
      {kDialLockBox, 0x051, 2, false},
      {kHalfDeviationBox, 0x050, 2, false},
      {kTimeoutBox, 0x04F, 4, false},
      {kTxBatterySaverBox, 0x04E, 4, false},
      {kBusyLockoutBox, 0x050, 3, false},
      {kAutoRepeaterShiftBox, 0x050, 4, false},
      {kKeypadBeepBox, 0x051, 7, false},
      {kSubDisplayBox, 0x04C, 7, false},
      {kKeypadAutodialBox, 0x04E, 7, false},
      {kBusyLedBox, 0x050, 5, false},
      {kArtsFastPollBox, 0x04C, 5, false},
      {kArtsBeepBox, 0x04D, 1, true},
      {kReversePrimaryBox, 0x054, 5, true},
      {kMonitorKeyBox, 0x054, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("box " + std::to_string(c.id));
    const bool bitSet = (Image(c.offset) >> c.bit & 1) != 0;
    // An inverted box is checked while its bit is clear. For kArtsBeepBox, bit 1 of 0x04D set
    // means unchecked, so the comparison acts as an exclusive or.
    EXPECT_EQ(Panel().IsChecked(c.id), bitSet != c.inverted);
    const DocumentData before = gDocument.contents;
    // The case before left the flag true, and its flipped bit stays in the document, so both the
    // flag and the snapshot are taken afresh for each box.
    gDocument.changed = false;
    Panel().Click(c.id);
    PanelToImage();
    EXPECT_TRUE(gDocument.changed);
    // Compares the whole document, so a box that also disturbs a neighbouring bit or another byte
    // fails. For bit 5 the one expected difference is the mask 0x20.
    for (int i = 0; i < kDocumentSize; ++i) {
      const int expected =
          i == kImageOffset + c.offset ? before.at(i) ^ (1 << c.bit) : before.at(i);
      ASSERT_EQ(gDocument.contents.at(i), expected) << "document offset " << i;
    }
  }
}

TEST_F(PanelTest, ListsStoreTheirIndexIntoTheirFieldAndKeepTheOtherBits) {
  struct Case {
    int id;
    int item;
    int offset;
    std::uint8_t before, after;
  };
  const Case cases[] = {
      // "1:10" in bits 0-3
      {.id = kBatterySaverList, .item = 11, .offset = 0x04E, .before = 0xF0, .after = 0xFB},
      // "8 hours" in bits 6-7
      {.id = kAutoPowerOffList, .item = 3, .offset = 0x04D, .before = 0x3F, .after = 0xFF},
      // "Autodial" in bits 0-3
      {.id = kKnobQuickSelectList, .item = 10, .offset = 0x054, .before = 0xF0, .after = 0xFA},
      // "5 seconds" in bit 3
      {.id = kScanResumeList, .item = 1, .offset = 0x04D, .before = 0x00, .after = 0x08},
      // "Any key" in bits 0-1
      {.id = kLampModeList, .item = 2, .offset = 0x051, .before = 0xFC, .after = 0xFE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("list " + std::to_string(c.id));
    // Sets the whole byte first, so cases sharing 0x04D do not depend on each other. Item 3 in
    // bits 6-7 is 0xC0, which turns 0x3F into 0xFF. The 0xF0 at 0x04E also sets the memory-only
    // bit, so that pull rewrites state word bytes too; only the list's own byte is checked here.
    Show(c.offset, c.before);
    Panel().Choose(c.id, c.item);
    PanelToImage();
    EXPECT_EQ(Image(c.offset), c.after);
  }
}

TEST_F(PanelTest, ValuesWithoutAnItemShowNoneOrOffAndAreStoredBackAsTheRuleSays) {
  // RX battery saver 12-15 shows "Off" and is stored back as 0.
  Show(0x04E, 0x0D);
  // The low four bits of 0x0D are 13, past the last item, 11. The list falls back to item 0, and
  // the pull stores that 0 over the 13.
  EXPECT_EQ(Panel().Selection(kBatterySaverList), 0);
  PanelToImage();
  EXPECT_EQ(Image(0x04E) & 0x0F, 0);
  EXPECT_TRUE(gDocument.changed);

  // Knob quick select 11 shows no selection and is stored back as 15.
  gDocument.changed = false;
  Show(0x054, static_cast<std::uint8_t>((Image(0x054) & 0xF0) | 11));
  EXPECT_EQ(Panel().Selection(kKnobQuickSelectList), -1);
  PanelToImage();
  // No selection is -1, and -1 cut to four bits is 15, so the 11 is lost.
  EXPECT_EQ(Image(0x054) & 0x0F, 15);
  EXPECT_TRUE(gDocument.changed);

  // Lamp mode 3 shows no selection and is stored back as 3: nothing changes.
  gDocument.changed = false;
  Show(0x051, static_cast<std::uint8_t>(Image(0x051) | 0x03));
  EXPECT_EQ(Panel().Selection(kLampModeList), -1);
  PanelToImage();
  // The same -1 cut to two bits is 3, the value already there, so the flag stays clear.
  EXPECT_EQ(Image(0x051) & 0x03, 3);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(PanelTest, ChoosingTheNinetyNineChannelKeypadMakesNinetyNineSlots) {
  ASSERT_EQ(ChannelCount(gDocument.contents), 30);
  ASSERT_EQ(Panel().Selection(kKeypadList), 0);
  Panel().Choose(kKeypadList, 1);
  PanelToImage();
  // The keypad choice is kept in two places, the low nibble and a bit of the type byte, and both
  // must change together for the channel count to become 99.
  EXPECT_EQ(Image(kKeypadNibbleOffset) & 0x0F, 0x0);
  EXPECT_NE(Image(kRadioTypeByteOffset) & kNinetyNineChannelBit, 0);
  EXPECT_EQ(ChannelCount(gDocument.contents), 99);
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(PanelTest, AKeypadNibbleThatSaysThirtyChannelsWinsOverTheTypeByte) {
  // Nibble bit 1 set (30-channel keypad) but the type byte says 99 channels.
  Image(kRadioTypeByteOffset) |= kNinetyNineChannelBit;
  Show(kKeypadNibbleOffset, static_cast<std::uint8_t>(Image(kKeypadNibbleOffset) | 0x02));
  EXPECT_EQ(Panel().Selection(kKeypadList), 0);
  // Taken before the pull, so the check below can show that the high nibble is kept while the low
  // one becomes 0xF.
  const std::uint8_t nibbleByte = Image(kKeypadNibbleOffset);
  PanelToImage();
  EXPECT_EQ(Image(kRadioTypeByteOffset) & kNinetyNineChannelBit, 0);
  EXPECT_EQ(Image(kKeypadNibbleOffset), nibbleByte | 0x0F);
  EXPECT_EQ(ChannelCount(gDocument.contents), 30);
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(PanelTest, GeneralCoverageIsShownFromTheFirstStateWordAndWrittenToBoth) {
  // Makes the two state words disagree: bit 7 is clear in the second and set in the first. The box
  // follows the first, and the pull brings the second into line.
  Image(0x01B) &= 0x7F;
  Show(0x017, static_cast<std::uint8_t>(Image(0x017) | 0x80));
  EXPECT_TRUE(Panel().IsChecked(kGeneralCoverageBox));
  PanelToImage();
  EXPECT_NE(Image(0x01B) & 0x80, 0);
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(PanelTest, MemoryOnlyModeForcesThreeBitsOfBothStateWords) {
  // Bits 5, 4 and 3 start as 011 in both bytes and must end as 100. The other bits are all clear
  // in 0x18 and all set in 0xDF, so the results 0x20 and 0xE7 also prove that they are kept.
  Image(0x016) = 0x18;
  Image(0x01A) = 0xDF;
  Show(0x04E, static_cast<std::uint8_t>(Image(0x04E) | 0x40));
  EXPECT_TRUE(Panel().IsChecked(kMemoryOnlyBox));
  PanelToImage();
  EXPECT_EQ(Image(0x016), 0x20);
  EXPECT_EQ(Image(0x01A), 0xE7);
  EXPECT_TRUE(gDocument.changed);
  // Already in that form: nothing more changes.
  gDocument.changed = false;
  // The forcing has to be repeatable, or each later pull would mark an untouched document as
  // changed.
  PanelToImage();
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(PanelTest, TheCommentIsCutAtSeventyNineCharactersAndEndsWithAZero) {
  const std::string longText(90, 'x');
  Panel().Type(kCommentEdit, longText);
  // The edit box itself cuts the text when it is typed, before any transfer to the document.
  EXPECT_EQ(Panel().Text(kCommentEdit), std::string(79, 'x'));
  PanelToImage();
  EXPECT_TRUE(gDocument.changed);
  for (int i = 0; i < 79; ++i) EXPECT_EQ(gDocument.contents.at(kDocCommentOffset + i), 'x');
  EXPECT_EQ(gDocument.contents.at(kDocCommentOffset + 79), 0);

  // Typing the same text again changes nothing.
  gDocument.changed = false;
  Panel().Type(kCommentEdit, std::string(79, 'x'));
  PanelToImage();
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(PanelTest, ACommentFromTheFileIsShownUpToItsZero) {
  const char text[] = "Club net";
  // The loop stops before copying the zero, so the text's end relies on the new document's comment
  // bytes already being zero there.
  for (int i = 0; text[i] != 0; ++i) gDocument.contents.at(kDocCommentOffset + i) = text[i];
  ImageToPanel();
  EXPECT_EQ(Panel().Text(kCommentEdit), "Club net");
}

TEST_F(PanelTest, WithoutAPanelBothTransfersDoNothing) {
  backend.DestroyWindow(gProgram.panel);
  // Destroying the panel must also clear its handle, which tells that there is no panel left to
  // transfer to or from.
  EXPECT_EQ(gProgram.panel, kNoWindow);
  const DocumentData before = gDocument.contents;
  ImageToPanel();
  PanelToImage();
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(PanelTest, TheMainWindowGivesTheFocusToThePanel) {
  backend.Send(gProgram.mainWindow, Message{Message::SetFocus});
  // With no earlier focus to return to, the first control, the keypad list, gets it. Later the
  // panel gives it back to the control that had it last, here the comment box.
  EXPECT_EQ(Panel().FocusedControl(), kKeypadList);
  Panel().Focus(kCommentEdit);
  backend.Send(gProgram.mainWindow, Message{Message::SetFocus});
  EXPECT_EQ(Panel().FocusedControl(), kCommentEdit);
}

}  // namespace
