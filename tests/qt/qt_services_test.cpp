// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt back end's services: message box answers, the file dialogs' results, the help pages and
// the single-instance request.
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "qt_fixture.h"

extern char** environ;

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
  EXPECT_FALSE(backend.ActivateRunningInstance(key, {}, nullptr));  // nobody answers: this runs
  {
    QtBackend second;
    EXPECT_TRUE(second.ActivateRunningInstance(key, {}, nullptr));  // the first copy answers
  }
  ProcessEventsFor(20);  // the first copy serves the raise request
  EXPECT_FALSE(QtBackend().ActivateRunningInstance(key + "other", {}, nullptr));
}

// Starting another program (the other edition, handed the file) gives up the claim before the
// program starts, so the new copy runs instead of handing its file back to this one.
TEST_F(QtServicesTest, StartingAnotherProgramGivesUpTheClaimAtOnce) {
  const std::string key = "QtClaim" + std::to_string(getpid());
  EXPECT_FALSE(backend.ActivateRunningInstance(key, {}, nullptr));
  EXPECT_TRUE(QtBackend().ActivateRunningInstance(key, {}, nullptr));
  EXPECT_TRUE(backend.StartProgram({"/bin/true"}));
  QtBackend next;
  EXPECT_FALSE(next.ActivateRunningInstance(key, {}, nullptr));  // nobody answers: it runs
  EXPECT_TRUE(QtBackend().ActivateRunningInstance(key, {}, nullptr));
}

namespace {

std::vector<std::string> gHandedFiles;
void RecordHandedFile(const std::string& path) {
  gHandedFiles.push_back(path);
}

// Starts this test program as a copy of a program under key, handing over file; its output (one
// word: "first" or "second", then a "got PATH" line for each file handed to it) goes to outPath.
pid_t StartCopy(const std::string& key, const std::string& file, long long startAtMs,
                const std::string& outPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<std::string> words{"/proc/self/exe", "--instance-copy", key, file,
                                 std::to_string(startAtMs)};
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  words[0] = self;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The child: waits for the agreed moment, so that both copies look for each other at once.
int RunInstanceCopy(int argc, char** argv) {
  if (argc < 5) return 2;
  const long long startAt = std::atoll(argv[4]);
  while (NowMs() < startAt) std::this_thread::sleep_for(std::chrono::microseconds(200));
  QtBackend backend;
  SetPlatform(&backend);
  const bool second = backend.ActivateRunningInstance(argv[2], argv[3], RecordHandedFile);
  std::printf("%s\n", second ? "second" : "first");
  if (!second) {
    ProcessEventsFor(1500);  // the other copy's request arrives meanwhile
    for (const std::string& path : gHandedFiles) std::printf("got %s\n", path.c_str());
  }
  SetPlatform(nullptr);
  return 0;
}

// Two copies started at the same moment (a file manager opening two files): one runs, the other
// hands its file over and ends. Checking and listening were once two steps, and both ran.
TEST_F(QtServicesTest, OfTwoCopiesStartedAtOnceOneRunsAndGetsTheOthersFile) {
  TempFolder folder;
  for (int attempt = 0; attempt < 5; ++attempt) {
    SCOPED_TRACE(attempt);
    const std::string key = "QtRace" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    const long long startAt = NowMs() + 300;
    const fs::path outA = folder.path / "a.out", outB = folder.path / "b.out";
    const pid_t a = StartCopy(key, "/radio/a.rdf", startAt, outA.string());
    const pid_t b = StartCopy(key, "/radio/b.rdf", startAt, outB.string());
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    int status = 0;
    ::waitpid(a, &status, 0);
    ::waitpid(b, &status, 0);
    const std::string textA = ReadText(outA), textB = ReadText(outB);
    const bool aFirst = textA.starts_with("first\n"), bFirst = textB.starts_with("first\n");
    EXPECT_NE(aFirst, bFirst) << textA << "|" << textB;
    if (aFirst && !bFirst) {
      EXPECT_EQ(textA, "first\ngot /radio/b.rdf\n");
    } else if (bFirst && !aFirst) {
      EXPECT_EQ(textB, "first\ngot /radio/a.rdf\n");
    }
  }
}

// A file handed over waits while a message box is open, then opens through the program.
TEST_F(QtServicesTest, HandedFileOpensOnceNoModalDialogIsOpen) {
  gHandedFiles.clear();
  const std::string key = "QtHand" + std::to_string(getpid());
  const std::string file =
      "/home/me/\xc3\x9c"
      "bung 1\n.rdf";  // any bytes, a new line too
  EXPECT_FALSE(backend.ActivateRunningInstance(key, {}, RecordHandedFile));
  std::vector<std::string> duringBox;
  RunLater(
      [&] {
        QtBackend second;
        EXPECT_TRUE(second.ActivateRunningInstance(key, file, nullptr));
      },
      10);
  RunLater(
      [&] {
        duringBox = gHandedFiles;
        UserCloseMessageBox();
      },
      300);
  backend.MessageBox(kNoWindow, "Busy", "FT-10 Tavrix", MsgButtons::Ok, MsgIcon::None);
  EXPECT_TRUE(duringBox.empty());
  ProcessEventsFor(400);
  EXPECT_EQ(gHandedFiles, std::vector<std::string>{file});
  gHandedFiles.clear();
}

// Sends text to the running copy's socket as one write, as any local process could.
bool SendRaw(const fs::path& socketPath, const std::string& text) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = socketPath.string();
  if (path.size() >= sizeof address.sun_path) return false;
  std::copy(path.begin(), path.end(), address.sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  for (std::size_t done = 0; sent && done < text.size();) {
    const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    sent = n > 0;
    done += sent ? static_cast<std::size_t>(n) : 0;
  }
  ::close(fd);
  return sent;
}

// The socket is the user's alone, and a line longer than any request of the program (a path of
// the longest length percent-encoded fits) is not served, nor anything after it on that line's
// connection, however the bytes arrive.
TEST_F(QtServicesTest, TheSocketIsTheUsersAndOverlongRequestsAreDropped) {
  gHandedFiles.clear();
  const std::string key = "QtLong" + std::to_string(getpid());
  const fs::path socketPath = fs::temp_directory_path() / QtBackend::InstanceServerName(key);
  EXPECT_FALSE(backend.ActivateRunningInstance(key, {}, RecordHandedFile));
  struct stat made {};
  ASSERT_EQ(::lstat(socketPath.c_str(), &made), 0);
  EXPECT_TRUE(S_ISSOCK(made.st_mode));
  EXPECT_EQ(made.st_mode & 0777, 0600u);

  const std::string longest(4096, '\xff');  // every byte percent-encoded: three characters
  const std::string overlong = "open /" + std::string(20000, 'x') + "\n";
  EXPECT_TRUE(
      SendRaw(socketPath, "open /radio/before.rdf\n" + overlong + "open /radio/after.rdf\n"));
  EXPECT_TRUE(SendRaw(socketPath, "open /" + std::string(20000, 'y')));  // never ends
  {
    QtBackend second;
    EXPECT_TRUE(second.ActivateRunningInstance(key, "/" + longest, nullptr));
  }
  ProcessEventsFor(100);
  std::vector<std::string> expected{"/radio/before.rdf", "/" + longest};
  std::sort(expected.begin(), expected.end());  // the connections may be served in any order
  std::sort(gHandedFiles.begin(), gHandedFiles.end());
  EXPECT_EQ(gHandedFiles, expected);
  gHandedFiles.clear();
}

// "All files (*.*)" shows every file, also those without a dot in their name, and reads "(*)".
TEST_F(QtServicesTest, AllFilesListsNamesWithoutADot) {
  TempFolder folder;
  folder.Write("radio.rdf", "x");
  folder.Write("README", "x");
  FileDialogRequest request;
  request.filters = {{"Radio Files (*.rdf)", "*.rdf"}, {"All files (*.*)", "*.*"}};
  request.initialDir = folder.path.string();
  request.fileMustExist = true;
  std::vector<std::string> all, radio;
  RunLater(
      [&] {
        radio = UserChooseFileTypeAndListFiles(0);
        all = UserChooseFileTypeAndListFiles(1);
        UserCancelFileDialog();
      },
      10);
  EXPECT_FALSE(backend.GetOpenFileName(request));
  std::sort(all.begin() + 1, all.end());
  EXPECT_EQ(radio, (std::vector<std::string>{"Radio Files (*.rdf)", "radio.rdf"}));
  EXPECT_EQ(all, (std::vector<std::string>{"All files (*)", "README", "radio.rdf"}));
}

// Save As into a folder that is not there says so and stays open for a path that is.
TEST_F(QtServicesTest, SaveAsRefusesAFolderThatDoesNotExistAndStaysOpen) {
  TempFolder folder;
  FileDialogRequest request;
  request.title = "Save Radio File";
  request.filters = {{"Radio Files (*.rdf)", "*.rdf"}};
  request.initialDir = folder.path.string();
  request.defaultExt = "rdf";
  request.pathMustExist = true;
  const std::string missing = (folder.path / "no-such-folder" / "radio.rdf").string();
  std::string refusal;
  bool stillOpen = false;
  RunLater([&] { EXPECT_TRUE(UserAcceptFileDialog(missing)); }, 10);
  RunLater(
      [&] {
        refusal = OpenMessageBoxText();
        UserCloseMessageBox();
      },
      60);
  RunLater(
      [&] {
        stillOpen = IsFileDialogOpen();
        EXPECT_TRUE(UserAcceptFileDialog((folder.path / "radio.rdf").string()));
      },
      110);
  ASSERT_TRUE(backend.GetSaveFileName(request));
  EXPECT_EQ(refusal, missing + "\nThe folder does not exist.\nCheck the path and try again.");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(request.path, (folder.path / "radio.rdf").string());
}
