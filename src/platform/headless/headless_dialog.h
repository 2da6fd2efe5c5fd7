// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog of the headless back end: its controls live in memory, built from the template, and a
// test drives it through user actions (Type, Click, Choose, ...) that send the procedure the same
// notifications, in the same order, as the desktop toolkit does. Inspection helpers show what
// the user would see.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/platform.h"

// What an owner-drawn control painted during one DrawItem message, in call order per kind.
struct Drawing {
  struct Line {
    std::vector<Point> points;
    Rgb pen;
  };
  struct Fill {
    Rect rect;
    Rgb colour;
  };
  struct Text {
    int x = 0, y = 0;
    std::string text;
    Rgb colour;
    Rect clip;
  };
  int width = 0, height = 0;  // the surface, pixels
  std::vector<Line> lines;
  std::vector<Fill> fills;
  std::vector<Text> texts;
};

// Fixed metrics of the headless font: every character is this wide and a line this high.
constexpr int kHeadlessCharWidth = 7;
constexpr int kHeadlessLineHeight = 16;
// Height of one list box row in pixels (decides how many rows a list box shows).
constexpr int kHeadlessRowHeight = 16;

// Where a window sits and how thick its non-client parts are. A child window's frame is in its
// parent's client coordinates, any other in screen coordinates.
struct HeadlessFrame {
  Rect frame;
  WindowId parent = kNoWindow;
  int border = 0;
  int caption = 0;
  int menu = 0;
  Rect Client() const {
    return {0, 0, frame.width() - 2 * border, frame.height() - 2 * border - caption - menu};
  }
  Point ClientOffset() const { return {border, border + caption + menu}; }
};

class HeadlessDialog : public Dialog {
 public:
  HeadlessDialog(HeadlessHost& host, WindowId window, WindowId owner, const DialogTemplate& tmpl,
                 DialogProc proc, bool modal);

  // ---- User actions. Each one refuses (and records a failure) on an unknown, disabled or
  // hidden control, on a control of the wrong kind, and once the dialog has ended.

  // Puts the focus in an edit or editable drop-down and replaces its text as typing would: the
  // text is cut to the control's limit, letters become capitals in an upper-case edit, and the
  // procedure gets kEditUpdate then kEditChange. A drop-down then has the row whose text equals
  // the typed text selected, or none.
  void Type(int id, std::string_view text);
  // Clicks a button or check box: the focus moves to it, an automatic check box toggles, then
  // the procedure gets kClicked.
  void Click(int id);
  // Selects row index of a drop-down list, editable drop-down or list box with the mouse: focus
  // moves there, the row is selected (a drop-down's text becomes the row's text), then
  // kListSelChange (list boxes only with kNotify).
  void Choose(int id, int index);
  // Double-clicks row of a list box: selects it (kListSelChange), then kListDblClk (both only
  // with kNotify).
  void DoubleClick(int id, int row);
  // Edits a grid cell as a user does: the cell becomes current and takes the text (typed, in a
  // column without choices) or the choice index (in a column with choices), then the procedure
  // gets kGridCellChange.
  void TypeCell(int id, GridCell cell, std::string_view text);
  void ChooseCell(int id, GridCell cell, int choice);
  // Selects count rows of a grid from first on with the mouse, down one column (-1: the current
  // column, the first when none); that column's cell of the first row becomes current. Nothing
  // is notified.
  void SelectGridRows(int id, int first, int count, int column = -1);
  // A key on a grid: "Ctrl+C", "Ctrl+X", "Ctrl+V" or "Delete"; the procedure gets the key's
  // notification (kGridCopy ...).
  void PressGridKey(int id, std::string_view key);
  // Clicks into a control: it gets the focus. The control losing the focus sends kEditKillFocus
  // and the new one kEditSetFocus (edits and drop-downs of either kind notify; list boxes and
  // buttons do not). SetFocus from code notifies the same way.
  void Focus(int id);
  // Tabs out of a control: gives it the focus first if it lacks it, then moves the focus to the
  // next control that can take it, so the control sends kEditKillFocus.
  void Leave(int id);
  // Enter: the focused push button's kClicked when a push button has the focus, else the
  // default button's (id 1 when the dialog has none); a disabled default button only beeps.
  void PressEnter();
  // Escape: the Cancel command (id 2), whether or not the dialog has a Cancel button; nothing in a
  // child dialog.
  void PressEscape();
  // The frame's close box: a Close message, except where the template greys the close item
  // (kDialogNoClose). A child dialog has no frame: a failure.
  void CloseFrame();
  // A timer tick; delivered (and answers true) only while that timer runs.
  bool Tick(int timerId);
  // A comm notification with kCommReceive and/or kCommEvent.
  void Notify(int flags);
  // Asks the procedure to paint an owner-drawn control and answers what it drew.
  Drawing Draw(int id);

  // ---- What the user sees, and what the procedure set up.
  std::vector<std::string> ItemTexts(int id) const;
  std::vector<std::string> ColumnHeadings(int id) const;
  std::vector<std::string> RowHeadings(int id) const;
  std::vector<std::string> ColumnChoices(int id, int column) const;
  std::string CellProblem(int id, GridCell cell) const;  // empty for none
  bool TimerRunning(int timerId) const { return RunningTimer(timerId) != nullptr; }
  int TimerPeriod(int timerId) const;  // 0 when not running
  int InvalidateCount(int id) const;   // Invalidate requests so far
  int TextLimit(int id) const;         // 0 = no limit
  bool IsTextSelected(int id) const;   // whole text selected (SelectAllText, not since changed)
  std::vector<int> TabStops(int id) const;
  bool RedrawOn(int id) const;
  std::string ToolTip(int id) const;  // the hint under the pointer, empty for none
  int DefaultButton() const { return defaultButton_; }
  int Result() const { return result_; }
  bool IsModal() const { return modal_; }
  bool HasControl(int id) const;

  // ---- Dialog.
  WindowId Window() const override { return window_; }
  WindowId Owner() const override { return owner_; }
  const DialogTemplate& Template() const override { return tmpl_; }
  void End(int result) override;
  bool Ended() const override { return ended_; }
  void SetTitle(std::string_view text) override { title_ = std::string(text); }
  std::string Title() const override { return title_; }
  void SetText(int id, std::string_view text) override;
  std::string Text(int id) const override;
  void LimitText(int id, int maxChars) override;
  void SelectAllText(int id) override;
  void SetChecked(int id, bool checked) override;
  bool IsChecked(int id) const override;
  void SetDefaultButton(int id) override;
  void Enable(int id, bool enabled) override;
  bool IsEnabled(int id) const override;
  void Show(int id, bool shown) override;
  bool IsShown(int id) const override;
  void SetFocus(int id) override;
  int FocusedControl() const override { return focus_; }
  void ResetItems(int id) override;
  int AddItem(int id, std::string_view text) override;
  int InsertItem(int id, int index, std::string_view text) override;
  void DeleteItem(int id, int index) override;
  int ItemCount(int id) const override;
  std::string ItemText(int id, int index) const override;
  int Selection(int id) const override;
  void SetSelection(int id, int index) override;
  void SetTabStops(int id, const std::vector<int>& stopsInDialogUnits) override;
  int TopIndex(int id) const override;
  void SetGridShape(int id, const std::vector<std::string>& columnHeadings,
                    const std::vector<std::string>& rowHeadings) override;
  void SetColumnChoices(int id, int column, const std::vector<std::string>& choices) override;
  void SetCell(int id, int row, int column, std::string_view text) override;
  std::string Cell(int id, int row, int column) const override;
  void SetCellProblem(int id, int row, int column, std::string_view message) override;
  GridCell CurrentCell(int id) const override;
  void SetCurrentCell(int id, GridCell cell) override;
  std::vector<int> SelectedRows(int id) const override;
  void SelectRows(int id, int first, int count) override;
  void SetTopIndex(int id, int index) override;
  void SetRedraw(int id, bool redraw) override;
  void SetToolTip(int id, std::string_view text) override;
  void Invalidate(int id) override;
  Point ControlSize(int id) const override;
  void SetTimer(int timerId, int periodMs) override;
  void KillTimer(int timerId) override;
  Rect WindowRect() const override;
  void MoveTo(int x, int y) override;
  void Resize(int width, int height) override;
  bool Deliver(const Message& msg) override;

  // ---- For the back end.
  HeadlessFrame& Frame() { return frame_; }
  const HeadlessFrame& Frame() const { return frame_; }
  void SetWindowEnabled(bool enabled) { windowEnabled_ = enabled; }
  bool WindowEnabled() const { return windowEnabled_; }
  // After Init: the focus the dialog manager gives when the procedure answered true.
  void GiveInitialFocus();

 private:
  struct Control {
    // The control's template, in the dialog's, which outlives the dialog.
    const ControlTemplate* tmpl = nullptr;
    // The text shown: the template's until the procedure or the user gives one (a list starts
    // with none), so building a dialog copies none of its labels.
    const std::string& Text() const { return templateText ? tmpl->text : text; }
    void SetText(std::string given) {
      text = std::move(given);
      templateText = false;
    }
    bool templateText = false;
    std::string text;  // the text given, once templateText is false
    int limit = 0;
    bool textSelected = false;
    bool checked = false;
    bool enabled = true;
    bool shown = true;
    std::vector<std::string> items;
    int selection = -1;
    int topIndex = 0;
    std::vector<int> tabStops;
    bool redraw = true;
    int invalidates = 0;
    std::string toolTip;
    // Grids: headings, the cells and their problems row by row, each column's choices.
    std::vector<std::string> columnHeadings;
    std::vector<std::string> rowHeadings;
    std::vector<std::vector<std::string>> cells;
    std::vector<std::vector<std::string>> problems;
    std::vector<std::vector<std::string>> choices;
    GridCell current;
    int selectedFirst = 0;  // the selected block of rows; none when selectedCount is 0
    int selectedCount = 0;
  };

  Control* Find(int id, const char* operation);
  const Control* Find(int id, const char* operation) const;
  // Records an operation on a control the template lacks; apart from Find, which runs on every
  // call from the procedure and so keeps none of the message's strings.
  [[gnu::cold]] void FailMissing(int id, const char* operation) const;
  // The control a user action addresses, or nullptr after recording why the user cannot.
  Control* Usable(int id, const char* action);
  void Fail(const std::string& what) const;
  void Command(int id, int notify);
  void MoveFocus(int id);
  void SelectRow(Control& c, int index);
  Point PixelSize(const Control& c) const;
  int VisibleRows(const Control& c) const;
  int NextFocusable(int after) const;
  // The grid holding the cell, or nullptr after recording why not.
  Control* GridAt(int id, GridCell cell, const char* operation);
  const Control* GridAt(int id, GridCell cell, const char* operation) const;
  void EditCell(int id, GridCell cell, const char* action, bool byChoice, std::string_view text,
                int choice);

  HeadlessHost& host_;
  WindowId window_;
  WindowId owner_;
  const DialogTemplate& tmpl_;
  DialogProc proc_;
  bool modal_;
  std::vector<Control> controls_;
  mutable std::size_t lastFound_ = 0;  // the index in controls_ Find answered last
  std::string title_;
  int focus_ = 0;
  int defaultButton_ = 0;
  // The running timers, id and period: a list, which keeps its room when a timer is stopped
  // and started again.
  struct Timer {
    int id;
    int periodMs;
  };
  std::vector<Timer> timers_;
  const Timer* RunningTimer(int timerId) const;
  bool ended_ = false;
  int result_ = 0;
  bool windowEnabled_ = true;
  HeadlessFrame frame_;
};

// Pixels of dialog units in the headless back end.
inline int DialogUnitsToPixelsX(int du) {
  return du * 3 / 2;
}
inline int DialogUnitsToPixelsY(int du) {
  return du * 2;
}
