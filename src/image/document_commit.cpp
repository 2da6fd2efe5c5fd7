// SPDX-License-Identifier: GPL-3.0-or-later
// The commit rule.
#include "image/document_commit.h"

#include "channels/channel_ops.h"
#include "image/radio_document.h"

void LoadScratchDocument() {
  gScratchDocument = gDocument.contents;
}

bool CommitScratchDocument(bool repairCurrentChannels) {
  if (gScratchDocument == gDocument.contents) return false;
  if (repairCurrentChannels) ValidateCurrentChannels(gScratchDocument);
  gDocument.contents = gScratchDocument;
  gDocument.changed = true;
  return true;
}
