// Paging dialogs until they land; the paging engineer deletes this file.
#include "app/program_state.h"
#include "paging/paging_dialogs.h"

namespace {
int NotYet() {
  ShowMessage(gProgram.mainWindow, "This command is not available yet.", gProgram.title);
  return -1;
}
}  // namespace

int ShowPagingOptions() {
  return NotYet();
}
int ShowPageCodes() {
  return NotYet();
}
int ShowAutodial() {
  return NotYet();
}
