// Channel dialogs until they land; the channel dialogs engineer deletes this file.
#include "app/program_state.h"
#include "channels/bank_allocation.h"
#include "channels/channel_editor.h"
#include "channels/channel_list.h"

namespace {
int NotYet() {
  ShowMessage(gProgram.mainWindow, "This command is not available yet.", gProgram.title);
  return -1;
}
}  // namespace

int ShowChannelList(WindowId) {
  return NotYet();
}
int EditVfoOrHome(WindowId, int) {
  return NotYet();
}
int ShowBankAllocation(WindowId) {
  return NotYet();
}
