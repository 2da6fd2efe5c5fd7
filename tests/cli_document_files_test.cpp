// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli and the files it rewrites, run as a user runs it: two commands on one document take
// turns, a FIFO is no document, and a read makes sure first that it can keep what the radio
// sends, and keeps it as a backup when the save fails all the same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "channels/channel_ops.h"
#include "cli_fixture.h"
#include "image/new_document.h"
#include "image/rdf_file.h"
#include "unprivileged.h"
#include "virtual_radio_process.h"

namespace fs = std::filesystem;

namespace {

constexpr int kImageAt = 1368;

// tavrix-cli started and left running, its output in files of its own.
class RunningCli {
 public:
  RunningCli(const TempFolder& folder, const std::string& tag, std::vector<std::string> args)
      : outPath_(folder.PathOf(".out-" + tag)), errPath_(folder.PathOf(".err-" + tag)) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    args.insert(args.begin(), TAVRIX_CLI_PATH);
    std::vector<char*> argv;
    for (std::string& word : args) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, TAVRIX_CLI_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~RunningCli() {
    if (pid_ != 0) ::kill(pid_, SIGKILL);
    Wait();
    fs::remove(outPath_);
    fs::remove(errPath_);
  }
  RunningCli(const RunningCli&) = delete;
  RunningCli& operator=(const RunningCli&) = delete;

  bool Started() const { return pid_ != 0; }
  std::string Err() const { return TempFolder::ReadText(errPath_); }
  // Waits up to about ten seconds for text on standard error.
  bool AwaitErr(const std::string& text) const {
    for (int i = 0; i < 1000; ++i) {
      if (Err().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  bool Running() {
    if (pid_ == 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    Reaped(status);
    return false;
  }
  int Wait() {
    if (pid_ != 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
      Reaped(status);
    }
    return status_;
  }

 private:
  void Reaped(int status) {
    pid_ = 0;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string outPath_, errPath_;
  pid_t pid_ = 0;
  int status_ = -1;
};

class CliDocumentFilesTest : public CliTest {
 public:
  std::string NewFile(const std::string& name, int keypad = 99) {
    const std::string path = PathOf(name);
    EXPECT_EQ(Run({"new", "--keypad", std::to_string(keypad), path}).status, 0);
    return path;
  }
  std::string Csv(const std::string& name, const std::string& frequency) const {
    const std::string text = "Frequency\n" + frequency + "\n";
    return WriteFile(name, Bytes(text.begin(), text.end()));
  }
  // The receive frequencies, in hertz, of the programmed channels of a radio data file.
  static std::vector<std::int32_t> Frequencies(const std::string& path) {
    const Bytes bytes = ReadBytes(path);
    std::vector<std::int32_t> found;
    if (bytes.size() != kDocumentSize) return found;
    auto document = std::make_unique<DocumentData>();
    std::copy(bytes.begin(), bytes.end(), document->data());
    for (int slot = 0; slot < ChannelCount(*document); ++slot) {
      if (!IsChannelProgrammed(*document, slot)) continue;
      found.push_back(
          ReceiveFrequency(*ChannelRecordAt(std::as_const(*document), slot), Edition::Ft10));
    }
    return found;
  }
  static Bytes Image(const Bytes& file) {
    return file.size() < kImageAt + 1552u
               ? Bytes{}
               : Bytes(file.begin() + kImageAt, file.begin() + kImageAt + 1552);
  }
};

bool Holds(const std::vector<std::int32_t>& values, std::int32_t value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

TEST_F(CliDocumentFilesTest, AnImportWaitsWhileAnotherCommandHoldsTheDocument) {
  const std::string file = NewFile("radio.rdf");
  const std::string csv = Csv("one.csv", "146.520");
  auto lock = std::make_unique<DocumentLock>();
  ASSERT_TRUE(lock->Take(file));

  RunningCli import(folder, "import", {"import-csv", file, csv});
  ASSERT_TRUE(import.Started());
  ASSERT_TRUE(import.AwaitErr("tavrix-cli import-csv: waiting for another command to finish with " +
                              file + "\n"))
      << import.Err();
  EXPECT_TRUE(import.Running());
  EXPECT_FALSE(Holds(Frequencies(file), 146520000));

  // The holder saves meanwhile (replacing the file): the import adds its channel to that.
  auto theirs = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*theirs, Edition::Ft10, true);
  theirs->at(kDocCommentOffset) = 'T';
  ASSERT_EQ(WriteRadioDataFile(file, *theirs), WriteResult::Ok);
  lock.reset();
  EXPECT_EQ(import.Wait(), 0) << import.Err();
  EXPECT_TRUE(Holds(Frequencies(file), 146520000));
  EXPECT_EQ(ReadBytes(file).at(kDocCommentOffset), 'T');
}

TEST_F(CliDocumentFilesTest, ImportsRunAtOnceIntoOneFileAllLand) {
  const std::string file = NewFile("radio.rdf");
  const std::vector<std::string> frequencies{"144.100", "144.200", "144.300", "144.400",
                                             "144.500", "144.600", "144.700", "144.800"};
  std::vector<std::unique_ptr<RunningCli>> imports;
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    const std::string tag = std::to_string(i);
    imports.push_back(std::make_unique<RunningCli>(
        folder, tag,
        std::vector<std::string>{"import-csv", file, Csv(tag + ".csv", frequencies[i])}));
  }
  for (const auto& import : imports) EXPECT_EQ(import->Wait(), 0) << import->Err();
  const std::vector<std::int32_t> after = Frequencies(file);
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    EXPECT_TRUE(Holds(after, 144100000 + 100000 * static_cast<std::int32_t>(i)))
        << frequencies[i] << " was lost";
  }
}

// The pair the change got lost between, again and again: each of two imports started together
// finds its channel in the file afterwards.
TEST_F(CliDocumentFilesTest, TwoImportsAtOnceNeverLoseEitherChange) {
  const std::string first = Csv("first.csv", "145.100"), second = Csv("second.csv", "146.200");
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const std::string file = NewFile("pair-" + std::to_string(round) + ".rdf");
    RunningCli one(folder, "one", {"import-csv", file, first});
    RunningCli other(folder, "other", {"import-csv", file, second});
    EXPECT_EQ(one.Wait(), 0) << one.Err();
    EXPECT_EQ(other.Wait(), 0) << other.Err();
    const std::vector<std::int32_t> after = Frequencies(file);
    EXPECT_TRUE(Holds(after, 145100000)) << "the first import's channel was lost";
    EXPECT_TRUE(Holds(after, 146200000)) << "the second import's channel was lost";
  }
}

// Even a FIFO that holds a whole valid document, with a writer keeping it open, is refused at
// once rather than read (or waited on).
TEST_F(CliDocumentFilesTest, AFifoIsNoRadioDataFile) {
  const std::string good = NewFile("good.rdf");
  const std::string fifo = PathOf("pipe.rdf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FileHandle writer(::open(fifo.c_str(), O_RDWR | O_NONBLOCK));
  ASSERT_TRUE(writer.Valid());
  const Bytes document = ReadBytes(good);
  ASSERT_EQ(::write(writer.Get(), document.data(), document.size()),
            static_cast<ssize_t>(document.size()));
  for (const std::vector<std::string>& command : {std::vector<std::string>{"check", fifo},
                                                  {"import-csv", good, fifo},
                                                  {"write", "--port", "/dev/null", fifo}}) {
    SCOPED_TRACE(command.front());
    const CliRun run = Run(command);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Cannot open file:\n" + fifo), std::string::npos) << run.err;
  }
}

TEST_F(CliDocumentFilesTest, AReadThatCouldNotKeepItsResultDoesNotStart) {
  const std::string memory = NewFile("memory.rdf");
  fs::create_directory(folder.Path() / "taken.rdf");
  for (const std::string& target : {PathOf("no-such-folder/read.rdf"), PathOf("taken.rdf")}) {
    SCOPED_TRACE(target);
    VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing"});
    ASSERT_FALSE(radio.Device().empty());
    const CliRun run = Run({"read", "--port", radio.Device(), "--force", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "FT-10 Tavrix: Cannot create file:\n" + target + "\n");
  }
}

// The same for a folder that is there but that the user may not write into.
TEST_F(CliDocumentFilesTest, AReadIntoALockedFolderDoesNotStart) {
  const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
  if (!user) GTEST_SKIP() << "running as root and there is no user nobody to drop to";
  const std::string memory = NewFile("memory.rdf");
  const fs::path locked = folder.Path() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  // tavrix-cli's output goes to files in the test's folder, which the user must be able to write.
  ASSERT_EQ(::chown(folder.Path().c_str(), user->uid, user->gid), 0);
  const std::string target = (locked / "read.rdf").string();
  VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing"});
  ASSERT_FALSE(radio.Device().empty());
  const UnprivilegedResult result = RunUnprivileged([&] {
    PieceReport report;
    const CliRun run = Run({"read", "--port", radio.Device(), target});
    report.Expect(run.status == 1, "exit status " + std::to_string(run.status));
    report.Expect(run.err == "FT-10 Tavrix: Cannot create file:\n" + target + "\n",
                  "said: " + run.err);
    return report.Text();
  });
  ASSERT_TRUE(result.ran);
  EXPECT_EQ(result.problems, "");
  EXPECT_FALSE(fs::exists(target));
}

// The folder goes away while the radio sends: the save fails, and what the radio sent is kept
// in the backups folder, whose file the message names; with --no-backup too, since the read
// would otherwise be lost.
TEST_F(CliDocumentFilesTest, AReadWhoseSaveFailsKeepsWhatTheRadioSentAsABackup) {
  const std::string memory = NewFile("memory.rdf");
  // What a read that could save leaves, from the same radio.
  {
    VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing"});
    ASSERT_EQ(Run({"read", "--port", radio.Device(), PathOf("saved.rdf")}).status, 0);
  }
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, std::vector<std::string>{"--no-backup"}}) {
    SCOPED_TRACE(options.empty() ? "with backups" : "with --no-backup");
    fs::create_directory(folder.Path() / "stick");
    const std::string target = PathOf("stick/read.rdf");
    VirtualRadio radio(folder, {"send", "--image", memory});  // at line speed: about 3 s
    ASSERT_FALSE(radio.Device().empty());
    std::vector<std::string> args = {"read", "--port", radio.Device()};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(target);
    RunningCli read(folder, "read", args);
    ASSERT_TRUE(read.AwaitErr("waiting for the radio")) << read.Err();
    fs::remove_all(folder.Path() / "stick");
    EXPECT_EQ(read.Wait(), 1);
    const std::string err = read.Err();
    EXPECT_NE(err.find("FT-10 Tavrix: Cannot create file:\n" + target + "\n"), std::string::npos)
        << err;
    const std::string said = "tavrix-cli read: what the radio sent is kept in ";
    const std::size_t at = err.find(said);
    ASSERT_NE(at, std::string::npos) << err;
    const std::string kept = err.substr(at + said.size(), err.find('\n', at) - at - said.size());
    EXPECT_EQ(Image(ReadBytes(kept)), Image(ReadBytes(PathOf("saved.rdf"))));
    EXPECT_EQ(Run({"check", kept}).status, 0);
    fs::remove(kept);
  }
}

}  // namespace
