// SPDX-License-Identifier: GPL-3.0-or-later
// The headless back end the tests drive: message boxes answered from a queue, dialogs built in
// memory from their templates and run by test scripts acting as the user, a recorded main window,
// file dialogs answered from a queue, and records of help calls and beeps. It never depends on a
// test framework: what goes wrong is collected in Failures() for the test to assert empty.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_dialog.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_printing.h"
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

  struct HelpCall {
    WindowId owner = kNoWindow;
    std::string helpBase;
    HelpCommand command = HelpCommand::Contents;
    int context = 0;
  };
  struct FileRequest {
    bool save = false;          // GetSaveFileName, else GetOpenFileName
    FileDialogRequest request;  // as asked, with the results filled in when a file was chosen
  };

  // Back to a clean state: no boxes, answers, scripts, windows, dialogs, records or failures;
  // the screen 1024 x 768 again.
  void Reset();

  // Everything the back end found wrong: a dialog opened with no script queued, a script that
  // left its dialog open, a user action on a disabled or hidden control, a procedure addressing
  // a control its template lacks, a file dialog with no answer queued... Tests assert it empty
  // (and UnusedScripts() too), as HeadlessFixture in tests/headless_fixture.h does.
  const std::vector<std::string>& Failures() const { return failures_; }
  void AddFailure(std::string what) { failures_.push_back(std::move(what)); }
  // Answers the failures so far and forgets them (for a test that expects one).
  std::vector<std::string> TakeFailures() { return std::exchange(failures_, {}); }

  // ---- Modal dialogs. OnDialog queues a script for the next modal dialog built from that
  // template; scripts of one template run first in, first out, each once. DialogBoxParam builds
  // the dialog, sends Init with the parameter (and gives the default focus when Init answers
  // true), then runs the script, which acts as the user. A script that returns without the
  // dialog having ended is a failure and the dialog ends with -1; so does a dialog opened with
  // no script queued. A dialog that ends during Init needs no script and leaves a queued one
  // for the next time. Dialogs opened while a script runs run their own scripts, nested. The
  // owner window is disabled while a modal dialog is open.
  using DialogScript = std::function<void(HeadlessDialog&)>;
  void OnDialog(std::string templateName, DialogScript script);
  std::vector<std::string> UnusedScripts() const;  // a template name per script never run

  // ---- Modeless dialogs live until End or DestroyWindow.
  HeadlessDialog* FindModeless(std::string_view templateName);
  HeadlessDialog* FindDialog(WindowId window);  // modal or modeless, while open

  // Message boxes: every box shown, in order. QueueAnswer answers the next boxes in order; with
  // the queue empty a box answers as if its frame were closed: kIdOk for Ok, kIdCancel for
  // OkCancel, YesNoCancel and RetryCancel, kIdNo for YesNo.
  const std::vector<ShownBox>& Boxes() const { return boxes_; }
  void QueueAnswer(int answer) { answers_.push_back(answer); }
  int BeepCount() const { return beeps_; }
  void SetCtrlDown(bool down) { ctrlDown_ = down; }

  // ---- Common file dialogs: answers for the next file dialogs in order; nullopt = Cancel. The
  // chosen path gets the default extension when its file name has none; fileTitle is the part
  // after the last '/' and fileOffset its index. A file dialog with no answer queued is a
  // failure and answers Cancel.
  void QueueFileAnswer(std::optional<std::string> path) { fileAnswers_.push_back(std::move(path)); }
  const std::vector<FileRequest>& FileRequests() const { return fileRequests_; }

  // ---- Printing: the print dialog's answers, the printer, the recorded jobs.
  HeadlessPrinting& Printers() { return printing_; }

  // ---- Help, single instance, screen.
  const std::vector<HelpCall>& HelpCalls() const { return helpCalls_; }
  void SetRunningInstance(bool running) { runningInstance_ = running; }
  const std::vector<std::string>& InstanceKeys() const { return instanceKeys_; }
  // Programs started by StartProgram, each as its command; whether starting succeeds.
  const std::vector<std::vector<std::string>>& StartedPrograms() const { return started_; }
  void SetProgramsStart(bool start) { programsStart_ = start; }
  // The files this copy handed to the running one, and a later copy handing one to this copy.
  const std::vector<std::string>& HandedFiles() const { return handedFiles_; }
  void ReceiveHandedFile(const std::string& path) {
    if (openHandedFile_ != nullptr) openHandedFile_(path);
  }
  void SetScreenSize(Point size) { screen_ = size; }

  // ---- The main window and the message loop.
  WindowId MainWindow() const;  // the last main window created and not destroyed, or kNoWindow
  const MainWindowSpec* MainSpec(WindowId window) const;
  std::vector<MenuPopup> Menu(WindowId window) const;  // with inserted items in place
  bool IsWindowEnabled(WindowId window) const;
  bool IsWindowModified(WindowId window) const;  // the title's unsaved-changes mark
  bool WindowExists(WindowId window) const;
  // Delivers a menu command (Command, kClicked) to a window or dialog at once; answers what its
  // procedure answered. A main window's greyed menu item is not chosen: false, nothing sent.
  bool SendCommand(WindowId window, int id);
  bool IsMenuItemEnabled(WindowId window, int id) const;  // false for an item the menu lacks
  // Delivers any message to a window or dialog at once.
  bool Send(WindowId window, const Message& msg);
  // Actions the message loop runs, in order, each time it has no posted message left: the user
  // at the main window (SendCommand, FindModeless(...)->Type, ...). The loop with no posted
  // message and no action left records a failure and answers -1.
  void WhenIdle(std::function<void()> action) { idleActions_.push_back(std::move(action)); }
  size_t PostedCount() const { return posted_.size(); }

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
  void SetWindowModified(WindowId window, bool modified) override;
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
  Point BorderSize() override { return {kThinBorder, kThinBorder}; }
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
  PrintingService* Printing() override { return &printing_; }
  // The clipboard is the back end's own; a test puts text there as another program would.
  void SetClipboard(const ClipboardContent& content) override { clipboard_ = content; }
  ClipboardContent Clipboard() override { return clipboard_; }

 private:
  struct MainWin {
    MainWindowSpec spec;
    std::string title;
    bool modified = false;
    // The template's menu until the program first changes it, then the window's own copy: most
    // windows never change theirs, and the fuzz targets make one for every run.
    const std::vector<MenuPopup>* templateMenu = nullptr;
    std::vector<MenuPopup> menu;
    bool enabled = true;
    HeadlessFrame frame;
  };
  // The window's menu made its own, to be changed.
  static std::vector<MenuPopup>& OwnMenu(MainWin& w);
  // A main window's menu as it shows (nullptr for no such window), its first item with an id,
  // and its own menu's items with an id, to be changed.
  const std::vector<MenuPopup>* ShownMenu(WindowId window) const;
  const MenuItem* FindMenuItem(WindowId window, int id) const;
  std::vector<MenuItem*> OwnMenuItems(WindowId window, int id);
  struct Posted {
    WindowId window;
    Message msg;
  };
  static constexpr int kThinBorder = 1;    // child windows, and the main window's frame
  static constexpr int kDialogBorder = 3;  // frame of a dialog box
  static constexpr int kSizingBorder = 4;

  std::unique_ptr<HeadlessDialog> BuildDialog(WindowId owner, std::string_view templateName,
                                              DialogProc proc, bool modal);
  void Retire(WindowId window);
  bool FileDialog(FileDialogRequest& request, bool save);
  HeadlessFrame* FrameOf(WindowId window);
  Point ClientOrigin(WindowId window);  // screen position of the client area's top-left
  void DestroyDialog(HeadlessDialog& dlg);

  std::vector<std::string> failures_;
  std::vector<ShownBox> boxes_;
  std::deque<int> answers_;
  int beeps_ = 0;
  bool ctrlDown_ = false;
  Point screen_{1024, 768};
  WindowId nextWindow_ = 1;
  std::map<std::string, std::deque<DialogScript>, std::less<>> scripts_;
  std::map<WindowId, std::unique_ptr<HeadlessDialog>> dialogs_;  // open dialogs
  std::vector<std::unique_ptr<HeadlessDialog>> retired_;         // ended, kept until Reset
  std::map<WindowId, MainWin> mainWindows_;
  std::deque<Posted> posted_;
  ClipboardContent clipboard_;
  std::deque<std::function<void()>> idleActions_;
  bool quit_ = false;
  int exitCode_ = 0;
  std::deque<std::optional<std::string>> fileAnswers_;
  std::vector<FileRequest> fileRequests_;
  std::vector<HelpCall> helpCalls_;
  bool runningInstance_ = false;
  std::vector<std::string> instanceKeys_;
  std::vector<std::vector<std::string>> started_;
  bool programsStart_ = true;
  std::vector<std::string> handedFiles_;
  OpenHandedFile openHandedFile_ = nullptr;
  HeadlessHost host_;  // what the dialogs and the printers ask of this back end
  HeadlessPrinting printing_{host_};
};
