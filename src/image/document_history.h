// SPDX-License-Identifier: GPL-3.0-or-later
// One step of the document's history: the runs of bytes a change altered, each with what it held
// before and after, so undoing and redoing restore the 6603 bytes exactly while a step keeps only
// what it changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/radio_document.h"

struct DocumentRun {
  int offset;  // document offset of the run's first byte
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;  // as long as before
};

struct DocumentStep {
  std::string what;  // the change as the Edit menu names it: "VFO A", "merge"
  std::vector<DocumentRun> runs;

  bool Empty() const { return runs.empty(); }
};

// The runs where before and after differ; bytes closer together than a few are one run, which
// costs less than a run's bookkeeping.
DocumentStep MakeDocumentStep(const DocumentData& before, const DocumentData& after,
                              std::string what);
// Puts the step's before bytes (undo) or after bytes (redo) back into the document.
void UndoDocumentStep(DocumentData& document, const DocumentStep& step);
void RedoDocumentStep(DocumentData& document, const DocumentStep& step);
