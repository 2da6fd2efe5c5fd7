// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the menu as the user sees it, the close path with the save prompt, which
// commands pull the settings panel in first, help, the About box, and the Get data and Send data
// commands up to the radio link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/settings_panel.h"
#include "app_fixture.h"
#include "channels/channel_ops.h"
#include "image/image_layout.h"
#include "link/link_controls.h"
#include "resources/main_menu.h"
#include "resources/settings_panel_controls.h"

namespace {

using enum SettingsPanelIds::Id;

// Sends menu commands to the main window and checks what each does to the document, the title and
// the windows it opens. Dialog scripts and answers are queued first, because Command runs the
// dialogs before it returns; Exit differs, as it posts a message that needs the message loop. Most
// cases start from ChangeDocument, which edits image and panel together, or from typing into the
// panel, which leaves an edit pending. The difference decides whether a command that pulls the
// panel in finds something new.
class MainWindowTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartProgram();
    gProgram.helpPath = "/usr/share/tavrix/help/ft10";
  }
  WindowId Main() const { return gProgram.mainWindow; }
  bool Command(int id) { return backend.SendCommand(Main(), id); }
  // Runs what the commands posted (File Exit posts a close message).
  void RunPosted() {
    // If the close was cancelled the window is still there and nothing else would end the loop, so
    // the idle step posts a quit. If the window is gone, its closing has ended the loop already.
    backend.WhenIdle([this] {
      if (backend.WindowExists(Main())) backend.PostQuit(0);
    });
    backend.RunMessageLoop();
  }
  void ChangeDocument() {
    // Flips one bit, so the contents differ from before whatever the byte held. A second call on
    // the same image flips it back, though changed stays true.
    gDocument.contents.image[0x051] ^= 0x80;
    gDocument.changed = true;
    // Keeps the panel in step with the image; otherwise the next pull could put the old value
    // back.
    ImageToPanel();
  }
};

TEST_F(MainWindowTest,
       TheMenuIsExactlyTheProgramsCommandSurfaceWithAMnemonicOnEveryItemAndTheFileKeys) {
  // The command numbers are written out on purpose: this is where the numbering itself is held.
  const std::vector<MenuPopup> expected{
      {"&File",
       {{"&New", 4, "Ctrl+N"},
        {"&Open...", 5, "Ctrl+O"},
        {"Open &backup...", 203},
        {"Co&mpare with...", 206},
        {"&Save", 6, "Ctrl+S"},
        {"Save &As...", 7},
        {"&Export CSV...", 201},
        {"&Import CSV...", 202},
        {"Import S&tock List", 208},
        {"&Print", 8, "Ctrl+P"},
        {"Print Pre&view", 207},
        {"", 0},
        {"E&xit", 101, "Ctrl+Q"}}},
      {"&Edit", {{"&Undo", 204, "Ctrl+Z"}, {"&Redo", 205, "Ctrl+Shift+Z"}}},
      {"&Radio",
       {{"&Get data from...", 105}, {"&Send data to...", 106}, {"&Com port setup...", 107}}},
      {"&Memory",
       {{"&View...", 112},
        {"&Edit as Table...", 121},
        {"&Merge from...", 113},
        {"", 0},
        {"VFO &A...", 108},
        {"VFO &B...", 109},
        {"&Home...", 119},
        {"&Bank Allocation...", 120}}},
      {"&Paging", {{"&Code memories...", 114}, {"&Options...", 116}}},
      {"&Autodial", {{"&View...", 117}}},
      {"&Help",
       {{"&Contents", 102, "F1"},
        {"&Search for Help on...", 103},
        {"&How to Use Help", 104},
        {"", 0},
        {"&About...", 1}}},
  };
  const std::vector<MenuPopup> menu = backend.Menu(Main());
  ASSERT_EQ(menu.size(), expected.size());
  for (size_t p = 0; p < menu.size(); ++p) {
    EXPECT_EQ(menu[p].text, expected[p].text);
    // Stops on a different item count, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(menu[p].items.size(), expected[p].items.size()) << menu[p].text;
    for (size_t i = 0; i < menu[p].items.size(); ++i) {
      EXPECT_EQ(menu[p].items[i].text, expected[p].items[i].text);
      EXPECT_EQ(menu[p].items[i].id, expected[p].items[i].id) << menu[p].items[i].text;
      EXPECT_EQ(menu[p].items[i].shortcut, expected[p].items[i].shortcut) << menu[p].items[i].text;
    }
  }
}

TEST_F(MainWindowTest, ExitWithAChangedDocumentAsksAndCancelKeepsTheProgramRunning) {
  ChangeDocument();
  const DocumentData before = gDocument.contents;
  backend.QueueAnswer(kIdCancel);
  // This just posts the close message; the question appears when RunPosted runs the loop.
  Command(kCmdExit);
  RunPosted();
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(LastBox().text, "NONAME.RDF has been changed.\nSave file before closing?");
  EXPECT_TRUE(backend.WindowExists(Main()));
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_TRUE(gDocument.changed);
  // Help is told to quit when the window really goes, so a cancelled close must not have sent it.
  EXPECT_TRUE(backend.HelpCalls().empty());

  // No: the window goes, the help window is told to quit, the message loop ends with 0.
  backend.QueueAnswer(kIdNo);
  Command(kCmdExit);
  // No idle step this time: the loop has to end through the closing of the window itself.
  EXPECT_EQ(backend.RunMessageLoop(), 0);
  EXPECT_FALSE(backend.WindowExists(Main()));
  EXPECT_EQ(gProgram.panel, kNoWindow);
  ASSERT_EQ(backend.HelpCalls().size(), 1u);
  EXPECT_EQ(backend.HelpCalls()[0].command, HelpCommand::Quit);
}

TEST_F(MainWindowTest, FileNewAsksFirstAndStartsOverWithTheDefaults) {
  ChangeDocument();
  backend.QueueAnswer(kIdCancel);
  Command(kCmdNew);
  // Cancel keeps the changed document; the No below drops it and lets the new one replace it.
  EXPECT_TRUE(gDocument.changed);
  backend.QueueAnswer(kIdNo);
  Command(kCmdNew);
  EXPECT_FALSE(gDocument.changed);
  DocumentData expected;
  MakeNewDocumentContents(expected, Edition::Ft10, false);
  EXPECT_TRUE(gDocument.contents == expected);
}

TEST_F(MainWindowTest, EditorCommandsPullThePanelInAndPrintDoesNot) {
  // pulls says whether the command takes the panel in before its dialog opens. The pending comment
  // sets the changed flag just when that happens, so the flag alone tells the two kinds apart.
  struct Case {
    int id;
    bool pulls;
  };
  const Case cases[] = {
      {kCmdPrint, false},        {kCmdPortSetup, false},     {kCmdViewMemory, true},
      {kCmdMerge, true},         {kCmdVfoA, true},           {kCmdVfoB, true},
      {kCmdHome, true},          {kCmdBankAllocation, true}, {kCmdPageCodes, true},
      {kCmdPagingOptions, true}, {kCmdAutodial, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("command " + std::to_string(c.id));
    // Started afresh for each command, since an edit pulled in by the one before would leave
    // changed set.
    ResetProgramState(Edition::Ft10);
    StartProgram();
    Panel().Type(kCommentEdit, "pending");
    // Whatever dialog the command opens, the user closes it.
    for (const char* name : {"DlgListMemory", "DlgEditMemory", "DlgBankAlloc", "DlgPageCodes",
                             "DlgPageOptions", "DlgAutoDial", "DlgProcSetupPort"}) {
      backend.OnDialog(name, [](HeadlessDialog& dlg) { dlg.CloseFrame(); });
    }
    // Both answers are queued for every command, whichever window it asks for; what is left over
    // is dropped at the end of the round.
    backend.QueueFileAnswer(std::nullopt);         // merge asks for its file first
    backend.Printers().QueueChoice(std::nullopt);  // print asks for a printer first
    Command(c.id);
    EXPECT_EQ(gDocument.changed, c.pulls);
    // Clears the unused scripts and answers but carries the recorded failures over, so a failed
    // check in one round is not lost.
    ForgetUnusedScripts();
  }
}

TEST_F(MainWindowTest, HelpCommandsOpenTheEditionsPages) {
  Command(kCmdHelpContents);
  Command(kCmdHelpSearch);
  Command(kCmdHelpOnHelp);
  ASSERT_EQ(backend.HelpCalls().size(), 3u);
  EXPECT_EQ(backend.HelpCalls()[0].command, HelpCommand::Contents);
  EXPECT_EQ(backend.HelpCalls()[1].command, HelpCommand::Search);
  EXPECT_EQ(backend.HelpCalls()[2].command, HelpCommand::HelpOnHelp);
  for (const auto& call : backend.HelpCalls()) {
    EXPECT_EQ(call.helpBase, gProgram.helpPath);
    EXPECT_EQ(call.owner, Main());
  }
}

TEST_F(MainWindowTest, TheAboutBoxNamesTheProductAndClosesWithOkEscapeOrTheCloseBox) {
  backend.OnDialog("DlgAbout", [this](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Title(), "About Yaesu FT-10 Tavrix");
    std::vector<std::string> lines;
    for (const ControlTemplate& c : dlg.Template().controls) {
      if (c.kind == ControlKind::Static) lines.push_back(c.text);
    }
    // Guards the indexing below, which would read past the end if the template held fewer texts.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Yaesu Ft-10 Tavrix");
    EXPECT_EQ(lines[1], "Version 1.04");
    EXPECT_EQ(dlg.DefaultButton(), kIdOk);
    // Centred over the main window's client area.
    const Rect frame = dlg.WindowRect();
    const Rect client = backend.ClientRect(Main());
    const Point origin = backend.ClientToScreen(Main(), {0, 0});
    // Centre of the client area less half the dialog, but not below 0: with the origin at 100, a
    // client width of 400 and a dialog width of 200 the left edge is 100 + 200 - 100 = 200.
    EXPECT_EQ(frame.left, std::max(0, origin.x + client.width() / 2 - frame.width() / 2));
    EXPECT_EQ(frame.top, std::max(0, origin.y + client.height() / 2 - frame.height() / 2));
    dlg.PressEnter();
    // Enter presses the default button and gives 0, while the close box and Escape below both give
    // -1.
    EXPECT_EQ(dlg.Result(), 0);
  });
  Command(kCmdAbout);
  backend.OnDialog("DlgAbout", [](HeadlessDialog& dlg) {
    dlg.CloseFrame();
    EXPECT_EQ(dlg.Result(), -1);
  });
  Command(kCmdAbout);
  backend.OnDialog("DlgAbout", [](HeadlessDialog& dlg) {
    dlg.PressEscape();
    EXPECT_TRUE(dlg.Ended());
    EXPECT_EQ(dlg.Result(), -1);
  });
  Command(kCmdAbout);
  EXPECT_FALSE(gDocument.changed);
}

// The mark is the desktop's own, beside the title's text, which stays as it always read.
TEST_F(MainWindowTest, TheTitleMarksUnsavedChangesAfterTheCommandThatMadeThemUntilSaved) {
  EXPECT_FALSE(backend.IsWindowModified(Main()));
  ChangeDocument();
  backend.OnDialog("DlgAbout", [](HeadlessDialog& dlg) { dlg.PressEnter(); });
  // ChangeDocument writes the globals directly, and the mark is brought up to date after a
  // command. About changes nothing itself, so it serves to trigger that.
  Command(kCmdAbout);
  EXPECT_TRUE(backend.IsWindowModified(Main()));
  EXPECT_EQ(backend.WindowTitle(Main()), "FT-10 Tavrix - NONAME.RDF");
  // The document is untitled, so the first Save asks for a name; the later one does not.
  backend.QueueFileAnswer(folder.PathOf("club.rdf"));
  Command(kCmdSave);
  EXPECT_FALSE(backend.IsWindowModified(Main()));
  EXPECT_EQ(backend.WindowTitle(Main()), "FT-10 Tavrix - club.rdf");
  ChangeDocument();
  Command(kCmdSave);  // titled now: saved in place
  EXPECT_FALSE(backend.IsWindowModified(Main()));
  ChangeDocument();
  backend.QueueAnswer(kIdNo);  // New: do not save the changes
  Command(kCmdNew);
  EXPECT_FALSE(backend.IsWindowModified(Main()));
}

// A dialog is centred over the owner's client area and kept off negative coordinates only: near
// the screen's top-left it sits at 0, near its bottom-right it may run past the edge.
TEST_F(MainWindowTest, ADialogIsCentredOverItsOwnerAndClampedOnlyAtTheTopLeft) {
  backend.SetScreenSize({1024, 768});
  // The flags say which screen edges the dialog must touch or pass. They are checked in both
  // directions, so a case without flags must stay clear of all four.
  struct Case {
    Rect mainFrame;
    bool atLeftEdge = false, atTopEdge = false, pastRightEdge = false, pastBottomEdge = false;
  };
  // The second window is centred near x = 0, so half of the dialog would lie left of the screen
  // and is moved to 0. The last is centred near 1015, 765 on a 1024 by 768 screen, so the dialog
  // runs over the right and bottom edges.
  const Case cases[] = {
      {.mainFrame = {0, 0, 60, 50}, .atLeftEdge = true, .atTopEdge = true},
      {.mainFrame = {-30, 10, 30, 70}, .atLeftEdge = true, .atTopEdge = true},
      {.mainFrame = {300, 200, 800, 560}},
      {.mainFrame = {990, 740, 1040, 790}, .pastRightEdge = true, .pastBottomEdge = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("main window at " + std::to_string(c.mainFrame.left) + "," +
                 std::to_string(c.mainFrame.top));
    backend.MoveWindow(Main(), c.mainFrame.left, c.mainFrame.top, c.mainFrame.width(),
                       c.mainFrame.height());
    Rect frame{};
    backend.OnDialog("DlgAbout", [&](HeadlessDialog& dlg) {
      // Taken while the dialog is open, because its position is needed after it has closed.
      frame = dlg.WindowRect();
      dlg.PressEnter();
    });
    Command(kCmdAbout);
    const Rect client = backend.ClientRect(Main());
    const Point origin = backend.ClientToScreen(Main(), {0, 0});
    const int x = origin.x + client.width() / 2 - frame.width() / 2;
    const int y = origin.y + client.height() / 2 - frame.height() / 2;
    // Worked out again from the owner's client area, so a failure here points to the centring and
    // one in the flags below to the case.
    EXPECT_EQ(frame.left, std::max(0, x));
    EXPECT_EQ(frame.top, std::max(0, y));
    EXPECT_EQ(frame.left == 0, c.atLeftEdge);
    EXPECT_EQ(frame.top == 0, c.atTopEdge);
    EXPECT_EQ(frame.right > 1024, c.pastRightEdge);
    EXPECT_EQ(frame.bottom > 768, c.pastBottomEdge);
  }
}

TEST_F(MainWindowTest, GetDataAsksFirstAndAFailedReadLeavesANewDefaultDocument) {
  ChangeDocument();
  backend.QueueAnswer(kIdCancel);
  Command(kCmdGetData);
  EXPECT_TRUE(gDocument.changed);
  // One box, the question: Cancel stopped the command before it reached the port setup, for which
  // no script is registered yet.
  EXPECT_EQ(backend.Boxes().size(), 1u);

  // No discards the changes; without a port the read cannot start (the user cancels the port
  // setup), and the user keeps the new default document, not the old one.
  backend.QueueAnswer(kIdNo);
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) { dlg.Click(kIdLinkCancel); });
  Command(kCmdGetData);
  // The document is replaced before the link is tried, so giving up at the port setup still leaves
  // the defaults, untitled and unchanged.
  DocumentData expected;
  MakeNewDocumentContents(expected, Edition::Ft10, false);
  EXPECT_TRUE(gDocument.contents == expected);
  EXPECT_EQ(Title(), "FT-10 Tavrix - NONAME.RDF");
  EXPECT_TRUE(gDocument.untitled);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(MainWindowTest, NoSavePromptSkipsThePromptButNotForPendingPanelChanges) {
  gDebug.noSavePrompt = true;
  ChangeDocument();
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) { dlg.Click(kIdLinkCancel); });
  // The document is marked changed but the panel agrees with it, so nothing is pending and the
  // changes are dropped without a box.
  Command(kCmdGetData);
  EXPECT_TRUE(backend.Boxes().empty());

  // Typed into the panel alone; the pull finds a new change, and that brings the question back in
  // spite of noSavePrompt.
  Panel().Type(kCommentEdit, "not yet in the document");
  backend.QueueAnswer(kIdCancel);
  Command(kCmdGetData);
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(LastBox().text, "NONAME.RDF has been changed.\nSave file before closing?");
}

TEST_F(MainWindowTest, SendDataPullsThePanelInAndNeverChangesTheDocument) {
  Panel().Type(kCommentEdit, "to the radio");
  backend.OnDialog("DlgProcSetupPort", [](HeadlessDialog& dlg) { dlg.Click(kIdLinkCancel); });
  Command(kCmdSendData);
  // The flag comes from the pending comment being pulled in, not from the sending, which ends at
  // the port setup.
  EXPECT_TRUE(gDocument.changed);
  EXPECT_EQ(
      std::string(reinterpret_cast<const char*>(gDocument.contents.data() + kDocCommentOffset)),
      "to the radio");
  // The scratch document already equals the live one, pulled-in comment included, although the
  // port setup was cancelled.
  EXPECT_TRUE(gScratchDocument == gDocument.contents);
}

TEST_F(MainWindowTest, AfterAReadTheAlphaTextFollowsTheTagsOfProgrammedChannels) {
  DocumentData& doc = gDocument.contents;
  // Channel 1 is programmed with the tag "CH01" in the default image; make channel 2 programmed
  // and channel 3 empty, with stale text in every table entry.
  SetChannelProgrammed(doc, 1, true);
  // Every entry starts out wrong, so a correct text afterwards can only come from the refresh.
  for (int n = 0; n < 3; ++n) SetChannelAlphaText(doc, n, "OLD");
  RefreshAlphaText(doc);
  EXPECT_EQ(ChannelAlphaText(doc, 0), DecodeAlphaTag(*ChannelRecordAt(std::as_const(doc), 0)));
  EXPECT_EQ(ChannelAlphaText(doc, 1), DecodeAlphaTag(*ChannelRecordAt(std::as_const(doc), 1)));
  // Rules out a match between two empty texts: channel 2 must really have a tag of four
  // characters.
  EXPECT_EQ(ChannelAlphaText(doc, 1).size(), 4u);
  // An empty channel has its stale text cleared and not kept.
  EXPECT_EQ(ChannelAlphaText(doc, 2), "");
}

}  // namespace
