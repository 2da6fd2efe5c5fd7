// SPDX-License-Identifier: GPL-3.0-or-later
// The console back end of tavrix-cli: message boxes go to standard error; a question is answered
// from a policy the command sets (Retry a number of times, then Cancel); there are no windows.
// Dialogs run without a screen (console_dialog.h), acted on by scripts the command gives, and
// the serial devices are served by the termios comm service, which the back end installs.
#pragma once

#include <map>
#include <string>

#include "platform/console/console_comm.h"
#include "platform/console/console_dialog.h"
#include "platform/platform.h"

class ConsoleBackend : public PlatformBackend {
 public:
  ConsoleBackend();
  ~ConsoleBackend() override;

  // How many Retry/Cancel questions are answered Retry before the answer becomes Cancel.
  void SetRetries(int retries) { retriesLeft_ = retries; }
  int RetriesLeft() const { return retriesLeft_; }
  // Takes one of the retries left, saying "retrying" on standard error; false when none is left.
  bool TakeRetry();
  // What the user does in the dialog of this template (see ConsoleScript).
  void OnDialog(const std::string& templateName, ConsoleScript script) {
    scripts_[templateName] = std::move(script);
  }
  // The Ctrl key as a dialog reads it (recovery mode of a write).
  void SetCtrlDown(bool down) { ctrlDown_ = down; }

  int MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                 MsgButtons buttons, MsgIcon icon) override;
  void Beep() override {}
  bool IsCtrlDown() override { return ctrlDown_; }
  int DialogBoxParam(WindowId owner, std::string_view templateName, DialogProc proc,
                     std::intptr_t param) override;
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
  void RemoveMenuItem(WindowId, int) override {}
  void SetMenuItemText(WindowId, int, std::string_view) override {}
  void EnableMenuItem(WindowId, int, bool) override {}
  int RunMessageLoop() override { return 0; }
  void PostQuit(int) override {}
  void PumpMessages() override {}
  bool GetOpenFileName(FileDialogRequest&) override { return false; }
  bool GetSaveFileName(FileDialogRequest&) override { return false; }
  bool ActivateRunningInstance(std::string_view, std::string_view, OpenHandedFile) override {
    return false;
  }
  void Help(WindowId, std::string_view, HelpCommand, int) override {}

 private:
  int retriesLeft_ = 0;
  bool ctrlDown_ = false;
  ConsoleComm comm_;
  std::map<std::string, ConsoleScript> scripts_;
  WindowId nextWindow_ = 1;
};
