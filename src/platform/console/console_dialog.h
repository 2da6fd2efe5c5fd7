// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs of tavrix-cli: no window, controls kept in memory, a script standing in for the user,
// and a loop that waits on the serial devices (poll) and the dialog's timers and hands their
// messages to the procedure. Owner-drawn controls are painted on a one-line text surface printed
// on standard error, so a transfer's progress display shows as a text bar with its percentage.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

class ConsoleComm;

// Ends a progress bar line left open on a terminal, so that the next text starts on a line of
// its own.
void EndConsoleBarLine();

// What the user does in a console dialog: start runs after the dialog's Init, idle after every
// message while the dialog stays open.
struct ConsoleScript {
  std::function<void(Dialog&)> start;
  std::function<void(Dialog&)> idle;
};

class ConsoleDialog final : public Dialog {
 public:
  ConsoleDialog(WindowId window, WindowId owner, const DialogTemplate* tmpl, DialogProc proc,
                ConsoleComm& comm);

  // Runs the dialog until it ends; answers its result.
  int Run(std::intptr_t param, const ConsoleScript* script);

  WindowId Window() const override { return window_; }
  WindowId Owner() const override { return owner_; }
  const DialogTemplate& Template() const override { return template_; }
  void End(int result) override;
  bool Ended() const override { return ended_; }
  void SetTitle(std::string_view text) override { title_ = text; }
  std::string Title() const override { return title_; }
  void SetText(int id, std::string_view text) override { Control(id).text = text; }
  std::string Text(int id) const override;
  void LimitText(int, int) override {}
  void SelectAllText(int) override {}
  void SetChecked(int id, bool checked) override { Control(id).checked = checked; }
  bool IsChecked(int id) const override;
  void SetDefaultButton(int) override {}
  void Enable(int id, bool enabled) override { Control(id).enabled = enabled; }
  bool IsEnabled(int id) const override;
  void Show(int id, bool shown) override { Control(id).shown = shown; }
  bool IsShown(int id) const override;
  void SetFocus(int id) override { focus_ = id; }
  int FocusedControl() const override { return focus_; }
  void ResetItems(int id) override;
  int AddItem(int id, std::string_view text) override;
  int InsertItem(int id, int index, std::string_view text) override;
  void DeleteItem(int id, int index) override;
  int ItemCount(int id) const override;
  std::string ItemText(int id, int index) const override;
  int Selection(int id) const override;
  void SetSelection(int id, int index) override;
  void SetTabStops(int, const std::vector<int>&) override {}
  int TopIndex(int) const override { return 0; }
  // tavrix-cli opens no dialog with a grid.
  void SetGridShape(int, const std::vector<std::string>&,
                    const std::vector<std::string>&) override {}
  void SetColumnChoices(int, int, const std::vector<std::string>&) override {}
  void SetCell(int, int, int, std::string_view) override {}
  std::string Cell(int, int, int) const override { return {}; }
  void SetCellProblem(int, int, int, std::string_view) override {}
  GridCell CurrentCell(int) const override { return {}; }
  void SetCurrentCell(int, GridCell) override {}
  void SetTopIndex(int, int) override {}
  void SetRedraw(int, bool) override {}
  void Invalidate(int id) override { Control(id).dirty = true; }
  Point ControlSize(int id) const override;
  void SetTimer(int timerId, int periodMs) override;
  void KillTimer(int timerId) override { timers_.erase(timerId); }
  Rect WindowRect() const override { return {}; }
  void MoveTo(int, int) override {}
  void Resize(int, int) override {}
  bool Deliver(const Message& msg) override;

  // Width in characters of an owner-drawn control's text bar, frame included.
  static constexpr int kBarWidth = 52;

 private:
  struct ControlState {
    ControlKind kind = ControlKind::Static;
    std::string text;
    bool checked = false, enabled = true, shown = true, dirty = false;
    std::vector<std::string> items;
    int selection = -1;
  };
  struct TimerState {
    int periodMs = 0;
    long long dueMs = 0;
  };
  ControlState& Control(int id) { return controls_[id]; }
  const ControlState* FindControl(int id) const;
  void PaintDirtyControls();
  void FireDueTimers();
  int MsUntilNextTimer() const;

  WindowId window_, owner_;
  DialogTemplate template_;
  DialogProc proc_;
  ConsoleComm& comm_;
  std::string title_;
  std::map<int, ControlState> controls_;
  std::map<int, TimerState> timers_;
  int focus_ = 0;
  bool ended_ = false;
  int result_ = -1;
};
