// SPDX-License-Identifier: GPL-3.0-or-later
// The programs told to end (SIGINT, SIGTERM, SIGHUP) and writing past the file-size limit
// (SIGXFSZ): tavrix-cli and the desktop program run as processes of their own, started as a shell
// starts them, with every signal at its default action.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pty_far_end.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDesktopProgram = TAVRIX_BINARY_DIR "/ft10-tavrix";
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

bool WaitFor(const std::function<bool()>& done, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A program in a child process: variables added to its environment, a cap on the size of the
// files it writes if given, standard output and error into one file.
class Child {
 public:
  struct Options {
    std::vector<std::pair<std::string, std::string>> environment;
    std::optional<rlim_t> maxFileBytes;
    std::string output = "/dev/null";
  };
  Child(std::vector<std::string> words, const Options& options) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (options.maxFileBytes) {
      const rlimit limit{*options.maxFileBytes, *options.maxFileBytes};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    for (const auto& [name, value] : options.environment) ::setenv(name.c_str(), value.c_str(), 1);
    const int out = ::open(options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(out, 2);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ~Child() {
    if (pid_ <= 0 || status_) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t Pid() const { return pid_; }
  // The wait status once it has ended, within a minute; nothing when it has not.
  std::optional<int> Ended() {
    WaitFor(
        [this] {
          int status = 0;
          if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
          return status_.has_value();
        },
        60);
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The lock file serial programs make for a device, as both comm services name it.
std::string LockFileOf(const std::string& device) {
  std::string name = device.substr(5);  // after "/dev/"
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return "/var/lock/LCK.." + name;
}

// Whether the lock file names this process as the owner on its first line.
bool LockedBy(const std::string& lockFile, pid_t pid) {
  const std::string text = TempFolder::ReadText(lockFile);
  return !text.empty() && std::atol(text.c_str()) == pid;
}

bool LockFilesCanBeMade() {
  return ::access("/var/lock", W_OK) == 0;
}

// The set of signals a process ignores, from the system's view of it.
std::string IgnoredSignalsOf(pid_t pid) {
  const std::string status = TempFolder::ReadText("/proc/" + std::to_string(pid) + "/status");
  const size_t at = status.find("SigIgn:");
  return at == std::string::npos ? "" : status.substr(at + 7, status.find('\n', at) - at - 7);
}

bool Ignores(pid_t pid, int signalNumber) {
  const std::string mask = IgnoredSignalsOf(pid);
  return !mask.empty() && (std::stoull(mask, nullptr, 16) >> (signalNumber - 1) & 1) != 0;
}

class ProgramSignals : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.Valid()); }

  // The desktop program with a profile of its own whose COM1 is the far end's device, then
  // the lines given; it opens the port at start-up, and shows its first-run hint in a box of
  // its own.
  Child::Options DesktopOptions(const FarEnd& far, const std::string& moreProfile = "") const {
    const std::string profile = folder.Write(
        "win.ini",
        TextBytes("[FT-10 Tavrix]\nCom=1\n[Ports]\nCOM1=" + far.Path() + "\n" + moreProfile));
    const std::string runtime = folder.PathOf("runtime");
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    return {.environment = {{"TAVRIX_PROFILE", profile},
                            {"QT_QPA_PLATFORM", "offscreen"},
                            {"XDG_CONFIG_HOME", folder.PathOf("config")},
                            {"XDG_DATA_HOME", folder.PathOf("data")},
                            {"XDG_RUNTIME_DIR", runtime}},
            .maxFileBytes = std::nullopt,
            .output = "/dev/null"};
  }
  // Sends the signal once the program has locked the device; it must end of that signal (its
  // parent learns why it ended) and leave no lock file behind.
  static void EndOnceLockedAndExpectTheLockGone(Child& program, const FarEnd& far,
                                                int signalNumber) {
    const std::string lockFile = LockFileOf(far.Path());
    ASSERT_TRUE(WaitFor([&] { return LockedBy(lockFile, program.Pid()); }, 20));
    ::kill(program.Pid(), signalNumber);
    const std::optional<int> status = program.Ended();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signalNumber);
    EXPECT_FALSE(fs::exists(lockFile));
  }
  static TempFolder::Bytes TextBytes(const std::string& text) {
    return TempFolder::Bytes(text.begin(), text.end());
  }

  TempFolder folder;
};

TEST_F(ProgramSignals, TavrixCliToldToEndReleasesThePortAndItsLock) {
  if (!LockFilesCanBeMade()) GTEST_SKIP() << "/var/lock is not writable: no lock file is made";
  for (int signalNumber : kEndingSignals) {
    SCOPED_TRACE(strsignal(signalNumber));
    FarEnd far;
    ASSERT_FALSE(far.Path().empty());
    // A read waits for the radio as long as it takes.
    Child cli({TAVRIX_CLI_PATH, "read", "--port", far.Path(), folder.PathOf("read.rdf")}, {});
    EndOnceLockedAndExpectTheLockGone(cli, far, signalNumber);
    EXPECT_FALSE(fs::exists(folder.PathOf("read.rdf")));
  }
}

TEST_F(ProgramSignals, TheDesktopProgramToldToEndQuitsInOrderAndReleasesThePortAndItsLock) {
  if (!fs::exists(kDesktopProgram)) GTEST_SKIP() << "the desktop program is not built";
  if (!LockFilesCanBeMade()) GTEST_SKIP() << "/var/lock is not writable: no lock file is made";
  for (int signalNumber : kEndingSignals) {
    SCOPED_TRACE(strsignal(signalNumber));
    FarEnd far;
    ASSERT_FALSE(far.Path().empty());
    Child desktop({kDesktopProgram}, DesktopOptions(far));
    EndOnceLockedAndExpectTheLockGone(desktop, far, signalNumber);
  }
}

// Past the limit a write fails like any other: "Error writing file", the file as it was, no
// temporary file left, instead of the program killed part way through the save.
TEST_F(ProgramSignals, TavrixCliSavingPastTheFileSizeLimitSaysSoAndKeepsTheFile) {
  const std::string path = folder.PathOf("radio.rdf");
  Child made({TAVRIX_CLI_PATH, "new", path}, {});
  ASSERT_TRUE(made.Ended());
  const TempFolder::Bytes before = TempFolder::ReadBytes(path);
  ASSERT_EQ(before.size(), 6603u);

  Child cli({TAVRIX_CLI_PATH, "new", "--keypad", "99", "--force", path},
            {.environment = {}, .maxFileBytes = 4096, .output = folder.PathOf("output")});
  const std::optional<int> status = cli.Ended();
  ASSERT_TRUE(status);
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_NE(TempFolder::ReadText(folder.PathOf("output")).find("Error writing file:\n" + path),
            std::string::npos)
      << TempFolder::ReadText(folder.PathOf("output"));
  EXPECT_EQ(TempFolder::ReadBytes(path), before);
  EXPECT_EQ(folder.Entries(), (std::set<std::string>{"radio.rdf", "output"}));
}

// The desktop program's saves are the same code as tavrix-cli's (and fail with the message
// under the limit in the document tests); what is left to see is that the program itself does
// not die of the signal. Start-up adds "AllowAnyFrequency" to a profile without it before it
// opens the port: with the profile past the limit that write fails, and the program goes on to
// the port, the profile as it was and no temporary file beside it.
TEST_F(ProgramSignals, TheDesktopProgramGoesOnPastTheFileSizeLimit) {
  if (!fs::exists(kDesktopProgram)) GTEST_SKIP() << "the desktop program is not built";
  if (!LockFilesCanBeMade()) GTEST_SKIP() << "/var/lock is not writable: no lock file is made";
  FarEnd far;
  ASSERT_FALSE(far.Path().empty());
  std::string otherProgram = "[Another program]\n";
  for (int i = 0; otherProgram.size() < 8192; ++i) {
    otherProgram += "Setting" + std::to_string(i) + "=" + std::string(40, 'x') + "\n";
  }
  Child::Options options = DesktopOptions(far, otherProgram);
  options.maxFileBytes = 4096;
  const TempFolder::Bytes profile = TempFolder::ReadBytes(folder.PathOf("win.ini"));
  Child desktop({kDesktopProgram}, options);
  // Its main sets it before the toolkit starts.
  EXPECT_TRUE(WaitFor([&] { return Ignores(desktop.Pid(), SIGXFSZ); }, 20));
  EndOnceLockedAndExpectTheLockGone(desktop, far, SIGTERM);
  EXPECT_EQ(TempFolder::ReadBytes(folder.PathOf("win.ini")), profile);
  EXPECT_FALSE(fs::exists(folder.PathOf("win.ini.tmp")));
}

}  // namespace
