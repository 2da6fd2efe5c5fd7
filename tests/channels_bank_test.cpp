// SPDX-License-Identifier: GPL-3.0-or-later
// The "Channels Per Bank" dialog driven as a user would: the live "Unused" count, the three
// checks in bank order with their focus, and the commit of the menu command.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "channels/bank_allocation.h"
#include "channels/channel_controls.h"
#include "channels_dialog_fixture.h"
#include "image/image_layout.h"

namespace {

using enum BankAllocIds::Id;

// Banks count from 1, and the nine edit controls must have consecutive ids for this sum to hold.
constexpr int Field(int bank) {
  return kFirstBankField + bank - 1;
}

class BankAllocationTest : public ChannelDialogTest {
 protected:
  // The script has to be registered before the dialog is shown, because ShowBankAllocation returns
  // only the final result: 0 after an accepted OK, -1 after Cancel or a closed frame.
  int RunBanks(HeadlessBackend::DialogScript script) {
    backend.OnDialog("DlgBankAlloc", std::move(script));
    return ShowBankAllocation(kNoWindow);
  }
  static std::vector<int> Counts(const DocumentData& doc) {
    std::vector<int> counts;
    for (int bank = 1; bank <= kBankCount; ++bank) {
      // Each bank's size is a single byte in the image, bank 1 first.
      counts.push_back(doc.image[kBankSizesOffset + bank - 1]);
    }
    return counts;
  }
  // Types the counts of banks 1, 2, ... in order; the other fields keep their text.
  static void TypeCounts(HeadlessDialog& dlg, const std::vector<std::string>& counts) {
    for (int i = 0; i < static_cast<int>(counts.size()); ++i) dlg.Type(Field(i + 1), counts[i]);
  }
};

TEST_F(BankAllocationTest, OpensWithTheCountsAndTheChannelsLeftOver) {
  for (bool keypad99 : {false, true}) {
    // Replaces the document made by SetUp, since the keypad setting decides the total to share
    // out: 30 channels normally, 99 with it. With 30 in bank 1 that leaves 0 or 69.
    StartDocument(Edition::Ft10, keypad99);
    RunBanks([&](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Title(), "Channels Per Bank");
      EXPECT_EQ(dlg.Text(Field(1)), "30");
      for (int bank = 2; bank <= 9; ++bank) EXPECT_EQ(dlg.Text(Field(bank)), "0");
      EXPECT_EQ(dlg.TextLimit(Field(9)), 4);
      EXPECT_EQ(dlg.Text(kUnusedField), keypad99 ? "69" : "0");
      EXPECT_FALSE(dlg.IsEnabled(kUnusedField));
      EXPECT_EQ(dlg.FocusedControl(), Field(1));
      EXPECT_TRUE(dlg.IsTextSelected(Field(1)));
      dlg.Click(kCancelButton);
    });
  }
}

TEST_F(BankAllocationTest, UnusedFollowsEveryChangeClampedToTheFieldRange) {
  RunBanks([&](HeadlessDialog& dlg) {
    dlg.Type(Field(1), "20");
    EXPECT_EQ(dlg.Text(kUnusedField), "10");
    dlg.Type(Field(2), "20");
    // 30 - 20 - 20. Typing is not refused when the total is exceeded; the count simply goes
    // negative until OK runs the checks.
    EXPECT_EQ(dlg.Text(kUnusedField), "-10");
    dlg.Type(Field(2), "150");  // counted as 99 while typing
    // 30 - 20 - 99, not 30 - 20 - 150.
    EXPECT_EQ(dlg.Text(kUnusedField), "-89");
    dlg.Type(Field(2), "-5");  // counted as 0
    EXPECT_EQ(dlg.Text(kUnusedField), "10");
    dlg.Type(Field(2), "x7");  // not a number: 0
    EXPECT_EQ(dlg.Text(kUnusedField), "10");
    // Leading blanks are skipped and reading stops at the first non-digit, so this counts as 4.
    // Bank 2 still holds "x7" and counts as 0, giving 30 - 20 - 4 = 6.
    dlg.Type(Field(3), " 4z");
    EXPECT_EQ(dlg.Text(kUnusedField), "6");
    dlg.Click(kCancelButton);
  });
  EXPECT_EQ(Counts(gDocument.contents), (std::vector<int>{30, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(gDocument.changed);
}

// One round of typing and pressing OK. A row sets either message and focusBank, for a refusal, or
// stored, for a commit; the test does not look at the other group.
struct BankCase {
  const char* name;
  bool keypad99 = false;
  std::vector<std::string> typed = {};  // banks 1, 2, ...
  const char* message = nullptr;        // nullptr: stored
  int focusBank = 0;                    // the bank whose field a refusal leaves the focus in
  std::vector<int> stored = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BankCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BankCase& c, std::ostream* os) {
  *os << c.name;
}

class BankCheckTest : public BankAllocationTest, public testing::WithParamInterface<BankCase> {};

TEST_P(BankCheckTest, ChecksRunInBankOrder) {
  const BankCase& c = GetParam();
  StartDocument(Edition::Ft10, c.keypad99);
  // A full copy, so that a refusal can be shown to leave the whole document alone and not just the
  // bank sizes.
  const DocumentData before = gDocument.contents;
  const int result = RunBanks([&](HeadlessDialog& dlg) {
    TypeCounts(dlg, c.typed);
    dlg.Click(kOkButton);
    // An accepted OK has already ended the dialog, so the script must not go on to click Cancel.
    if (c.message == nullptr) return;
    // A failed ASSERT leaves only this lambda, not the test, and needs the lambda to return void.
    ASSERT_EQ(backend.Boxes().size(), 1u);
    EXPECT_EQ(backend.Boxes()[0].text, c.message);
    EXPECT_EQ(backend.Boxes()[0].caption, "FT-10 Tavrix");
    EXPECT_EQ(backend.Boxes()[0].icon, MsgIcon::Stop);
    EXPECT_EQ(backend.Boxes()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(dlg.FocusedControl(), Field(c.focusBank));
    EXPECT_FALSE(dlg.Ended());
    // StartDocument made the scratch copy equal to the live document, so this shows that refused
    // counts do not reach the scratch copy either.
    EXPECT_EQ(gScratchDocument, before);
    dlg.Click(kCancelButton);
  });
  if (c.message != nullptr) {
    EXPECT_EQ(result, -1);
    EXPECT_EQ(gDocument.contents, before);
    EXPECT_FALSE(gDocument.changed);
    return;
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Counts(gDocument.contents), c.stored);
  EXPECT_TRUE(gDocument.changed);
}

const char* const kRange = "Number out of range";
const char* const kTooMany = "Too many channels allocated";
const char* const kGap = "Cannot have empty banks before used banks";

// For each bank in turn the range is checked first, then the running total, then the gap. Above99
// breaks both range and total and reports the range; TooManyOn99 reaches 100 after an empty bank
// and reports the total. SumBeforeLaterRange stops at bank 2 with 30 + 5 = 35, before the 100 in
// bank 3 is looked at. A gap puts the focus on the used bank after the empty one, and all banks at
// zero is accepted because no used bank follows. Case names become test names, so they may hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BankCheckTest,
    testing::Values(
        BankCase{.name = "Split30",
                 .typed = {"10", "10", "10"},
                 .stored = {10, 10, 10, 0, 0, 0, 0, 0, 0}},
        BankCase{.name = "AllZero", .typed = {"0"}, .stored = {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        BankCase{.name = "EmptyFieldIsZero", .typed = {""}, .stored = {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        BankCase{.name = "Nine99",
                 .keypad99 = true,
                 .typed = {"11", "11", "11", "11", "11", "11", "11", "11", "11"},
                 .stored = {11, 11, 11, 11, 11, 11, 11, 11, 11}},
        BankCase{.name = "FullBank99",
                 .keypad99 = true,
                 .typed = {"99"},
                 .stored = {99, 0, 0, 0, 0, 0, 0, 0, 0}},
        BankCase{.name = "Above99",
                 .keypad99 = true,
                 .typed = {"150"},
                 .message = kRange,
                 .focusBank = 1},
        BankCase{.name = "Negative", .typed = {"10", "-1"}, .message = kRange, .focusBank = 2},
        BankCase{.name = "SumBeforeLaterRange",
                 .typed = {"30", "5", "100"},
                 .message = kTooMany,
                 .focusBank = 2},
        BankCase{.name = "TooMany", .typed = {"20", "20"}, .message = kTooMany, .focusBank = 2},
        BankCase{.name = "TooManyOn99",
                 .keypad99 = true,
                 .typed = {"99", "0", "1"},
                 .message = kTooMany,
                 .focusBank = 3},
        BankCase{.name = "Gap", .typed = {"10", "0", "5"}, .message = kGap, .focusBank = 3},
        BankCase{.name = "GapAfterFirstEmpty",
                 .typed = {"0", "0", "0", "1"},
                 .message = kGap,
                 .focusBank = 4}),
    [](const testing::TestParamInfo<BankCase>& param) { return param.param.name; });

TEST_F(BankAllocationTest, OkWithoutChangesLeavesTheDocumentAlone) {
  EXPECT_EQ(RunBanks([](HeadlessDialog& dlg) { dlg.Click(kOkButton); }), 0);
  EXPECT_FALSE(gDocument.changed);
  // The second round covers the opposite risk: an OK that changes nothing must not clear a flag
  // left by earlier edits.
  gDocument.changed = true;
  EXPECT_EQ(RunBanks([](HeadlessDialog& dlg) { dlg.Click(kOkButton); }), 0);
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(BankAllocationTest, CancelAndFrameCloseStoreNothing) {
  const DocumentData before = gDocument.contents;
  EXPECT_EQ(RunBanks([](HeadlessDialog& dlg) {
              dlg.Type(Field(1), "5");
              dlg.Click(kCancelButton);
            }),
            -1);
  // Closing the frame must act like Cancel, result included, and not like OK, although a valid new
  // count has been typed.
  EXPECT_EQ(RunBanks([](HeadlessDialog& dlg) {
              dlg.Type(Field(1), "5");
              dlg.CloseFrame();
            }),
            -1);
  EXPECT_EQ(gDocument.contents, before);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(BankAllocationTest, NewCountsRepairTheCurrentChannel) {
  StartDocument(Edition::Ft10, false);
  // Program counts channels from 0, so 12 is the thirteenth channel. Bank and position are stored
  // from 0 as well, which makes bank 0, position 12 the same channel while bank 1 holds all 30.
  Program(12, 146520000);
  gDocument.contents.image[kCurrentBankOffset] = 0;
  gDocument.contents.image[kCurrentPositionOffset] = 12;
  RunBanks([](HeadlessDialog& dlg) {
    dlg.Type(Field(1), "10");
    dlg.Type(Field(2), "20");
    dlg.Click(kOkButton);
  });
  // Channel 13 is now position 3 of bank 2; the old position 13 of bank 1 no longer exists.
  EXPECT_EQ(gDocument.contents.image[kCurrentBankOffset], 0);
  // Bank 1 shrinks to positions 0-9, so the stored 12 would point past its end and falls back to
  // 0.
  EXPECT_EQ(gDocument.contents.image[kCurrentPositionOffset], 0);
  // Bank 2 begins at channel index 10, so index 12 is its position 12 - 10 = 2.
  EXPECT_EQ(gDocument.contents.image[kBankPositionsOffset + 1], 2);
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(BankAllocationTest, HelpShowsTheBankTopic) {
  RunBanks([](HeadlessDialog& dlg) {
    // Help leaves the dialog open, so the script still has to close it with Cancel.
    dlg.Click(kHelpButton);
    dlg.Click(kCancelButton);
  });
  ASSERT_EQ(backend.HelpCalls().size(), 1u);
  EXPECT_EQ(backend.HelpCalls()[0].context, 113);
  EXPECT_EQ(backend.HelpCalls()[0].command, HelpCommand::Context);
}

}  // namespace
