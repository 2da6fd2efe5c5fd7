// SPDX-License-Identifier: GPL-3.0-or-later
// The headless back end the dialog tests drive: notification order of user actions and of text
// set from code, list and focus behaviour, scripts for nested dialogs, message box and file
// dialog answers, and the main window with its message loop.
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include "headless_fixture.h"

namespace {

// Drives real dialog procedures through the headless back end and compares what they were told
// with what a script did. A test hands a script to OnDialog, then DialogBoxParam creates the
// dialog, lets its procedure handle Init and runs the script in the place of the user. The
// procedures append to gLog, mostly cleared inside the script so that the creation messages do not
// count; the main window test keeps its own log. Modeless windows need no script: there the test
// itself acts on the dialog or runs the message loop.
enum : int {
  kIdLimited = 101,
  kIdUpper = 102,
  kIdCheck = 103,
  kIdList = 104,
  kIdCombo = 105,
  kIdDropList = 106,
  kIdNested = 107,
  kIdDisabled = 108,
  kIdBar = 109,
  kIdOther = 110,
};

// Positions and sizes are in dialog units: with this font 100 units across are 150 pixels and 10
// down are 20, so the list's 40 units give 80 pixels. The order of the entries matters as well,
// because the tests rely on the first edit getting the initial focus and on Leave moving to the
// next entry.
const DialogTemplate kOuter{
    "HeadlessOuter",
    "Outer",
    200,
    120,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {kIdLimited, ControlKind::Edit, "", 10, 10, 60, 12, kStyleNone},
        {kIdUpper, ControlKind::Edit, "", 10, 26, 60, 12, kUpperCase},
        {kIdCheck, ControlKind::CheckBox, "Check", 10, 42, 60, 10, kStyleNone},
        {kIdList, ControlKind::ListBox, "", 80, 10, 100, 40, kNotify},  // 5 rows of 16 px
        {kIdCombo, ControlKind::DropDown, "", 80, 54, 60, 40, kStyleNone},
        {kIdDropList, ControlKind::DropList, "", 80, 70, 60, 40, kStyleNone},
        {kIdNested, ControlKind::PushButton, "Nested", 10, 56, 40, 14, kStyleNone},
        {kIdDisabled, ControlKind::Edit, "", 10, 74, 60, 12, kDisabled},
        {kIdBar, ControlKind::OwnerDrawButton, "", 10, 90, 100, 10, kDisabled},
        {kIdOther, ControlKind::PushButton, "Other", 120, 100, 30, 14, kStyleNone},
        {1, ControlKind::DefPushButton, "OK", 150, 100, 40, 14, kStyleNone},
        {2, ControlKind::PushButton, "Cancel", 150, 84, 40, 14, kStyleNone},
    }};
// Reuses id 101 of the outer dialog, so typing into the nested edit also shows that ids are looked
// up per dialog.
const DialogTemplate kInner{"HeadlessInner",
                            "Inner",
                            100,
                            50,
                            "MS Sans Serif",
                            8,
                            kDialogModal,
                            {
                                {kIdLimited, ControlKind::Edit, "", 10, 10, 60, 12, kStyleNone},
                                {1, ControlKind::DefPushButton, "OK", 50, 30, 40, 14, 0},
                            }};
// A resizable dialog: the list reaches the right and bottom edges, the edit reaches neither.
const DialogTemplate kSizing{"HeadlessSizing",
                             "Sizing",
                             100,
                             40,
                             "MS Sans Serif",
                             8,
                             kDialogResizable,
                             {
                                 {kIdLimited, ControlKind::Edit, "", 0, 0, 30, 12, kStyleNone},
                                 {kIdList, ControlKind::ListBox, "", 0, 16, 100, 24, kStyleNone},
                             }};
// DialogBoxParam and CreateModeless take a template's name, so a template has to be registered
// before a test asks for it. The registrars stand below the templates whose addresses they take,
// since objects in one source file are initialized in order of definition.
TemplateRegistrar regOuter(&kOuter);
TemplateRegistrar regSizing(&kSizing);
TemplateRegistrar regInner(&kInner);

// What the procedures saw, as short lines such as "cmd 101 change".
std::vector<std::string> gLog;

// A code without a name comes out as its number, so an unexpected notification still shows up in a
// log comparison.
std::string NotifyName(int notify) {
  switch (notify) {
    case kClicked: return "clicked";
    case kEditChange: return "change";
    case kEditUpdate: return "update";
    case kEditKillFocus: return "killfocus";
    case kEditSetFocus: return "setfocus";
    case kListSelChange: return "selchange";
    case kListDblClk: return "dblclk";
  }
  return std::to_string(notify);
}

// Ends with 7, a result the outer dialog never gives itself, so "nested 7" in the log proves that
// the inner result came back. The resizable dialog uses this procedure too but has no control 1,
// so its test must end it.
bool InnerProc(Dialog& dlg, const Message& msg) {
  if (msg.kind == Message::Command && msg.id == 1) dlg.End(7);
  return msg.kind == Message::Init;
}

// Logs before it acts, so a line's place in gLog shows when the message arrived. Init fills the
// controls and thereby causes notifications of its own, which follow "init" in the log.
bool OuterProc(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init:
      gLog.push_back("init " + std::to_string(msg.param));
      dlg.LimitText(kIdLimited, 4);
      dlg.SetText(kIdLimited, "12");
      // Eight rows in a list that shows five, so that the tests can scroll it.
      for (const char* row : {"a", "b", "c", "d", "e", "f", "g", "h"}) dlg.AddItem(kIdList, row);
      for (const char* item : {"600 kHz", "5 MHz"}) dlg.AddItem(kIdCombo, item);
      return true;
    case Message::Command:
      // The state is read while the click is being handled; reading it later could not show that
      // the box had changed before the message came.
      if (msg.id == kIdCheck) {
        gLog.push_back(std::string("cmd 103 checked=") + (dlg.IsChecked(kIdCheck) ? "1" : "0"));
        return true;
      }
      gLog.push_back("cmd " + std::to_string(msg.id) + " " + NotifyName(msg.notify));
      if (msg.id == kIdNested) {
        // Does not return until the inner dialog has ended, so "nested 7" follows "cmd 107
        // clicked" and whatever the inner script causes.
        const int r = Platform().DialogBoxParam(dlg.Window(), "HeadlessInner", InnerProc, 0);
        gLog.push_back("nested " + std::to_string(r));
      }
      if (msg.id == 1) dlg.End(0);
      // Cancel gives the same -1 as closing the frame, and as a dialog that the back end has to
      // end itself.
      if (msg.id == 2) dlg.End(-1);
      return true;
    case Message::Close: dlg.End(-1); return true;
    case Message::Timer: gLog.push_back("timer " + std::to_string(msg.id)); return true;
    case Message::CommNotify: gLog.push_back("comm " + std::to_string(msg.param)); return true;
    case Message::DrawItem:
      // The line's end depends on the surface's width, which lets the drawing test check the size
      // that the procedure was given.
      msg.surface->Polyline({{0, 0}, {msg.surface->Width() - 1, 0}}, Rgb{0, 0, 0});
      msg.surface->FillRect({1, 1, 10, 5}, Rgb{0, 0, 255});
      msg.surface->DrawText(3, 2, "50%", Rgb{255, 255, 255}, {1, 1, 10, 5});
      return true;
    case Message::Destroy: gLog.push_back("destroy"); return true;
    default: return false;
  }
}

class HeadlessBackendTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // The log is global and outlives a test, so lines from the previous one must go.
    gLog.clear();
  }
  // Runs the outer dialog with a script; answers its result.
  int RunOuter(HeadlessBackend::DialogScript script, std::intptr_t param = 42) {
    // The script has to be registered first, because the next call runs the whole dialog and
    // returns after it has ended.
    backend.OnDialog("HeadlessOuter", std::move(script));
    return backend.DialogBoxParam(kNoWindow, "HeadlessOuter", OuterProc, param);
  }
};

TEST_F(HeadlessBackendTest, TextFromCodeAndTypingSendUpdateThenChangeWithinLimitAndCase) {
  EXPECT_EQ(RunOuter([](HeadlessDialog& dlg) {
              // "init 42" carries RunOuter's default parameter. The update and change come from
              // SetText in Init, before the focus arrives.
              EXPECT_EQ(gLog, (std::vector<std::string>{"init 42", "cmd 101 update",
                                                        "cmd 101 change", "cmd 101 setfocus"}));
              EXPECT_EQ(dlg.FocusedControl(), kIdLimited);  // Init answered true
              EXPECT_TRUE(dlg.IsTextSelected(kIdLimited));
              gLog.clear();
              // Typing replaces the text: appended to "12" and cut at 4 characters it would read
              // "1212", not "1234". One call gives one update and one change, however many
              // characters it has.
              dlg.Type(kIdLimited, "1234567");
              // The byte 0xE9 must become 0xC9, so upper case goes beyond the ASCII letters.
              dlg.Type(kIdUpper, "rpt\xe9");
              EXPECT_EQ(dlg.Text(kIdLimited), "1234");
              EXPECT_EQ(dlg.Text(kIdUpper), "RPT\xc9");
              EXPECT_EQ(gLog, (std::vector<std::string>{"cmd 101 update", "cmd 101 change",
                                                        "cmd 101 killfocus", "cmd 102 setfocus",
                                                        "cmd 102 update", "cmd 102 change"}));
              dlg.PressEnter();  // the focus is in an edit: the default button
            }),
            0);
  // Destroy arrives after the script has ended, so it can be checked here but not inside the
  // script.
  EXPECT_EQ(gLog.back(), "destroy");
}

TEST_F(HeadlessBackendTest, CheckBoxHasItsNewStateWhenTheClickArrivesAndButtonsTakeTheFocus) {
  RunOuter([](HeadlessDialog& dlg) {
    gLog.clear();
    dlg.Click(kIdCheck);
    dlg.Click(kIdCheck);
    // The first click takes the focus from the edit, hence one killfocus; the check box sends no
    // focus notification itself.
    EXPECT_EQ(gLog, (std::vector<std::string>{"cmd 101 killfocus", "cmd 103 checked=1",
                                              "cmd 103 checked=0"}));
    EXPECT_EQ(dlg.FocusedControl(), kIdCheck);
    gLog.clear();
    dlg.Click(kIdOther);
    dlg.PressEnter();  // the focused push button takes Enter
    EXPECT_EQ(gLog, (std::vector<std::string>{"cmd 110 clicked", "cmd 110 clicked"}));
    // The next entry in the template after "Other" is the OK button, id 1.
    dlg.Leave(kIdOther);
    EXPECT_EQ(dlg.FocusedControl(), 1);
    dlg.CloseFrame();
  });
  EXPECT_TRUE(backend.Failures().empty());
}

// Six refusals: typing into and clicking a disabled control, typing into a drop list, choosing row
// 8 of rows 0 to 7, asking for an unknown id, and clicking after the dialog has ended.
TEST_F(HeadlessBackendTest, ActionsOnDisabledOrWrongControlsAreRefusedAsFailures) {
  RunOuter([](HeadlessDialog& dlg) {
    gLog.clear();
    dlg.Type(kIdDisabled, "x");
    dlg.Click(kIdDisabled);
    dlg.Type(kIdDropList, "x");
    dlg.Choose(kIdList, 8);
    dlg.Text(999);
    EXPECT_TRUE(gLog.empty());
    dlg.End(-1);
    dlg.Click(1);
  });
  // Takes the failures out of the back end; left there, they would be reported by TearDown and
  // fail the test.
  EXPECT_EQ(backend.TakeFailures().size(), 6u);
}

// A move by the user, one from code and one to the next control must all log the same pair, the
// old control's killfocus and then the new one's setfocus.
TEST_F(HeadlessBackendTest, FocusMovesReportTheLossBeforeTheGain) {
  RunOuter([](HeadlessDialog& dlg) {
    gLog.clear();
    dlg.Focus(kIdUpper);
    dlg.SetFocus(kIdCombo);  // from code, as the toolkit does
    dlg.Leave(kIdCombo);
    EXPECT_EQ(gLog, (std::vector<std::string>{"cmd 101 killfocus", "cmd 102 setfocus",
                                              "cmd 102 killfocus", "cmd 105 setfocus",
                                              "cmd 105 killfocus", "cmd 106 setfocus"}));
    EXPECT_EQ(dlg.FocusedControl(), kIdDropList);
    dlg.Click(2);
  });
}

TEST_F(HeadlessBackendTest, ListRowsSelectionAndTopIndex) {
  RunOuter([](HeadlessDialog& dlg) {
    dlg.SetSelection(kIdList, 2);
    // Row 2, "c", becomes row 3.
    dlg.InsertItem(kIdList, 0, "new");  // the selected row moves down and stays selected
    EXPECT_EQ(dlg.Selection(kIdList), 3);
    EXPECT_EQ(dlg.Text(kIdList), "c");
    dlg.DeleteItem(kIdList, 0);
    EXPECT_EQ(dlg.Selection(kIdList), 2);
    dlg.DeleteItem(kIdList, 2);  // the selected row itself: no selection
    EXPECT_EQ(dlg.Selection(kIdList), -1);
    // An index beyond the list changes nothing and records no failure, which TearDown would
    // report. The insertion after it restores the original eight rows.
    dlg.DeleteItem(kIdList, 50);
    dlg.InsertItem(kIdList, 2, "c");
    EXPECT_EQ(dlg.ItemTexts(kIdList),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"}));

    dlg.SetSelection(kIdList, 7);  // the list shows 5 rows and scrolls the selection into view
    // With rows 3 to 7 in view, row 7 is the last of the five: 7 - 5 + 1 = 3.
    EXPECT_EQ(dlg.TopIndex(kIdList), 3);
    dlg.SetTopIndex(kIdList, 99);
    // The top index is limited to the last row, 7, and not to 3, where the list would still be
    // full.
    EXPECT_EQ(dlg.TopIndex(kIdList), 7);

    gLog.clear();
    dlg.Choose(kIdList, 1);
    // A double click selects the row first, so selchange comes before dblclk.
    dlg.DoubleClick(kIdList, 4);
    dlg.Choose(kIdCombo, 1);
    EXPECT_EQ(dlg.Text(kIdCombo), "5 MHz");
    // Typed text drops the combo's selection and sends update and change, while choosing an item
    // above set the text with selchange alone.
    dlg.Type(kIdCombo, "610");
    EXPECT_EQ(dlg.Selection(kIdCombo), -1);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"cmd 101 killfocus", "cmd 104 selchange",
                                        "cmd 104 selchange", "cmd 104 dblclk", "cmd 105 setfocus",
                                        "cmd 105 selchange", "cmd 105 update", "cmd 105 change"}));
    EXPECT_EQ(dlg.Selection(kIdList), 4);
    dlg.ResetItems(kIdList);
    EXPECT_EQ(dlg.ItemCount(kIdList), 0);
    EXPECT_EQ(dlg.Selection(kIdList), -1);
    dlg.Click(1);
  });
}

TEST_F(HeadlessBackendTest, ControlsAtTheEdgesOfAResizableDialogFollowItsSize) {
  // Returns at once instead of running a script, so the test works on the dialog directly.
  const WindowId window = backend.CreateModeless(kNoWindow, "HeadlessSizing", InnerProc, 0);
  HeadlessDialog& dlg = *backend.FindDialog(window);
  EXPECT_EQ(dlg.ControlSize(kIdList).x, 150);
  EXPECT_EQ(dlg.ControlSize(kIdList).y, 48);  // 3 rows
  for (int row = 0; row < 10; ++row) dlg.AddItem(kIdList, std::to_string(row));

  const Rect frame = dlg.WindowRect();
  // The added 32 pixels are two whole rows of 16, taking the list from 3 rows to 5. The edit
  // touches neither far edge and keeps its 30 by 12 units, 45 by 24 pixels.
  dlg.Resize(frame.width() + 50, frame.height() + 32);
  EXPECT_EQ(dlg.ControlSize(kIdList).x, 200);
  EXPECT_EQ(dlg.ControlSize(kIdList).y, 80);  // 5 rows
  EXPECT_EQ(dlg.ControlSize(kIdLimited).x, 45);
  EXPECT_EQ(dlg.ControlSize(kIdLimited).y, 24);
  dlg.SetSelection(kIdList, 9);
  // Ten rows with five in view: 9 - 5 + 1 = 5.
  EXPECT_EQ(dlg.TopIndex(kIdList), 5);
  dlg.End(-1);
}

TEST_F(HeadlessBackendTest, NestedDialogsRunTheirOwnScriptsWithTheOwnerDisabled) {
  EXPECT_EQ(RunOuter([this](HeadlessDialog& outer) {
              // Registered from inside the outer script, before the click that opens the inner
              // dialog. The inner script may refer to outer because it runs while that click is
              // still in progress.
              backend.OnDialog("HeadlessInner", [&](HeadlessDialog& inner) {
                EXPECT_FALSE(backend.IsWindowEnabled(outer.Window()));
                EXPECT_EQ(inner.Owner(), outer.Window());
                inner.Type(kIdLimited, "inner");
                inner.PressEnter();
              });
              // Comes back after the inner dialog has ended, so the owner must be enabled again on
              // the next line.
              outer.Click(kIdNested);
              EXPECT_TRUE(backend.IsWindowEnabled(outer.Window()));
              outer.Click(1);
            }),
            0);
  EXPECT_NE(std::find(gLog.begin(), gLog.end(), "nested 7"), gLog.end());
}

// Three failures: no script at all, a script that returns with the dialog still open, and a
// template name nobody registered. Without a script the dialog still gets Init and Destroy.
TEST_F(HeadlessBackendTest, UnscriptedDialogsAndOpenEndedScriptsFailAndEndWithMinusOne) {
  EXPECT_EQ(backend.DialogBoxParam(kNoWindow, "HeadlessOuter", OuterProc, 1), -1);
  EXPECT_EQ(gLog.front(), "init 1");
  EXPECT_EQ(gLog.back(), "destroy");
  EXPECT_EQ(RunOuter([](HeadlessDialog& dlg) { dlg.Type(kIdUpper, "abc"); }), -1);
  EXPECT_EQ(backend.DialogBoxParam(kNoWindow, "NoSuchTemplate", OuterProc, 0), -1);
  EXPECT_EQ(backend.TakeFailures().size(), 3u);
}

TEST_F(HeadlessBackendTest, TimersCommNotificationsAndOwnerDrawing) {
  RunOuter([](HeadlessDialog& dlg) {
    gLog.clear();
    // A tick for a timer that is not set answers false and sends no message, both before SetTimer
    // and after KillTimer.
    EXPECT_FALSE(dlg.Tick(1));
    dlg.SetTimer(1, 250);
    EXPECT_EQ(dlg.TimerPeriod(1), 250);
    EXPECT_TRUE(dlg.Tick(1));
    dlg.KillTimer(1);
    EXPECT_FALSE(dlg.Tick(1));
    dlg.Notify(kCommReceive | kCommEvent);
    // The two flags arrive combined in one parameter, 5, and in a single message.
    EXPECT_EQ(gLog, (std::vector<std::string>{"timer 1", "comm 5"}));

    dlg.Invalidate(kIdBar);
    dlg.Invalidate(kIdBar);
    // Requests are counted one by one, not merged, and drawing waits for Draw.
    EXPECT_EQ(dlg.InvalidateCount(kIdBar), 2);
    const Drawing d = dlg.Draw(kIdBar);
    EXPECT_EQ(d.width, 150);  // 100 dialog units across, 10 down
    EXPECT_EQ(d.height, 20);
    ASSERT_EQ(d.lines.size(), 1u);
    // The last pixel across is 150 - 1 = 149.
    EXPECT_EQ(d.lines[0].points.back().x, 149);
    ASSERT_EQ(d.fills.size(), 1u);
    EXPECT_EQ(d.fills[0].colour, (Rgb{0, 0, 255}));
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text, "50%");
    EXPECT_EQ(d.texts[0].clip.right, 10);
    dlg.CloseFrame();
  });
}

// A queued answer serves one box. With the queue empty a box answers as if closed: Cancel where
// there is such a button, else No, and OK when that is the sole button.
TEST_F(HeadlessBackendTest, MessageBoxesAreAnsweredFromTheQueueThenAsClosed) {
  backend.QueueAnswer(kIdYes);
  EXPECT_EQ(
      ShowMessage(7, "Save changes?", "FT-10 Tavrix", MsgButtons::YesNoCancel, MsgIcon::Question),
      kIdYes);
  struct Case {
    MsgButtons buttons;
    int answer;
  };
  const Case closed[] = {{MsgButtons::Ok, kIdOk},
                         {MsgButtons::OkCancel, kIdCancel},
                         {MsgButtons::YesNo, kIdNo},
                         {MsgButtons::YesNoCancel, kIdCancel},
                         {MsgButtons::RetryCancel, kIdCancel}};
  for (const Case& c : closed) EXPECT_EQ(ShowMessage(0, "text", "caption", c.buttons), c.answer);

  ASSERT_EQ(backend.Boxes().size(), 6u);
  const auto& first = backend.Boxes().front();
  EXPECT_EQ(first.owner, 7);
  EXPECT_EQ(first.text, "Save changes?");
  EXPECT_EQ(first.caption, "FT-10 Tavrix");
  EXPECT_EQ(first.buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(first.icon, MsgIcon::Question);
  // The icon was left out of these calls, so this checks the default.
  EXPECT_EQ(backend.Boxes().back().icon, MsgIcon::Stop);
}

// The default extension is added when the answer has none, so "club" becomes "club.rdf" but
// "club.bak" stays. The offset is where the file name starts: 12 characters of "/data/radio/", or
// 0 without a folder.
TEST_F(HeadlessBackendTest, FileDialogsFillTheResultsAsTheDesktopDialogDoes) {
  struct Case {
    std::optional<std::string> answer;
    bool chosen;
    std::string path, title;
    int offset;
  };
  const Case cases[] = {
      {.answer = "/data/radio/club",
       .chosen = true,
       .path = "/data/radio/club.rdf",
       .title = "club.rdf",
       .offset = 12},
      {.answer = "/data/radio/club.bak",
       .chosen = true,
       .path = "/data/radio/club.bak",
       .title = "club.bak",
       .offset = 12},
      {.answer = "local", .chosen = true, .path = "local.rdf", .title = "local.rdf", .offset = 0},
      {.answer = std::nullopt, .chosen = false, .path = "", .title = "", .offset = 0},
  };
  for (const Case& c : cases) {
    backend.QueueFileAnswer(c.answer);
    FileDialogRequest request;
    request.title = "Open";
    request.defaultExt = "rdf";
    EXPECT_EQ(Platform().GetOpenFileName(request), c.chosen);
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.fileTitle, c.title);
    EXPECT_EQ(request.fileOffset, c.offset);
  }
  // A queued nullopt means the user cancelled and is no failure; an empty queue also answers false
  // but records one.
  FileDialogRequest unanswered;
  EXPECT_FALSE(Platform().GetSaveFileName(unanswered));
  EXPECT_EQ(backend.TakeFailures().size(), 1u);
  ASSERT_EQ(backend.FileRequests().size(), 5u);
  EXPECT_TRUE(backend.FileRequests().back().save);
  // The recorded request holds the path after the answer was filled in, extension included.
  EXPECT_EQ(backend.FileRequests().front().request.path, "/data/radio/club.rdf");
}

// The main window and a child panel, as the program's start-up builds them.
std::vector<std::string> gMainLog;
bool PanelProc(Dialog&, const Message& msg) {
  if (msg.kind == Message::Destroy) gMainLog.push_back("panel destroy");
  return false;
}
// Close leads to DestroyWindow, whose Destroy message posts the quit code 3 that RunMessageLoop
// then returns. Without the PostQuit nothing here would ask the loop to end.
bool MainProc(WindowId window, const Message& msg) {
  switch (msg.kind) {
    case Message::Command: gMainLog.push_back("command " + std::to_string(msg.id)); return true;
    case Message::Close:
      gMainLog.push_back("close");
      Platform().DestroyWindow(window);
      return true;
    case Message::Destroy:
      gMainLog.push_back("destroy");
      Platform().PostQuit(3);
      return true;
    default: return false;
  }
}
const MenuTemplate kMenu{"HeadlessMenu", {{"&File", {{"&New", 4}, {"", 0}, {"E&xit", 101}}}}};
const DialogTemplate kPanel{"HeadlessPanel", "", 100, 50, "MS Sans Serif", 8, kDialogChild, {}};
TemplateRegistrar regPanel(&kPanel);

TEST_F(HeadlessBackendTest, MainWindowMenuPanelAndMessageLoop) {
  gMainLog.clear();
  const WindowId main =
      backend.CreateMainWindow({"Main", "FT-10 Tavrix", &kMenu, "Icon", MainProc});
  // The new item goes in front of the one with id 101, giving New, separator, 902, Exit.
  backend.InsertMenuItem(main, 101, "&1 List Doc", 902);
  EXPECT_EQ(backend.Menu(main)[0].items[2].id, 902);
  EXPECT_EQ(backend.Menu(main)[0].items[3].id, 101);
  backend.InsertMenuItem(main, 101, "&2 Reference Copy", 901);
  backend.RemoveMenuItem(main, 902);
  backend.RemoveMenuItem(main, 0);  // separators stay
  // New, separator, 901 and Exit remain: removing id 0 did not match the separator, although its
  // id is 0.
  EXPECT_EQ(backend.Menu(main)[0].items.size(), 4u);
  EXPECT_EQ(backend.Menu(main)[0].items[1].text, "");
  EXPECT_EQ(backend.Menu(main)[0].items[2].id, 901);
  backend.RemoveMenuItem(main, 901);
  backend.SetWindowTitle(main, "FT-10 Tavrix - NONAME.RDF");
  EXPECT_EQ(backend.WindowTitle(main), "FT-10 Tavrix - NONAME.RDF");

  const WindowId panel = backend.CreateModeless(main, "HeadlessPanel", PanelProc, 0);
  ASSERT_EQ(backend.FindModeless("HeadlessPanel"), backend.DialogFor(panel));
  HeadlessDialog& p = *backend.FindModeless("HeadlessPanel");
  // The panel hides its thin border outside the main window's client area, and the main window
  // takes the panel's size plus its caption and menu bar.
  const Point border = backend.BorderSize();
  p.MoveTo(-border.x, -border.y);
  const Rect pr = p.WindowRect();
  const Rect mr = backend.WindowRect(main);
  backend.MoveWindow(main, mr.left, mr.top, pr.width(),
                     pr.height() + backend.CaptionHeight() + backend.MenuBarHeight());
  // The panel's 100 by 50 units are 150 by 100 pixels, and its border adds one on each side.
  EXPECT_EQ(backend.ClientRect(main).width(), 152);
  EXPECT_EQ(backend.ClientRect(main).height(), 102);
  EXPECT_EQ(p.WindowRect().left, backend.WindowRect(main).left - border.x);

  // Queued before the loop starts and run by it in this order, so the command is handled before
  // the close ends the loop.
  backend.WhenIdle([&] { backend.SendCommand(main, 4); });
  backend.WhenIdle([&] { backend.PostClose(main); });
  EXPECT_EQ(backend.RunMessageLoop(), 3);
  // The panel got no close of its own: it goes with its owner, after the owner's Destroy.
  EXPECT_EQ(gMainLog, (std::vector<std::string>{"command 4", "close", "destroy", "panel destroy"}));
  EXPECT_FALSE(backend.WindowExists(main));
  EXPECT_EQ(backend.FindModeless("HeadlessPanel"), nullptr);

  backend.Help(main, "/help/ft10", HelpCommand::Context, 106);
  ASSERT_EQ(backend.HelpCalls().size(), 1u);
  EXPECT_EQ(backend.HelpCalls()[0].context, 106);
}

}  // namespace
