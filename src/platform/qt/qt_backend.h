// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt Widgets back end of the platform interface: real windows, dialogs built from their
// templates, message boxes, file dialogs, help pages and the single-instance service. This
// header is plain C++, so the programs' main and the tests use the back end without toolkit
// headers; a QApplication must exist while a QtBackend does.
#pragma once

#include <functional>
#include <memory>

#include "platform/platform.h"

class QtWindows;

class QtBackend : public PlatformBackend {
 public:
  QtBackend();
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  int MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                 MsgButtons buttons, MsgIcon icon) override;
  void Beep() override;
  bool IsCtrlDown() override;
  int DialogBoxParam(WindowId owner, std::string_view templateName, DialogProc proc,
                     std::intptr_t param) override;
  WindowId CreateModeless(WindowId owner, std::string_view templateName, DialogProc proc,
                          std::intptr_t param) override;
  Dialog* DialogFor(WindowId window) override;
  WindowId CreateMainWindow(const MainWindowSpec& spec) override;
  void SetWindowTitle(WindowId window, std::string_view text) override;
  std::string WindowTitle(WindowId window) override;
  void SetWindowModified(WindowId window, bool modified) override;
  void EnableWindow(WindowId window, bool enabled) override;
  void DestroyWindow(WindowId window) override;
  void PostClose(WindowId window) override;
  Rect WindowRect(WindowId window) override;
  Rect ClientRect(WindowId window) override;
  Point ClientToScreen(WindowId window, Point p) override;
  void MoveWindow(WindowId window, int x, int y, int width, int height) override;
  void SetClientSize(WindowId window, int width, int height) override;
  Point ScreenSize() override;
  int CaptionHeight() override;
  int MenuBarHeight() override;
  Point BorderSize() override;
  void InsertMenuItem(WindowId window, int beforeId, std::string_view text, int id) override;
  void RemoveMenuItem(WindowId window, int id) override;
  void SetMenuItemText(WindowId window, int id, std::string_view text) override;
  void EnableMenuItem(WindowId window, int id, bool enabled) override;
  int RunMessageLoop() override;
  void PostQuit(int exitCode) override;
  void PumpMessages() override;
  bool GetOpenFileName(FileDialogRequest& request) override;
  bool GetSaveFileName(FileDialogRequest& request) override;
  bool ActivateRunningInstance(std::string_view key, std::string_view file,
                               OpenHandedFile openFile) override;
  bool StartProgram(const std::vector<std::string>& command) override;
  void Help(WindowId owner, std::string_view helpBase, HelpCommand command, int context) override;
  // Printing through the printing module, loaded on first use (qt_modules.h), unless a service
  // is set in its place (the tests print through the code linked into them).
  PrintingService* Printing() override;
  void SetPrinting(std::unique_ptr<PrintingService> printing);
  // The work waits for the first paint of any window, then for what that paint left to the loop;
  // the program icon is set this way too.
  void AfterFirstPaint(std::function<void()> work) override;
  // The desktop's clipboard; the exact form goes under kExactClipboardType.
  void SetClipboard(const ClipboardContent& content) override;
  ClipboardContent Clipboard() override;
  static constexpr const char* kExactClipboardType = "application/x-tavrix-channels";

  // The local socket a running copy listens on for this key (in the temporary folder).
  static std::string InstanceServerName(std::string_view key);

  // The back end's windows, for the inspection helpers of qt_inspect.h.
  QtWindows& Windows() const { return *windows_; }

 private:
  struct Instance;
  class FirstPaintWork;
  bool RunFileDialog(FileDialogRequest& request, bool save);

  std::unique_ptr<QtWindows> windows_;
  std::unique_ptr<Instance> instance_;
  std::unique_ptr<PrintingService> printing_;
  FirstPaintWork* firstPaintWork_ = nullptr;  // until its work is done; a child of the application
  bool quitPosted_ = false;
  int quitCode_ = 0;
};
