// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt back end's services: message box answers, the file dialogs' results, the help pages and
// the single-instance request.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "qt_fixture.h"

namespace fs = std::filesystem;

namespace {

// A folder that disappears with the test.
struct TempFolder {
  TempFolder() {
    path = fs::temp_directory_path() /
           ("tavrix-qt-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
  void Write(const std::string& name, const std::string& text) const {
    fs::create_directories((path / name).parent_path());
    std::ofstream(path / name) << text;
  }
  fs::path path;
  static inline int counter = 0;
};

std::string Page(const std::string& title, const std::string& body = "") {
  return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

}  // namespace

using QtServicesTest = QtBackendTest;

TEST_F(QtServicesTest, MessageBoxAnswersTheButtonClickedOrTheSetsCloseAnswer) {
  struct Case {
    MsgButtons buttons;
    const char* click;  // nullptr: the box is closed with Escape
    int answer;
  };
  const Case cases[] = {
      {MsgButtons::Ok, "OK", kIdOk},
      {MsgButtons::Ok, nullptr, kIdOk},
      {MsgButtons::OkCancel, "OK", kIdOk},
      {MsgButtons::OkCancel, nullptr, kIdCancel},
      {MsgButtons::YesNo, "Yes", kIdYes},
      {MsgButtons::YesNo, "No", kIdNo},
      {MsgButtons::YesNo, nullptr, kIdNo},
      {MsgButtons::YesNoCancel, "No", kIdNo},
      {MsgButtons::YesNoCancel, nullptr, kIdCancel},
      {MsgButtons::RetryCancel, "Retry", kIdRetry},
      {MsgButtons::RetryCancel, nullptr, kIdCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click != nullptr ? c.click : "closed");
    std::string shown;
    RunLater(
        [&] {
          shown = OpenMessageBoxText();
          if (c.click != nullptr) {
            EXPECT_TRUE(UserAnswerMessageBox(c.click));
          } else {
            EXPECT_TRUE(UserCloseMessageBox());
          }
        },
        10);
    EXPECT_EQ(
        backend.MessageBox(kNoWindow, "NONAME.RDF has been changed.\nSave file before closing?",
                           "FT-10 Tavrix", c.buttons, MsgIcon::Question),
        c.answer);
    EXPECT_EQ(shown, "NONAME.RDF has been changed.\nSave file before closing?");
  }
}

// A short message under a long caption: the box is wide enough for the caption beside the
// frame's icon and its three buttons, so the title bar does not cut it.
TEST_F(QtServicesTest, MessageBoxIsWideEnoughForItsCaption) {
  struct Case {
    const char* text;
    const char* caption;
    MsgButtons buttons;
  };
  const Case cases[] = {
      {"Checksum Error", "Communications Error", MsgButtons::RetryCancel},
      {"Receive Timeout", "Communications Error", MsgButtons::RetryCancel},
      {"Invalid Port", "Error", MsgButtons::Ok},
      {"Out of memory", "FT-40 Tavrix", MsgButtons::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CaptionFit fit;
    RunLater(
        [&] {
          fit = OpenMessageBoxCaptionFit();
          EXPECT_TRUE(UserCloseMessageBox());
        },
        10);
    backend.MessageBox(kNoWindow, c.text, c.caption, c.buttons, MsgIcon::Stop);
    ASSERT_GT(fit.captionWidth, 0);
    EXPECT_GE(fit.boxWidth, fit.captionWidth + 4 * fit.lineHeight);
  }
}

TEST_F(QtServicesTest, SaveDialogAddsTheDefaultExtensionAndSplitsPathAndTitle) {
  TempFolder folder;
  FileDialogRequest request;
  request.title = "Save As";
  request.filters = {{"Radio Files (*.rdf)", "*.rdf"}, {"All Files", "*.*"}};
  request.initialDir = folder.path.string();
  request.fileName = "NONAME.RDF";
  request.defaultExt = "rdf";
  request.overwritePrompt = true;
  RunLater([] { EXPECT_TRUE(UserAcceptFileDialog("radio")); }, 10);
  ASSERT_TRUE(backend.GetSaveFileName(request));
  EXPECT_EQ(request.path, (folder.path / "radio.rdf").string());
  EXPECT_EQ(request.fileTitle, "radio.rdf");
  EXPECT_EQ(request.path.substr(static_cast<std::size_t>(request.fileOffset)), "radio.rdf");
}

TEST_F(QtServicesTest, OpenDialogAnswersTheChosenFileAndFalseWhenCancelled) {
  TempFolder folder;
  folder.Write("OLD.RDF", "x");
  FileDialogRequest request;
  request.filters = {{"Radio Files (*.rdf)", "*.rdf"}};
  request.initialDir = folder.path.string();
  request.fileMustExist = true;
  RunLater([] { EXPECT_TRUE(UserAcceptFileDialog("OLD.RDF")); }, 10);
  ASSERT_TRUE(backend.GetOpenFileName(request));
  EXPECT_EQ(request.path, (folder.path / "OLD.RDF").string());

  FileDialogRequest cancelled;
  cancelled.initialDir = folder.path.string();
  RunLater([] { EXPECT_TRUE(UserCancelFileDialog()); }, 10);
  EXPECT_FALSE(backend.GetOpenFileName(cancelled));
  EXPECT_EQ(cancelled.path, "");
}

TEST_F(QtServicesTest, HelpShowsContentsContextPagesWithFallbackAndHelpOnHelp) {
  TempFolder folder;
  folder.Write("ft10/contents.html",
               Page("FT-10 Help Contents", "<a href='context-107.html'>x</a>"));
  folder.Write("ft10/context-107.html", Page("Edit Memory"));
  folder.Write("using-help.html", Page("Using Help"));
  const std::string base = (folder.path / "ft10").string();

  backend.Help(kNoWindow, base, HelpCommand::Contents, 0);
  EXPECT_EQ(HelpWindowTitle(), "FT-10 Help Contents - Help");
  backend.Help(kNoWindow, base, HelpCommand::Context, 107);
  EXPECT_EQ(HelpWindowTitle(), "Edit Memory - Help");
  backend.Help(kNoWindow, base, HelpCommand::Context, 999);  // no page for it: the contents
  EXPECT_EQ(HelpWindowTitle(), "FT-10 Help Contents - Help");
  backend.Help(kNoWindow, base, HelpCommand::HelpOnHelp, 0);
  EXPECT_EQ(HelpWindowTitle(), "Using Help - Help");
  backend.Help(kNoWindow, base, HelpCommand::Quit, 0);
  ProcessEventsFor(0);
  EXPECT_EQ(HelpWindowTitle(), "");
}

TEST_F(QtServicesTest, HelpSearchFindsTheTypedWordsInThePagesTextAsWellAsInTheirTitles) {
  TempFolder folder;
  folder.Write("ft10/contents.html", Page("Contents", "<p>Start here.</p>"));
  folder.Write("ft10/context-107.html",
               Page("Edit Memory", "<p>The <b>repeater shift</b> of a channel.</p>"));
  folder.Write("ft10/context-110.html", Page("Merge", "<p>Channels from another file.</p>"));
  const std::string base = (folder.path / "ft10").string();
  EXPECT_EQ(HelpSearchTitles(base, "shift"), std::vector<std::string>{"Edit Memory"});
  EXPECT_EQ(HelpSearchTitles(base, "CHANNEL"), (std::vector<std::string>{"Edit Memory", "Merge"}));
  EXPECT_EQ(HelpSearchTitles(base, "channel repeater"), std::vector<std::string>{"Edit Memory"});
  EXPECT_EQ(HelpSearchTitles(base, "merge"), std::vector<std::string>{"Merge"});
  EXPECT_EQ(HelpSearchTitles(base, "").size(), 3u);
  EXPECT_EQ(HelpSearchTitles(base, "squelch"), std::vector<std::string>{});
}

TEST_F(QtServicesTest, TheHelpWindowOpensWhollyOnTheScreenHoweverSmallTheScreenIs) {
  TempFolder folder;
  folder.Write("ft10/contents.html", Page("Contents"));
  backend.Help(kNoWindow, (folder.path / "ft10").string(), HelpCommand::Contents, 0);
  const Rect frame = HelpWindowFrame();
  const Rect screen = AvailableScreenArea();
  EXPECT_GE(frame.left, screen.left);
  EXPECT_GE(frame.top, screen.top);
  EXPECT_LE(frame.right, screen.right);
  EXPECT_LE(frame.bottom, screen.bottom);
  backend.Help(kNoWindow, "", HelpCommand::Quit, 0);
  // A screen of 1024 x 768 at scale factor 2 has 512 x 384 to offer, less the taskbar.
  const Rect small{0, 0, 512, 360};
  const Rect placed = HelpWindowPlaceOn(small);
  EXPECT_GT(placed.left, small.left);  // the frame's border
  EXPECT_GT(placed.top, small.top);    // its title bar
  EXPECT_LT(placed.right, small.right);
  EXPECT_LT(placed.bottom, small.bottom);
  EXPECT_GT(placed.width(), 400);
  // Where the usual size fits it is kept, centred.
  const Rect large = HelpWindowPlaceOn(Rect{0, 0, 1920, 1080});
  EXPECT_EQ(large.width(), 640);
  EXPECT_EQ(large.height(), 520);
  EXPECT_NEAR(large.left + large.width() / 2, 960, 4);
}

TEST_F(QtServicesTest, MissingHelpPagesAreReportedAndLeaveNoEmptyWindow) {
  TempFolder folder;
  std::string reported;
  RunLater(
      [&] {
        reported = OpenMessageBoxText();
        UserCloseMessageBox();
      },
      10);
  backend.Help(kNoWindow, (folder.path / "nothing").string(), HelpCommand::Contents, 0);
  EXPECT_NE(reported.find("Cannot find the help page"), std::string::npos) << reported;
  EXPECT_NE(reported.find("contents.html"), std::string::npos) << reported;
  ProcessEventsFor(0);
  EXPECT_EQ(HelpWindowTitle(), "");
}

TEST_F(QtServicesTest, SecondCopyFindsTheFirstAndAStaleSocketIsReplaced) {
  const std::string key = "QtTest" + std::to_string(getpid());
  // A socket file left behind by a copy that did not end cleanly.
  const fs::path stale = fs::temp_directory_path() / QtBackend::InstanceServerName(key);
  std::ofstream(stale) << "";
  EXPECT_FALSE(backend.ActivateRunningInstance(key));  // nobody answers: this copy runs
  {
    QtBackend second;
    EXPECT_TRUE(second.ActivateRunningInstance(key));  // the first copy answers
  }
  ProcessEventsFor(20);  // the first copy serves the raise request
  EXPECT_FALSE(QtBackend().ActivateRunningInstance(key + "other"));
}
