// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh program per fuzz input, and in-memory files.
#include "fuzz_program.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <utility>

#include "app/program_reset.h"
#include "image/document_lifecycle.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "image/radio_document.h"
#include "link/comm_port.h"
#include "resources/main_menu.h"

namespace {

// The folder of this process's own files: the profile of every run (never the user's) and the
// input file. Made once, so that a run stopped by a finding leaves at most this folder behind.
// The input file stays open and is rewritten in place for each input, which spares creating and
// removing a file per run.
class ScratchFolder {
  static constexpr const char* kProfileName = "win.ini";

 public:
  ScratchFolder() {
    std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    pattern += "/tavrix-fuzz-XXXXXX";
    FUZZ_EXPECT(::mkdtemp(pattern.data()) != nullptr);
    folder_ = pattern;
    ::setenv("TAVRIX_PROFILE", Profile().c_str(), 1);
    input_ = ::open(Input().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FUZZ_EXPECT(input_ >= 0);
    folderFd_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    FUZZ_EXPECT(folderFd_ >= 0);
  }
  ~ScratchFolder() {
    ::close(folderFd_);
    ::close(input_);
    ::unlink(Profile().c_str());
    ::unlink(Input().c_str());
    ::rmdir(folder_.c_str());
  }
  std::string Profile() const { return folder_ + "/" + kProfileName; }
  std::string Input() const { return folder_ + "/input.rdf"; }
  int InputFd() const { return input_; }
  // Removes the profile a run may have written, named within the folder: no path to look up.
  void RemoveProfile() const { ::unlinkat(folderFd_, kProfileName, 0); }

 private:
  std::string folder_;
  int input_ = -1;
  int folderFd_ = -1;
};

const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

HeadlessBackend& Backend() {
  static HeadlessBackend backend;
  return backend;
}

// Where the program stands: made by a run since the last settling, or settled, which is the state
// a reset leaves. The targets without a program cost nothing to settle, and a program settled
// needs no second reset to start the next run.
enum class ProgramUse { Unknown, InUse, Settled };
ProgramUse& Use() {
  static ProgramUse use = ProgramUse::Unknown;
  return use;
}

}  // namespace

HeadlessBackend& FreshProgram(Edition edition, bool keypad99) {
  Scratch().RemoveProfile();  // each run starts from an empty profile
  HeadlessBackend& backend = Backend();
  const bool settled = std::exchange(Use(), ProgramUse::InUse) == ProgramUse::Settled;
  SetPlatform(&backend);
  if (!settled) {
    backend.Reset();
    ResetProgramState();
  }
  SetEdition(edition);
  gProfile.keypad = keypad99;
  gProgram.mainWindow =
      backend.CreateMainWindow({"FT10MainWin", gProgram.title, &kMainMenu, "", nullptr});
  MakeNewDocumentContents(gDocument.contents, edition, keypad99);
  return backend;
}

TestLine& FuzzTestLine() {
  static TestLine line;
  return line;
}

void SettleProgram() {
  if (Use() != ProgramUse::InUse) return;
  ClosePort();
  FuzzTestLine().Reset();
  Backend().Reset();
  ResetProgramState();
  Use() = ProgramUse::Settled;
}

void ExpectBackendClean(HeadlessBackend& backend) {
  for (const std::string& failure : backend.Failures()) FUZZ_EXPECT_MSG(false, failure);
  for (const std::string& name : backend.UnusedScripts()) {
    FUZZ_EXPECT_MSG(false, "script for " + name + " never ran");
  }
}

MemoryFile::MemoryFile(FuzzInput bytes) : path_(Scratch().Input()) {
  // Written over the old contents, then cut to length: the file keeps the memory pages it has.
  const int fd = Scratch().InputFd();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    FUZZ_EXPECT(put > 0);
    done += static_cast<std::size_t>(put);
  }
  FUZZ_EXPECT(::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0);
}
