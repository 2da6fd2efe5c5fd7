// Commands of the radio link until it lands; the link engineer deletes this file.
#include "app/program_state.h"
#include "link/clone_read.h"
#include "link/clone_write.h"
#include "link/comm_port.h"

namespace {
void NotYet() {
  ShowMessage(gProgram.mainWindow, "This command is not available yet.", gProgram.title);
}
}  // namespace

bool OpenPort(WindowId, const std::string&) {
  return false;
}
void ClosePort() {}
bool RunPortSetup(WindowId, const std::string&) {
  NotYet();
  return false;
}
bool IsPortOpen() {
  return false;
}
bool ReadRadio(WindowId, RadioImage&) {
  NotYet();
  return false;
}
bool WriteRadio(WindowId, RadioImage&) {
  NotYet();
  return false;
}
