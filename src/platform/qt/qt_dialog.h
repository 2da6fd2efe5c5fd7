// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog built from its template with Qt widgets: the window (a QDialog, or a bordered panel
// inside the owner's client area), one widget per control placed at its dialog-unit position,
// and the translation of widget signals and events into messages to the dialog procedure.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_text.h"

class QTimer;
class TabStopDelegate;
class GridChoiceDelegate;
class QtWindows;

class QtDialog : public QObject, public Dialog {
 public:
  struct Control {
    const ControlTemplate* tmpl = nullptr;
    QPointer<QWidget> widget;
    QString text;                              // as the template or SetText gave it, "&" marks kept
    TabStopDelegate* delegate = nullptr;       // list boxes
    GridChoiceDelegate* cellEditor = nullptr;  // grids
    bool buddied = false;                      // a static whose mnemonic focuses the next control
    QString mnemonicText;                      // a button's text as shown, with the mnemonic it got
  };

  // Builds the window and its controls, hidden. ownerWidget is the owner's window (or, for a
  // child dialog, the owner's client area); nullptr for none.
  QtDialog(QtWindows& windows, WindowId window, WindowId owner, QWidget* ownerWidget,
           const DialogTemplate& tmpl, DialogProc proc, bool modal);
  ~QtDialog() override;

  // Sends Init; then a modal dialog runs until End and answers the result, a modeless one is
  // shown (false when it ended during Init).
  int RunModal(std::intptr_t param);
  bool StartModeless(std::intptr_t param);
  // Ends a modeless dialog: Destroy message, window hidden and deleted from the event loop.
  void Destroy();

  QWidget* Frame() const { return frame_; }
  QWidget* Client() const { return client_; }
  bool IsChild() const { return child_; }
  bool IsModal() const { return modal_; }
  const std::vector<Control>& Controls() const { return controls_; }
  const DialogUnits& Units() const { return units_; }

  // Events of the window itself.
  void OnFrameClose();  // close box
  void OnEscape();      // the Cancel command (id 2)
  void OnHelpKey();     // F1
  void Relayout();      // the client area changed size

  // Dialog
  WindowId Window() const override { return window_; }
  WindowId Owner() const override { return owner_; }
  const DialogTemplate& Template() const override { return tmpl_; }
  void End(int result) override;
  bool Ended() const override { return ended_; }
  void SetTitle(std::string_view text) override;
  std::string Title() const override;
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
  int FocusedControl() const override;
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

  // The control widget for an id, nullptr when the template has none.
  QWidget* ControlWidget(int id) const;
  // The control that holds a widget (itself or one of its parts), nullptr for none.
  const Control* ControlOf(const QWidget* widget) const;

 private:
  void BuildControls();
  void FocusFirstControl();
  void FitGridColumns();
  QWidget* CreateControl(Control& control);
  void ConnectControl(Control& control);
  void SetDisplayedText(Control& control);
  QString TakenMnemonics(const Control* except) const;
  void ShowHelpHere();
  void NameControls();
  QString PlaceName(const Control& control) const;
  QRect ControlGeometry(const Control& control) const;
  void DeliverCommand(int id, int notify);
  void StopTimers();
  Control* Find(int id);
  const Control* Find(int id) const;
  void ListChanging(bool changing) { listGuard_ += changing ? 1 : -1; }

  QtWindows& windows_;
  WindowId window_;
  WindowId owner_;
  const DialogTemplate& tmpl_;
  DialogProc proc_;
  bool modal_;
  bool child_;  // a child dialog in its owner's client area (never modal)
  QPointer<QWidget> frame_;
  QWidget* client_ = nullptr;
  QFont font_;
  DialogUnits units_;
  std::vector<Control> controls_;
  std::map<int, std::size_t> byId_;
  std::map<int, QTimer*> timers_;
  bool started_ = false;
  bool ended_ = false;
  bool destroyed_ = false;
  int result_ = -1;
  int listGuard_ = 0;  // list contents or selection being changed by the back end itself
};
