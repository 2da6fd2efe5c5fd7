// The headless back end: message boxes, and (for now) windows and dialogs that do not exist yet.
#include "platform/headless/headless_backend.h"

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::Reset() {
  failures_.clear();
  boxes_.clear();
  answers_.clear();
  beeps_ = 0;
  ctrlDown_ = false;
  screen_ = {1024, 768};
}

namespace {
// What a box answers when its frame is closed: the button set's Cancel, else No, else OK.
int ClosedBoxAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return kIdOk;
    case MsgButtons::YesNo: return kIdNo;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel: return kIdCancel;
  }
  return kIdCancel;
}
}  // namespace

int HeadlessBackend::MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                                MsgButtons buttons, MsgIcon icon) {
  boxes_.push_back({owner, std::string(text), std::string(caption), buttons, icon});
  if (answers_.empty()) return ClosedBoxAnswer(buttons);
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

int HeadlessBackend::DialogBoxParam(WindowId, std::string_view templateName, DialogProc,
                                    std::intptr_t) {
  AddFailure("dialog " + std::string(templateName) + " opened before dialogs were supported");
  return -1;
}
WindowId HeadlessBackend::CreateModeless(WindowId, std::string_view, DialogProc, std::intptr_t) {
  return kNoWindow;
}
Dialog* HeadlessBackend::DialogFor(WindowId) {
  return nullptr;
}
WindowId HeadlessBackend::CreateMainWindow(const MainWindowSpec&) {
  return kNoWindow;
}
void HeadlessBackend::SetWindowTitle(WindowId, std::string_view) {}
std::string HeadlessBackend::WindowTitle(WindowId) {
  return {};
}
void HeadlessBackend::EnableWindow(WindowId, bool) {}
void HeadlessBackend::DestroyWindow(WindowId) {}
void HeadlessBackend::PostClose(WindowId) {}
Rect HeadlessBackend::WindowRect(WindowId) {
  return {};
}
Rect HeadlessBackend::ClientRect(WindowId) {
  return {};
}
Point HeadlessBackend::ClientToScreen(WindowId, Point p) {
  return p;
}
void HeadlessBackend::MoveWindow(WindowId, int, int, int, int) {}
void HeadlessBackend::SetClientSize(WindowId, int, int) {}
void HeadlessBackend::InsertMenuItem(WindowId, int, std::string_view, int) {}
int HeadlessBackend::RunMessageLoop() {
  return 0;
}
void HeadlessBackend::PostQuit(int) {}
void HeadlessBackend::PumpMessages() {}
bool HeadlessBackend::GetOpenFileName(FileDialogRequest&) {
  return false;
}
bool HeadlessBackend::GetSaveFileName(FileDialogRequest&) {
  return false;
}
bool HeadlessBackend::ActivateRunningInstance(std::string_view) {
  return false;
}
void HeadlessBackend::Help(WindowId, std::string_view, HelpCommand, int) {}
