// Merge and print until they land; the merge and print engineer deletes this file.
#include "app/program_state.h"
#include "merge_print/merge_print.h"

namespace {
void NotYet() {
  ShowMessage(gProgram.mainWindow, "This command is not available yet.", gProgram.title);
}
}  // namespace

void ShowMergeMemories() {
  NotYet();
}
void PrintChannelList(WindowId) {
  NotYet();
}
