// SPDX-License-Identifier: GPL-3.0-or-later
// The main window, input blocking of disabled windows, and the id registry of the Qt back end.
#include "platform/qt/qt_windows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QIconEngine>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/qt/qt_text.h"

// CustomizeWindowHint turns the default decorations off, so the frame gets just the hints listed
// here, with no maximize button among them.
QtMainWindow::QtMainWindow(QtWindows& windows, WindowId id, const MainWindowSpec& spec)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      windows_(windows),
      id_(id),
      proc_(spec.proc) {
  setObjectName(FromLatin1(spec.className));
  setWindowTitle(FromNamedText(spec.title));  // its icon is the application's
  auto* client = new QWidget(this);
  // A plain child widget does not paint its palette's background by itself; without this the white
  // set below would not show.
  client->setAutoFillBackground(true);
  QPalette palette = client->palette();
  palette.setColor(QPalette::Window, Qt::white);
  client->setPalette(palette);
  setCentralWidget(client);
  if (spec.menu != nullptr) {
    for (const MenuPopup& popup : spec.menu->popups) {
      QMenu* menu = menuBar()->addMenu(FromLatin1(popup.text));
      for (const MenuItem& item : popup.items) {
        // An item without text stands for a separator; it gets no id and no command.
        if (item.text.empty()) {
          menu->addSeparator();
          continue;
        }
        // EnableItem goes by id, so an item that starts disabled also disables earlier items that
        // share its id.
        InsertItem(-1, FromLatin1(item.text), item.id, FromLatin1(item.shortcut));
        // InsertItem without a place appends to the last popup added, which is this one.
        if (!item.enabled) EnableItem(item.id, false);
      }
    }
  }
}

// Walks the popups in bar order. With a beforeId the walk ends at the first item carrying that id;
// with a negative one it runs to the end, which leaves the last popup as the target.
void QtMainWindow::InsertItem(int beforeId, const QString& text, int id, const QString& shortcut) {
  QMenu* target = nullptr;
  QAction* before = nullptr;
  const QList<QAction*> popups = menuBar()->actions();
  for (QAction* popup : popups) {
    QMenu* menu = popup->menu();
    if (menu == nullptr) continue;
    target = menu;  // without a place: the last popup
    if (beforeId < 0) continue;
    for (QAction* action : menu->actions()) {
      // A separator's empty data reads as 0, so without this check a beforeId of 0 could match
      // one.
      if (!action->isSeparator() && action->data().toInt() == beforeId) {
        before = action;
        break;
      }
    }
    // Stopping here keeps target on the popup that holds the found item; another turn would move
    // it to the next popup.
    if (before != nullptr) break;
  }
  // An unknown beforeId inserts nothing rather than falling back to the end of some menu.
  if (target == nullptr || (beforeId >= 0 && before == nullptr)) return;
  auto* action = new QAction(target);
  action->setText(text);
  action->setData(id);
  if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
  // The id is captured by value, so the command sent stays the one given here. With this as the
  // context object the connection ends with the window.
  connect(action, &QAction::triggered, this, [this, id] {
    Message command;
    command.kind = Message::Command;
    command.id = id;
    command.notify = kClicked;
    Deliver(command);
  });
  // A null before makes insertAction append.
  target->insertAction(before, action);
}

// The list is a copy, so a caller can remove actions from the menus while walking it, as
// RemoveItem does.
std::vector<std::pair<QMenu*, QAction*>> QtMainWindow::CommandItems() const {
  std::vector<std::pair<QMenu*, QAction*>> items;
  for (QAction* popup : menuBar()->actions()) {
    if (popup->menu() == nullptr) continue;
    for (QAction* action : popup->menu()->actions()) {
      if (!action->isSeparator()) items.emplace_back(popup->menu(), action);
    }
  }
  return items;
}

std::vector<QAction*> QtMainWindow::CommandItemsWithId(int id) const {
  std::vector<QAction*> actions;
  for (const auto& item : CommandItems()) {
    if (item.second->data().toInt() == id) actions.push_back(item.second);
  }
  return actions;
}

void QtMainWindow::SetItemText(int id, const QString& text) {
  for (QAction* action : CommandItemsWithId(id)) action->setText(text);
}

void QtMainWindow::EnableItem(int id, bool enabled) {
  for (QAction* action : CommandItemsWithId(id)) action->setEnabled(enabled);
}

// The main window's help is the menu item that carries F1 (Help Contents).
void QtMainWindow::HelpKey() {
  const QKeySequence f1(Qt::Key_F1);
  for (const auto& item : CommandItems()) {
    // A disabled item with F1 is passed over and the search goes on; the first enabled one is
    // triggered as if the user had chosen it.
    if (item.second->shortcut() == f1 && item.second->isEnabled()) {
      item.second->trigger();
      return;
    }
  }
}

void QtMainWindow::RemoveItem(int id) {
  for (const auto& item : CommandItems()) {
    if (item.second->data().toInt() == id) {
      // removeAction takes the item out of the popup without deleting it. The deletion waits for
      // the event loop because a command may remove its own item while that action's triggered
      // signal is still running.
      item.first->removeAction(item.second);
      item.second->deleteLater();
    }
  }
}

// False when there is no procedure, otherwise the procedure's own answer.
bool QtMainWindow::Deliver(const Message& msg) {
  return proc_ != nullptr && proc_(id_, msg);
}

void QtMainWindow::SetClientSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  centralWidget()->setFixedSize(width, height);
  // A menu bar may wrap onto more rows when the window is narrow, so its height is asked for at
  // this width. A client area of 640 by 400 under a bar 24 high makes the window 640 by 424.
  const int menuHeight = menuBar()->hasHeightForWidth() ? menuBar()->heightForWidth(width)
                                                        : menuBar()->sizeHint().height();
  setFixedSize(width, height + menuHeight);  // fixed: no sizing border, no maximize
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (destroying) {
    event->accept();
    return;
  }
  // Only DestroyWindow closes the window; the procedure decides whether that happens.
  event->ignore();
  // Close events are not among those InputBlocker filters, so a disabled window has to turn its
  // close box down here.
  if (windows_.blocker.Blocks(this)) return;
  Message close;
  close.kind = Message::Close;
  Deliver(close);
}

bool QtMainWindow::event(QEvent* event) {
  // The base class goes first: it handles the activation, and the focusWidget test below has to
  // see the result.
  const bool handled = QMainWindow::event(event);
  // Activation restores the focus to the control that had it; only when there is none yet does
  // the procedure hear that the window itself got the focus.
  if (event->type() == QEvent::WindowActivate && focusWidget() == nullptr && !destroying) {
    Message focus;
    focus.kind = Message::SetFocus;
    Deliver(focus);
  }
  return handled;
}

void InputBlocker::Block(QWidget* window, bool blocked) {
  // The window's old entry goes first, along with entries whose window was destroyed. A window is
  // therefore listed at most once, and one unblock undoes any number of blocks.
  std::erase_if(blocked_, [&](const QPointer<QWidget>& w) { return w == nullptr || w == window; });
  if (blocked) blocked_.emplace_back(window);
  // The application-wide filter sees every event, so it is installed just while the list has
  // entries.
  if (!installed_ && !blocked_.empty()) {
    qApp->installEventFilter(this);
    installed_ = true;
  } else if (installed_ && blocked_.empty()) {
    qApp->removeEventFilter(this);
    installed_ = false;
  }
}

bool InputBlocker::Blocks(const QWidget* widget) const {
  for (const QPointer<QWidget>& w : blocked_) {
    // isAncestorOf stops at window borders, so a dialog owned by a blocked window is not blocked
    // with it and can still take input.
    if (w != nullptr && widget != nullptr && (w == widget || w->isAncestorOf(widget))) return true;
  }
  return false;
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
      // Returning true ends the event here. Painting, focus and timer events take the default
      // branch, so a blocked window goes on drawing itself.
      return watched->isWidgetType() && Blocks(static_cast<QWidget*>(watched));
    default: return false;
  }
}

const QtWindows::Entry* QtWindows::Find(WindowId id) const {
  const auto it = entries_.find(id);
  // An entry can outlive its widget until Forget is called. Such an entry counts as absent, which
  // keeps the lookups built on Find from handing out its plain dialog and main pointers.
  return it == entries_.end() || it->second.widget == nullptr ? nullptr : &it->second;
}

// Ascending order, including entries whose widget is already gone, so an id from here may still
// give nullptr from Widget.
std::vector<WindowId> QtWindows::Ids() const {
  std::vector<WindowId> ids;
  for (const auto& [id, entry] : entries_) ids.push_back(id);
  return ids;
}

QWidget* QtWindows::Widget(WindowId id) const {
  const Entry* entry = Find(id);
  return entry != nullptr ? entry->widget.data() : nullptr;
}

QWidget* QtWindows::ClientArea(WindowId id) const {
  const Entry* entry = Find(id);
  if (entry == nullptr) return nullptr;
  if (entry->main != nullptr) return entry->main->ClientArea();
  if (entry->dialog != nullptr) return entry->dialogClient;
  return entry->widget;
}

QtDialog* QtWindows::Dialog(WindowId id) const {
  const Entry* entry = Find(id);
  return entry != nullptr ? entry->dialog : nullptr;
}

QtMainWindow* QtWindows::Main(WindowId id) const {
  const Entry* entry = Find(id);
  return entry != nullptr ? entry->main : nullptr;
}

// The main window is preferred, then the first visible top-level window in id order. With none
// shown the margins are zero.
QMargins QtWindows::FrameMargins() const {
  const QWidget* shown = nullptr;
  if (QtMainWindow* main = MainWindow(); main != nullptr && main->isVisible()) shown = main;
  if (shown == nullptr) {
    for (const auto& [id, entry] : entries_) {
      if (entry.widget != nullptr && entry.widget->isWindow() && entry.widget->isVisible()) {
        shown = entry.widget;
        break;
      }
    }
  }
  return shown != nullptr ? DecorationOf(shown) : QMargins();
}

namespace {

// A style's standard icon, asked for when it is first drawn.
class DeferredStandardIcon : public QIconEngine {
 public:
  DeferredStandardIcon(QStyle* style, QStyle::StandardPixmap which)
      : style_(style), which_(which) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().actualSize(size, mode, state);
  }
  // The copy starts unloaded and looks the icon up for itself when it is needed.
  QIconEngine* clone() const override { return new DeferredStandardIcon(style_, which_); }

 private:
  const QIcon& Loaded() {
    if (!loaded_ && style_ != nullptr) icon_ = style_->standardIcon(which_);
    // Set even when the style is gone, so the lookup is tried once and the icon then stays empty.
    loaded_ = true;
    return icon_;
  }
  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QIcon icon_;
  bool loaded_ = false;
};

class ProgramStyle : public QProxyStyle {
 public:
  explicit ProgramStyle(const QString& key) : QProxyStyle(key) {}
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    // The deferred lookup passes neither option nor widget, so a request that brings an option is
    // answered at once.
    if (which == SP_ToolBarHorizontalExtensionButton && option == nullptr) {
      // The base style is asked, not this one: asking this one would return another deferred icon,
      // and loading it would never end. The QIcon owns the engine.
      return QIcon(new DeferredStandardIcon(baseStyle(), which));
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace

void InstallProgramStyle() {
  // A second call finds the style in place and does not wrap it again.
  if (dynamic_cast<ProgramStyle*>(QApplication::style()) != nullptr) return;
  // The base is created anew from the current style's name, since setStyle deletes the style it
  // replaces if the application owns it.
  QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}

// Both rectangles are in screen coordinates. An outer top of 100 and an inner top of 130 give a
// top margin of 30.
QMargins DecorationOf(const QWidget* window) {
  const QRect inner = window->geometry();
  const QRect outer = window->frameGeometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

namespace {

constexpr int kLongestPaintWaitMs = 1000;  // a display that never exposes the window

// Runs the toolkit's events, the user's input held back, until a window's first paint is done
// and flushed (the pass it belongs to has ended when the loop comes back), or the wait is over.
class FirstPaintWait : public QObject {
 public:
  explicit FirstPaintWait(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~FirstPaintWait() override { qApp->removeEventFilter(this); }
  FirstPaintWait(const FirstPaintWait&) = delete;
  FirstPaintWait& operator=(const FirstPaintWait&) = delete;

  void Run() {
    QTimer::singleShot(kLongestPaintWaitMs, &loop_, &QEventLoop::quit);
    // Input that arrives meanwhile is held, not dropped, and is delivered once a normal loop runs.
    loop_.exec(QEventLoop::ExcludeUserInputEvents);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A paint of any widget inside the window counts, not just of the window itself.
    if (event->type() == QEvent::Paint && !painted_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_) {
      painted_ = true;
      // The quit is queued instead of called at once, so the current paint pass can finish first.
      QTimer::singleShot(0, &loop_, &QEventLoop::quit);
    }
    // The event is only watched; returning true would suppress the paint being waited for.
    return false;
  }

 private:
  QPointer<QWidget> window_;
  QEventLoop loop_;
  bool painted_ = false;
};

}  // namespace

void QtWindows::ShowMainWindow(bool painted) {
  QtMainWindow* main = MainWindow();
  if (main == nullptr || main->isVisible() || main->destroying) return;
  // The program asks for the top of the screen (y 0), across the middle where the system would
  // choose; a window never moved is placed by the window manager instead, often centred.
  if (!main->testAttribute(Qt::WA_Moved)) {
    const QScreen* screen = main->screen() != nullptr ? main->screen() : qApp->primaryScreen();
    if (screen != nullptr) {
      const QRect area = screen->availableGeometry();
      const int width = main->frameGeometry().width();
      // On an area 1920 wide a frame of 800 starts 560 from its left edge. The lower bound of 0
      // keeps the left edge of a frame wider than the screen in view.
      main->move(area.left() + std::max(0, (area.width() - width) / 2), area.top());
    }
  }
  main->show();
  // The temporary lives to the end of this statement, so its event filter is removed as soon as
  // Run returns.
  if (painted) FirstPaintWait(main).Run();
}
