// The headless back end the tests drive: message boxes answered from a queue, dialogs built in
// memory from their templates and run by test scripts acting as the user, a recorded main window,
// file dialogs answered from a queue, and records of help calls and beeps. It never depends on a
// test framework: what goes wrong is collected in Failures() for the test to assert empty.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

class HeadlessBackend : public PlatformBackend {
 public:
  struct ShownBox {
    WindowId owner = kNoWindow;
    std::string text, caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
  };

  HeadlessBackend();
  ~HeadlessBackend() override;

  // Back to a clean state: no boxes, answers, scripts, windows, dialogs, records or failures.
  void Reset();

  // Everything the back end found wrong (an unscripted dialog, a script that left its dialog
  // open, a user action on a disabled control...). Tests assert it is empty.
  const std::vector<std::string>& Failures() const { return failures_; }
  void AddFailure(std::string what) { failures_.push_back(std::move(what)); }

  // Message boxes: every box shown, in order. QueueAnswer answers the next boxes in order; with
  // the queue empty a box answers as if its frame were closed: kIdOk for Ok, kIdCancel for
  // OkCancel, YesNoCancel and RetryCancel, kIdNo for YesNo.
  const std::vector<ShownBox>& Boxes() const { return boxes_; }
  void QueueAnswer(int answer) { answers_.push_back(answer); }
  int BeepCount() const { return beeps_; }
  void SetCtrlDown(bool down) { ctrlDown_ = down; }

  // PlatformBackend.
  int MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                 MsgButtons buttons, MsgIcon icon) override;
  void Beep() override { ++beeps_; }
  bool IsCtrlDown() override { return ctrlDown_; }
  int DialogBoxParam(WindowId owner, std::string_view templateName, DialogProc proc,
                     std::intptr_t param) override;
  WindowId CreateModeless(WindowId owner, std::string_view templateName, DialogProc proc,
                          std::intptr_t param) override;
  Dialog* DialogFor(WindowId window) override;
  WindowId CreateMainWindow(const MainWindowSpec& spec) override;
  void SetWindowTitle(WindowId window, std::string_view text) override;
  std::string WindowTitle(WindowId window) override;
  void EnableWindow(WindowId window, bool enabled) override;
  void DestroyWindow(WindowId window) override;
  void PostClose(WindowId window) override;
  Rect WindowRect(WindowId window) override;
  Rect ClientRect(WindowId window) override;
  Point ClientToScreen(WindowId window, Point p) override;
  void MoveWindow(WindowId window, int x, int y, int width, int height) override;
  void SetClientSize(WindowId window, int width, int height) override;
  Point ScreenSize() override { return screen_; }
  int CaptionHeight() override { return 20; }
  int MenuBarHeight() override { return 20; }
  Point BorderSize() override { return {4, 4}; }
  void InsertMenuItem(WindowId window, int beforeId, std::string_view text, int id) override;
  int RunMessageLoop() override;
  void PostQuit(int exitCode) override;
  void PumpMessages() override;
  bool GetOpenFileName(FileDialogRequest& request) override;
  bool GetSaveFileName(FileDialogRequest& request) override;
  bool ActivateRunningInstance(std::string_view key) override;
  void Help(WindowId owner, std::string_view helpBase, HelpCommand command, int context) override;

 private:
  std::vector<std::string> failures_;
  std::vector<ShownBox> boxes_;
  std::deque<int> answers_;
  int beeps_ = 0;
  bool ctrlDown_ = false;
  Point screen_{1024, 768};
};
