// SPDX-License-Identifier: GPL-3.0-or-later
// Memory | Edit as Table driven as a user drives it: the rows and cells it shows, an edit, a
// copy and paste, an emptying, a sort and a fill that leave the same document bytes as the same
// edits in the Edit Memory dialog, the dialog's refusals marked on the cell and refused at OK,
// Cancel, the clipboard's two forms, pastes from other programs, and moving rows.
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
#include "merge_print/csv_exchange.h"

namespace {

using enum ChannelTableIds::Id;
using EditorIds = EditMemoryIds;
using ListIds = ListMemoryIds;

// The columns from left to right, in the order of the headings checked below. The values are used
// directly as grid columns and as indexes into RowCells, so an entry added or moved here must
// match the table. kComment has to stay last, because RowCells runs up to it.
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

// The fixture supplies four channels of different kinds and the helpers that drive the table as a
// user would. Edits go to gScratchDocument while the table is open, and OK stores them in
// gDocument.contents together or, if one is refused, not at all. The tests compare whole
// documents, so a stray byte in a row nobody touched counts as a failure too.
class ChannelTableTest : public ChannelDialogTest {
 protected:
  // Channels 1 to 4: simplex 146.52, minus 146.94, split 146.00 / 147.00, plus 147.30 with a
  // tone, a name and a comment; the rest empty.
  static void ProgramChannels() {
    Program(0, 146520000);
    // The returned record writes through to the document: the setters below take effect with no
    // step that stores the record back.
    ChannelRecord minus = Program(1, 146940000);
    minus.setShiftMode(kShiftMinus);
    // A shift unit is 50 kHz, so 12 units are the 600 kHz the table shows.
    minus.setShiftUnits(12);
    ChannelRecord split = Program(2, 146000000);
    split.setShiftMode(kShiftSplit);
    // The transmit field counts 5 kHz steps: 147000000 / 5000 = 29400.
    split.setTxField(147000000 / 5000);
    ChannelRecord plus = Program(3, 147300000);
    plus.setShiftMode(kShiftPlus);
    plus.setShiftUnits(12);
    plus.setToneMode(kToneEncode);
    plus.setCtcssIndex(12);
    EncodeAlphaTag(plus, "W1AW");
    // The name is held twice, as a tag coded in the record and as text in the document. Both are
    // set, so that the channel looks like one entered through the dialogs.
    SetChannelAlphaText(gDocument.contents, 3, "W1AW");
    SetChannelComment(gDocument.contents, 3, "club repeater");
  }
  // As with the channel list, the script must be registered first; the result is 0 after OK and -1
  // after Cancel.
  int RunTable(HeadlessBackend::DialogScript script) {
    backend.OnDialog("DlgChannelTable", std::move(script));
    return ShowChannelTable(kNoWindow);
  }
  // Chooses the cell's choice by its text, as a user picks it from the cell's list.
  static void ChooseText(HeadlessDialog& dlg, GridCell cell, const std::string& text) {
    const std::vector<std::string> choices = dlg.ColumnChoices(kGrid, cell.column);
    const auto found = std::find(choices.begin(), choices.end(), text);
    // Stops before the position of a missing text is turned into a choice index. The ASSERT leaves
    // this helper alone, so the calling script carries on after the failure.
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
        // Labels are taken from ChannelLabel instead of being spelled out, which lets one loop
        // check both the 30 and the 99 channel layouts.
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
      // Settings not in use are shown as well: this channel sends a CTCSS tone, yet its DCS cell
      // reads 023. CTCSS index 12 appears as 100.0.
      EXPECT_EQ(RowCells(dlg, 3),
                (std::vector<std::string>{"147.300", "Plus", "600 kHz", "CTCSS Tone", "100.0",
                                          "023", "5 kHz", "High", "W1AW", "No", "No", "No", "Off",
                                          "None", "C", "club repeater"}));
      EXPECT_EQ(RowCells(dlg, 4), std::vector<std::string>(16));  // an empty channel
      // The list columns offer the editor's own lists.
      EXPECT_EQ(dlg.ColumnChoices(kGrid, kCtcss).size(), 39u);
      // With 104 codes the last index is 103, which the tone edit below picks in the editor for
      // code 754.
      EXPECT_EQ(dlg.ColumnChoices(kGrid, kDcs).size(), 104u);
      EXPECT_EQ(dlg.ColumnChoices(kGrid, kPower),
                (std::vector<std::string>{"High", "L3 (2.5 W)", "L2 (1.0 W)", "L1 (0.1 W)"}));
      dlg.Click(kCancelButton);
    });
  }
}

// The same edit made in the table and in the Edit Memory dialog opened from the channel list,
// on row and then on each further row. Rows moved or pasted in the table keep the editor's
// template as it was, the editor's OK does not.
struct SameEdit {
  const char* name;
  int row;
  // Makes the edit in the open table; the test clicks OK afterwards, so an entry must not close
  // the dialog itself.
  std::function<void(HeadlessDialog&)> inTable;
  // Makes the same edit in the editor already opened on row; here too the test adds the OK.
  std::function<void(HeadlessDialog&)> inEditor;
  // Pairs of a row and its edit, done after the first one, each in an editor of its own. Needed
  // where one table command changes several channels.
  std::vector<std::pair<int, std::function<void(HeadlessDialog&)>>> furtherRows = {};
  // Chooses the template expected after the table's OK: the untouched starting one when true, the
  // one the editor leaves when false.
  bool movesRows = false;
};

// Each edit is made twice from one starting point. The table's result is saved, the start is
// restored, the editor makes the edit through the channel list, and the two documents must be
// equal.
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
         // Choosing Split turns the minus shift into the frequency it stood for: 146.940 - 0.600 =
         // 146.340.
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
         // The table has one list with High at its head, so L1 is its fourth choice. The editor
         // has a box for high power and a separate list of the low levels, where L1 is index 2.
         // Going down and back up checks that both leave the same low level behind the High
         // setting.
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
         // The boxes toggle, and this channel starts with Show, Skip and Mask at No, so one click
         // each matches the table's Yes.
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
         // Only the frequency is typed; the rest of the new channel comes from the template, which
         // the test gives a step of its own so that a table ignoring it would differ.
         t.TypeCell(kGrid, {6, kReceive}, "146.55");
       },
       [](HeadlessDialog& e) { e.Type(kReceiveBox, "146.55"); }},
      {"a channel emptied", 2,
       [](HeadlessDialog& t) {
         t.TypeCell(kGrid, {2, kReceive}, "");
       },
       [](HeadlessDialog& e) { e.Type(kReceiveBox, ""); }},
      {"a channel copied over another",
       1,
       [](HeadlessDialog& t) {
         t.SelectGridRows(kGrid, 3, 1);
         t.PressGridKey(kGrid, "Ctrl+C");
         t.SelectGridRows(kGrid, 1, 1);
         t.PressGridKey(kGrid, "Ctrl+V");
       },
       [](HeadlessDialog& e) {
         // The editor has no copy command, so the source channel is entered field by field. The
         // offset needs no typing, as the minus channel being overwritten already has 600 kHz.
         e.Type(kReceiveBox, "147.3");
         e.Click(kPlusBox);
         e.Choose(kToneModeList, 1);
         e.Choose(kCtcssList, 12);
         e.Type(kAlphaBox, "W1AW");
         e.Type(kCommentBox, "club repeater");
       },
       {},
       true},
      {"a channel cut", 1,
       [](HeadlessDialog& t) {
         // A cut empties the row without closing the gap, hence the editor's half only clears this
         // one channel.
         t.SelectGridRows(kGrid, 1, 1);
         t.PressGridKey(kGrid, "Ctrl+X");
       },
       [](HeadlessDialog& e) { e.Type(kReceiveBox, ""); }},
      {"two channels and an empty one deleted",
       2,
       [](HeadlessDialog& t) {
         // The arguments are first row and number of rows: 2 and 3 select rows 2, 3 and 4. Row 4
         // is empty already, which leaves two channels for the editor to clear.
         t.SelectGridRows(kGrid, 2, 3);
         t.PressGridKey(kGrid, "Delete");
       },
       [](HeadlessDialog& e) { e.Type(kReceiveBox, ""); },
       {{3, [](HeadlessDialog& e) { e.Type(kReceiveBox, ""); }}}},
      {"a tone filled down",
       0,
       [](HeadlessDialog& t) {
         t.ChooseCell(kGrid, {0, kToneMode}, 1);
         t.ChooseCell(kGrid, {0, kCtcss}, 5);
         // Fill Down works on the selected column, so tone mode and tone are filled one after the
         // other. Row 0 is the source and row 1 the only target.
         for (const int column : {kToneMode, kCtcss}) {
           t.SelectGridRows(kGrid, 0, 2, column);
           t.Click(kFillDownButton);
         }
       },
       [](HeadlessDialog& e) {
         e.Choose(kToneModeList, 1);
         e.Choose(kCtcssList, 5);
       },
       {{1,
         [](HeadlessDialog& e) {
           e.Choose(kToneModeList, 1);
           e.Choose(kCtcssList, 5);
         }}}},
      {"two rows sorted by frequency",
       1,
       [](HeadlessDialog& t) {
         // Row 1 holds 146.94 and row 2 holds 146.00, so sorting the two exchanges them. The
         // editor reaches the same state by rewriting each row as the other.
         t.SelectGridRows(kGrid, 1, 2);
         t.Click(kSortFrequencyButton);
         EXPECT_EQ(t.SelectedRows(kGrid), (std::vector<int>{1, 2}));
       },
       [](HeadlessDialog& e) {
         e.Click(kSplitBox);
         e.Type(kReceiveBox, "146.0");
         e.Type(kTransmitBox, "147.0");
       },
       {{2,
         [](HeadlessDialog& e) {
           e.Click(kMinusBox);
           e.Type(kReceiveBox, "146.94");
         }}},
       true},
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
    // Taken after the template byte is changed, so that both halves of the comparison begin with
    // the same template.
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

    // Contents, flag and template all go back. Otherwise the editor would work on the table's
    // result, and a newly programmed channel could start from a template the table had already
    // changed.
    gDocument.contents = start;
    gDocument.changed = false;
    gChannelTemplate = startTemplate;
    backend.OnDialog("DlgListMemory", [&](HeadlessDialog& list) {
      // The list is copied because the edits are const. With the main edit put in front, one loop
      // handles single and multiple rows alike.
      auto steps = edit.furtherRows;
      steps.insert(steps.begin(), {edit.row, edit.inEditor});
      for (const auto& step : steps) {
        // Catching step by reference is fine, as the double click below runs the editor to its end
        // before the loop moves on. A new script is registered for each row.
        backend.OnDialog("DlgEditMemory", [&step](HeadlessDialog& e) {
          step.second(e);
          e.Click(kOkButton);
        });
        list.DoubleClick(ListIds::kChannelList, step.first);
      }
      list.Click(ListIds::kOkButton);
    });
    ShowChannelList(kNoWindow);
    EXPECT_TRUE(gDocument.contents == byTable);
    // At this point gChannelTemplate is what the editor's OK left. Edits within rows must match
    // it; moved or pasted rows must have left the template as it was before the table opened.
    EXPECT_EQ(tableTemplate, edit.movesRows ? startTemplate : gChannelTemplate);
  }
}

struct Refusal {
  const char* name;
  std::function<void(HeadlessDialog&)> edit;
  // Also the cell that OK must make current and the one the fix is typed into.
  GridCell cell;  // where the message is shown
  std::string message;
  std::string fix;  // typed into that cell, the row is taken
};

// The same message has to appear twice: on the cell as soon as the edit is made, and in a box when
// OK is pressed. The dialog then stays open, and correcting that one cell must be enough for OK to
// store all the rows.
TEST_F(ChannelTableTest, AValueTheDialogRefusesIsMarkedWithItsMessageAndOkRefusesIt) {
  const std::vector<Refusal> refusals{
      {"off the step's grid",
       [](HeadlessDialog& t) {
         // 146.5225 lies midway between the 5 kHz steps 146.520 and 146.525; the fix takes the
         // upper one.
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
         // An empty frequency is refused on the first row alone; on row 2 the same typing is a
         // valid way to empty a channel, as the comparison with the editor shows.
         t.TypeCell(kGrid, {0, kReceive}, "");
       },
       {0, kReceive},
       "A valid receive frequency is required",
       "146.52"},
      {"a shift too large",
       [](HeadlessDialog& t) {
         // The limit of 9.95 MHz is 199 units of 50 kHz, so 10 MHz is one unit too many.
         t.TypeCell(kGrid, {1, kOffset}, "10 MHz");
       },
       {1, kOffset},
       "TX Shift must 9.95 MHz or less",
       "5 MHz"},
      {"a shift off 50 kHz",
       [](HeadlessDialog& t) {
         // A number without a unit is read as kHz: 625 / 50 = 12.5 units is refused, while 650
         // gives 13.
         t.TypeCell(kGrid, {1, kOffset}, "625");
       },
       {1, kOffset},
       "TX Shift must be a multiple of 50 kHz",
       "650"},
      {"an empty channel pasted on the first row",
       [](HeadlessDialog& t) {
         t.SelectGridRows(kGrid, 4, 1);
         t.PressGridKey(kGrid, "Ctrl+C");
         t.SelectGridRows(kGrid, 0, 1);
         t.PressGridKey(kGrid, "Ctrl+V");
       },
       {0, kReceive},
       "A valid receive frequency is required",
       "146.52"},
      {"an empty channel moved up to the first row",
       [](HeadlessDialog& t) {
         t.SelectGridRows(kGrid, 4, 1);
         // Four steps carry the empty row 4 to the top and push the four channels down by one. The
         // row with the changed comment therefore ends at row 4.
         for (int n = 0; n < 4; ++n) t.Click(kMoveUpButton);
       },
       {0, kReceive},
       "A valid receive frequency is required",
       "146.52"},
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
      // OK takes the user to the refused cell, even where the last edit left the cursor elsewhere.
      EXPECT_EQ(t.CurrentCell(kGrid), refusal.cell);
      t.TypeCell(kGrid, refusal.cell, refusal.fix);
      EXPECT_EQ(t.CellProblem(kGrid, refusal.cell), "");
      t.Click(kOkButton);
      EXPECT_TRUE(t.Ended());
    });
    // The fix may only restore the old value, as with 146.52 on the first row, but the changed
    // comment still makes the document differ.
    EXPECT_FALSE(gDocument.contents == start);
    int commented = 0;  // the row changed too, wherever a move left it
    for (int n = 0; n < ChannelCount(gDocument.contents); ++n) {
      // Exactly one match is wanted: none would mean the other row's edit was lost, two that a
      // move duplicated it.
      commented += ChannelComment(gDocument.contents, n) == "changed too" ? 1 : 0;
    }
    EXPECT_EQ(commented, 1);
  }
}

TEST_F(ChannelTableTest, CancelDiscardsEveryEditAndHelpOpensTheTablesPage) {
  ProgramChannels();
  const DocumentData start = gDocument.contents;
  EXPECT_EQ(RunTable([&](HeadlessDialog& t) {
              t.TypeCell(kGrid, {0, kReceive}, "147.5");
              t.TypeCell(kGrid, {5, kReceive}, "146.5");
              // Help is opened with edits pending and must neither end the dialog nor store them.
              t.Click(kHelpButton);
              t.Click(kCancelButton);
            }),
            -1);
  EXPECT_TRUE(gDocument.contents == start);
  EXPECT_FALSE(gDocument.changed);
  ASSERT_EQ(backend.HelpCalls().size(), 1u);
  EXPECT_EQ(backend.HelpCalls()[0].context, ChannelTableIds::kHelpContext);
}

TEST_F(ChannelTableTest, CopyPutsTheRowsOnTheClipboardAsCsvTextAndInTheExactForm) {
  ProgramChannels();
  RunTable([&](HeadlessDialog& t) {
    t.SelectGridRows(kGrid, 1, 3);
    t.PressGridKey(kGrid, "Ctrl+C");
    const ClipboardContent copied = backend.Clipboard();
    const std::vector<CsvRow> rows = SplitCsv(copied.text);
    ASSERT_EQ(rows.size(), 4u);  // the header and the three channels, under their Location
    EXPECT_EQ(JoinCsvFields(rows[0].fields), kCsvHeader);
    for (std::size_t i = 1; i < rows.size(); ++i) {
      // The copy began at table row 1, so text row i holds channel i + 1: the first line after the
      // header has Location 2.
      EXPECT_EQ(rows[i].fields[0], std::to_string(i + 1));
    }
    EXPECT_EQ(rows[3].fields[1], "W1AW");
    // The text carries the frequency with six decimals, where the cell shows three.
    EXPECT_EQ(rows[3].fields[2], "147.300000");
    EXPECT_FALSE(copied.exact.empty());

    // A changed row the dialog refuses is copied by no one: the message, the cell, no clipboard.
    backend.SetClipboard({});
    // The refused row sits in the middle of the three selected below, with a good row before it. A
    // cut that worked row by row would already have emptied row 1 when it met the refusal.
    t.TypeCell(kGrid, {2, kReceive}, "146.5225");
    t.SelectGridRows(kGrid, 1, 3);
    t.PressGridKey(kGrid, "Ctrl+X");
    ASSERT_EQ(backend.Boxes().size(), 1u);
    EXPECT_EQ(backend.Boxes()[0].text, "Receive frequency not valid for current Step Size");
    EXPECT_EQ(t.CurrentCell(kGrid), (GridCell{2, kReceive}));
    // The clipboard was cleared after the successful copy, so content found here could only come
    // from the refused cut.
    EXPECT_EQ(backend.Clipboard(), ClipboardContent{});
    EXPECT_EQ(t.Cell(kGrid, 1, kReceive), "146.940");  // the cut emptied nothing
    t.Click(kCancelButton);
  });
}

TEST_F(ChannelTableTest, AnExactPasteKeepsEveryByteOfTheChannels) {
  ProgramChannels();
  // Bits no cell shows: byte 0 bit 6, the top bits of the tone byte, a byte 11 not zero.
  ChannelRecord odd = *ChannelRecordAt(gDocument.contents, 3);
  // The bits are or-ed in, which leaves the rest of the byte as ProgramChannels set it.
  odd.setByte(0, odd.byte(0) | 0x40);
  odd.setByte(7, odd.byte(7) | 0xC0);
  odd.setByte(11, 0x5A);
  ChannelRecordAt(gDocument.contents, 4)->setByte(2, 0x77);  // an empty channel's leftovers
  // Copied after the odd bytes are planted, so they are part of what the paste has to reproduce.
  DocumentData expected = gDocument.contents;
  // The target comes first and the source second: channel 3 goes to 20, and the empty channel 4 to
  // 21 with its leftover byte.
  CopyChannel(expected, 20, 3);
  CopyChannel(expected, 21, 4);
  EXPECT_EQ(RunTable([&](HeadlessDialog& t) {
              t.SelectGridRows(kGrid, 3, 2);
              t.PressGridKey(kGrid, "Ctrl+C");
              t.SelectGridRows(kGrid, 20, 1);
              // One selected row is enough as a target. The paste runs on from it for as many rows
              // as were copied, and the selection grows to cover both.
              t.PressGridKey(kGrid, "Ctrl+V");
              EXPECT_EQ(t.SelectedRows(kGrid), (std::vector<int>{20, 21}));
              EXPECT_EQ(t.Cell(kGrid, 20, kComment), "club repeater");
              t.Click(kOkButton);
            }),
            0);
  EXPECT_TRUE(gDocument.contents == expected);
}

TEST_F(ChannelTableTest, AnExactFormOfAnotherRadioIsPastedFromItsText) {
  ProgramChannels();
  RunTable([&](HeadlessDialog& t) {
    t.SelectGridRows(kGrid, 0, 1);
    t.PressGridKey(kGrid, "Ctrl+C");
    t.Click(kCancelButton);
  });
  ClipboardContent fromFt10 = backend.Clipboard();
  // The two forms are made to disagree: the exact one still holds 146.52, the text now says 446.0.
  // The cell after the paste shows which one was read.
  fromFt10.text = "Frequency,Name\r\n446.0,UHF\r\n";  // the FT-10's records mean nothing here
  StartDocument(Edition::Ft40, false);
  backend.SetClipboard(fromFt10);
  RunTable([&](HeadlessDialog& t) {
    t.SelectGridRows(kGrid, 2, 1);
    t.PressGridKey(kGrid, "Ctrl+V");
    EXPECT_EQ(t.Cell(kGrid, 2, kReceive), "446.000");
    EXPECT_EQ(t.Cell(kGrid, 2, kName), "UHF ");  // the alpha tag's four characters
    t.Click(kOkButton);
  });
  // The edition is passed explicitly because the same record bytes give a different frequency when
  // read for another radio.
  EXPECT_EQ(ReceiveFrequency(*ChannelRecordAt(gDocument.contents, 2), Edition::Ft40), 446000000);
}

struct TextPaste {
  const char* name;
  std::string text;
  int row;
  // Left empty for a paste that must be refused; the last check in the test relies on this.
  std::vector<std::vector<std::string>> cells;  // receive and name of the rows from row on
  std::string box;                              // the message shown, empty for none
};

TEST_F(ChannelTableTest, TextFromASpreadsheetIsReadByTheCsvReaderAndABadRowChangesNothing) {
  // Channel 4 as a spreadsheet gives it back: the cells of its row, tab-separated, no header.
  const std::string copiedRow =
      "4\tW1AW\t147.300000\t+\t0.600000\tTone\t100.0\t100.0\t023\tNN\tFM\t5.00\t\tclub repeater";
  const std::vector<TextPaste> pastes{
      {"CSV with a header, its Location not followed",
       "Location,Name,Frequency\r\n9,ABC,146.55\r\n"
       "10,DEF,147.0\r\n",
       5,
       {{"146.550", "ABC "}, {"147.000", "DEF "}},
       ""},
      {"spreadsheet rows without a header",
       copiedRow + "\n" + copiedRow + "\n",
       6,
       {{"147.300", "W1AW"}, {"147.300", "W1AW"}},
       ""},
      {"a row refused",
       "Frequency,Name\r\n146.55,ABC\r\n999,BAD\r\n",
       5,
       {},
       "Nothing was pasted:\nline 3: "},
      {"a refused row counted without the missing header",
       "1\tABC\t146.55\n2\tBAD\tabc\n",
       5,
       {},
       "Nothing was pasted:\nline 2: "},
      {"more rows than channels left",
       "Frequency\n146.55\n146.6\n",
       29,
       {},
       "Nothing was pasted:\nThere is room for 1 of the 2 channels from "},
  };
  for (const TextPaste& paste : pastes) {
    SCOPED_TRACE(paste.name);
    ResetBackend();
    StartDocument(Edition::Ft10, false);
    ProgramChannels();
    const DocumentData start = gDocument.contents;
    // The exact form is left empty, as from another program, so the text has to be read.
    backend.SetClipboard({paste.text, ""});
    RunTable([&](HeadlessDialog& t) {
      t.SelectGridRows(kGrid, paste.row, 1);
      t.PressGridKey(kGrid, "Ctrl+V");
      for (std::size_t i = 0; i < paste.cells.size(); ++i) {
        const int row = paste.row + static_cast<int>(i);
        EXPECT_EQ(
            (std::vector<std::string>{t.Cell(kGrid, row, kReceive), t.Cell(kGrid, row, kName)}),
            paste.cells[i]);
      }
      if (paste.box.empty()) {
        EXPECT_TRUE(backend.Boxes().empty());
      } else {
        ASSERT_EQ(backend.Boxes().size(), 1u);
        // Only the beginning is compared; the reason that follows the line number is not fixed by
        // this test.
        EXPECT_EQ(backend.Boxes()[0].text.substr(0, paste.box.size()), paste.box);
        // In the two pastes with a bad row the first channel was good, yet its row stays empty:
        // the whole text is checked before anything is stored.
        EXPECT_EQ(t.Cell(kGrid, paste.row, kReceive), "");
      }
      t.Click(kOkButton);
    });
    EXPECT_EQ(gDocument.contents == start, paste.cells.empty());
  }
}

TEST_F(ChannelTableTest, ABlockOfRowsMovesAndSortingByLabelPutsEveryChannelBack) {
  ProgramChannels();
  DocumentData expected = gDocument.contents;
  // Moving rows 1 and 2 down by one means lifting row 3 over them. Swapping 2 with 3 and then 1
  // with 2 turns channels 0, 1, 2, 3 into 0, 3, 1, 2; the other order of swaps would give a
  // different result.
  SwapChannels(expected, 2, 3);
  SwapChannels(expected, 1, 2);
  RunTable([&](HeadlessDialog& t) {
    // The block includes row 0, so it is refused as a whole: one beep, and row 1 does not move up
    // on its own.
    t.SelectGridRows(kGrid, 0, 2);
    t.Click(kMoveUpButton);  // the first row cannot go up
    EXPECT_EQ(backend.BeepCount(), 1);
    t.SelectGridRows(kGrid, 1, 2);
    t.Click(kMoveDownButton);
    EXPECT_EQ(t.SelectedRows(kGrid), (std::vector<int>{2, 3}));
    EXPECT_EQ(t.Cell(kGrid, 1, kReceive), "147.300");
    EXPECT_EQ(t.Cell(kGrid, 2, kReceive), "146.940");
    EXPECT_EQ(t.Cell(kGrid, 3, kReceive), "146.000");
    t.Click(kOkButton);
  });
  EXPECT_TRUE(gDocument.contents == expected);

  // The move above was stored by OK and set the flag. It is cleared so that the last check speaks
  // for the sorting alone.
  gDocument.changed = false;
  const DocumentData before = gDocument.contents;
  RunTable([&](HeadlessDialog& t) {
    t.SelectGridRows(kGrid, 0, 1);  // one row: the whole table is sorted
    t.Click(kSortFrequencyButton);
    // The order is now 146.000, 146.520, 146.940, 147.300, with the empty rows after them although
    // they have no frequency to compare.
    EXPECT_EQ(t.Cell(kGrid, 0, kReceive), "146.000");
    EXPECT_EQ(t.Cell(kGrid, 3, kReceive), "147.300");
    t.Click(kSortNameButton);
    EXPECT_EQ(t.Cell(kGrid, 0, kName), "W1AW");        // named channels first, empty rows last
    EXPECT_EQ(t.Cell(kGrid, 1, kReceive), "146.000");  // the unnamed ones in the order they had
    EXPECT_EQ(t.Cell(kGrid, 4, kReceive), "");
    // Sorting by label returns each channel to the row it had when this table was opened. After
    // two other sorts the document must match byte for byte, and OK must then not mark it changed.
    t.Click(kSortLabelButton);
    t.Click(kOkButton);
  });
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_FALSE(gDocument.changed);
}

}  // namespace
