// The console back end of tavrix-cli: message boxes go to standard error; a question is answered
// from a policy the command sets (Retry a number of times, then Cancel); windows and dialogs do
// not exist.
#pragma once

#include "platform/platform.h"

class ConsoleBackend : public PlatformBackend {
 public:
  // How many Retry/Cancel questions are answered Retry before the answer becomes Cancel.
  void SetRetries(int retries) { retriesLeft_ = retries; }

  int MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                 MsgButtons buttons, MsgIcon icon) override;
  void Beep() override {}
  bool IsCtrlDown() override { return false; }
  int DialogBoxParam(WindowId, std::string_view, DialogProc, std::intptr_t) override { return -1; }
  WindowId CreateModeless(WindowId, std::string_view, DialogProc, std::intptr_t) override {
    return kNoWindow;
  }
  Dialog* DialogFor(WindowId) override { return nullptr; }
  WindowId CreateMainWindow(const MainWindowSpec&) override { return kNoWindow; }
  void SetWindowTitle(WindowId, std::string_view) override {}
  std::string WindowTitle(WindowId) override { return {}; }
  void EnableWindow(WindowId, bool) override {}
  void DestroyWindow(WindowId) override {}
  void PostClose(WindowId) override {}
  Rect WindowRect(WindowId) override { return {}; }
  Rect ClientRect(WindowId) override { return {}; }
  Point ClientToScreen(WindowId, Point p) override { return p; }
  void MoveWindow(WindowId, int, int, int, int) override {}
  void SetClientSize(WindowId, int, int) override {}
  Point ScreenSize() override { return {1024, 768}; }
  int CaptionHeight() override { return 0; }
  int MenuBarHeight() override { return 0; }
  Point BorderSize() override { return {}; }
  void InsertMenuItem(WindowId, int, std::string_view, int) override {}
  int RunMessageLoop() override { return 0; }
  void PostQuit(int) override {}
  void PumpMessages() override {}
  bool GetOpenFileName(FileDialogRequest&) override { return false; }
  bool GetSaveFileName(FileDialogRequest&) override { return false; }
  bool ActivateRunningInstance(std::string_view) override { return false; }
  void Help(WindowId, std::string_view, HelpCommand, int) override {}

 private:
  int retriesLeft_ = 0;
};
