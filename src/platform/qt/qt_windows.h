// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt back end's windows by id: the main window with its window procedure, the dialogs, and
// windows whose input is switched off (EnableWindow false).
#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/platform.h"

class QAction;
class QMenu;
class QtDialog;
class QtWindows;

// The program's main window: a fixed-size frame with a menu bar whose client area holds the
// child dialogs. Its close box and menu commands go to the window procedure.
class QtMainWindow : public QMainWindow {
 public:
  QtMainWindow(QtWindows& windows, WindowId id, const MainWindowSpec& spec);
  bool Deliver(const Message& msg);
  QWidget* ClientArea() const { return centralWidget(); }
  void SetClientSize(int width, int height);
  void InsertItem(int beforeId, const QString& text, int id, const QString& shortcut = {});
  void RemoveItem(int id);
  void SetItemText(int id, const QString& text);
  void EnableItem(int id, bool enabled);
  // Every command item of the menu popups (separators left out), with the popup it is in.
  std::vector<std::pair<QMenu*, QAction*>> CommandItems() const;
  std::vector<QAction*> CommandItemsWithId(int id) const;  // in menu order
  void HelpKey();           // F1 where no dialog of the window takes it
  bool destroying = false;  // DestroyWindow runs: the close is real now

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QtWindows& windows_;
  WindowId id_;
  WindowProc proc_;
};

// Swallows the user's input to disabled windows without greying them, as a disabled owner
// window behaves: it still shows its controls as they are, but takes no clicks or keys.
class InputBlocker : public QObject {
 public:
  void Block(QWidget* window, bool blocked);
  bool Blocks(const QWidget* widget) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> blocked_;
  bool installed_ = false;
};

// Puts the program's style over the application's own (the one it was started with, unchanged
// but for this): the menu bar's overflow button asks the style for its icon when the bar is built,
// and finding it loads every image reader, work the first paint does not need, as the button
// only shows when the menus do not fit. The icon is looked up when it is first drawn.
void InstallProgramStyle();

// The decoration a window manager drew around a shown top-level window (none off-screen).
QMargins DecorationOf(const QWidget* window);

class QtWindows {
 public:
  struct Entry {
    QPointer<QWidget> widget;  // the main window or the dialog's frame
    QtDialog* dialog = nullptr;
    QtMainWindow* main = nullptr;
    QPointer<QWidget> dialogClient;  // a dialog's client area, where its controls sit
  };

  WindowId Reserve() { return nextId_++; }
  void Add(WindowId id, Entry entry) { entries_[id] = entry; }
  void Forget(WindowId id) { entries_.erase(id); }
  const Entry* Find(WindowId id) const;
  std::vector<WindowId> Ids() const;

  QWidget* Widget(WindowId id) const;      // the window, nullptr for none
  QWidget* ClientArea(WindowId id) const;  // where children go and client coordinates start
  QtDialog* Dialog(WindowId id) const;
  QtMainWindow* Main(WindowId id) const;
  QtMainWindow* MainWindow() const { return Main(mainId); }
  // The decoration a window manager puts around top-level windows, read from a shown one (none
  // before any is shown), so that a dialog can be placed by its frame before it appears.
  QMargins FrameMargins() const;
  // The main window appears before anything it owns is shown. What is shown over it (a message
  // box at start-up, a dialog) waits until the window has been drawn once, so it never stands on
  // an empty frame and the user sees the window before the rest is built; painted = false only
  // shows it, for the message loop, which draws it anyway.
  void ShowMainWindow(bool painted = true);

  WindowId mainId = kNoWindow;
  InputBlocker blocker;

 private:
  std::map<WindowId, Entry> entries_;
  WindowId nextId_ = 1;
};
