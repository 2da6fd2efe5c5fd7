// A fresh program per fuzz input, and in-memory files.
#include "fuzz_program.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "app/program_state.h"
#include "image/document_lifecycle.h"
#include "image/new_document.h"
#include "image/radio_document.h"

HeadlessBackend& FreshProgram(Edition edition, bool keypad99) {
  static HeadlessBackend backend;
  backend.Reset();
  SetPlatform(&backend);
  gProgram = ProgramState{};
  SetEdition(edition);
  gProfile = ProfileSettings{};
  gProfile.keypad = keypad99;
  gProgram.mainWindow =
      backend.CreateMainWindow({"FT10MainWin", gProgram.title, nullptr, "", nullptr});
  gDocument = RadioDocument{};
  MakeNewDocumentContents(gDocument.contents, edition, keypad99);
  gScratchDocument.Clear();
  gDocumentFiles = DocumentFilesState{};
  return backend;
}

void ExpectBackendClean(HeadlessBackend& backend) {
  for (const std::string& failure : backend.Failures()) FUZZ_EXPECT_MSG(false, failure);
  for (const std::string& name : backend.UnusedScripts()) {
    FUZZ_EXPECT_MSG(false, "script for " + name + " never ran");
  }
}

MemoryFile::MemoryFile(FuzzInput bytes) {
  std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  pattern += "/tavrix-fuzz-XXXXXX";
  FUZZ_EXPECT(::mkdtemp(pattern.data()) != nullptr);
  folder_ = pattern;
  path_ = folder_ + "/input.rdf";
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  FUZZ_EXPECT(fd >= 0);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    FUZZ_EXPECT(put > 0);
    done += static_cast<std::size_t>(put);
  }
  ::close(fd);
}

MemoryFile::~MemoryFile() {
  ::unlink(path_.c_str());
  ::rmdir(folder_.c_str());
}
