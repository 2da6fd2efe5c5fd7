// SPDX-License-Identifier: GPL-3.0-or-later
// Memory | Edit as Table driven as a user drives it: the rows and cells it shows, an edit that
// leaves the same document bytes as the same edit in the Edit Memory dialog, the dialog's
// refusals marked on the cell and refused at OK, and Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "channels/channel_controls.h"
#include "channels/channel_list.h"
#include "channels/channel_table.h"
#include "channels_dialog_fixture.h"
#include "image/image_layout.h"

namespace {

using enum ChannelTableIds::Id;
using EditorIds = EditMemoryIds;
using ListIds = ListMemoryIds;

enum Column : int {
  kReceive,
  kShift,
  kOffset,
  kToneMode,
  kCtcss,
  kDcs,
  kStep,
  kPower,
  kName,
  kShow,
  kSkip,
  kMask,
  kArts,
  kPaging,
  kCodeMemory,
  kComment
};

class ChannelTableTest : public ChannelDialogTest {
 protected:
  // Channels 1 to 4: simplex 146.52, minus 146.94, split 146.00 / 147.00, plus 147.30 with a
  // tone, a name and a comment; the rest empty.
  static void ProgramChannels() {
    Program(0, 146520000);
    ChannelRecord minus = Program(1, 146940000);
    minus.setShiftMode(kShiftMinus);
    minus.setShiftUnits(12);
    ChannelRecord split = Program(2, 146000000);
    split.setShiftMode(kShiftSplit);
    split.setTxField(147000000 / 5000);
    ChannelRecord plus = Program(3, 147300000);
    plus.setShiftMode(kShiftPlus);
    plus.setShiftUnits(12);
    plus.setToneMode(kToneEncode);
    plus.setCtcssIndex(12);
    EncodeAlphaTag(plus, "W1AW");
    SetChannelAlphaText(gDocument.contents, 3, "W1AW");
    SetChannelComment(gDocument.contents, 3, "club repeater");
  }
  int RunTable(HeadlessBackend::DialogScript script) {
    backend.OnDialog("DlgChannelTable", std::move(script));
    return ShowChannelTable(kNoWindow);
  }
  // Chooses the cell's choice by its text, as a user picks it from the cell's list.
  static void ChooseText(HeadlessDialog& dlg, GridCell cell, const std::string& text) {
    const std::vector<std::string> choices = dlg.ColumnChoices(kGrid, cell.column);
    const auto found = std::find(choices.begin(), choices.end(), text);
    ASSERT_NE(found, choices.end()) << text;
    dlg.ChooseCell(kGrid, cell, static_cast<int>(found - choices.begin()));
  }
  static std::vector<std::string> RowCells(HeadlessDialog& dlg, int row) {
    std::vector<std::string> cells;
    for (int column = 0; column <= kComment; ++column)
      cells.push_back(dlg.Cell(kGrid, row, column));
    return cells;
  }
};

TEST_F(ChannelTableTest, EachChannelIsARowUnderItsLabelShowingWhatTheEditorShows) {
  for (const bool keypad99 : {false, true}) {
    SCOPED_TRACE(keypad99 ? "99 channels" : "30 channels");
    StartDocument(Edition::Ft10, keypad99);
    ProgramChannels();
    RunTable([&](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Title(), "Memory Channel Table");
      const std::vector<std::string> labels = dlg.RowHeadings(kGrid);
      ASSERT_EQ(labels.size(), keypad99 ? 99u : 30u);
      for (int n = 0; n < static_cast<int>(labels.size()); ++n) {
        EXPECT_EQ(labels[static_cast<std::size_t>(n)], ChannelLabel(gScratchDocument, n));
      }
      EXPECT_EQ(dlg.ColumnHeadings(kGrid),
                (std::vector<std::string>{"Receive", "Shift", "Offset / TX", "Tone Mode", "CTCSS",
                                          "DCS", "Step", "Power", "Name", "Show", "Skip", "Mask",
                                          "ARTS", "Paging Mode", "Code Memory", "Comment"}));
      EXPECT_EQ(RowCells(dlg, 1)[kShift], "Minus");
      EXPECT_EQ(RowCells(dlg, 1)[kOffset], "600 kHz");
      EXPECT_EQ(RowCells(dlg, 2)[kShift], "Split");
      EXPECT_EQ(RowCells(dlg, 2)[kOffset], "147.000");  // a split channel's transmit frequency
      EXPECT_EQ(RowCells(dlg, 3),
                (std::vector<std::string>{"147.300", "Plus", "600 kHz", "CTCSS Tone", "100.0",
                                          "023", "5 kHz", "High", "W1AW", "No", "No", "No", "Off",
                                          "None", "C", "club repeater"}));
      EXPECT_EQ(RowCells(dlg, 4), std::vector<std::string>(16));  // an empty channel
      // The list columns offer the editor's own lists.
      EXPECT_EQ(dlg.ColumnChoices(kGrid, kCtcss).size(), 39u);
      EXPECT_EQ(dlg.ColumnChoices(kGrid, kDcs).size(), 104u);
      EXPECT_EQ(dlg.ColumnChoices(kGrid, kPower),
                (std::vector<std::string>{"High", "L3 (2.5 W)", "L2 (1.0 W)", "L1 (0.1 W)"}));
      dlg.Click(kCancelButton);
    });
  }
}

// The same edit made in the table and in the Edit Memory dialog opened from the channel list.
struct SameEdit {
  const char* name;
  int row;
  std::function<void(HeadlessDialog&)> inTable;
  std::function<void(HeadlessDialog&)> inEditor;
};

TEST_F(ChannelTableTest, AnEditLeavesTheSameBytesAsTheSameEditInTheEditMemoryDialog) {
  using enum EditMemoryIds::Id;
  const std::vector<SameEdit> edits{
      {"receive frequency", 0,
       [](HeadlessDialog& t) {
         t.TypeCell(kGrid, {0, kReceive}, "147.5");
       },
       [](HeadlessDialog& e) { e.Type(kReceiveBox, "147.5"); }},
      {"repeater shift and offset", 0,
       [](HeadlessDialog& t) {
         ChooseText(t, {0, kShift}, "Plus");
         t.TypeCell(kGrid, {0, kOffset}, "1 MHz");
       },
       [](HeadlessDialog& e) {
         e.Click(kPlusBox);
         e.Type(kTxShiftBox, "1 MHz");
       }},
      {"split from a repeater channel", 1,
       [](HeadlessDialog& t) {
         ChooseText(t, {1, kShift}, "Split");
         EXPECT_EQ(t.Cell(kGrid, 1, kOffset), "146.340");  // the transmit frequency it had
         t.TypeCell(kGrid, {1, kOffset}, "146.2");
       },
       [](HeadlessDialog& e) {
         e.Click(kSplitBox);
         e.Type(kTransmitBox, "146.2");
       }},
      {"split back to simplex", 2,
       [](HeadlessDialog& t) {
         ChooseText(t, {2, kShift}, "Simplex");
       },
       [](HeadlessDialog& e) { e.Click(kSplitBox); }},
      {"tone, code and step", 3,
       [](HeadlessDialog& t) {
         ChooseText(t, {3, kToneMode}, "Digital Code Squelch");
         ChooseText(t, {3, kDcs}, "754");
         ChooseText(t, {3, kStep}, "25 kHz");
       },
       [](HeadlessDialog& e) {
         e.Choose(kToneModeList, 3);
         e.Choose(kDcsList, 103);
         e.Choose(kStepList, 5);
       }},
      {"low power and back", 3,
       [](HeadlessDialog& t) {
         ChooseText(t, {3, kPower}, "L1 (0.1 W)");
         ChooseText(t, {3, kPower}, "High");
       },
       [](HeadlessDialog& e) {
         e.Click(kHighPowerBox);
         e.Choose(kLowPowerList, 2);
         e.Click(kHighPowerBox);
       }},
      {"name, flags, ARTS, paging and comment", 3,
       [](HeadlessDialog& t) {
         t.TypeCell(kGrid, {3, kName}, "K1AB");
         ChooseText(t, {3, kShow}, "Yes");
         ChooseText(t, {3, kSkip}, "Yes");
         ChooseText(t, {3, kMask}, "Yes");
         ChooseText(t, {3, kArts}, "TX (Poll)");
         ChooseText(t, {3, kPaging}, "Page");
         t.ChooseCell(kGrid, {3, kCodeMemory}, 1);  // the personal code
         t.TypeCell(kGrid, {3, kComment}, "moved");
       },
       [](HeadlessDialog& e) {
         e.Type(kAlphaBox, "K1AB");
         e.Click(kShowAlphaBox);
         e.Click(kSkipBox);
         e.Click(kMaskBox);
         e.Choose(kArtsList, 2);
         e.Choose(kPagingModeList, 1);
         e.Choose(kCodeMemoryList, 1);
         e.Type(kCommentBox, "moved");
       }},
      {"an empty channel, from the template", 6,
       [](HeadlessDialog& t) {
         t.TypeCell(kGrid, {6, kReceive}, "146.55");
       },
       [](HeadlessDialog& e) { e.Type(kReceiveBox, "146.55"); }},
      {"a channel emptied", 2,
       [](HeadlessDialog& t) {
         t.TypeCell(kGrid, {2, kReceive}, "");
       },
       [](HeadlessDialog& e) { e.Type(kReceiveBox, ""); }},
  };
  for (const SameEdit& edit : edits) {
    SCOPED_TRACE(edit.name);
    ResetBackend();
    StartDocument(Edition::Ft10, false);
    ProgramChannels();
    gChannelTemplate[0] = 0x03;  // a template with a step of its own, for the empty channel
    // The radio stands on channel 1-3, which one edit empties: the pointers are repaired.
    gDocument.contents.image[kBankPositionsOffset] = 2;
    gDocument.contents.image[kCurrentPositionOffset] = 2;
    const ChannelRecordBytes startTemplate = gChannelTemplate;
    const DocumentData start = gDocument.contents;
    EXPECT_EQ(RunTable([&](HeadlessDialog& t) {
                edit.inTable(t);
                t.Click(kOkButton);
              }),
              0);
    const DocumentData byTable = gDocument.contents;
    const ChannelRecordBytes tableTemplate = gChannelTemplate;
    EXPECT_TRUE(gDocument.changed);

    gDocument.contents = start;
    gDocument.changed = false;
    gChannelTemplate = startTemplate;
    backend.OnDialog("DlgListMemory", [&](HeadlessDialog& list) {
      backend.OnDialog("DlgEditMemory", [&](HeadlessDialog& e) {
        edit.inEditor(e);
        e.Click(kOkButton);
      });
      list.DoubleClick(ListIds::kChannelList, edit.row);
      list.Click(ListIds::kOkButton);
    });
    ShowChannelList(kNoWindow);
    EXPECT_TRUE(gDocument.contents == byTable);
    EXPECT_EQ(gChannelTemplate, tableTemplate);
  }
}

struct Refusal {
  const char* name;
  std::function<void(HeadlessDialog&)> edit;
  GridCell cell;  // where the message is shown
  std::string message;
  std::string fix;  // typed into that cell, the row is taken
};

TEST_F(ChannelTableTest, AValueTheDialogRefusesIsMarkedWithItsMessageAndOkRefusesIt) {
  const std::vector<Refusal> refusals{
      {"off the step's grid",
       [](HeadlessDialog& t) {
         t.TypeCell(kGrid, {1, kReceive}, "146.5225");
       },
       {1, kReceive},
       "Receive frequency not valid for current Step Size",
       "146.525"},
      {"outside the radio's band",
       [](HeadlessDialog& t) {
         t.TypeCell(kGrid, {4, kReceive}, "90");
       },
       {4, kReceive},
       "A valid receive frequency is required",
       "144.5"},
      {"the first channel emptied",
       [](HeadlessDialog& t) {
         t.TypeCell(kGrid, {0, kReceive}, "");
       },
       {0, kReceive},
       "A valid receive frequency is required",
       "146.52"},
      {"a shift too large",
       [](HeadlessDialog& t) {
         t.TypeCell(kGrid, {1, kOffset}, "10 MHz");
       },
       {1, kOffset},
       "TX Shift must 9.95 MHz or less",
       "5 MHz"},
      {"a shift off 50 kHz",
       [](HeadlessDialog& t) {
         t.TypeCell(kGrid, {1, kOffset}, "625");
       },
       {1, kOffset},
       "TX Shift must be a multiple of 50 kHz",
       "650"},
      {"split without a transmit frequency",
       [](HeadlessDialog& t) {
         t.TypeCell(kGrid, {2, kOffset}, "");
       },
       {2, kOffset},
       "A valid transmit frequency is required",
       "147.5"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    ResetBackend();
    StartDocument(Edition::Ft10, false);
    ProgramChannels();
    const DocumentData start = gDocument.contents;
    RunTable([&](HeadlessDialog& t) {
      t.TypeCell(kGrid, {3, kComment}, "changed too");  // another row, stored only with the rest
      refusal.edit(t);
      EXPECT_EQ(t.CellProblem(kGrid, refusal.cell), refusal.message);
      t.Click(kOkButton);
      ASSERT_EQ(backend.Boxes().size(), 1u);
      EXPECT_EQ(backend.Boxes()[0].text, refusal.message);
      EXPECT_EQ(backend.Boxes()[0].caption, "FT-10 Tavrix");
      EXPECT_FALSE(t.Ended());
      EXPECT_EQ(t.CurrentCell(kGrid), refusal.cell);
      t.TypeCell(kGrid, refusal.cell, refusal.fix);
      EXPECT_EQ(t.CellProblem(kGrid, refusal.cell), "");
      t.Click(kOkButton);
      EXPECT_TRUE(t.Ended());
    });
    EXPECT_FALSE(gDocument.contents == start);
    EXPECT_EQ(ChannelComment(gDocument.contents, 3), "changed too");
  }
}

TEST_F(ChannelTableTest, CancelDiscardsEveryEditAndHelpOpensTheTablesPage) {
  ProgramChannels();
  const DocumentData start = gDocument.contents;
  EXPECT_EQ(RunTable([&](HeadlessDialog& t) {
              t.TypeCell(kGrid, {0, kReceive}, "147.5");
              t.TypeCell(kGrid, {5, kReceive}, "146.5");
              t.Click(kHelpButton);
              t.Click(kCancelButton);
            }),
            -1);
  EXPECT_TRUE(gDocument.contents == start);
  EXPECT_FALSE(gDocument.changed);
  ASSERT_EQ(backend.HelpCalls().size(), 1u);
  EXPECT_EQ(backend.HelpCalls()[0].context, ChannelTableIds::kHelpContext);
}

}  // namespace
