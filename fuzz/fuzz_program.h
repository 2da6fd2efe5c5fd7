// SPDX-License-Identifier: GPL-3.0-or-later
// The program as each fuzz input finds it: the headless back end installed with a main window,
// the edition's state, an empty profile, a new document and a clean scratch copy.
#pragma once

#include <string>

#include "fuzz_target.h"
#include "image/edition.h"
#include "platform/headless/headless_backend.h"

HeadlessBackend& FreshProgram(Edition edition, bool keypad99 = false);

// Whatever the back end found wrong (a dialog left open, an action on a disabled control, a
// dialog script never run) is a finding too.
void ExpectBackendClean(HeadlessBackend& backend);

// A file "input.rdf" of these bytes in the process's folder in memory (/dev/shm), for the readers
// that take a path; it goes when the object does.
class MemoryFile {
 public:
  explicit MemoryFile(FuzzInput bytes);
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
