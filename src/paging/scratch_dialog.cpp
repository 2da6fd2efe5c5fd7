// SPDX-License-Identifier: GPL-3.0-or-later
// The paging commands' common shape: scratch copy in, modal dialog, commit on OK.
#include "paging/scratch_dialog.h"

#include "image/document_commit.h"
#include "image/program_state.h"

int RunScratchDialog(std::string_view templateName, DialogProc proc) {
  LoadScratchDocument();
  const int result = Platform().DialogBoxParam(gProgram.mainWindow, templateName, proc, 0);
  // Nothing in these dialogs moves channels or banks, so the current channel needs no repair.
  if (result == 0) CommitScratchDocument();
  return result;
}
