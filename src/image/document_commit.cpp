// SPDX-License-Identifier: GPL-3.0-or-later
// The commit rule.
#include "image/document_commit.h"

#include "image/program_state.h"

// Carries edits through one shared scratch copy, loaded first because a commit replaces the whole
// live contents.
void LoadScratchDocument() {
  gScratchDocument = gDocument.contents;
}

bool CommitScratchDocument(ScratchRepair repair) {
  // Tested before the repair, so an unedited copy stays unrepaired.
  if (gScratchDocument == gDocument.contents) return false;
  if (repair != nullptr) repair(gScratchDocument);
  gDocument.contents = gScratchDocument;
  gDocument.changed = true;
  return true;
}
