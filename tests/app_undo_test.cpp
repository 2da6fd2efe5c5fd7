// SPDX-License-Identifier: GPL-3.0-or-later
// Edit | Undo and Redo as the user meets them: each change that reaches the document is one step
// that shows in the comparison and vanishes after Undo, the bytes come back exactly, and the
// changed mark follows the saved state.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/edit_history.h"
#include "app_fixture.h"
#include "channels/channel_controls.h"
#include "channels/channel_ops.h"
#include "compare/image_compare.h"
#include "merge_print/merge_print_controls.h"
#include "paging/paging_controls.h"
#include "resources/main_menu.h"
#include "resources/settings_panel_controls.h"

namespace {

// Drives the program through menu commands, scripted dialogs and the settings panel, then compares
// the live document with copies taken earlier. The fixture's helpers send a command, read a menu
// item's text and list the differences from a copy; the tests add exact comparisons of the
// contents. Everything acts on the shared globals gProgram, gDocument and gEditHistory, so a copy
// must be taken before the edit it is compared with. Dialog scripts and file answers must likewise
// be queued before the command that uses them.
class UndoTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartProgram();
  }

 public:
  // The cases of a table act as the user through these.
  using AppFixture::folder;
  using AppFixture::Panel;
  using HeadlessFixture::backend;
  // The result tells whether the command was taken: a greyed item gives false and does nothing.
  // Most callers ignore it and check the document instead.
  bool Command(int id) { return backend.SendCommand(gProgram.mainWindow, id); }
  // Gives the text with its ampersand, as the menu holds it. A missing item yields a text that
  // matches no expectation, so the test fails with a readable message.
  std::string ItemText(int id) {
    for (const MenuPopup& popup : backend.Menu(gProgram.mainWindow)) {
      for (const MenuItem& item : popup.items) {
        if (item.id == id) return item.text;
      }
    }
    return "(no item)";
  }
  // The earlier state goes in first, so a line reads old -> new. An empty result means only that
  // the comparison has nothing to list, which is why tests also compare the contents themselves.
  std::vector<std::string> DiffFrom(const DocumentData& before) {
    return CompareImages(before, gDocument.contents, gProgram.edition).Lines();
  }
  // Runs the command with the script as the user of its dialog.
  void RunWithDialog(int command, const std::string& dialog,
                     std::function<void(HeadlessDialog&)> script) {
    // The script has to be registered before the command, because the dialog runs inside it. A
    // script left over afterwards means that the dialog did not open, and the expectation then
    // names it.
    backend.OnDialog(dialog, std::move(script));
    Command(command);
    EXPECT_TRUE(backend.UnusedScripts().empty()) << dialog;
  }
};

TEST_F(UndoTest, EachEditShowsInTheComparisonAndVanishesAfterUndo) {
  struct Case {
    std::string name;
    // Takes the fixture as a parameter because the table's lambdas capture nothing. C++ refuses
    // protected members through an UndoTest reference, even within a test derived from it, so
    // whatever the lambdas use must be public.
    std::function<void(UndoTest&)> edit;
    std::string linePrefix;  // the comparison's one line starts so
    std::string undoItem;
  };
  const Case cases[] = {
      {.name = "the settings panel",
       .edit =
           [](UndoTest& t) {
             t.Panel().Choose(SettingsPanelIds::kKnobQuickSelectList, 4);
             // A command that reads the document takes the panel's edit in first.
             t.RunWithDialog(kCmdAutodial, "DlgAutoDial",
                             [](HeadlessDialog& dlg) { dlg.Click(kIdCancel); });
           },
       .linePrefix = "Knob Quick Select: None -> Step size",
       .undoItem = "&Undo Settings"},
      {.name = "an autodial number",
       .edit =
           [](UndoTest& t) {
             t.RunWithDialog(kCmdAutodial, "DlgAutoDial", [](HeadlessDialog& dlg) {
               // The dash is typed on purpose: the comparison is expected to show the number as
               // 5551234.
               dlg.Type(AutodialIds::kFirstNumber, "555-1234");
               dlg.Click(kIdOk);
             });
           },
       .linePrefix = "Autodial 1: (none) -> 5551234",
       .undoItem = "&Undo Autodial"},
      {.name = "a page code",
       .edit =
           [](UndoTest& t) {
             t.RunWithDialog(kCmdPageCodes, "DlgPageCodes", [](HeadlessDialog& dlg) {
               // Codes count from zero here, so kFirstCode + 1 is the one the comparison calls
               // page code 2.
               dlg.Type(PageCodesIds::kFirstCode + 1, "123");
               dlg.Click(kIdOk);
             });
           },
       .linePrefix = "Page code 2: ",
       .undoItem = "&Undo Page Codes"},
      {.name = "VFO A in the channel editor",
       .edit =
           [](UndoTest& t) {
             t.RunWithDialog(kCmdVfoA, "DlgEditMemory", [](HeadlessDialog& dlg) {
               dlg.Click(EditMemoryIds::kHighPowerBox);
               dlg.Click(kIdOk);
             });
           },
       .linePrefix = "VFO A: power High -> ",
       .undoItem = "&Undo VFO A"},
      {.name = "a memory channel in the channel list",
       .edit =
           [](UndoTest& t) {
             t.RunWithDialog(kCmdViewMemory, "DlgListMemory", [&t](HeadlessDialog& list) {
               // The editor opens from within the list's script, so its own script must be in
               // place before the double click. Row 1 is channel 2. Both dialogs are closed with
               // OK, and together they must make a single step.
               t.backend.OnDialog("DlgEditMemory", [](HeadlessDialog& editor) {
                 editor.Type(EditMemoryIds::kReceiveBox, "147.5");
                 editor.Click(EditMemoryIds::kOkButton);
               });
               list.DoubleClick(ListMemoryIds::kChannelList, 1);
               list.Click(ListMemoryIds::kOkButton);
             });
           },
       .linePrefix = "channel 2: added 147.500 MHz",
       .undoItem = "&Undo Memory Channels"},
      {.name = "a CSV import",
       .edit =
           [](UndoTest& t) {
             const std::string csv = t.folder.PathOf("club.csv");
             const std::string text = "Name,Frequency\nRPT1,146.94\n";
             t.folder.Write("club.csv", std::vector<std::uint8_t>(text.begin(), text.end()));
             // The import asks for its file before its dialog appears, so the answer is queued
             // ahead of the command.
             t.backend.QueueFileAnswer(csv);
             t.RunWithDialog(kCmdImportCsv, "DlgImportCsv",
                             [](HeadlessDialog& dlg) { dlg.Click(kIdOk); });
           },
       .linePrefix = "channel 2: added 146.940 MHz \"RPT1\"",
       .undoItem = "&Undo CSV Import"},
      {.name = "a channel in the table",
       .edit =
           [](UndoTest& t) {
             t.RunWithDialog(kCmdEditAsTable, "DlgChannelTable", [](HeadlessDialog& dlg) {
               dlg.TypeCell(ChannelTableIds::kGrid, {1, 0}, "147.5");  // channel 2's frequency
               dlg.Click(kIdOk);
             });
           },
       .linePrefix = "channel 2: added 147.500 MHz",
       .undoItem = "&Undo Channel Table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDocument();
    // The case before ended with a Redo, so its step would still be there. Assigning the global
    // does not touch the menu; ShowHistoryState brings the item texts in line with the emptied
    // history.
    gEditHistory = EditHistoryState{};
    ShowHistoryState();
    const auto before = std::make_unique<DocumentData>(gDocument.contents);
    EXPECT_EQ(ItemText(kCmdUndo), "&Undo");
    c.edit(*this);
    const std::vector<std::string> lines = DiffFrom(*before);
    // Must stop the test on a wrong count, since lines[0] is read next and an empty vector has
    // none.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(lines[0].starts_with(c.linePrefix)) << lines[0];
    EXPECT_EQ(ItemText(kCmdUndo), c.undoItem);
    EXPECT_TRUE(gDocument.changed);
    EXPECT_EQ(ShownTitle(), "FT-10 Tavrix - NONAME.RDF *");

    Command(kCmdUndo);
    EXPECT_TRUE(DiffFrom(*before).empty());
    EXPECT_TRUE(gDocument.contents == *before);
    EXPECT_FALSE(gDocument.changed);
    EXPECT_EQ(ShownTitle(), "FT-10 Tavrix - NONAME.RDF");
    EXPECT_EQ(ItemText(kCmdUndo), "&Undo");
    // "&Undo" is five characters, so "&Undo Settings" leaves " Settings" and the expected text is
    // "&Redo Settings".
    EXPECT_EQ(ItemText(kCmdRedo), "&Redo" + c.undoItem.substr(5));

    Command(kCmdRedo);
    EXPECT_EQ(DiffFrom(*before), lines);
    EXPECT_TRUE(gDocument.changed);
  }
}

TEST_F(UndoTest, AMergeIsOneStepAndUndoingToTheSavedStateClearsTheChangedMark) {
  auto source = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*source, Edition::Ft10, true);
  for (int n = 1; n < 4; ++n) {
    SetChannelProgrammed(*source, n, true);
    // Slots 1, 2 and 3 get 4, 8 and 12 units more than slot 0, so the source's four channels all
    // differ in frequency.
    ChannelRecordAt(*source, n)->setRxUnits(ChannelRecordAt(*source, 0)->rxUnits() + 4 * n);
  }
  BuildChannelSummary(*source, Edition::Ft10);  // what a merge reads
  const std::string sourcePath = folder.PathOf("source.rdf");
  ASSERT_EQ(WriteRadioDataFile(sourcePath, *source), WriteResult::Ok);

  // A saved file: its state is where the changed mark clears.
  const std::string saved = WriteRadioFile("club.rdf", "", true);
  backend.QueueFileAnswer(saved);
  Command(kCmdOpen);
  const auto opened = std::make_unique<DocumentData>(gDocument.contents);
  backend.QueueFileAnswer(sourcePath);
  RunWithDialog(kCmdMerge, "DlgMergeMem", [](HeadlessDialog& dlg) {
    // The merged channels go in from channel 10 on, which is where the first comparison line must
    // start.
    dlg.Type(MergeIds::kStart, "10");
    dlg.Click(kIdOk);
  });
  const auto merged = std::make_unique<DocumentData>(gDocument.contents);
  const std::vector<std::string> lines = DiffFrom(*opened);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].starts_with("channel 10: added ")) << lines[0];
  EXPECT_EQ(ItemText(kCmdUndo), "&Undo Merge");
  EXPECT_EQ(ShownTitle(), "FT-10 Tavrix - club.rdf *");

  Command(kCmdUndo);
  EXPECT_TRUE(gDocument.contents == *opened);
  EXPECT_FALSE(gDocument.changed);
  EXPECT_EQ(ShownTitle(), "FT-10 Tavrix - club.rdf");
  Command(kCmdRedo);
  EXPECT_TRUE(gDocument.contents == *merged);
  EXPECT_TRUE(gDocument.changed);

  // Saved after the merge, the state before it is now the changed one.
  Command(kCmdSave);
  // Saving moves the clean state to the merged contents but keeps the steps. Undo therefore leads
  // away from the saved file and sets the mark, and Redo returns to it and clears the mark.
  EXPECT_FALSE(gDocument.changed);
  Command(kCmdUndo);
  EXPECT_TRUE(gDocument.changed);
  Command(kCmdRedo);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(UndoTest, AHundredStepsGoBackOneByOneAndEachKeepsOnlyWhatItChanged) {
  const auto start = std::make_unique<DocumentData>(gDocument.contents);
  std::vector<std::unique_ptr<DocumentData>> states;
  for (int i = 0; i < 120; ++i) {
    RunWithDialog(kCmdAutodial, "DlgAutoDial", [i](HeadlessDialog& dlg) {
      // The rounds cycle through ten number fields with a new value each time: round 3 types 1003
      // into the fourth field and round 13 types 1013 there. Each round is thus a real change and
      // makes a step.
      dlg.Type(AutodialIds::kFirstNumber + i % 10, std::to_string(1000 + i));
      dlg.Click(kIdOk);
    });
    states.push_back(std::make_unique<DocumentData>(gDocument.contents));
  }
  std::size_t kept = 0;
  for (const DocumentStep& step : gEditHistory.undo) {
    for (const DocumentRun& run : step.runs) kept += run.before.size() + run.after.size();
  }
  // The bound is 1920 bytes for all 120 steps, counting the bytes before and after in each run.
  EXPECT_LT(kept, 120u * 16);  // a few bytes a step, never the document
  // states[i] is the document after round i, so it is checked before the Undo that takes round i
  // back. The loop makes 119 undos and ends at states[0]; the one after it reaches the start.
  for (int i = 119; i > 0; --i) {
    ASSERT_TRUE(gDocument.contents == *states[i]) << i;
    Command(kCmdUndo);
  }
  Command(kCmdUndo);
  EXPECT_TRUE(gDocument.contents == *start);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(UndoTest, OpeningAnotherDocumentStartsTheHistoryAfresh) {
  RunWithDialog(kCmdAutodial, "DlgAutoDial", [](HeadlessDialog& dlg) {
    dlg.Type(AutodialIds::kFirstNumber, "123");
    dlg.Click(kIdOk);
  });
  EXPECT_EQ(ItemText(kCmdUndo), "&Undo Autodial");
  // The edit is unsaved, so New asks about it first; the queued No lets it go on.
  backend.QueueAnswer(kIdNo);
  Command(kCmdNew);
  EXPECT_EQ(ItemText(kCmdUndo), "&Undo");
  const auto fresh = std::make_unique<DocumentData>(gDocument.contents);
  // With the history emptied this must do nothing; a step kept from the old document would write
  // its bytes into the new one.
  Command(kCmdUndo);
  EXPECT_TRUE(gDocument.contents == *fresh);
}

// Undo and Redo are greyed while there is nothing to take back or bring again, as the items of
// any desktop program are; an edit in the settings panel is the step Undo takes back next, and
// an unsaved change the title shows.
TEST_F(UndoTest, UndoAndRedoAreGreyedWhileThereIsNothingToTakeBackOrBringAgain) {
  struct State {
    bool undo;
    bool redo;
    std::string undoItem;
    std::string redoItem;
    bool modified;
  };
  const auto expect = [this](const std::string& when, const State& want) {
    SCOPED_TRACE(when);
    EXPECT_EQ(backend.IsMenuItemEnabled(gProgram.mainWindow, kCmdUndo), want.undo);
    EXPECT_EQ(backend.IsMenuItemEnabled(gProgram.mainWindow, kCmdRedo), want.redo);
    EXPECT_EQ(ItemText(kCmdUndo), want.undoItem);
    EXPECT_EQ(ItemText(kCmdRedo), want.redoItem);
    EXPECT_EQ(backend.IsWindowModified(gProgram.mainWindow), want.modified);
  };
  const DocumentData fresh = gDocument.contents;
  expect("at start", {false, false, "&Undo", "&Redo", false});
  EXPECT_FALSE(Command(kCmdUndo));  // a greyed item cannot be chosen
  EXPECT_TRUE(gDocument.contents == fresh);

  // No command follows to take the edit in, yet the menu and the changed mark must already count
  // it.
  Panel().Choose(SettingsPanelIds::kKnobQuickSelectList, 4);
  expect("after a choice in the panel", {true, false, "&Undo Settings", "&Redo", true});
  Command(kCmdUndo);
  expect("after undoing it", {false, true, "&Undo", "&Redo Settings", false});
  EXPECT_TRUE(gDocument.contents == fresh);
  // Undo has to reach the panel as well as the document: the list goes from entry 4 back to entry
  // 0.
  EXPECT_EQ(Panel().Selection(SettingsPanelIds::kKnobQuickSelectList), 0);

  Command(kCmdRedo);
  expect("after redoing it", {true, false, "&Undo Settings", "&Redo", true});
  Command(kCmdUndo);
  // A step waits to be redone at this point. The new panel edit takes its place in the menu, with
  // Undo offered and Redo greyed.
  Panel().Click(SettingsPanelIds::kKeypadBeepBox);
  expect("after another panel edit with a step to redo",
         {true, false, "&Undo Settings", "&Redo", true});
  // The second click puts the box back, so no edit is pending and the earlier Redo is offered
  // again. A panel edit therefore may only hide the steps to redo while it lasts, not drop them.
  Panel().Click(SettingsPanelIds::kKeypadBeepBox);
  expect("after the panel is as the document again",
         {false, true, "&Undo", "&Redo Settings", false});
}

}  // namespace
