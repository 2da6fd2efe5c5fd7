// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt back end's main window: its menu, the close box that only asks, DestroyWindow and the
// quit that ends the message loop, the fixed client size and the child panel filling it.
#include <vector>

#include "qt_fixture.h"

namespace {

const MenuTemplate kMenu{"TestMenu",
                         {{"&File", {{"&New", 4}, {"&Open...", 5}, {"", 0}, {"E&xit", 101}}},
                          {"&Help", {{"&About...", 1}}}}};

const DialogTemplate kDlgPanel{"QtPanelTest",
                               "",
                               120,
                               60,
                               "MS Sans Serif",
                               8,
                               kDialogChild,
                               {{-1, ControlKind::Static, "Keypad", 4, 6, 40, 8},
                                {101, ControlKind::DropList, "", 50, 4, 66, 40}}};
const TemplateRegistrar kRegisterPanel(&kDlgPanel);

struct WindowLog {
  std::vector<Message> messages;
  std::function<void(WindowId, const Message&)> onMessage;
};
WindowLog gWindowLog;

bool TestWindowProc(WindowId window, const Message& msg) {
  gWindowLog.messages.push_back(msg);
  if (gWindowLog.onMessage) gWindowLog.onMessage(window, msg);
  return true;
}

}  // namespace

class QtMainWindowTest : public QtBackendTest {
 protected:
  QtMainWindowTest() { gWindowLog = WindowLog{}; }
  ~QtMainWindowTest() override { gWindowLog = WindowLog{}; }
  WindowId Create() {
    return backend.CreateMainWindow(MainWindowSpec{"FT10MainWin", "FT-10 Tavrix - NONAME.RDF",
                                                   &kMenu, "Ft10Icon", TestWindowProc});
  }
  static int WindowCount(Message::Kind kind) {
    int n = 0;
    for (const Message& m : gWindowLog.messages) n += m.kind == kind ? 1 : 0;
    return n;
  }
};

TEST_F(QtMainWindowTest, MenuFollowsTheTemplateAndTakesItemsInsertedBeforeAnId) {
  const WindowId main = Create();
  backend.InsertMenuItem(main, 101, "&1 List Doc", 902);
  backend.InsertMenuItem(main, 101, "&2 Reference Copy", 901);
  backend.InsertMenuItem(main, 555, "nowhere", 903);  // no such item: nothing is inserted
  const std::vector<std::vector<std::string>> menus = MenuTexts(backend, main);
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0], (std::vector<std::string>{"&File", "&New", "&Open...", "", "&1 List Doc",
                                                "&2 Reference Copy", "E&xit"}));
  EXPECT_EQ(menus[1], (std::vector<std::string>{"&Help", "&About..."}));

  backend.RemoveMenuItem(main, 902);
  backend.RemoveMenuItem(main, 555);  // no such item: nothing changes
  EXPECT_EQ(MenuTexts(backend, main)[0], (std::vector<std::string>{"&File", "&New", "&Open...", "",
                                                                   "&2 Reference Copy", "E&xit"}));

  UserMenuCommand(backend, main, 901);
  ASSERT_EQ(gWindowLog.messages.size(), 1u);
  EXPECT_EQ(gWindowLog.messages[0].kind, Message::Command);
  EXPECT_EQ(gWindowLog.messages[0].id, 901);
  EXPECT_EQ(gWindowLog.messages[0].notify, kClicked);
}

TEST_F(QtMainWindowTest, CloseBoxOnlyAsksAndDestroyWindowEndsTheLoopThroughTheProcedure) {
  const WindowId main = Create();
  int closes = 0;
  gWindowLog.onMessage = [&](WindowId window, const Message& m) {
    if (m.kind == Message::Close && ++closes == 2) Platform().DestroyWindow(window);
    if (m.kind == Message::Destroy) Platform().PostQuit(3);
  };
  RunLater([&] { UserCloseBox(backend, main); }, 10);  // the first close is refused
  RunLater(
      [&] {
        EXPECT_EQ(backend.WindowTitle(main), "FT-10 Tavrix - NONAME.RDF");
        UserCloseBox(backend, main);
      },
      30);
  EXPECT_EQ(backend.RunMessageLoop(), 3);
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(WindowCount(Message::Destroy), 1);
  EXPECT_EQ(backend.WindowTitle(main), "");  // gone
}

TEST_F(QtMainWindowTest, QuitPostedBeforeTheLoopEndsItAtOnce) {
  Create();
  backend.PostQuit(-1);
  EXPECT_EQ(backend.RunMessageLoop(), -1);
}

TEST_F(QtMainWindowTest, PostCloseDeliversCloseFromTheLoop) {
  const WindowId main = Create();
  gWindowLog.onMessage = [](WindowId, const Message& m) {
    if (m.kind == Message::Close) Platform().PostQuit(0);
  };
  backend.PostClose(main);
  EXPECT_EQ(WindowCount(Message::Close), 0);  // not yet: it waits for the loop
  EXPECT_EQ(backend.RunMessageLoop(), 0);
  EXPECT_EQ(WindowCount(Message::Close), 1);
}

// A box shown at start-up, before the loop has drawn the main window, appears over the window as
// drawn, not over an empty frame; the box is built only then.
TEST_F(QtMainWindowTest, AStartUpMessageBoxAppearsOnlyOnceTheMainWindowIsDrawn) {
  const WindowId main = Create();
  WatchPaints(backend, main);
  std::function<void()> answer = [&] {
    if (!UserAnswerMessageBox("OK")) RunLater(answer, 5);  // the box comes after the paint
  };
  RunLater(answer);
  EXPECT_EQ(backend.MessageBox(main, "One of the first things", "FT-10 Tavrix", MsgButtons::Ok,
                               MsgIcon::None),
            kIdOk);
  EXPECT_GT(PaintsBeforeFirstMessageBox(), 0);
}

// Start-up work that need not hold up the window (the port, the first-run hint) runs once the
// main window is drawn, from the loop, in the order it was asked for; asked for later, at once.
TEST_F(QtMainWindowTest, WorkAfterTheFirstPaintWaitsUntilTheMainWindowIsDrawn) {
  const WindowId main = Create();
  WatchPaints(backend, main);
  std::vector<int> paintsSeenByWork;
  backend.AfterFirstPaint([&] { paintsSeenByWork.push_back(PaintsSeen()); });
  backend.AfterFirstPaint([&] {
    paintsSeenByWork.push_back(-PaintsSeen());
    Platform().PostQuit(0);
  });
  EXPECT_TRUE(paintsSeenByWork.empty());
  EXPECT_EQ(backend.RunMessageLoop(), 0);
  ASSERT_EQ(paintsSeenByWork.size(), 2u);
  EXPECT_GT(paintsSeenByWork[0], 0);
  EXPECT_EQ(paintsSeenByWork[1], -paintsSeenByWork[0]);
  bool ranAtOnce = false;
  backend.AfterFirstPaint([&] { ranAtOnce = true; });
  EXPECT_TRUE(ranAtOnce);
}

// The overflow button of the menu bar gets its picture when it is drawn, not when the bar is built.
TEST_F(QtMainWindowTest, TheMenuBarsOverflowButtonStillShowsItsPicture) {
  const WindowId main = Create();
  const Point size = MenuOverflowIconSize(backend, main);
  EXPECT_GT(size.x, 0);
  EXPECT_GT(size.y, 0);
}

TEST_F(QtMainWindowTest, ChildPanelSizesTheClientAreaItFills) {
  const WindowId main = Create();
  handler() = [&](Dialog& d, const Message& m) {
    if (m.kind != Message::Init) return false;
    // What the settings panel does when it opens: its border goes outside the client area.
    const Point border = Platform().BorderSize();
    const Rect r = d.WindowRect();
    d.MoveTo(-border.x, -border.y);
    Platform().SetClientSize(main, r.width() - 2 * border.x, r.height() - 2 * border.y);
    return false;
  };
  const WindowId panel = backend.CreateModeless(main, "QtPanelTest", RecordingProc, 0);
  ASSERT_NE(panel, kNoWindow);
  const Rect client = backend.ClientRect(main);
  const Rect frame = backend.DialogFor(panel)->WindowRect();
  EXPECT_EQ(client.width() + 2, frame.width());
  EXPECT_EQ(client.height() + 2, frame.height());
  const Point origin = backend.ClientToScreen(main, Point{0, 0});
  EXPECT_EQ(frame.left, origin.x - 1);
  EXPECT_EQ(frame.top, origin.y - 1);
  EXPECT_EQ(backend.ClientToScreen(panel, Point{0, 0}).x, origin.x);

  // The main window's frame is its client area with the menu bar and the caption above it.
  RunLater([&] { Platform().PostQuit(0); }, 20);
  backend.RunMessageLoop();
  const Rect outer = backend.WindowRect(main);
  EXPECT_GE(outer.height(), client.height() + backend.MenuBarHeight());
  // Escape in a child panel is no close request: the panel has no frame to close.
  UserPressKey(backend, panel, UserKey::Escape);
  EXPECT_EQ(Count(Message::Close), 0);
}

// A greyed item stays in its place with its text and comes back as it was.
TEST_F(QtMainWindowTest, MenuItemsAreGreyedOutAndBackByTheirIds) {
  const WindowId main = Create();
  backend.EnableMenuItem(main, 5, false);
  EXPECT_FALSE(MenuItemEnabled(backend, main, 5));
  EXPECT_TRUE(MenuItemEnabled(backend, main, 4));
  EXPECT_EQ(MenuItemTextUtf8(backend, main, 5), "&Open...");
  backend.EnableMenuItem(main, 5, true);
  EXPECT_TRUE(MenuItemEnabled(backend, main, 5));
  backend.EnableMenuItem(main, 999, false);  // no such item: nothing happens
  EXPECT_TRUE(MenuItemEnabled(backend, main, 4));
}

// A file name is the file system's bytes (UTF-8 here) inside the program's Latin-1 text: the
// title, the save question and the recent-files item show "Übung.rdf", never "Ãbung.rdf",
// while the program's own Latin-1 text still reads as Latin-1.
TEST_F(QtMainWindowTest, FileNamesInTitlesMessagesAndMenuItemsReadInTheFileSystemsEncoding) {
  const WindowId main = Create();
  const std::string utf8Name =
      "\xc3\x9c"
      "bung.rdf";  // Übung.rdf as the file system spells it
  backend.SetWindowTitle(main, "FT-10 Tavrix - " + utf8Name);
  EXPECT_EQ(ShownTitleUtf8(backend, main), "FT-10 Tavrix - " + utf8Name);
  EXPECT_EQ(backend.WindowTitle(main), "FT-10 Tavrix - " + utf8Name);
  backend.SetWindowTitle(main, "Caf\xe9 \xb1");  // Latin-1 text
  EXPECT_EQ(ShownTitleUtf8(backend, main), "Caf\xc3\xa9 \xc2\xb1");
  EXPECT_EQ(backend.WindowTitle(main), "Caf\xe9 \xb1");

  backend.InsertMenuItem(main, 101, "&5 /home/me/" + utf8Name, 905);
  EXPECT_EQ(MenuItemTextUtf8(backend, main, 905), "&5 /home/me/" + utf8Name);

  std::string question;
  RunWhenMessageBoxOpens([&] {
    question = OpenMessageBoxTextUtf8();
    UserAnswerMessageBox("No");
  });
  backend.MessageBox(main, utf8Name + " has been changed.\nSave file before closing?",
                     "FT-10 Tavrix", MsgButtons::YesNoCancel, MsgIcon::Question);
  EXPECT_EQ(question, utf8Name + " has been changed.\nSave file before closing?");
}

// At start-up the main window goes to the top of the screen, across the middle, and a message
// box asked for before it was ever shown opens over it once it is on screen.
TEST_F(QtMainWindowTest, MainWindowOpensAtTheTopAndAStartUpBoxCentredOverIt) {
  const WindowId main = Create();
  backend.SetClientSize(main, 300, 200);
  Rect box, window;
  RunWhenMessageBoxOpens([&] {
    box = OpenMessageBoxRect();
    window = backend.WindowRect(main);
    UserCloseMessageBox();
  });
  backend.MessageBox(main, "Unsupported device", "Communications Error", MsgButtons::Ok,
                     MsgIcon::Stop);
  const Point screen = backend.ScreenSize();
  EXPECT_EQ(window.top, 0);
  EXPECT_NEAR((window.left + window.right) / 2, screen.x / 2, 4);  // the frame's width aside
  EXPECT_NEAR((box.left + box.right) / 2, (window.left + window.right) / 2, 2);
  EXPECT_GT(box.top, window.top);
  EXPECT_LT(box.bottom, window.bottom);
}
