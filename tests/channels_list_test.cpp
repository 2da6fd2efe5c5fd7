// SPDX-License-Identifier: GPL-3.0-or-later
// The "Memory Channels" dialog driven as a user would: rows, commands and their beeps, the
// questions, the channel-1 check, and what OK, Cancel and the frame close do to the document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channels/channel_controls.h"
#include "channels/channel_list.h"
#include "channels_dialog_fixture.h"
#include "image/image_layout.h"

namespace {

using enum ListMemoryIds::Id;

// Each test hands RunList a script that plays the user against a headless dialog. Commands in the
// script change gScratchDocument; gDocument.contents takes those changes when OK accepts them,
// while Cancel and the frame close drop them. Expectations inside a script therefore look at the
// rows and the scratch copy, and those after RunList look at the live document and its changed
// flag. The backend records boxes, beeps and help calls, and takes queued answers for the
// questions.
class ChannelListTest : public ChannelDialogTest {
 protected:
  // Runs the list with `script` as the user; answers the dialog's result.
  int RunList(HeadlessBackend::DialogScript script) {
    // The script has to be registered before ShowChannelList, which runs the dialog and returns
    // its result: 0 after an accepted OK, -1 after Cancel or the frame close.
    backend.OnDialog("DlgListMemory", std::move(script));
    return ShowChannelList(kNoWindow);
  }
  // Channels 0..3 programmed on 146.52, 146.54, 146.56, 146.58 MHz.
  static void ProgramFour() {
    // Channel numbers count from 0 and labels from 1: n = 2 gets 146520000 + 40000 = 146.560 MHz
    // and is listed as 1-3.
    for (int n = 0; n < 4; ++n) Program(n, 146520000 + 20000 * n);
  }
  static std::string Row(HeadlessDialog& dlg, int n) { return dlg.ItemText(kChannelList, n); }
  // The record is dereferenced unchecked, so n must be a channel of doc. The frequency is decoded
  // for the edition now in gProgram, not for one stored in doc.
  static std::int32_t RxOf(const DocumentData& doc, int n) {
    return ReceiveFrequency(*ChannelRecordAt(doc, n), gProgram.edition);
  }
};

TEST_F(ChannelListTest, ShowsOneRowPerChannelWithTabStopsAndNoSelection) {
  for (bool keypad99 : {false, true}) {
    StartDocument(Edition::Ft10, keypad99);
    Program(1, 146520000);
    RunList([&](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Title(), "Memory Channels");
      EXPECT_EQ(dlg.ItemCount(kChannelList), keypad99 ? 99 : 30);
      EXPECT_EQ(dlg.Selection(kChannelList), -1);
      // Six stops serve the six tabs in a programmed row, which part it into seven fields. In the
      // row checked below, the five after the frequency are empty.
      EXPECT_EQ(dlg.TabStops(kChannelList), (std::vector<int>{18, 58, 72, 90, 102, 112}));
      EXPECT_TRUE(dlg.RedrawOn(kChannelList));
      EXPECT_EQ(Row(dlg, 1), "1-2\t146.520\t\t\t\t\t");
      // Empty channels show their label alone.
      EXPECT_EQ(Row(dlg, 2), "1-3");
      // The last row is checked because its label is not simply the row number plus one: row 29
      // reads 1-PU in the short list and row 98 reads U-69 in the long one.
      EXPECT_EQ(Row(dlg, keypad99 ? 98 : 29), keypad99 ? "U-69" : "1-PU");
      dlg.Click(kCancelButton);
    });
  }
}

// The template shows 24 rows; the dialog opens as tall as every channel needs where the screen
// has room, and never taller than the screen.
TEST_F(ChannelListTest, OpensTallEnoughForEveryChannelTheScreenHasRoomFor) {
  struct Case {
    bool keypad99;
    int screenHeight;
    int rowsShown;
  };
  // Integer division: 199 / 8 gives the 24 whole rows of the template and drops the remainder of
  // 7.
  const int templateRows = 199 / 8;
  const Case cases[] = {
      {.keypad99 = false, .screenHeight = 2000, .rowsShown = 30},
      {.keypad99 = true, .screenHeight = 2000, .rowsShown = 99},
      {.keypad99 = true, .screenHeight = 900, .rowsShown = 0},  // as many as fit: see below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenHeight) + (c.keypad99 ? " 99" : " 30"));
    StartDocument(Edition::Ft10, c.keypad99);
    // The screen size has to be set before the dialog opens, since the opening height is chosen
    // from it.
    backend.SetScreenSize({1600, c.screenHeight});
    RunList([&](HeadlessDialog& dlg) {
      const int rows = dlg.ControlSize(kChannelList).y / kHeadlessRowHeight;
      if (c.rowsShown > 0) {
        // At least, not exactly: the list may be taller than its rows need, but on a 2000-high
        // screen none of the 30 or 99 may be cut off.
        EXPECT_GE(rows, c.rowsShown);
      } else {
        // With 99 channels on a 900-high screen the full list does not fit, so the test asks for
        // two bounds: more rows than the template's 24, and a window no taller than 900.
        EXPECT_GT(rows, templateRows);
        EXPECT_LE(dlg.WindowRect().height(), c.screenHeight);
      }
      dlg.Click(kCancelButton);
    });
  }
}

// A refused command must have no effect but one beep: scratch copy equal to the live document,
// selection where it was, and an OK that does not mark the document changed.
TEST_F(ChannelListTest, CommandsWithoutAUsableRowOnlyBeep) {
  ProgramFour();
  const int last = 29;
  struct Case {
    int command;
    int row;  // -1: nothing selected
  };
  // The first three cases are the ends of the list, where there is no neighbour to swap with or
  // pull up. Insert Blank appears only without a selection, because on the last row it is a real
  // command, as its own test shows.
  const Case cases[] = {{kMoveUpButton, 0}, {kMoveDownButton, last}, {kDeleteButton, last},
                        {kEditButton, -1},  {kMoveUpButton, -1},     {kMoveDownButton, -1},
                        {kClearButton, -1}, {kDeleteButton, -1},     {kInsertBlankButton, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "command " << c.command << " row " << c.row);
    ResetBackend();
    // Read after the reset, so that the check below counts the beeps of this command alone.
    const int beepsBefore = backend.BeepCount();
    RunList([&](HeadlessDialog& dlg) {
      if (c.row >= 0) dlg.Choose(kChannelList, c.row);
      dlg.Click(c.command);
      EXPECT_EQ(backend.BeepCount(), beepsBefore + 1);
      EXPECT_EQ(gScratchDocument, gDocument.contents);
      // An empty selection reads as -1, the same value the cases use for it, so one comparison
      // serves both kinds of case.
      EXPECT_EQ(dlg.Selection(kChannelList), c.row);
      dlg.Click(kOkButton);
    });
    EXPECT_FALSE(gDocument.changed);
  }
}

TEST_F(ChannelListTest, MovingFollowsTheChannelAndRedrawsOnce) {
  ProgramFour();
  const DocumentData before = gDocument.contents;
  RunList([&](HeadlessDialog& dlg) {
    dlg.Choose(kChannelList, 2);
    dlg.Click(kMoveUpButton);
    EXPECT_EQ(dlg.Selection(kChannelList), 1);
    EXPECT_EQ(Row(dlg, 1), "1-2\t146.560\t\t\t\t\t");
    EXPECT_EQ(Row(dlg, 2), "1-3\t146.540\t\t\t\t\t");
    EXPECT_TRUE(dlg.RedrawOn(kChannelList));
    // From 52, 56, 54, 58 (the kHz part) the first move down restores 52, 54, 56, 58 and the
    // second gives 52, 54, 58, 56. The selection goes 1, 2, 3 with the 146.56 channel; if it
    // stayed on its row, the second click would move the wrong channel.
    dlg.Click(kMoveDownButton);
    dlg.Click(kMoveDownButton);
    EXPECT_EQ(dlg.Selection(kChannelList), 3);
    EXPECT_EQ(RxOf(gScratchDocument, 3), 146560000);
    EXPECT_EQ(RxOf(gScratchDocument, 2), 146580000);
    // The live document is untouched until OK.
    EXPECT_EQ(gDocument.contents, before);
    dlg.Click(kOkButton);
  });
  EXPECT_TRUE(gDocument.changed);
  EXPECT_EQ(RxOf(gDocument.contents, 3), 146560000);
}

// What counts is the net difference between the scratch copy and the document. A flag raised by
// each move would make Cancel ask and OK mark the document changed, although the two moves undo
// each other.
TEST_F(ChannelListTest, MovingBackAndForthNeedsNoQuestionAndLeavesTheDocumentUnchanged) {
  ProgramFour();
  auto upAndDown = [](HeadlessDialog& dlg) {
    dlg.Choose(kChannelList, 2);
    dlg.Click(kMoveUpButton);
    dlg.Click(kMoveDownButton);
  };
  EXPECT_EQ(RunList([&](HeadlessDialog& dlg) {
              upAndDown(dlg);
              dlg.Click(kCancelButton);
            }),
            -1);
  EXPECT_TRUE(backend.Boxes().empty());
  EXPECT_EQ(RunList([&](HeadlessDialog& dlg) {
              upAndDown(dlg);
              dlg.Click(kOkButton);
            }),
            0);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(ChannelListTest, DeleteClosesTheGapAndKeepsSelectionAndScrollPosition) {
  // The 99-channel document is needed here, as 40 channels do not fit in 30.
  StartDocument(Edition::Ft10, true);
  for (int n = 0; n < 40; ++n) Program(n, 146000000 + 5000 * n);
  SetChannelComment(gDocument.contents, 21, "second");
  RunList([&](HeadlessDialog& dlg) {
    // Neither the top row nor the selected row is 0, so a refill of the list that resets either of
    // them is noticed.
    dlg.SetTopIndex(kChannelList, 12);
    dlg.Choose(kChannelList, 20);
    dlg.Click(kDeleteButton);
    EXPECT_EQ(dlg.Selection(kChannelList), 20);
    EXPECT_EQ(dlg.TopIndex(kChannelList), 12);
    EXPECT_TRUE(dlg.RedrawOn(kChannelList));
    // Old channel 21 now stands at 20: 146000000 + 105000 = 146.105 MHz. Its comment has to travel
    // with it, and the programmed run shrinks from 0..39 to 0..38.
    EXPECT_EQ(RxOf(gScratchDocument, 20), 146000000 + 5000 * 21);
    EXPECT_EQ(ChannelComment(gScratchDocument, 20), "second");
    EXPECT_TRUE(IsChannelProgrammed(gScratchDocument, 38));
    EXPECT_FALSE(IsChannelProgrammed(gScratchDocument, 39));
    EXPECT_FALSE(IsChannelProgrammed(gScratchDocument, 98));
    dlg.Click(kOkButton);
  });
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(ChannelListTest, DeletingChannelOneLeavesItEmptyAndOkInsistsOnIt) {
  Program(0, 146520000);  // channel 2 stays empty
  RunList([&](HeadlessDialog& dlg) {
    dlg.Choose(kChannelList, 0);
    dlg.Click(kDeleteButton);
    EXPECT_EQ(dlg.Selection(kChannelList), 0);
    EXPECT_EQ(Row(dlg, 0), "1-1");
    // Selection and focus are first moved away from where the refusal should put them. Otherwise
    // row 0 would still be selected from the delete and the checks below would prove nothing.
    dlg.Choose(kChannelList, 5);
    dlg.Focus(kOkButton);
    dlg.Click(kOkButton);
    // A failed ASSERT leaves just the script, not the test, and keeps the lines below from
    // indexing an empty list of boxes.
    ASSERT_EQ(backend.Boxes().size(), 1u);
    EXPECT_EQ(backend.Boxes()[0].text, "Memory channel 1 must always be programmed");
    EXPECT_EQ(backend.Boxes()[0].caption, "FT-10 Tavrix");
    EXPECT_EQ(backend.Boxes()[0].icon, MsgIcon::Stop);
    EXPECT_FALSE(dlg.Ended());
    EXPECT_EQ(dlg.Selection(kChannelList), 0);
    EXPECT_EQ(dlg.FocusedControl(), kChannelList);
    // The emptied channel 1 is a real change, so Cancel asks; without this Yes the dialog would
    // stay open.
    backend.QueueAnswer(kIdYes);
    dlg.Click(kCancelButton);
  });
  EXPECT_FALSE(gDocument.changed);
  EXPECT_TRUE(IsChannelProgrammed(gDocument.contents, 0));
}

TEST_F(ChannelListTest, InsertBlankAsksOnlyWhenTheLastChannelWouldBeLost) {
  ProgramFour();
  // The last channel empty: no question, everything from the row down moves one place.
  RunList([&](HeadlessDialog& dlg) {
    dlg.SetTopIndex(kChannelList, 1);
    dlg.Choose(kChannelList, 1);
    dlg.Click(kInsertBlankButton);
    EXPECT_TRUE(backend.Boxes().empty());
    EXPECT_EQ(dlg.Selection(kChannelList), 1);
    EXPECT_EQ(dlg.TopIndex(kChannelList), 1);
    EXPECT_EQ(Row(dlg, 1), "1-2");
    // The insertion at row 1 pushes 146.54 from 1 to 2 and 146.58 from 3 to 4. Checking both ends
    // of the run shows that no channel was overwritten on the way down.
    EXPECT_EQ(RxOf(gScratchDocument, 2), 146540000);
    EXPECT_EQ(RxOf(gScratchDocument, 4), 146580000);
    dlg.Click(kOkButton);
  });
  EXPECT_TRUE(gDocument.changed);

  // A programmed last channel: No keeps everything, Yes drops it.
  Program(29, 147000000);
  gDocument.changed = false;
  // Both answers start from the same document, because each pass leaves by the frame close and so
  // never commits the loss that Yes allows.
  for (int answer : {kIdNo, kIdYes}) {
    ResetBackend();
    RunList([&](HeadlessDialog& dlg) {
      dlg.Choose(kChannelList, 29);
      // The answer is queued ahead of the click, since the question is put and answered inside it.
      backend.QueueAnswer(answer);
      dlg.Click(kInsertBlankButton);
      ASSERT_EQ(backend.Boxes().size(), 1u);
      EXPECT_EQ(backend.Boxes()[0].text,
                "Memory channel 1-PU is active and will be deleted\nProceed?");
      EXPECT_EQ(backend.Boxes()[0].buttons, MsgButtons::YesNo);
      EXPECT_EQ(backend.Boxes()[0].icon, MsgIcon::Question);
      EXPECT_EQ(IsChannelProgrammed(gScratchDocument, 29), answer != kIdYes);
      EXPECT_EQ(gScratchDocument == gDocument.contents, answer != kIdYes);
      dlg.CloseFrame();
    });
  }
}

TEST_F(ChannelListTest, ClearEmptiesTheRowAndKeepsItSelected) {
  ProgramFour();
  // The text is set beforehand so that finding it empty after the clear means something. It is
  // held apart from the frequency and must not survive its channel.
  SetChannelAlphaText(gDocument.contents, 2, "RPT1");
  RunList([&](HeadlessDialog& dlg) {
    dlg.Choose(kChannelList, 2);
    dlg.Click(kClearButton);
    // Unlike Delete, Clear leaves a gap: the row keeps its label and channel 4 does not move up.
    EXPECT_EQ(Row(dlg, 2), "1-3");
    EXPECT_EQ(dlg.Selection(kChannelList), 2);
    EXPECT_EQ(ChannelAlphaText(gScratchDocument, 2), "");
    dlg.Click(kOkButton);
  });
  EXPECT_FALSE(IsChannelProgrammed(gDocument.contents, 2));
}

TEST_F(ChannelListTest, CancelAsksOnlyAboutRealChangesAndFrameCloseNeverAsks) {
  ProgramFour();
  const DocumentData before = gDocument.contents;
  auto clearRow3 = [](HeadlessDialog& dlg) {
    dlg.Choose(kChannelList, 3);
    dlg.Click(kClearButton);
  };
  // No keeps the dialog open with its changes; Yes throws them away.
  EXPECT_EQ(RunList([&](HeadlessDialog& dlg) {
              clearRow3(dlg);
              // No answer is queued, and the backend then answers No, so the dialog stays open and
              // the script can go on.
              dlg.Click(kCancelButton);
              ASSERT_EQ(backend.Boxes().size(), 1u);
              EXPECT_EQ(backend.Boxes()[0].text, "Cancel all changes to memory channels?");
              EXPECT_EQ(backend.Boxes()[0].buttons, MsgButtons::YesNo);
              EXPECT_EQ(backend.Boxes()[0].icon, MsgIcon::Question);
              EXPECT_FALSE(dlg.Ended());
              EXPECT_EQ(Row(dlg, 3), "1-4");
              backend.QueueAnswer(kIdYes);
              dlg.Click(kCancelButton);
            }),
            -1);
  EXPECT_EQ(gDocument.contents, before);

  // Boxes from the first run would otherwise still be there when the second run is checked for
  // having shown none.
  ResetBackend();
  EXPECT_EQ(RunList([&](HeadlessDialog& dlg) {
              clearRow3(dlg);
              dlg.CloseFrame();
            }),
            -1);
  EXPECT_TRUE(backend.Boxes().empty());
  EXPECT_EQ(gDocument.contents, before);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(ChannelListTest, EscapeIsCancelAndAsksBeforeThrowingChangesAway) {
  ProgramFour();
  const DocumentData before = gDocument.contents;
  EXPECT_EQ(RunList([&](HeadlessDialog& dlg) {
              dlg.Choose(kChannelList, 3);
              dlg.Click(kClearButton);
              dlg.PressEscape();  // answered No: the dialog stays with its changes
              ASSERT_EQ(backend.Boxes().size(), 1u);
              EXPECT_EQ(backend.Boxes()[0].text, "Cancel all changes to memory channels?");
              EXPECT_FALSE(dlg.Ended());
              backend.QueueAnswer(kIdYes);
              dlg.PressEscape();
            }),
            -1);
  EXPECT_EQ(gDocument.contents, before);
}

TEST_F(ChannelListTest, OkRepairsTheCurrentChannelBeforeCommitting) {
  ProgramFour();
  // Bank 0, position 3 makes channel 1-4 the current one, the very channel cleared below. OK must
  // then move the position to 0, the programmed channel 1, so that the document does not point at
  // an empty channel.
  gDocument.contents.image[kCurrentBankOffset] = 0;
  gDocument.contents.image[kCurrentPositionOffset] = 3;
  RunList([&](HeadlessDialog& dlg) {
    dlg.Choose(kChannelList, 3);
    dlg.Click(kClearButton);
    dlg.Click(kOkButton);
  });
  EXPECT_TRUE(gDocument.changed);
  EXPECT_EQ(gDocument.contents.image[kCurrentPositionOffset], 0);
}

TEST_F(ChannelListTest, EditOpensTheEditorOnTheSelectedChannelAndRedrawsAfterItsOk) {
  ProgramFour();
  struct Way {
    const char* name;
    // A plain function pointer is enough because the three openers capture nothing.
    void (*open)(HeadlessDialog&, int row);
  };
  const Way ways[] = {
      {"button",
       [](HeadlessDialog& d, int row) {
         d.Choose(kChannelList, row);
         d.Click(kEditButton);
       }},
      {"Enter",
       [](HeadlessDialog& d, int row) {
         d.Choose(kChannelList, row);
         d.PressEnter();
       }},
      {"double click", [](HeadlessDialog& d, int row) { d.DoubleClick(kChannelList, row); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ResetBackend();
    RunList([&](HeadlessDialog& dlg) {
      // The editor's script is registered while the list's script is already running; it must be
      // in place before the row is opened, because the editor runs to its end inside that call.
      backend.OnDialog("DlgEditMemory", [](HeadlessDialog& ed) {
        EXPECT_EQ(ed.Title(), "Edit Memory Channel 1-3");
        EXPECT_EQ(ed.Text(EditMemoryIds::kReceiveBox), "146.560");
        ed.Type(EditMemoryIds::kReceiveBox, "147.5");
        ed.Click(EditMemoryIds::kOkButton);
      });
      way.open(dlg, 2);
      EXPECT_EQ(Row(dlg, 2), "1-3\t147.500\t\t\t\t\t");
      EXPECT_EQ(dlg.Selection(kChannelList), 2);
      // A cancelled editor leaves the row and the copy alone.
      backend.OnDialog("DlgEditMemory", [](HeadlessDialog& ed) {
        ed.Type(EditMemoryIds::kReceiveBox, "144");
        ed.Click(EditMemoryIds::kCancelButton);
      });
      way.open(dlg, 2);
      EXPECT_EQ(Row(dlg, 2), "1-3\t147.500\t\t\t\t\t");
      EXPECT_EQ(RxOf(gScratchDocument, 2), 147500000);
      dlg.Click(kOkButton);
    });
    EXPECT_EQ(RxOf(gDocument.contents, 2), 147500000);
    // The OK above committed 147.5. The live channel is put back to 146.56, which the editor
    // script expects to find when the next way of opening is tried.
    Program(2, 146560000);
  }
}

TEST_F(ChannelListTest, EditorOpenedOnAnEmptyRowProgramsIt) {
  RunList([&](HeadlessDialog& dlg) {
    backend.OnDialog("DlgEditMemory", [](HeadlessDialog& ed) {
      // An empty channel opens with a blank receive box instead of a leftover or default
      // frequency; typing one and pressing OK is enough to program it.
      EXPECT_EQ(ed.Text(EditMemoryIds::kReceiveBox), "");
      ed.Type(EditMemoryIds::kReceiveBox, "146.52");
      ed.Click(EditMemoryIds::kOkButton);
    });
    dlg.DoubleClick(kChannelList, 7);
    EXPECT_EQ(Row(dlg, 7), "1-8\t146.520\t\t\t\t\t");
    dlg.Click(kOkButton);
  });
  EXPECT_TRUE(IsChannelProgrammed(gDocument.contents, 7));
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(ChannelListTest, HelpShowsTheListTopic) {
  RunList([&](HeadlessDialog& dlg) {
    // Help leaves the dialog open, so the script still has to close it with OK.
    dlg.Click(kHelpButton);
    dlg.Click(kOkButton);
  });
  ASSERT_EQ(backend.HelpCalls().size(), 1u);
  EXPECT_EQ(backend.HelpCalls()[0].command, HelpCommand::Context);
  EXPECT_EQ(backend.HelpCalls()[0].context, 106);
  EXPECT_EQ(backend.HelpCalls()[0].helpBase, "/help/ft10");
}

}  // namespace
