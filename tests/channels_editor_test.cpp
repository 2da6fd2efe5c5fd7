// SPDX-License-Identifier: GPL-3.0-or-later
// The "Edit Memory" dialog driven as a user would: what it shows for each kind of record, the
// transmit box kept in step, the checks at OK with their messages and focus, the bytes it stores,
// the template new channels start from, and the VFO/Home command's commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "channels/channel_controls.h"
#include "channels/channel_editor.h"
#include "channels_dialog_fixture.h"
#include "image/image_layout.h"

namespace {

using enum EditMemoryIds::Id;

// Each test registers a script that plays the user inside the modal dialog, then reads back what
// the editor left behind. Three stores matter: gDocument.contents is the live document a test
// seeds, gScratchDocument is the working copy the editor writes on OK, and gChannelTemplate holds
// the starting values for empty channels. Because the editor leaves the live document alone,
// comparing it with the scratch copy shows whether anything was stored.
class ChannelEditorTest : public ChannelDialogTest {
 protected:
  // Opens the editor on the scratch copy of the live document, as the channel list does.
  int RunEditor(int target, HeadlessBackend::DialogScript script) {
    // The scratch copy is rebuilt on every call, so edits of an earlier run are lost unless the
    // test first assigns gScratchDocument back to gDocument.contents. Records must likewise be
    // seeded in the live document before this call; seeding the scratch copy would be overwritten
    // here.
    gScratchDocument = gDocument.contents;
    // The script has to be in place before the dialog opens, since EditChannelDialog returns only
    // when the dialog has ended. A script therefore has to finish with a click that closes it, or
    // with CloseFrame.
    backend.OnDialog("DlgEditMemory", std::move(script));
    return EditChannelDialog(kNoWindow, target);
  }
  // Takes the same target numbers as the editor, so a caller can compare a record before and after
  // without knowing where it lives. The default branch dereferences the lookup result unchecked,
  // so target must be a valid channel index there.
  static ChannelRecordBytes BytesOf(const DocumentData& doc, int target) {
    switch (target) {
      case kEditVfoA: return VfoARecord(doc).ToBytes();
      case kEditVfoB: return VfoBRecord(doc).ToBytes();
      case kEditHome: return HomeRecord(doc).ToBytes();
      default: return ChannelRecordAt(doc, target)->ToBytes();
    }
  }
  // Stores a record as channel n of the live document and marks it programmed.
  static void Store(int n, const ChannelRecordBytes& bytes) {
    // The bytes and the programmed mark are separate parts of the document. Without the mark the
    // editor would treat the channel as empty and start from the template instead of these bytes.
    ChannelRecordAt(gDocument.contents, n)->Assign(bytes);
    SetChannelProgrammed(gDocument.contents, n, true);
  }
  // Demands exactly one box since the backend was last reset, so a test that provokes several
  // refusals must call ResetBackend in between. The ASSERT leaves only this helper when it fails;
  // the calling script carries on and still reaches its closing click.
  void ExpectOneBox(const std::string& text) {
    ASSERT_EQ(backend.Boxes().size(), 1u);
    EXPECT_EQ(backend.Boxes()[0].text, text);
    EXPECT_EQ(backend.Boxes()[0].caption, gProgram.title);
    EXPECT_EQ(backend.Boxes()[0].icon, MsgIcon::Stop);
    EXPECT_EQ(backend.Boxes()[0].buttons, MsgButtons::Ok);
  }
};

// ---------------------------------------------------------------------------------------------
// Opening

// Tab visits the groups as they are read, top to bottom and left to right, then the buttons.
TEST_F(ChannelEditorTest, TabFollowsTheLayoutTopToBottomAndLeftToRight) {
  StartDocument(Edition::Ft10, false);
  Store(0, {0x0B, 0x72, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x0C, 0x00});
  std::vector<int> visited;
  RunEditor(0, [&](HeadlessDialog& dlg) {
    ASSERT_EQ(dlg.FocusedControl(), kReceiveBox);
    // The visited.empty() test lets the first pass run although the focus is already on the
    // receive box; after that, returning there ends the round. The full round has 22 stops, so the
    // cap of 24 leaves room for a surplus stop to show up in the comparison, yet stops the loop if
    // the focus never comes back.
    for (int i = 0; i < 24 && (visited.empty() || dlg.FocusedControl() != kReceiveBox); ++i) {
      visited.push_back(dlg.FocusedControl());
      dlg.Leave(dlg.FocusedControl());
    }
    dlg.Click(kCancelButton);
  });
  // The transmit box takes no focus: it follows the receive box unless the channel is split.
  EXPECT_EQ(visited, (std::vector<int>{
                         kReceiveBox,     kMinusBox,  kPlusBox,      kSplitBox,     kTxShiftBox,
                         kStepList,       kAlphaBox,  kShowAlphaBox, kToneModeList, kArtsList,
                         kCtcssList,      kDcsList,   kHighPowerBox, kLowPowerList, kPagingModeList,
                         kCodeMemoryList, kSkipBox,   kMaskBox,      kCommentBox,   kOkButton,
                         kCancelButton,   kHelpButton}));
}

// The hints under the pointer say the limits the checks at OK apply, for the edition at hand.
TEST_F(ChannelEditorTest, FrequencyStepAndShiftSayTheirLimitsInTheirHints) {
  struct Case {
    Edition edition;
    const char* receive;
    const char* step;
  };
  // The step picks the grid, not the other way round: 25 kHz and 50 kHz are multiples of 5 kHz as
  // well, yet on the FT-10 they belong to the 6.25 kHz grid. The FT-40 has the same split with
  // units twice as large, 10 kHz and 12.5 kHz.
  const Case cases[] = {
      {.edition = Edition::Ft10,
       .receive = "Receive frequency: 100.000 to 180.000 MHz, on the 5 kHz or 6.25 kHz grid of "
                  "the step size",
       .step = "Steps 5 kHz, 10 kHz, 15 kHz, 20 kHz tune on the 5 kHz grid; 12.5 kHz, 25 kHz, "
               "50 kHz on the 6.25 kHz grid"},
      {.edition = Edition::Ft40,
       .receive = "Receive frequency: 420.000 to 470.000 MHz, on the 10 kHz or 12.5 kHz grid of "
                  "the step size",
       .step = "Steps 10 kHz, 20 kHz tune on the 10 kHz grid; 12.5 kHz, 25 kHz, 50 kHz on the "
               "12.5 kHz grid"},
  };
  for (const Case& c : cases) {
    StartDocument(c.edition, false);
    // Channel 1 is opened empty, so these hints come from the edition's limits and tables and not
    // from a stored record.
    RunEditor(1, [&](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.ToolTip(kReceiveBox), c.receive);
      EXPECT_EQ(dlg.ToolTip(kStepList), c.step);
      EXPECT_EQ(dlg.ToolTip(kTxShiftBox), "Repeater shift: 0 to 9.95 MHz in steps of 50 kHz");
      // Only the word is checked, so the rest of this hint can be reworded freely, unlike the
      // three above, which must match exactly.
      EXPECT_NE(dlg.ToolTip(kTransmitBox).find("split"), std::string::npos);
      dlg.Click(kCancelButton);
    });
  }
}

// The edition decides two of the blank values, the shift and the step; the remaining expectations
// are the same for both. Targets count from 0 while titles count from 1, so target 1 is titled
// 1-2.
TEST_F(ChannelEditorTest, AnEmptyChannelRightAfterStartUpOpensBlank) {
  struct Case {
    Edition edition;
    const char* shift;
    const char* step;
  };
  for (const Case& c :
       {Case{Edition::Ft10, "600 kHz", "5 kHz"}, Case{Edition::Ft40, "5 MHz", "10 kHz"}}) {
    StartDocument(c.edition, false);
    RunEditor(1, [&](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Title(), "Edit Memory Channel 1-2");
      EXPECT_EQ(dlg.Text(kReceiveBox), "");
      EXPECT_EQ(dlg.Text(kTransmitBox), "");
      // None of the three direction boxes checked means simplex; there is no separate box for it.
      EXPECT_FALSE(dlg.IsChecked(kMinusBox) || dlg.IsChecked(kPlusBox) || dlg.IsChecked(kSplitBox));
      EXPECT_EQ(dlg.Text(kTxShiftBox), c.shift);
      EXPECT_EQ(dlg.Text(kAlphaBox), "----");
      EXPECT_FALSE(dlg.IsChecked(kShowAlphaBox));
      EXPECT_FALSE(dlg.IsChecked(kMaskBox));
      EXPECT_FALSE(dlg.IsChecked(kSkipBox));
      EXPECT_TRUE(dlg.IsChecked(kHighPowerBox));
      EXPECT_EQ(dlg.Text(kToneModeList), "None");
      EXPECT_EQ(dlg.Text(kPagingModeList), "None");
      EXPECT_EQ(dlg.Text(kArtsList), "Off");
      EXPECT_EQ(dlg.Text(kCtcssList), "67.0");
      EXPECT_EQ(dlg.Text(kDcsList), "023");
      EXPECT_EQ(dlg.Text(kLowPowerList), "L3 (2.5 W)");
      EXPECT_EQ(dlg.Text(kStepList), c.step);
      EXPECT_EQ(dlg.Text(kCodeMemoryList), "C");
      EXPECT_EQ(dlg.Text(kCommentBox), "");
      EXPECT_EQ(dlg.FocusedControl(), kReceiveBox);
      // The debug-only indicators stay hidden.
      EXPECT_FALSE(dlg.IsShown(kPllRefBox));
      EXPECT_FALSE(dlg.IsShown(kClockShiftBox));
      dlg.Click(kCancelButton);
    });
  }
}

TEST_F(ChannelEditorTest, ListsHoldEveryItemOfTheirTables) {
  // Each slot takes two bytes holding one decimal digit per half byte. In 0x21 0x23 the low half
  // of the first byte is digit 1, the second byte gives 2 and 3, and the 0x20 bit is the flag. The
  // document is changed before RunEditor so that the scratch copy has these codes when the list is
  // filled.
  gDocument.contents.image[kPageCodesOffset + 2] = 0x21;  // slot 1: 1 2 3 and the flag
  gDocument.contents.image[kPageCodesOffset + 3] = 0x23;
  gDocument.contents.image[kPageCodesOffset + 4] = 0x09;  // slot 2: 9 8 7, no flag
  gDocument.contents.image[kPageCodesOffset + 5] = 0x87;
  RunEditor(kEditVfoA, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.ItemTexts(kToneModeList),
              (std::vector<std::string>{"None", "CTCSS Tone", "CTCSS Tone Squelch",
                                        "Digital Code Squelch"}));
    EXPECT_EQ(dlg.ItemTexts(kArtsList),
              (std::vector<std::string>{"Off", "RX (Listen)", "TX (Poll)", "TX/RX (Poll/Listen)"}));
    // The count and the last item are checked together: 39 items make 38 the highest index, and
    // 104 DCS items make it 103. A table cut short or shifted by one fails here.
    ASSERT_EQ(dlg.ItemCount(kCtcssList), 39);
    EXPECT_EQ(dlg.ItemText(kCtcssList, 12), "100.0");
    EXPECT_EQ(dlg.ItemText(kCtcssList, 38), "250.3");
    ASSERT_EQ(dlg.ItemCount(kDcsList), 104);
    EXPECT_EQ(dlg.ItemText(kDcsList, 103), "754");
    EXPECT_EQ(dlg.ItemTexts(kLowPowerList),
              (std::vector<std::string>{"L3 (2.5 W)", "L2 (1.0 W)", "L1 (0.1 W)"}));
    EXPECT_EQ(dlg.ItemTexts(kTxShiftBox),
              (std::vector<std::string>{"600 kHz", "1 MHz", "1.2 MHz", "5 MHz"}));
    EXPECT_EQ(dlg.ItemTexts(kStepList),
              (std::vector<std::string>{"5 kHz", "10 kHz", "12.5 kHz", "15 kHz", "20 kHz", "25 kHz",
                                        "50 kHz"}));
    EXPECT_EQ(dlg.ItemTexts(kPagingModeList),
              (std::vector<std::string>{"None", "Page", "Trigger Page", "Code Squelch"}));
    ASSERT_EQ(dlg.ItemCount(kCodeMemoryList), 10);
    EXPECT_EQ(dlg.ItemText(kCodeMemoryList, 0), "C");
    // The labels run C, P, 1 to 8, so slot 2 is labelled 1 and slot 9 is labelled 8. A slot
    // without the flag ends in two blanks where a flagged one has a blank and a star, which keeps
    // the texts equally long.
    EXPECT_EQ(dlg.ItemText(kCodeMemoryList, 1), "P - 123 *");
    EXPECT_EQ(dlg.ItemText(kCodeMemoryList, 2), "1 - 987  ");
    EXPECT_EQ(dlg.ItemText(kCodeMemoryList, 9).substr(0, 4), "8 - ");
    dlg.Click(kCancelButton);
  });
  StartDocument(Edition::Ft40, false);
  RunEditor(kEditVfoA, [&](HeadlessDialog& dlg) {
    // The FT-40 list leaves out 5 kHz and 15 kHz, so the same step has another index per edition:
    // 12.5 kHz is item 2 on the FT-10 and item 1 here. Tests that run on both editions have to
    // look steps up by text.
    EXPECT_EQ(dlg.ItemTexts(kStepList),
              (std::vector<std::string>{"10 kHz", "12.5 kHz", "20 kHz", "25 kHz", "50 kHz"}));
    dlg.Click(kCancelButton);
  });
}

TEST_F(ChannelEditorTest, TitlesAndDisabledControlsFollowTheTarget) {
  // Controls for data that only memory channels have. The VFO and Home targets are negative, so
  // the sign of the target alone says whether these should be enabled.
  const int memoryOnly[] = {kAlphaGroup, kAlphaBox,     kShowAlphaBox, kSkipBox,
                            kMaskBox,    kCommentGroup, kCommentBox};
  struct Case {
    int target;
    const char* title;
  };
  for (const Case& c : {Case{0, "Edit Memory Channel 1-1"}, Case{kEditVfoA, "Edit VFO A"},
                        Case{kEditVfoB, "Edit VFO B"}, Case{kEditHome, "Edit Home Channel"}}) {
    SCOPED_TRACE(c.title);
    RunEditor(c.target, [&](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Title(), c.title);
      for (int id : memoryOnly) EXPECT_EQ(dlg.IsEnabled(id), c.target >= 0) << id;
      // Help must leave the dialog open, which is why the script still has to close it afterwards.
      // The context number passed to help differs between memory channels and the VFO and Home
      // records.
      dlg.Click(kHelpButton);
      dlg.CloseFrame();
    });
    ASSERT_FALSE(backend.HelpCalls().empty());
    EXPECT_EQ(backend.HelpCalls().back().context, c.target >= 0 ? 107 : 111);
  }
}

TEST_F(ChannelEditorTest, ATargetWithoutARecordClosesAtOnce) {
  // This test calls the editor directly and not through RunEditor, so it has to prepare the
  // scratch copy itself. The copy also serves as the proof below that nothing was written.
  gScratchDocument = gDocument.contents;
  // No script: the dialog must end while it opens.
  for (int target : {-4, 30, 99}) EXPECT_EQ(EditChannelDialog(kNoWindow, target), -1) << target;
  EXPECT_EQ(gScratchDocument, gDocument.contents);
}

// A stored index can exceed what its list offers, since the bit fields are wider than the tables.
// Here 39, 110 and 3 lie past the last items 38, 103 and 2, and those lists fall back to item 0.
// The code memory list is different: 12 is past its last item 9 and it is left without a
// selection.
TEST_F(ChannelEditorTest, StoredValuesWithoutAnItemFallBack) {
  ChannelRecordBytes bytes{};
  // The record object works on the array it was given and holds no copy, so the setters below fill
  // bytes, and Store must come after them.
  ChannelRecord rec(bytes);
  rec.setRxUnits(29304);
  rec.setCtcssIndex(39);
  rec.setDcsIndex(110);
  rec.setLowPowerLevel(3);
  rec.setCodeMemory(12);
  Store(4, bytes);
  RunEditor(4, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kCtcssList), "67.0");
    EXPECT_EQ(dlg.Text(kDcsList), "023");
    EXPECT_EQ(dlg.Text(kLowPowerList), "L3 (2.5 W)");
    EXPECT_EQ(dlg.Selection(kCodeMemoryList), -1);
    dlg.Click(kOkButton);
  });
  // A list without a selection stores its field's all-ones value.
  EXPECT_EQ(ChannelRecordAt(gScratchDocument, 4)->codeMemory(), 15);

  // A step beyond the FT-40's list: no selection, and OK stores step 7 on the normal unit.
  StartDocument(Edition::Ft40, false);
  // Clearing the array also clears what rec sees, so the setters below start from an all-zero
  // record and nothing of the CTCSS or DCS values above remains.
  bytes = {};
  // The FT-40 list has five items, 0 to 4, so index 5 is the first one without an item.
  rec.setStepIndex(5);
  rec.setFineUnit(1);
  rec.setRxUnits(44000);
  Store(2, bytes);
  RunEditor(2, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Selection(kStepList), -1);
    EXPECT_EQ(dlg.Text(kReceiveBox), "550.000");  // 44000 x 12500 Hz
    // The 550 MHz shown lies outside the FT-40 limits and OK would refuse it, so a frequency
    // inside the band is typed first.
    dlg.Type(kReceiveBox, "440");
    dlg.Click(kOkButton);
  });
  const ConstChannelRecord stored = *ChannelRecordAt(gScratchDocument, 2);
  EXPECT_EQ(stored.stepIndex(), 7);
  EXPECT_EQ(stored.fineUnit(), 0);
  // The count equals the seeded one, but its meaning has changed: on the normal unit 44000 x 10
  // kHz is 440 MHz, while on the fine unit the same count was 550 MHz. That is why the unit is
  // checked together with it.
  EXPECT_EQ(stored.rxUnits(), 44000);
}

// The stored value counts steps of 50 kHz, so 13 is 650 kHz and 199 is 9.95 MHz. Below 1 MHz the
// text is in kilohertz, whole megahertz have no decimals, and other values have two: 24 units read
// "1.20 MHz", not the preset's "1.2 MHz".
TEST_F(ChannelEditorTest, TxShiftBoxShowsTheStoredShift) {
  struct Case {
    int units;
    const char* text;
  };
  for (const Case& c :
       {Case{12, "600 kHz"}, Case{20, "1 MHz"}, Case{24, "1.20 MHz"}, Case{100, "5 MHz"},
        Case{0, "0 kHz"}, Case{199, "9.95 MHz"}, Case{13, "650 kHz"}}) {
    ChannelRecordBytes bytes{};
    ChannelRecord rec(bytes);
    rec.setRxUnits(29304);
    rec.setShiftMode(kShiftMinus);
    rec.setShiftUnits(c.units);
    Store(1, bytes);
    RunEditor(1, [&](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Text(kTxShiftBox), c.text) << c.units;
      dlg.Click(kCancelButton);
    });
  }
  // A split record's bytes 10-11 are its transmit frequency: the shift shown is the template's.
  gChannelTemplate[10] = 20;
  ChannelRecordBytes bytes{};
  ChannelRecord rec(bytes);
  rec.setRxUnits(29304);
  rec.setShiftMode(kShiftSplit);
  // 29400 x 5 kHz is 147 MHz. In split mode both bytes form one 16-bit count in the same unit as
  // the receive frequency.
  rec.setTxField(29400);
  Store(1, bytes);
  RunEditor(1, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kTxShiftBox), "1 MHz");
    EXPECT_EQ(dlg.Text(kTransmitBox), "147.000");
    EXPECT_TRUE(dlg.IsEnabled(kTransmitBox));
    EXPECT_TRUE(dlg.IsChecked(kSplitBox));
    dlg.Click(kCancelButton);
  });
}

// Every field survives an edit without changes, also the ones only the debug mode shows.
TEST_F(ChannelEditorTest, OkWithoutChangesStoresTheSameRecord) {
  // The two records together reach both units and two ways of using bytes 10-11. This one sets
  // nearly every field to something other than zero, so a field the editor forgets to carry
  // through shows up as a changed byte.
  ChannelRecordBytes plus{};
  ChannelRecord a(plus);
  // The step and the unit must agree, because OK derives the unit from the chosen step. Item 3 is
  // 15 kHz, which goes with the normal unit left at 0 here; a record with a mismatched pair would
  // not come back unchanged.
  a.setStepIndex(3);
  a.setArtsMode(2);
  a.setNotMasked(false);
  a.setShiftMode(kShiftPlus);
  a.setLowPowerLevel(1);
  a.setLowPower(true);
  a.setAlphaShow(true);
  a.setToneMode(kToneDcs);
  a.setSkip(true);
  a.setClockShift(true);
  a.setPagingMode(kPagingTrigger);
  a.setCodeMemory(4);
  EncodeAlphaTag(a, "AB1-");
  a.setCtcssIndex(12);
  a.setDcsIndex(50);
  a.setRxUnits(29304);
  a.setShiftUnits(12);

  ChannelRecordBytes split{};
  ChannelRecord b(split);
  b.setStepIndex(5);
  b.setFineUnit(1);
  b.setShiftMode(kShiftSplit);
  b.setNotMasked(true);
  // Both split frequencies have four decimals, which the boxes show in full, so OK reads back
  // exactly the stored counts. A multiple of 6.25 kHz that needs five decimals would be cut and
  // then refused.
  b.setRxUnits(23442);  // 146.5125 MHz at 6250 Hz
  b.setTxField(23522);  // 147.0125 MHz
  b.setToneMode(kToneSquelch);
  b.setCtcssIndex(38);

  for (bool debug : {false, true}) {
    gProgram.debugMode = debug;
    for (const ChannelRecordBytes& original : {plus, split}) {
      Store(3, original);
      const int result = RunEditor(3, [&](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.IsShown(kPllRefBox), debug);
        EXPECT_FALSE(dlg.IsEnabled(kPllRefBox));
        EXPECT_EQ(dlg.IsShown(kClockShiftBox), debug);
        EXPECT_EQ(dlg.IsEnabled(kClockShiftBox), debug);
        // The PLL reference box mirrors the unit bit even while hidden. It is never enabled, in
        // debug mode either, because the unit follows from the step and is not a choice of its
        // own.
        EXPECT_EQ(dlg.IsChecked(kPllRefBox), ConstChannelRecord(original).fineUnit() != 0);
        dlg.Click(kOkButton);
      });
      EXPECT_EQ(result, 0);
      // The whole record is compared, not single getters, so bits without a control are covered
      // too.
      EXPECT_EQ(BytesOf(gScratchDocument, 3), original);
    }
  }
}

// The flag starts clear, so one click sets it. Outside debug mode the control is hidden and
// disabled, and the stored value is merely carried through.
TEST_F(ChannelEditorTest, DebugModeClockShiftIsEditable) {
  gProgram.debugMode = true;
  Program(2, 146520000);
  RunEditor(2, [&](HeadlessDialog& dlg) {
    dlg.Click(kClockShiftBox);
    dlg.Click(kOkButton);
  });
  EXPECT_TRUE(ChannelRecordAt(gScratchDocument, 2)->clockShift());
}

// ---------------------------------------------------------------------------------------------
// The transmit box

TEST_F(ChannelEditorTest, TransmitBoxFollowsReceiveShiftAndDirection) {
  // Channel 8 is empty, so the receive box starts blank and the transmit frequencies below follow
  // from what the script enters.
  RunEditor(8, [&](HeadlessDialog& dlg) {
    dlg.Type(kReceiveBox, "146.52");
    // The script leaves the box explicitly because that is when the transmit box is brought up to
    // date; the direction boxes refresh it on the click itself.
    dlg.Leave(kReceiveBox);
    EXPECT_EQ(dlg.Text(kTransmitBox), "146.520");
    dlg.Type(kTxShiftBox, "600 kHz");
    dlg.Click(kMinusBox);
    EXPECT_EQ(dlg.Text(kTransmitBox), "145.920");
    EXPECT_FALSE(dlg.IsEnabled(kTransmitBox));
    // Clicking the checked box goes back to simplex.
    dlg.Click(kMinusBox);
    EXPECT_FALSE(dlg.IsChecked(kMinusBox));
    EXPECT_EQ(dlg.Text(kTransmitBox), "146.520");
    // The boxes are exclusive.
    dlg.Click(kMinusBox);
    dlg.Click(kPlusBox);
    EXPECT_FALSE(dlg.IsChecked(kMinusBox));
    EXPECT_TRUE(dlg.IsChecked(kPlusBox));
    EXPECT_EQ(dlg.Text(kTransmitBox), "147.120");
    // Choosing a preset shift refreshes with the new choice.
    dlg.Choose(kTxShiftBox, 3);
    EXPECT_EQ(dlg.Text(kTransmitBox), "151.520");
    // A typed shift counts when the box is left; a bare number is kilohertz.
    dlg.Type(kTxShiftBox, "1000");
    dlg.Leave(kTxShiftBox);
    EXPECT_EQ(dlg.Text(kTransmitBox), "147.520");
    dlg.Click(kSplitBox);
    EXPECT_FALSE(dlg.IsChecked(kPlusBox));
    // Split is the one mode in which the transmit box takes input; in the others it is a derived
    // display and stays disabled.
    EXPECT_TRUE(dlg.IsEnabled(kTransmitBox));
    dlg.Type(kTransmitBox, "147.0");
    dlg.Leave(kTransmitBox);
    EXPECT_EQ(dlg.Text(kTransmitBox), "147.000");
    // Emptying the receive box and leaving it empties the transmit box.
    dlg.Type(kReceiveBox, "");
    dlg.Leave(kReceiveBox);
    EXPECT_EQ(dlg.Text(kTransmitBox), "");
    dlg.Click(kCancelButton);
  });
}

// Subtracting 5 MHz from 4.5 MHz would go below zero, so the shift is not applied. The frequency
// is far outside the band, which does not matter here: limits are checked at OK, and the display
// has to cope with any input before that.
TEST_F(ChannelEditorTest, MinusWithAShiftLargerThanTheFrequencyShowsTheReceiveFrequency) {
  RunEditor(8, [&](HeadlessDialog& dlg) {
    dlg.Type(kReceiveBox, "4.5");
    dlg.Choose(kTxShiftBox, 3);  // 5 MHz
    dlg.Click(kMinusBox);
    EXPECT_EQ(dlg.Text(kTransmitBox), "4.500");
    dlg.Click(kCancelButton);
  });
}

TEST_F(ChannelEditorTest, OpeningAProgrammedChannelShowsItsFrequencies) {
  // The returned record refers to the live document, so the setters here and further down change
  // what the next RunEditor copies.
  ChannelRecord rec = Program(5, 146520000);
  rec.setShiftMode(kShiftMinus);
  rec.setShiftUnits(12);
  RunEditor(5, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kReceiveBox), "146.520");
    EXPECT_EQ(dlg.Text(kTransmitBox), "145.920");
    EXPECT_TRUE(dlg.IsChecked(kMinusBox));
    EXPECT_FALSE(dlg.IsEnabled(kTransmitBox));
    // The text is selected on opening so that typing replaces the old frequency and does not add
    // to it.
    EXPECT_TRUE(dlg.IsTextSelected(kReceiveBox));
    dlg.Click(kCancelButton);
  });
  // A frequency off the 5 kHz grid on the fine unit shows four decimals, truncated.
  rec.setFineUnit(1);
  rec.setStepIndex(2);
  rec.setShiftMode(kShiftSimplex);
  // The division is exact, 23201, so the record holds 145.00625 MHz without rounding. The loss
  // comes later, when the text drops the fifth decimal.
  rec.setRxUnits(145006250 / 6250);
  RunEditor(5, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kReceiveBox), "145.0062");
    // The text reads as 145006200 Hz, which is not a multiple of 6250 Hz. The refusal keeps the
    // editor from storing a neighbouring frequency unnoticed.
    dlg.Click(kOkButton);
    // Pressing OK without retyping it refuses the truncated text.
    ExpectOneBox("Receive frequency not valid for current Step Size");
    EXPECT_EQ(dlg.FocusedControl(), kReceiveBox);
    dlg.Click(kCancelButton);
  });
}

// ---------------------------------------------------------------------------------------------
// OK: checks and stored bytes

// Defaults are the plain FT-10 case: normal limits, the 5 kHz step, simplex, the standard shift.
struct OkCase {
  const char* name;
  Edition edition = Edition::Ft10;
  // Widens the limits so that the 16-bit unit count, and not the band, decides whether a frequency
  // is accepted.
  bool anyFrequency = false;  // limits wide enough for any frequency the record can hold
  // Matched by text against the step list, so it must be spelled exactly as the list shows it and
  // exist in the row's edition.
  const char* step = "5 kHz";
  const char* rx = "";
  int shiftBox = 0;  // kMinusBox, kPlusBox, kSplitBox or 0
  // Typed as text, so the rows also cover how it is read: a bare whole number is kilohertz ("600"
  // gives 12 units), one with a decimal point is megahertz ("0.65" gives 13), and a written unit
  // is accepted as well.
  const char* txShift = "600 kHz";
  const char* tx = "";                          // typed only in split mode
  const char* message = nullptr;                // nullptr: accepted
  int focus = 0;                                // where a refusal leaves the focus
  // The receive count comes first, high byte before low byte. The next two bytes are the shift in
  // 50 kHz units and a zero, or in split mode the transmit count in the same byte order.
  std::vector<std::uint8_t> rxAndTxBytes = {};  // bytes 8-11 of the stored record when accepted
};

// GoogleTest finds this overload by the argument's type and prints the row's name when a case
// fails, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const OkCase& c, std::ostream* os) {
  *os << c.name;
}

class EditorOkTest : public ChannelEditorTest, public testing::WithParamInterface<OkCase> {};

// Runs one row against VFO A, which has a record of its own, so opening it does not touch the
// template. An accepted row must return 0 and leave the expected bytes; a refused row must show
// one message, place the focus, stay open, and leave both document and template as they were.
TEST_P(EditorOkTest, ChecksInOrderOrStoresTheRecord) {
  const OkCase& c = GetParam();
  StartDocument(c.edition, false);
  if (c.anyFrequency) {
    // From 60 MHz up to just under 1 GHz. This comes after StartDocument, which sets up the
    // edition, and before the dialog opens, since the checks at OK use these limits.
    gProgram.lowLimit = 60000000;
    gProgram.highLimit = 999999999;
  }
  const ChannelRecordBytes before = VfoARecord(gDocument.contents).ToBytes();
  const ChannelRecordBytes templateBefore = gChannelTemplate;
  const int result = RunEditor(kEditVfoA, [&](HeadlessDialog& dlg) {
    // The position of a step depends on the edition, so it is looked up among the items actually
    // shown. A misspelled step stops the script at the ASSERT and does not silently test another
    // one.
    const std::vector<std::string> steps = dlg.ItemTexts(kStepList);
    const auto step = std::find(steps.begin(), steps.end(), c.step);
    ASSERT_NE(step, steps.end()) << c.step;
    dlg.Choose(kStepList, static_cast<int>(step - steps.begin()));
    dlg.Type(kReceiveBox, c.rx);
    if (c.shiftBox != 0) dlg.Click(c.shiftBox);
    dlg.Type(kTxShiftBox, c.txShift);
    // The transmit box is disabled outside split mode, so this has to follow the click on the
    // split box above.
    if (c.shiftBox == kSplitBox) dlg.Type(kTransmitBox, c.tx);
    dlg.Click(kOkButton);
    // An accepted OK has already ended the dialog, so the script must not touch it again. In a
    // refused row it is still open and needs the Cancel below to return.
    if (c.message == nullptr) return;
    ExpectOneBox(c.message);
    EXPECT_EQ(dlg.FocusedControl(), c.focus);
    EXPECT_FALSE(dlg.Ended());
    dlg.Click(kCancelButton);
  });
  if (c.message != nullptr) {
    EXPECT_EQ(result, -1);
    EXPECT_EQ(gScratchDocument, gDocument.contents);
    // The template is meant to follow successful edits, so a refused OK may not leave half of its
    // values there.
    EXPECT_EQ(gChannelTemplate, templateBefore);
    return;
  }
  EXPECT_EQ(result, 0);
  const ChannelRecordBytes stored = VfoARecord(gScratchDocument).ToBytes();
  EXPECT_EQ(std::vector<std::uint8_t>(stored.begin() + 8, stored.end()), c.rxAndTxBytes);
  // Guards against a row whose expected bytes happen to be in the VFO already, which would pass
  // even if OK stored nothing.
  EXPECT_NE(stored, before);
}

// This text covers several causes: an empty box, a number outside the limits or too large to read,
// and a count beyond 16 bits. The step message below is kept for a frequency that is in range but
// off the grid.
const char* const kRxRequired = "A valid receive frequency is required";
const char* const kRxStep = "Receive frequency not valid for current Step Size";
// Also the answer to a negative shift: "-600" is refused with this text and not with the one about
// multiples.
const char* const kShiftMax = "TX Shift must 9.95 MHz or less";
const char* const kShiftGrid = "TX Shift must be a multiple of 50 kHz";
const char* const kTxRequired = "A valid transmit frequency is required";
const char* const kTxStep = "Transmit frequency not valid for current Step Size";
constexpr Edition kFt40 = Edition::Ft40;

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorOkTest,
    testing::Values(
        OkCase{.name = "Simplex5k", .rx = "146.52", .rxAndTxBytes = {0x72, 0x78, 12, 0}},
        OkCase{.name = "Fine125",
               .step = "12.5 kHz",
               .rx = "146.5125",
               .rxAndTxBytes = {0x5B, 0x92, 12, 0}},
        OkCase{.name = "Fine25kOn625Grid",
               .step = "25 kHz",
               .rx = "146.50625",
               .txShift = "0",
               .rxAndTxBytes = {0x5B, 0x91, 0, 0}},
        OkCase{.name = "Step20kOn5kGrid",
               .step = "20 kHz",
               .rx = "146.515",
               .txShift = "600",
               .rxAndTxBytes = {0x72, 0x77, 12, 0}},
        OkCase{.name = "ShiftTop",
               .rx = "146.52",
               .shiftBox = kMinusBox,
               .txShift = "9.95",
               .rxAndTxBytes = {0x72, 0x78, 199, 0}},
        OkCase{.name = "ShiftDecimal",
               .rx = "146.52",
               .shiftBox = kPlusBox,
               .txShift = "0.65",
               .rxAndTxBytes = {0x72, 0x78, 13, 0}},
        OkCase{.name = "Split",
               .rx = "146.52",
               .shiftBox = kSplitBox,
               .tx = "147.0",
               .rxAndTxBytes = {0x72, 0x78, 0x72, 0xD8}},
        OkCase{.name = "Ft40",
               .edition = kFt40,
               .step = "10 kHz",
               .rx = "440",
               .shiftBox = kPlusBox,
               .txShift = "5 MHz",
               .rxAndTxBytes = {0xAB, 0xE0, 100, 0}},
        OkCase{.name = "LowestLimit", .rx = "100", .rxAndTxBytes = {0x4E, 0x20, 12, 0}},
        OkCase{.name = "WidestUnitCount",
               .anyFrequency = true,
               .rx = "327.675",
               .rxAndTxBytes = {0xFF, 0xFF, 12, 0}},
        OkCase{.name = "WideOnFineUnit",
               .anyFrequency = true,
               .step = "25 kHz",
               .rx = "400",
               .rxAndTxBytes = {0xFA, 0x00, 12, 0}},
        OkCase{.name = "EmptyReceive", .rx = "", .message = kRxRequired, .focus = kReceiveBox},
        OkCase{.name = "AboveLimit", .rx = "180.005", .message = kRxRequired, .focus = kReceiveBox},
        OkCase{.name = "BelowLimit", .rx = "99.995", .message = kRxRequired, .focus = kReceiveBox},
        OkCase{.name = "Ft40Band",
               .edition = kFt40,
               .step = "10 kHz",
               .rx = "146.52",
               .txShift = "5 MHz",
               .message = kRxRequired,
               .focus = kReceiveBox},
        OkCase{.name = "TooLargeToParse",
               .anyFrequency = true,
               .rx = "4296",
               .message = kRxRequired,
               .focus = kReceiveBox},
        OkCase{.name = "WiderThanUnitCount",
               .anyFrequency = true,
               .rx = "400",
               .message = kRxRequired,
               .focus = kReceiveBox},
        OkCase{.name = "OffUnitGrid",
               .step = "12.5 kHz",
               .rx = "146.52",
               .message = kRxStep,
               .focus = kReceiveBox},
        OkCase{.name = "OffNormalGrid", .rx = "146.5125", .message = kRxStep, .focus = kReceiveBox},
        OkCase{.name = "ReceiveBeforeShift",
               .rx = "",
               .txShift = "610",
               .message = kRxRequired,
               .focus = kReceiveBox},
        OkCase{.name = "ShiftOffGrid",
               .rx = "146.52",
               .txShift = "610",
               .message = kShiftGrid,
               .focus = kTxShiftBox},
        OkCase{.name = "ShiftTooLarge",
               .rx = "146.52",
               .shiftBox = kMinusBox,
               .txShift = "12 MHz",
               .message = kShiftMax,
               .focus = kTxShiftBox},
        OkCase{.name = "ShiftNegative",
               .rx = "146.52",
               .txShift = "-600",
               .message = kShiftMax,
               .focus = kTxShiftBox},
        OkCase{.name = "ShiftCheckedInSplit",
               .rx = "146.52",
               .shiftBox = kSplitBox,
               .txShift = "610",
               .tx = "147.0",
               .message = kShiftGrid,
               .focus = kTxShiftBox},
        OkCase{.name = "SplitEmpty",
               .rx = "146.52",
               .shiftBox = kSplitBox,
               .message = kTxRequired,
               .focus = kTransmitBox},
        OkCase{.name = "SplitOutside",
               .rx = "146.52",
               .shiftBox = kSplitBox,
               .tx = "190",
               .message = kTxRequired,
               .focus = kTransmitBox},
        OkCase{.name = "SplitOffGrid",
               .rx = "146.52",
               .shiftBox = kSplitBox,
               .tx = "147.0025",
               .message = kTxStep,
               .focus = kTransmitBox},
        OkCase{.name = "SplitWiderThanUnitCount",
               .anyFrequency = true,
               .rx = "146.52",
               .shiftBox = kSplitBox,
               .tx = "400",
               .message = kTxRequired,
               .focus = kTransmitBox}),
    [](const testing::TestParamInfo<OkCase>& param) { return param.param.name; });

// Picks values that differ from a blank record and mostly from each other, so two controls stored
// into each other's fields would be noticed. The last items of several lists are used, which also
// tests the upper end of their bit fields.
TEST_F(ChannelEditorTest, OkStoresEveryControlIntoTheRecord) {
  RunEditor(kEditVfoB, [&](HeadlessDialog& dlg) {
    dlg.Type(kReceiveBox, "146.52");
    dlg.Choose(kToneModeList, 2);
    dlg.Choose(kArtsList, 3);
    dlg.Choose(kCtcssList, 12);
    dlg.Choose(kDcsList, 7);
    dlg.Click(kHighPowerBox);  // unchecked: low power
    dlg.Choose(kLowPowerList, 2);
    dlg.Choose(kPagingModeList, 3);
    dlg.Choose(kCodeMemoryList, 9);
    dlg.Click(kOkButton);
  });
  const ConstChannelRecord rec = VfoBRecord(gScratchDocument);
  EXPECT_EQ(rec.toneMode(), 2);
  EXPECT_EQ(rec.artsMode(), 3);
  EXPECT_EQ(rec.ctcssIndex(), 12);
  EXPECT_EQ(rec.dcsIndex(), 7);
  EXPECT_TRUE(rec.lowPower());
  EXPECT_EQ(rec.lowPowerLevel(), 2);
  EXPECT_EQ(rec.pagingMode(), 3);
  EXPECT_EQ(rec.codeMemory(), 9);
  // The mask box is disabled for a VFO and stays unchecked, and the record keeps the opposite of
  // what the box says.
  EXPECT_TRUE(rec.notMasked());
  EXPECT_EQ(rec.byte(0) & 0x40, 0);
  // The disabled alpha box carries the VFO's tag through.
  EXPECT_EQ(DecodeAlphaTag(rec), "----");
}

// The largest shift has to survive a round trip: 9.95 MHz is stored as 199, shown with its unit,
// and read back from that text on the second OK. The transmit box confirms the value, 146.520 -
// 9.950 = 136.570.
TEST_F(ChannelEditorTest, StoredShiftOf199UnitsShowsAgainAs995MHz) {
  Program(1, 146520000);
  RunEditor(1, [&](HeadlessDialog& dlg) {
    dlg.Click(kMinusBox);
    dlg.Type(kTxShiftBox, "9.95");
    dlg.Click(kOkButton);
  });
  // Makes the first edit the live document; otherwise RunEditor would copy the old one and the
  // second dialog would show the channel as it was before.
  gDocument.contents = gScratchDocument;
  RunEditor(1, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kTxShiftBox), "9.95 MHz");
    EXPECT_EQ(dlg.Text(kTransmitBox), "136.570");
    dlg.Click(kOkButton);
  });
  EXPECT_EQ(ChannelRecordAt(gScratchDocument, 1)->shiftUnits(), 199);
}

// The alpha tag is kept twice, encoded in the record and as plain text in a slot of its own, and
// OK has to keep the two in step. The channel starts empty, so a successful OK must also mark it
// programmed.
TEST_F(ChannelEditorTest, MemoryChannelKeepsItsAlphaTextAndComment) {
  RunEditor(6, [&](HeadlessDialog& dlg) {
    dlg.Type(kReceiveBox, "146.52");
    dlg.Type(kAlphaBox, "rpt1x");  // an upper-case box of four characters
    dlg.Click(kShowAlphaBox);
    dlg.Click(kSkipBox);
    dlg.Click(kMaskBox);
    // Forty characters are typed on purpose: the comment keeps 31, and the rest is cut without a
    // message.
    dlg.Type(kCommentBox, std::string(40, 'c'));
    dlg.Click(kOkButton);
  });
  const ConstChannelRecord rec = *ChannelRecordAt(gScratchDocument, 6);
  EXPECT_TRUE(IsChannelProgrammed(gScratchDocument, 6));
  EXPECT_EQ(DecodeAlphaTag(rec), "RPT1");
  EXPECT_EQ(ChannelAlphaText(gScratchDocument, 6), "RPT1");
  EXPECT_TRUE(rec.alphaShow());
  EXPECT_TRUE(rec.skip());
  // The record's bit has the opposite sense of the box: checking Mask clears notMasked.
  EXPECT_FALSE(rec.notMasked());
  EXPECT_EQ(ChannelComment(gScratchDocument, 6), std::string(31, 'c'));

  // "----" is no alpha tag: the text slot is emptied.
  gDocument.contents = gScratchDocument;
  RunEditor(6, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kCommentBox), std::string(31, 'c'));
    dlg.Type(kAlphaBox, "----");
    dlg.Click(kOkButton);
  });
  EXPECT_EQ(ChannelAlphaText(gScratchDocument, 6), "");
  EXPECT_EQ(DecodeAlphaTag(*ChannelRecordAt(gScratchDocument, 6)), "----");
}

// ---------------------------------------------------------------------------------------------
// Emptying a channel

TEST_F(ChannelEditorTest, AnEmptyReceiveBoxEmptiesAnyMemoryChannelButTheFirst) {
  Program(1, 146520000);
  SetChannelComment(gDocument.contents, 1, "gone");
  struct Case {
    int target;
    bool empties;
  };
  for (const Case& c : {Case{1, true}, Case{9, true}, Case{0, false}, Case{kEditVfoA, false},
                        Case{kEditVfoB, false}, Case{kEditHome, false}}) {
    SCOPED_TRACE(c.target);
    // Clears the boxes of the previous round, as ExpectOneBox counts all that the backend has
    // collected.
    ResetBackend();
    const int result = RunEditor(c.target, [&](HeadlessDialog& dlg) {
      dlg.Type(kReceiveBox, "");
      dlg.Click(kOkButton);
      if (c.empties) return;
      ExpectOneBox(kRxRequired);
      EXPECT_EQ(dlg.FocusedControl(), kReceiveBox);
      dlg.Click(kCancelButton);
    });
    EXPECT_EQ(result, c.empties ? 0 : -1);
    if (c.empties) {
      EXPECT_FALSE(IsChannelProgrammed(gScratchDocument, c.target));
    } else {
      EXPECT_EQ(gScratchDocument, gDocument.contents);
    }
  }
  // Emptying is ClearChannel: the text slots go, the record bytes stay.
  RunEditor(1, [&](HeadlessDialog& dlg) {
    // A typed zero is treated like an empty box. The channel is still programmed at this point,
    // because the rounds above changed scratch copies only.
    dlg.Type(kReceiveBox, "0");
    dlg.Click(kOkButton);
  });
  EXPECT_EQ(ChannelComment(gScratchDocument, 1), "");
  EXPECT_EQ(BytesOf(gScratchDocument, 1), BytesOf(gDocument.contents, 1));
}

// ---------------------------------------------------------------------------------------------
// The template

TEST_F(ChannelEditorTest, AnEmptyChannelStartsWithTheSettingsStoredLast) {
  Program(2, 146520000);
  RunEditor(2, [&](HeadlessDialog& dlg) {
    dlg.Choose(kStepList, 5);  // 25 kHz
    // With a 25 kHz step both frequencies must lie on the 6.25 kHz grid: 146.525 MHz is 23444
    // units and 147.125 MHz is 23540. Otherwise OK would refuse them and the template would not be
    // updated.
    dlg.Type(kReceiveBox, "146.525");
    dlg.Choose(kCtcssList, 12);
    dlg.Choose(kToneModeList, 2);
    dlg.Click(kSkipBox);
    dlg.Click(kShowAlphaBox);
    dlg.Click(kSplitBox);
    dlg.Type(kTransmitBox, "147.125");
    dlg.Type(kTxShiftBox, "1 MHz");
    dlg.Click(kOkButton);
  });
  // The template keeps the TX shift, not the split frequency.
  EXPECT_EQ(gChannelTemplate[10], 20);
  EXPECT_EQ(gChannelTemplate[11], 0);

  RunEditor(7, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kStepList), "25 kHz");
    EXPECT_EQ(dlg.Text(kCtcssList), "100.0");
    EXPECT_TRUE(dlg.IsChecked(kSkipBox));
    EXPECT_EQ(dlg.Text(kToneModeList), "None");
    EXPECT_FALSE(dlg.IsChecked(kShowAlphaBox));
    EXPECT_FALSE(dlg.IsChecked(kSplitBox));
    EXPECT_EQ(dlg.Text(kTxShiftBox), "1 MHz");
    EXPECT_EQ(dlg.Text(kAlphaBox), "----");
    EXPECT_EQ(dlg.Text(kReceiveBox), "");
    dlg.CloseFrame();
  });
  // Cancelled, but the template was prepared in place.
  EXPECT_EQ(ConstChannelRecord(gChannelTemplate).shiftMode(), kShiftSimplex);
  EXPECT_EQ(ConstChannelRecord(gChannelTemplate).rxUnits(), 0);
  EXPECT_EQ(gScratchDocument, gDocument.contents);
}

// The shift is usable only if byte 11 is zero and byte 10 lies between 1 and 198. Anything else
// becomes 12 units, 600 kHz. The upper end is narrower than for a record: a channel may store 199,
// but a template with 199 falls back.
TEST_F(ChannelEditorTest, AnUnusableTemplateShiftBecomesTheStandardShift) {
  struct Case {
    std::uint8_t byte10, byte11;
    int shown;  // units the box shows
  };
  for (const Case& c : {Case{0, 0, 12}, Case{20, 7, 12}, Case{199, 0, 12}, Case{198, 0, 198}}) {
    // Each round starts from zeros, so the repaired bytes of the previous round cannot affect the
    // next.
    gChannelTemplate = {};
    gChannelTemplate[10] = c.byte10;
    gChannelTemplate[11] = c.byte11;
    // Cancel is enough, because the repair happens in the template while the dialog opens.
    RunEditor(3, [&](HeadlessDialog& dlg) { dlg.Click(kCancelButton); });
    EXPECT_EQ(gChannelTemplate[10], c.shown);
    EXPECT_EQ(gChannelTemplate[11], 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The VFO and Home command

TEST_F(ChannelEditorTest, VfoOkWritesOnlyTheVfoRecordAndCommitsOnlyChanges) {
  const DocumentData before = gDocument.contents;
  backend.OnDialog("DlgEditMemory", [](HeadlessDialog& dlg) {
    dlg.Type(kReceiveBox, "145.5");
    dlg.Click(kOkButton);
  });
  EXPECT_EQ(EditVfoOrHome(kNoWindow, kEditVfoA), 0);
  EXPECT_TRUE(gDocument.changed);
  // Walks the entire document and skips only the 12 bytes of the VFO A record. ASSERT stops at the
  // first stray byte and names its offset, where EXPECT could report thousands.
  for (int i = 0; i < kDocumentSize; ++i) {
    const bool inVfoA = i >= kImageOffset + kVfoAOffset && i < kImageOffset + kVfoAOffset + 12;
    if (!inVfoA) {
      ASSERT_EQ(gDocument.contents.at(i), before.at(i)) << "document offset " << i;
    }
  }
  // 145.5 MHz / 5 kHz = 29100 units.
  EXPECT_EQ(VfoARecord(gDocument.contents).rxUnits(), 145500000 / 5000);

  // The same record again: nothing differs, so Changed stays as it was.
  gDocument.changed = false;
  backend.OnDialog("DlgEditMemory", [](HeadlessDialog& dlg) { dlg.Click(kOkButton); });
  EXPECT_EQ(EditVfoOrHome(kNoWindow, kEditVfoA), 0);
  EXPECT_FALSE(gDocument.changed);

  // Cancel never commits.
  backend.OnDialog("DlgEditMemory", [](HeadlessDialog& dlg) {
    dlg.Type(kReceiveBox, "146");
    dlg.Click(kCancelButton);
  });
  // Home is used here, so the cancel path is tested on another target than the commit above.
  EXPECT_EQ(EditVfoOrHome(kNoWindow, kEditHome), -1);
  EXPECT_FALSE(gDocument.changed);
}

}  // namespace
