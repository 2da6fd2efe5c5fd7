// SPDX-License-Identifier: GPL-3.0-or-later
// The program as each fuzz input finds it: the headless back end installed with a main window,
// the edition's state, an empty profile, a new document and a clean scratch copy.
#pragma once

#include <string>

#include "fuzz_target.h"
#include "image/edition.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/test_line.h"

HeadlessBackend& FreshProgram(Edition edition, bool keypad99 = false);

// The test line the link targets install as the comm service (fuzz_line.h prepares it).
TestLine& FuzzTestLine();

// Leaves the process holding the same allocations whatever the run did: the port closed, the
// line, the back end and the program state reset. libFuzzer reruns under the leak checker every
// input after which more blocks were allocated than freed, which a run that merely left more
// behind than the one before would otherwise trigger.
void SettleProgram();

// Whatever the back end found wrong (a dialog left open, an action on a disabled control, a
// dialog script never run) is a finding too.
void ExpectBackendClean(HeadlessBackend& backend);

// A file "input.rdf" of these bytes in the process's folder in memory (/dev/shm), for the readers
// that take a path. There is one such file: the next object rewrites it.
class MemoryFile {
 public:
  explicit MemoryFile(FuzzInput bytes);
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
