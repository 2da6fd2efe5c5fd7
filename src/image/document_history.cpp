// SPDX-License-Identifier: GPL-3.0-or-later
// Comparing the document before and after a change into runs, and putting runs back.
#include "image/document_history.h"

namespace {

// Differing bytes up to this far apart share a run.
constexpr int kJoinGap = 8;

void PutBack(DocumentData& document, const DocumentStep& step, bool undo) {
  for (const DocumentRun& run : step.runs) {
    const std::vector<std::uint8_t>& bytes = undo ? run.before : run.after;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      document.at(run.offset + static_cast<int>(i)) = bytes[i];
    }
  }
}

}  // namespace

DocumentStep MakeDocumentStep(const DocumentData& before, const DocumentData& after,
                              std::string what) {
  DocumentStep step{std::move(what), {}};
  for (int offset = 0; offset < kDocumentSize;) {
    if (before.at(offset) == after.at(offset)) {
      ++offset;
      continue;
    }
    int end = offset + 1;  // one past the run's last differing byte
    for (int next = end; next < kDocumentSize && next < end + kJoinGap; ++next) {
      if (before.at(next) != after.at(next)) end = next + 1;
    }
    DocumentRun run{offset, {}, {}};
    for (int i = offset; i < end; ++i) {
      run.before.push_back(before.at(i));
      run.after.push_back(after.at(i));
    }
    step.runs.push_back(std::move(run));
    offset = end;
  }
  return step;
}

void UndoDocumentStep(DocumentData& document, const DocumentStep& step) {
  PutBack(document, step, true);
}

void RedoDocumentStep(DocumentData& document, const DocumentStep& step) {
  PutBack(document, step, false);
}
