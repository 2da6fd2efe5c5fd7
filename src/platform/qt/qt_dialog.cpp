// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs from templates: building the widgets, placing them in dialog units, and turning the
// widgets' signals and events into the messages a dialog procedure expects.
#include "platform/qt/qt_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "platform/qt/qt_widgets.h"
#include "platform/qt/qt_windows.h"
#include "platform/standard_buttons.h"

namespace {

constexpr int kMinVisibleListRows = 12;  // a drop-down's popup shows at least this many rows
constexpr int kDefaultTabStepDu = 32;    // list box tab stops when none are set

// The style of the drop-down lists: the application's, but with the popup as a list below the
// box. One object serves every list, and a list takes it when its popup first opens: a style set
// on a widget polishes it again, a cost a dialog with several lists would pay before it shows.
class DropListPopupStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

QStyle* DropListStyle() {
  static QPointer<QStyle> style;
  if (style == nullptr) {
    style = new DropListPopupStyle;
    style->setParent(qApp);  // goes with the application, after the last dialog
  }
  return style;
}

class DropList : public QComboBox {
 public:
  explicit DropList(QWidget* parent) : QComboBox(parent) {}
  void showPopup() override {
    if (style() != DropListStyle()) setStyle(DropListStyle());
    QComboBox::showPopup();
  }
};

// A top-level dialog window. The close box asks the procedure (Message::Close); Escape is the
// Cancel command (id 2), as the dialog manager has always sent it, so a dialog that asks before
// throwing changes away asks on Escape too. The window closes only through End.
class DialogWindow : public QDialog {
 public:
  DialogWindow(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}
  // The dialog is the window's first child and goes before the controls when the window is
  // deleted; events the window still gets then find it null rather than freed.
  QPointer<QtDialog> dialog;
  bool closable = true;

  void Finish() { QDialog::done(0); }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      if (dialog != nullptr) dialog->OnEscape();
      return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
      if (dialog != nullptr) dialog->OnHelpKey();
      return;
    }
    QDialog::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (dialog != nullptr && closable) dialog->OnFrameClose();
  }
  void reject() override {
    if (dialog != nullptr) dialog->OnEscape();
  }
  void resizeEvent(QResizeEvent* event) override {
    QDialog::resizeEvent(event);
    if (dialog != nullptr) dialog->Relayout();
  }
};

// A child dialog: a thin border around a client area, inside the owner's client area.
class ChildPanel : public QFrame {
 public:
  ChildPanel(QWidget* parent, Qt::WindowFlags flags) : QFrame(parent, flags) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    client = new QWidget(this);
    client->move(1, 1);
  }
  QWidget* client;
  QPointer<QtDialog> dialog;  // as the dialog window's

 protected:
  // A panel inside the main window hears F1 only when the window has no key for it.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && dialog != nullptr) {
      dialog->OnHelpKey();
      return;
    }
    QFrame::keyPressEvent(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QFrame::resizeEvent(event);
    client->resize(std::max(0, width() - 2), std::max(0, height() - 2));
    if (dialog != nullptr) dialog->Relayout();
  }
};

// The clipboard keys on a grid, reported to the dialog procedure instead of the grid copying its
// current cell. A cell's open editor gets its keys itself and is left alone.
class GridKeyWatcher : public QObject {
 public:
  GridKeyWatcher(QtDialog* dialog, std::function<void(int)> notify)
      : QObject(dialog), notify_(std::move(notify)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
      return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    int notify = 0;
    if (key->matches(QKeySequence::Copy)) {
      notify = kGridCopy;
    } else if (key->matches(QKeySequence::Cut)) {
      notify = kGridCut;
    } else if (key->matches(QKeySequence::Paste)) {
      notify = kGridPaste;
    } else if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
      notify = kGridDelete;
    }
    if (notify == 0) return false;
    key->accept();
    if (event->type() == QEvent::KeyPress) notify_(notify);
    return true;
  }

 private:
  std::function<void(int)> notify_;
};

// Focus changes of edits and drop-downs, reported to the dialog procedure. The watcher belongs to
// the dialog, not to the control: a control deleted with its window loses the focus after the
// dialog is gone, and the toolkit skips a filter that has been deleted, so that focus-out reaches
// nobody.
class FocusWatcher : public QObject {
 public:
  FocusWatcher(QtDialog* dialog, QWidget* control, std::function<void(int)> notify)
      : QObject(dialog), control_(control), notify_(std::move(notify)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    const auto* focus = static_cast<QFocusEvent*>(event);
    if (focus->reason() == Qt::PopupFocusReason) return false;  // a drop-down's own list opening
    // Focus moving between the parts of one control (an editable drop-down and its edit) is not
    // a change for the dialog.
    QWidget* other = QApplication::focusWidget();
    const bool inside = other != nullptr && (other == control_ || control_->isAncestorOf(other));
    if (event->type() == QEvent::FocusIn && inside && !hasFocus_) {
      hasFocus_ = true;
      notify_(kEditSetFocus);
    } else if (event->type() == QEvent::FocusOut && !inside && hasFocus_) {
      hasFocus_ = false;
      notify_(kEditKillFocus);
    }
    return false;
  }

 private:
  QWidget* control_;
  std::function<void(int)> notify_;
  bool hasFocus_ = false;
};

bool TakesFocus(const QWidget* widget) {
  return widget != nullptr && widget->focusPolicy() != Qt::NoFocus;
}

// Every edit of a dialog, and the edit of every editable drop-down, has one.
EditValidator* ValidatorOf(QLineEdit* edit) {
  return static_cast<EditValidator*>(const_cast<QValidator*>(edit->validator()));
}

// The key of a text's mnemonic ("&Help" is h), none for a text without one ("&&" is an ampersand).
QChar MnemonicKey(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return text[i + 1].toLower();
    ++i;
  }
  return {};
}

// A button the template gave no mnemonic gets one, as the desktop's own dialogs do: the first
// word's initial no other control of the dialog uses, else any free letter; the text the
// procedure reads stays as the template has it.
QString WithMnemonic(const QString& text, const QString& taken) {
  if (!MnemonicKey(text).isNull()) return text;
  const auto isFree = [&](qsizetype i) {
    return text[i].isLetterOrNumber() && !taken.contains(text[i].toLower()) &&
           (i == 0 || text[i - 1] != u'&');
  };
  for (const bool wordStartsOnly : {true, false}) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
      if ((wordStart || !wordStartsOnly) && isFree(i)) return text.left(i) + u'&' + text.mid(i);
    }
  }
  return text;
}

bool IsButton(ControlKind kind) {
  return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton ||
         kind == ControlKind::CheckBox;
}

// What a screen reader calls a control: its label's words without the mnemonic mark or the
// colon after them ("&Receive:" reads "Receive").
QString SpokenName(const QString& text) {
  QString name = StripMnemonics(text).simplified();
  while (name.endsWith(u':') || name.endsWith(u'.')) name.chop(1);
  return name.trimmed();
}

Qt::Alignment HorizontalAlignment(unsigned style) {
  if ((style & kAlignRight) != 0) return Qt::AlignRight;
  if ((style & kAlignCenter) != 0) return Qt::AlignHCenter;
  return Qt::AlignLeft;
}

}  // namespace

QtDialog::QtDialog(QtWindows& windows, WindowId window, WindowId owner, QWidget* ownerWidget,
                   const DialogTemplate& tmpl, DialogProc proc, bool modal)
    : windows_(windows),
      window_(window),
      owner_(owner),
      tmpl_(tmpl),
      proc_(proc),
      modal_(modal),
      child_((tmpl.style & kDialogChild) != 0 && !modal),
      font_(DialogFont()),
      units_(DialogUnits::Of(font_)) {
  const QSize clientSize(units_.X(tmpl.cx), units_.Y(tmpl.cy));
  if (IsChild()) {
    // Without an owner (a tool rendering the template) the panel is a window of its own.
    auto* panel = new ChildPanel(ownerWidget, ownerWidget != nullptr ? Qt::Widget : Qt::Window);
    panel->dialog = this;
    panel->resize(clientSize + QSize(2, 2));
    frame_ = panel;
    client_ = panel->client;
  } else {
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if ((tmpl.style & kDialogNoClose) == 0) flags |= Qt::WindowCloseButtonHint;
    if ((tmpl.style & kDialogMinimize) != 0) flags |= Qt::WindowMinimizeButtonHint;
    auto* dialog = new DialogWindow(ownerWidget, flags);
    dialog->dialog = this;
    dialog->closable = (tmpl.style & kDialogNoClose) == 0;
    dialog->setSizeGripEnabled(false);
    if ((tmpl.style & kDialogResizable) != 0) {
      dialog->resize(clientSize);
      const bool onlyTaller = std::any_of(
          tmpl.controls.begin(), tmpl.controls.end(),
          [](const ControlTemplate& c) { return (c.style & (kGrowsDown | kMovesDown)) != 0; });
      if (onlyTaller) {
        dialog->setMinimumSize(clientSize);
        dialog->setMaximumWidth(clientSize.width());
      }
    } else {
      dialog->setFixedSize(clientSize);
    }
    if (modal)
      dialog->setWindowModality(ownerWidget != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    frame_ = dialog;
    client_ = dialog;
  }
  setParent(frame_);  // the window owns this object, so deleting it cleans everything up
  frame_->setFont(font_);
  frame_->setWindowTitle(FromLatin1(tmpl.caption));
  frame_->setAttribute(Qt::WA_DeleteOnClose, false);
  BuildControls();
}

QtDialog::~QtDialog() {
  if (!destroyed_) windows_.Forget(window_);
}

// ---------------------------------------------------------------------------------------------
// Building

void QtDialog::BuildControls() {
  controls_.reserve(tmpl_.controls.size());
  for (const ControlTemplate& c : tmpl_.controls) {
    Control control;
    control.tmpl = &c;
    control.text = FromLatin1(c.text);
    controls_.push_back(control);
    if (c.id != -1) byId_.emplace(c.id, controls_.size() - 1);  // the first of an id wins
  }
  for (Control& control : controls_) {
    control.widget = CreateControl(control);
    const unsigned style = control.tmpl->style;
    if ((style & kDisabled) != 0) control.widget->setEnabled(false);
    if ((style & kHidden) != 0) control.widget->setVisible(false);
    control.widget->setGeometry(ControlGeometry(control));
  }
  // A static's mnemonic focuses the next control that takes the focus, in template order.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    Control& control = controls_[i];
    if (control.tmpl->kind != ControlKind::Static) continue;
    for (std::size_t j = i + 1; j < controls_.size(); ++j) {
      if (TakesFocus(controls_[j].widget)) {
        static_cast<QLabel*>(control.widget.data())->setBuddy(controls_[j].widget);
        control.buddied = true;
        break;
      }
      if (controls_[j].tmpl->kind == ControlKind::Static) break;
    }
    SetDisplayedText(control);
  }
  for (Control& control : controls_) {
    if (!IsButton(control.tmpl->kind)) continue;
    control.mnemonicText = WithMnemonic(control.text, TakenMnemonics(&control));
    SetDisplayedText(control);
  }
  NameControls();
  // Group boxes are frames behind the controls they hold.
  for (Control& control : controls_) {
    if (control.tmpl->kind == ControlKind::GroupBox) control.widget->lower();
  }
  for (Control& control : controls_) ConnectControl(control);
}

// The mnemonic keys the dialog's controls show, but for one of them.
QString QtDialog::TakenMnemonics(const Control* except) const {
  QString taken;
  for (const Control& control : controls_) {
    if (&control == except) continue;
    const QString& shown = control.mnemonicText.isEmpty() ? control.text : control.mnemonicText;
    const bool showsMnemonic = control.buddied || IsButton(control.tmpl->kind);
    if (const QChar key = MnemonicKey(shown); showsMnemonic && !key.isNull()) taken.append(key);
  }
  // A panel inside a window with a menu leaves the menu's keys to it: Alt+H stays Help.
  const auto* main = IsChild() ? qobject_cast<const QMainWindow*>(frame_->window()) : nullptr;
  if (const auto* bar = main != nullptr ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr) {
    for (const QAction* popup : bar->actions()) {
      if (const QChar key = MnemonicKey(popup->text()); !key.isNull()) taken.append(key);
    }
  }
  return taken;
}

// Every control gets the name a screen reader says: a button or a label its own words, and any
// other control the words the user reads beside it (PlaceName).
void QtDialog::NameControls() {
  for (Control& control : controls_) {
    const ControlKind kind = control.tmpl->kind;
    const QString own = SpokenName(control.text);
    if (kind == ControlKind::Static || kind == ControlKind::GroupBox) {
      control.widget->setAccessibleName(own);  // an empty frame or a line says nothing
    } else {
      control.widget->setAccessibleName(IsButton(kind) && !own.isEmpty() ? own
                                                                         : PlaceName(control));
    }
  }
}

// The words beside a control without its own: its label, with the column's heading where the
// label is only a row number ("Page Code 1"); else the heading above it and the label on its
// left ("Decode 1"); else the group it sits in, else the dialog's caption.
QString QtDialog::PlaceName(const Control& control) const {
  const ControlTemplate& c = *control.tmpl;
  QString label, heading, rowLabel, group;
  int headingGap = 0, rowGap = 0;
  for (const Control& other : controls_) {
    const ControlTemplate& o = *other.tmpl;
    const QString words = SpokenName(other.text);
    if (words.isEmpty()) continue;
    if (o.kind == ControlKind::GroupBox) {
      if (c.x >= o.x && c.y >= o.y && c.x + c.cx <= o.x + o.cx && c.y + c.cy <= o.y + o.cy) {
        group = words;
      }
      continue;
    }
    if (o.kind != ControlKind::Static) continue;
    const auto* static_ = static_cast<const QLabel*>(other.widget.data());
    if (other.buddied && static_->buddy() == control.widget) label = words;
    const bool sameColumn = o.x < c.x + c.cx && c.x < o.x + o.cx;
    const bool sameRow = o.y < c.y + c.cy && c.y < o.y + o.cy;
    if (sameColumn && o.y + o.cy <= c.y && (heading.isEmpty() || c.y - o.y < headingGap)) {
      heading = words;
      headingGap = c.y - o.y;
    }
    if (sameRow && o.x + o.cx <= c.x && (rowLabel.isEmpty() || c.x - o.x < rowGap)) {
      rowLabel = words;
      rowGap = c.x - o.x;
    }
  }
  const auto isNumber = [](const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isDigit(); });
  };
  if (!label.isEmpty()) {
    return isNumber(label) && !heading.isEmpty() ? heading + u' ' + label : label;
  }
  if (!heading.isEmpty() && !rowLabel.isEmpty()) return heading + u' ' + rowLabel;
  if (!rowLabel.isEmpty()) return rowLabel;
  if (!heading.isEmpty()) return heading;
  if (!group.isEmpty()) return group;
  return SpokenName(FromLatin1(tmpl_.caption));
}

QWidget* QtDialog::CreateControl(Control& control) {
  const ControlTemplate& c = *control.tmpl;
  switch (c.kind) {
    case ControlKind::Static: {
      auto* label = new QLabel(client_);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(true);
      label->setAlignment(HorizontalAlignment(c.style) | Qt::AlignTop);
      label->setMargin(0);
      if ((c.style & kSunken) != 0) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      if ((c.style & kFixedPitch) != 0) label->setFont(DialogFont(true));
      return label;
    }
    case ControlKind::GroupBox: return new GroupFrame(control.text, client_);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* button = new QPushButton(control.text, client_);
      button->setFocusPolicy(Qt::StrongFocus);
      button->setDefault(c.kind == ControlKind::DefPushButton);
      if (IsChild()) button->setAutoDefault(false);
      return button;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(control.text, client_);
      box->setFocusPolicy(Qt::StrongFocus);
      return box;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(control.text, client_);
      edit->setAlignment(HorizontalAlignment(c.style) | Qt::AlignVCenter);
      edit->setReadOnly((c.style & kReadOnly) != 0);
      edit->setValidator(new EditValidator(edit, (c.style & kUpperCase) != 0));
      if ((c.style & kFixedPitch) != 0) edit->setFont(DialogFont(true));
      edit->setContextMenuPolicy(Qt::DefaultContextMenu);
      return edit;
    }
    case ControlKind::DropList:
    case ControlKind::DropDown: {
      auto* combo = new DropList(client_);
      combo->setFocusPolicy(Qt::StrongFocus);
      if (c.kind == ControlKind::DropDown) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);  // typing is not completed from the presets
        combo->setEditText(control.text);
        combo->lineEdit()->setValidator(new EditValidator(combo->lineEdit(), false));
      }
      // The list drops below the box with a scroll bar, as tall as the template's height asks
      // but never shorter than a dozen rows (the style would otherwise cover the screen with
      // every row at once).
      const int rowHeight = std::max(1, QFontMetrics(font_).height() + 2);
      combo->setMaxVisibleItems(
          std::max(kMinVisibleListRows, (units_.Y(c.cy) - combo->sizeHint().height()) / rowHeight));
      return combo;
    }
    case ControlKind::ListBox: {
      auto* list = new QListWidget(client_);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setUniformItemSizes(true);
      list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
      // Rows wider than the box scroll sideways only where the template allows it.
      list->setHorizontalScrollBarPolicy((c.style & kAutoHScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
      if ((c.style & kAutoHScroll) != 0)
        list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
      list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      list->setFocusPolicy(Qt::StrongFocus);
      list->setTextElideMode(Qt::ElideNone);
      if ((c.style & kFixedPitch) != 0) list->setFont(DialogFont(true));
      control.delegate = new TabStopDelegate(list, units_.X(kDefaultTabStepDu));
      list->setItemDelegate(control.delegate);
      return list;
    }
    case ControlKind::Grid: {
      auto* table = new QTableWidget(client_);
      table->setSelectionMode(QAbstractItemView::ContiguousSelection);
      table->setSelectionBehavior(QAbstractItemView::SelectItems);
      table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
      table->setFocusPolicy(Qt::StrongFocus);
      table->setWordWrap(false);
      // Rows as tall as a line of text, as in a list box.
      table->verticalHeader()->setDefaultSectionSize(QFontMetrics(font_).height() + 6);
      control.cellEditor = new GridChoiceDelegate(table);
      table->setItemDelegate(control.cellEditor);
      return table;
    }
    case ControlKind::OwnerDrawButton: {
      // The widget keeps these past the dialog only in a child panel, whose controls go first;
      // the guard holds the rule in every order.
      const int id = c.id;
      const QPointer<QtDialog> self(this);
      auto draw = [self, id](DrawSurface& surface) {
        if (self == nullptr) return;
        Message msg;
        msg.kind = Message::DrawItem;
        msg.id = id;
        msg.surface = &surface;
        self->Deliver(msg);
      };
      auto clicked = [self, id] {
        if (self != nullptr) self->DeliverCommand(id, kClicked);
      };
      return new OwnerDrawWidget(client_, draw, clicked);
    }
  }
  return new QWidget(client_);
}

void QtDialog::ConnectControl(Control& control) {
  const int id = control.tmpl->id;
  QWidget* widget = control.widget;
  switch (control.tmpl->kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
      // A check box has already toggled itself when clicked is emitted.
      connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
              [this, id] { DeliverCommand(id, kClicked); });
      break;
    case ControlKind::Edit: {
      auto* edit = static_cast<QLineEdit*>(widget);
      connect(edit, &QLineEdit::textEdited, this, [this, id] {
        DeliverCommand(id, kEditUpdate);
        DeliverCommand(id, kEditChange);
      });
      edit->installEventFilter(
          new FocusWatcher(this, edit, [this, id](int notify) { DeliverCommand(id, notify); }));
      break;
    }
    case ControlKind::DropList:
    case ControlKind::DropDown: {
      auto* combo = static_cast<QComboBox*>(widget);
      connect(combo, &QComboBox::activated, this,
              [this, id] { DeliverCommand(id, kListSelChange); });
      auto* watcher =
          new FocusWatcher(this, combo, [this, id](int notify) { DeliverCommand(id, notify); });
      combo->installEventFilter(watcher);
      if (combo->lineEdit() != nullptr) combo->lineEdit()->installEventFilter(watcher);
      break;
    }
    case ControlKind::ListBox: {
      if ((control.tmpl->style & kNotify) == 0) break;
      auto* list = static_cast<QListWidget*>(widget);
      connect(list, &QListWidget::itemSelectionChanged, this, [this, id] {
        if (listGuard_ == 0) DeliverCommand(id, kListSelChange);
      });
      connect(list, &QListWidget::itemDoubleClicked, this,
              [this, id] { DeliverCommand(id, kListDblClk); });
      break;
    }
    case ControlKind::Grid: {
      auto* table = static_cast<QTableWidget*>(widget);
      connect(table, &QTableWidget::itemChanged, this, [this, id, table](QTableWidgetItem* item) {
        if (listGuard_ != 0) return;
        ListChanging(true);
        table->setCurrentCell(item->row(), item->column());
        ListChanging(false);
        DeliverCommand(id, kGridCellChange);
      });
      table->installEventFilter(
          new GridKeyWatcher(this, [this, id](int notify) { DeliverCommand(id, notify); }));
      break;
    }
    default: break;
  }
}

void QtDialog::SetDisplayedText(Control& control) {
  switch (control.tmpl->kind) {
    case ControlKind::Static: {
      auto* label = static_cast<QLabel*>(control.widget.data());
      // A label with a buddy shows its mnemonic itself; without one the marks are only removed.
      label->setText(control.buddied ? control.text : StripMnemonics(control.text));
      break;
    }
    case ControlKind::GroupBox:
      static_cast<GroupFrame*>(control.widget.data())->SetTitle(control.text);
      break;
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
      static_cast<QAbstractButton*>(control.widget.data())
          ->setText(control.mnemonicText.isEmpty() ? control.text : control.mnemonicText);
      break;
    default: break;
  }
}

QRect QtDialog::ControlGeometry(const Control& control) const {
  const ControlTemplate& c = *control.tmpl;
  QRect r = units_.Rect(c.x, c.y, c.cx, c.cy);
  if ((tmpl_.style & kDialogResizable) != 0 && client_ != nullptr) {
    // Controls that reach the right or bottom edge of a resizable dialog follow that edge.
    if (c.x + c.cx >= tmpl_.cx) r.setRight(std::max(r.left(), client_->width() - 1));
    if (c.y + c.cy >= tmpl_.cy) r.setBottom(std::max(r.top(), client_->height() - 1));
    const int gained = std::max(0, client_->height() - units_.Y(tmpl_.cy));
    if ((c.style & kGrowsDown) != 0) r.setBottom(r.bottom() + gained);
    if ((c.style & kMovesDown) != 0) r.translate(0, gained);
  }
  if (c.kind == ControlKind::DropList || c.kind == ControlKind::DropDown) {
    // The template's height includes the dropped list; the closed box is as high as it needs.
    r.setHeight(control.widget->sizeHint().height());
  }
  return r;
}

void QtDialog::Relayout() {
  for (Control& control : controls_) {
    if (control.widget != nullptr) control.widget->setGeometry(ControlGeometry(control));
  }
}

// ---------------------------------------------------------------------------------------------
// Life

int QtDialog::RunModal(std::intptr_t param) {
  Message init;
  init.kind = Message::Init;
  init.param = param;
  started_ = true;
  const bool focusFirst = Deliver(init);
  if (!ended_) {
    if (focusFirst) FocusFirstControl();
    FitGridColumns();
    static_cast<DialogWindow*>(frame_.data())->exec();
  }
  // The loop also stops when the program quits; the dialog then counts as cancelled.
  const int result = ended_ ? result_ : -1;
  ended_ = true;
  StopTimers();
  Message destroy;
  destroy.kind = Message::Destroy;
  if (proc_ != nullptr) proc_(*this, destroy);
  destroyed_ = true;
  windows_.Forget(window_);
  return result;
}

bool QtDialog::StartModeless(std::intptr_t param) {
  Message init;
  init.kind = Message::Init;
  init.param = param;
  started_ = true;
  const bool focusFirst = Deliver(init);
  if (ended_) return false;
  FitGridColumns();
  frame_->show();
  if (frame_->isWindow()) frame_->activateWindow();  // a new dialog takes the keyboard
  if (focusFirst) FocusFirstControl();
  return true;
}

// An Init that answers true leaves the focus to the dialog: the first control that takes it.
void QtDialog::FocusFirstControl() {
  for (Control& control : controls_) {
    if (TakesFocus(control.widget) && control.widget->isEnabled() && !control.widget->isHidden()) {
      control.widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void QtDialog::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  ended_ = true;
  StopTimers();
  windows_.Forget(window_);
  Message destroy;
  destroy.kind = Message::Destroy;
  if (proc_ != nullptr && started_) proc_(*this, destroy);
  if (frame_ != nullptr) {
    frame_->hide();
    frame_->deleteLater();  // the procedure that asked may still be running on this dialog
  }
}

void QtDialog::End(int result) {
  if (ended_) return;
  if (!modal_) {
    result_ = result;
    Destroy();
    return;
  }
  ended_ = true;
  result_ = result;
  StopTimers();
  static_cast<DialogWindow*>(frame_.data())->Finish();
}

void QtDialog::OnFrameClose() {
  if (ended_ || windows_.blocker.Blocks(frame_)) return;
  Message close;
  close.kind = Message::Close;
  Deliver(close);
}

// F1 is the dialog's Help button where it has one, the same topic; a dialog without one passes
// the key to the window that owns it, down to the main window's Help Contents.
void QtDialog::OnHelpKey() {
  if (!ended_ && !windows_.blocker.Blocks(frame_)) ShowHelpHere();
}

// The owner may be disabled while this dialog runs; its help is still the topic to show.
void QtDialog::ShowHelpHere() {
  if (IsEnabled(kIdHelp) && IsShown(kIdHelp)) {
    DeliverCommand(kIdHelp, kClicked);
  } else if (QtDialog* owner = windows_.Dialog(owner_)) {
    owner->ShowHelpHere();
  } else if (QtMainWindow* main = windows_.Main(owner_); main != nullptr && !main->destroying) {
    main->HelpKey();
  }
}

void QtDialog::OnEscape() {
  if (ended_ || windows_.blocker.Blocks(frame_)) return;
  DeliverCommand(kIdCancel, kClicked);
}

bool QtDialog::Deliver(const Message& msg) {
  if (proc_ == nullptr || !started_ || ended_) return false;
  return proc_(*this, msg);
}

void QtDialog::DeliverCommand(int id, int notify) {
  Message msg;
  msg.kind = Message::Command;
  msg.id = id;
  msg.notify = notify;
  Deliver(msg);
}

// ---------------------------------------------------------------------------------------------
// Controls

QtDialog::Control* QtDialog::Find(int id) {
  const auto it = byId_.find(id);
  if (it == byId_.end() || controls_[it->second].widget == nullptr) return nullptr;
  return &controls_[it->second];
}

const QtDialog::Control* QtDialog::Find(int id) const {
  return const_cast<QtDialog*>(this)->Find(id);
}

QWidget* QtDialog::ControlWidget(int id) const {
  const Control* control = Find(id);
  return control != nullptr ? control->widget.data() : nullptr;
}

const QtDialog::Control* QtDialog::ControlOf(const QWidget* widget) const {
  for (; widget != nullptr && widget != client_; widget = widget->parentWidget()) {
    for (const Control& control : controls_) {
      if (control.widget == widget) return &control;
    }
  }
  return nullptr;
}

void QtDialog::SetTitle(std::string_view text) {
  frame_->setWindowTitle(FromLatin1(text));
}

std::string QtDialog::Title() const {
  return ToLatin1(frame_->windowTitle());
}

void QtDialog::SetText(int id, std::string_view text) {
  Control* control = Find(id);
  if (control == nullptr) return;
  const QString value = FromLatin1(text);
  switch (control->tmpl->kind) {
    case ControlKind::Edit:
      ValidatorOf(static_cast<QLineEdit*>(control->widget.data()))->SetTextFromCode(value);
      DeliverCommand(id, kEditUpdate);
      DeliverCommand(id, kEditChange);
      return;
    case ControlKind::DropDown:
      ValidatorOf(static_cast<QComboBox*>(control->widget.data())->lineEdit())
          ->SetTextFromCode(value);
      return;
    case ControlKind::DropList: {
      auto* combo = static_cast<QComboBox*>(control->widget.data());
      const int index = combo->findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive);
      if (index >= 0) combo->setCurrentIndex(index);
      return;
    }
    default:
      control->text = value;
      if (IsButton(control->tmpl->kind)) {
        control->mnemonicText = WithMnemonic(value, TakenMnemonics(control));
        control->widget->setAccessibleName(SpokenName(value));
      }
      SetDisplayedText(*control);
      return;
  }
}

std::string QtDialog::Text(int id) const {
  const Control* control = Find(id);
  if (control == nullptr) return {};
  switch (control->tmpl->kind) {
    case ControlKind::Edit:
      return ToLatin1(static_cast<QLineEdit*>(control->widget.data())->text());
    case ControlKind::DropList:
    case ControlKind::DropDown:
      return ToLatin1(static_cast<QComboBox*>(control->widget.data())->currentText());
    case ControlKind::ListBox: {
      const int row = Selection(id);
      return row < 0 ? std::string() : ItemText(id, row);
    }
    default: return ToLatin1(control->text);
  }
}

void QtDialog::LimitText(int id, int maxChars) {
  QWidget* widget = ControlWidget(id);
  QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) edit = combo->lineEdit();
  if (edit != nullptr) ValidatorOf(edit)->SetMaxChars(std::max(0, maxChars));
}

void QtDialog::SelectAllText(int id) {
  QWidget* widget = ControlWidget(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->lineEdit()) {
    combo->lineEdit()->selectAll();
  }
}

void QtDialog::SetChecked(int id, bool checked) {
  if (auto* box = qobject_cast<QCheckBox*>(ControlWidget(id))) box->setChecked(checked);
}

bool QtDialog::IsChecked(int id) const {
  const auto* box = qobject_cast<QCheckBox*>(ControlWidget(id));
  return box != nullptr && box->isChecked();
}

void QtDialog::SetDefaultButton(int id) {
  for (Control& control : controls_) {
    if (auto* button = qobject_cast<QPushButton*>(control.widget.data())) {
      button->setDefault(control.tmpl->id == id);
    }
  }
}

void QtDialog::Enable(int id, bool enabled) {
  if (QWidget* widget = ControlWidget(id)) widget->setEnabled(enabled);
}

bool QtDialog::IsEnabled(int id) const {
  const QWidget* widget = ControlWidget(id);
  return widget != nullptr && widget->isEnabled();
}

void QtDialog::Show(int id, bool shown) {
  if (QWidget* widget = ControlWidget(id)) widget->setVisible(shown);
}

bool QtDialog::IsShown(int id) const {
  const QWidget* widget = ControlWidget(id);
  return widget != nullptr && !widget->isHidden();
}

void QtDialog::SetFocus(int id) {
  QWidget* widget = ControlWidget(id);
  if (widget == nullptr || !widget->isEnabled() || widget->isHidden()) return;
  widget->setFocus(Qt::OtherFocusReason);
}

int QtDialog::FocusedControl() const {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || !client_->isAncestorOf(focus)) focus = frame_->window()->focusWidget();
  if (focus == nullptr || !client_->isAncestorOf(focus)) return 0;
  const Control* control = ControlOf(focus);
  return control != nullptr && control->tmpl->id != -1 ? control->tmpl->id : 0;
}

// Lists. A drop-down that had no selection keeps none while rows are added: the toolkit would
// otherwise select the first row added to an empty box.
void QtDialog::ResetItems(int id) {
  QWidget* widget = ControlWidget(id);
  ListChanging(true);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const QString typed = combo->currentText();
    combo->clear();
    if (combo->isEditable()) combo->setEditText(typed);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    list->clear();
  }
  ListChanging(false);
}

int QtDialog::AddItem(int id, std::string_view text) {
  return InsertItem(id, -1, text);
}

int QtDialog::InsertItem(int id, int index, std::string_view text) {
  QWidget* widget = ControlWidget(id);
  const QString value = FromLatin1(text);
  ListChanging(true);
  int at = -1;
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    at = index < 0 || index > combo->count() ? combo->count() : index;
    const int selected = combo->currentIndex();
    const QString typed = combo->currentText();
    const QSignalBlocker quiet(combo);
    combo->insertItem(at, value);
    if (selected < 0) {
      combo->setCurrentIndex(-1);
      if (combo->isEditable()) combo->setEditText(typed);
    }
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    at = index < 0 || index > list->count() ? list->count() : index;
    list->insertItem(at, value);
  }
  ListChanging(false);
  return at;
}

void QtDialog::DeleteItem(int id, int index) {
  QWidget* widget = ControlWidget(id);
  ListChanging(true);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (index >= 0 && index < combo->count()) {
      const QSignalBlocker quiet(combo);
      const bool wasSelected = index == combo->currentIndex();
      const QString typed = combo->currentText();
      combo->removeItem(index);
      // The toolkit would select a neighbour; the deleted row's selection goes with it.
      if (wasSelected) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) combo->setEditText(typed);
      }
    }
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    if (index >= 0 && index < list->count()) {
      const bool wasSelected = list->item(index)->isSelected();
      delete list->takeItem(index);
      if (wasSelected) list->clearSelection();  // the toolkit would select the next row
    }
  }
  ListChanging(false);
}

int QtDialog::ItemCount(int id) const {
  QWidget* widget = ControlWidget(id);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->count();
  if (auto* list = qobject_cast<QListWidget*>(widget)) return list->count();
  return 0;
}

std::string QtDialog::ItemText(int id, int index) const {
  QWidget* widget = ControlWidget(id);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (index >= 0 && index < combo->count()) return ToLatin1(combo->itemText(index));
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    if (index >= 0 && index < list->count()) return ToLatin1(list->item(index)->text());
  }
  return {};
}

int QtDialog::Selection(int id) const {
  QWidget* widget = ControlWidget(id);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentIndex();
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    // The current row alone is only the keyboard cursor; the selection is what is highlighted.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
  }
  return -1;
}

void QtDialog::SetSelection(int id, int index) {
  QWidget* widget = ControlWidget(id);
  ListChanging(true);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    if (index >= 0 && index < list->count()) {
      list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
      list->scrollToItem(list->item(index));
    } else {
      list->clearSelection();
    }
  }
  ListChanging(false);
}

void QtDialog::SetTabStops(int id, const std::vector<int>& stopsInDialogUnits) {
  Control* control = Find(id);
  if (control == nullptr || control->delegate == nullptr) return;
  std::vector<int> stops;
  for (int du : stopsInDialogUnits) stops.push_back(units_.X(du));
  if (stops.size() == 1) {
    // One stop is a spacing repeated across the row.
    const int step = std::max(1, stops.front());
    stops.clear();
    for (int x = step; x < 4096; x += step) stops.push_back(x);
  }
  control->delegate->SetStops(std::move(stops));
  control->widget->update();
}

// Rows scroll one at a time, so the scroll bar's value is the top row. The layout is brought up
// to date first: rows just added are otherwise laid out only when the event loop comes back.
int QtDialog::TopIndex(int id) const {
  auto* list = qobject_cast<QListWidget*>(ControlWidget(id));
  if (list == nullptr) return 0;
  list->doItemsLayout();
  return list->verticalScrollBar()->value();
}

void QtDialog::SetTopIndex(int id, int index) {
  if (auto* list = qobject_cast<QListWidget*>(ControlWidget(id))) {
    list->doItemsLayout();
    list->verticalScrollBar()->setValue(index);
  }
}

void QtDialog::SetToolTip(int id, std::string_view text) {
  if (QWidget* widget = ControlWidget(id)) widget->setToolTip(FromLatin1(text));
}

void QtDialog::SetRedraw(int id, bool redraw) {
  QWidget* widget = ControlWidget(id);
  if (widget == nullptr) return;
  widget->setUpdatesEnabled(redraw);
  if (redraw) widget->update();
}

void QtDialog::Invalidate(int id) {
  if (QWidget* widget = ControlWidget(id)) widget->update();
}

Point QtDialog::ControlSize(int id) const {
  const QWidget* widget = ControlWidget(id);
  return widget != nullptr ? Point{widget->width(), widget->height()} : Point{};
}

// ---------------------------------------------------------------------------------------------
// Timers and geometry

void QtDialog::SetTimer(int timerId, int periodMs) {
  QTimer*& timer = timers_[timerId];
  if (timer == nullptr) {
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, timerId] {
      Message tick;
      tick.kind = Message::Timer;
      tick.id = timerId;
      Deliver(tick);
    });
  }
  timer->start(std::max(1, periodMs));
}

void QtDialog::KillTimer(int timerId) {
  const auto it = timers_.find(timerId);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
}

void QtDialog::StopTimers() {
  for (auto& [id, timer] : timers_) {
    timer->stop();
    timer->deleteLater();
  }
  timers_.clear();
}

Rect QtDialog::WindowRect() const {
  if (IsChild() && !frame_->isWindow()) {
    return ToRect(QRect(frame_->mapToGlobal(QPoint(0, 0)), frame_->size()));
  }
  if (frame_->isVisible()) return ToRect(frame_->frameGeometry());
  // Not shown yet: the frame the window manager will add is estimated from a shown window.
  const QMargins margins = windows_.FrameMargins();
  return ToRect(QRect(frame_->pos(), frame_->size().grownBy(margins)));
}

void QtDialog::MoveTo(int x, int y) {
  frame_->move(x, y);
}

void QtDialog::Resize(int width, int height) {
  QSize size(width, height);
  if (!IsChild() || frame_->isWindow()) {
    size = size.shrunkBy(frame_->isVisible() ? DecorationOf(frame_) : windows_.FrameMargins());
  }
  size = size.expandedTo(QSize(1, 1));
  if (IsChild() || (tmpl_.style & kDialogResizable) != 0) {
    frame_->resize(size);
  } else {
    frame_->setFixedSize(size);
  }
}

// ---------------------------------------------------------------------------------------------
// Grids

namespace {

QTableWidget* GridWidget(QWidget* widget) {
  return qobject_cast<QTableWidget*>(widget);
}

QStringList ToQtList(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list.append(FromLatin1(text));
  return list;
}

}  // namespace

void QtDialog::SetGridShape(int id, const std::vector<std::string>& columnHeadings,
                            const std::vector<std::string>& rowHeadings) {
  QTableWidget* table = GridWidget(ControlWidget(id));
  if (table == nullptr) return;
  ListChanging(true);
  table->clear();
  table->setColumnCount(static_cast<int>(columnHeadings.size()));
  table->setRowCount(static_cast<int>(rowHeadings.size()));
  table->setHorizontalHeaderLabels(ToQtList(columnHeadings));
  table->setVerticalHeaderLabels(ToQtList(rowHeadings));
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < table->columnCount(); ++column) {
      table->setItem(row, column, new QTableWidgetItem);
    }
  }
  ListChanging(false);
}

void QtDialog::SetColumnChoices(int id, int column, const std::vector<std::string>& choices) {
  Control* control = Find(id);
  if (control != nullptr && control->cellEditor != nullptr) {
    control->cellEditor->SetChoices(column, ToQtList(choices));
  }
}

void QtDialog::SetCell(int id, int row, int column, std::string_view text) {
  QTableWidget* table = GridWidget(ControlWidget(id));
  QTableWidgetItem* item = table == nullptr ? nullptr : table->item(row, column);
  if (item == nullptr) return;
  ListChanging(true);
  item->setText(FromLatin1(text));
  ListChanging(false);
}

std::string QtDialog::Cell(int id, int row, int column) const {
  QTableWidget* table = GridWidget(ControlWidget(id));
  const QTableWidgetItem* item = table == nullptr ? nullptr : table->item(row, column);
  return item == nullptr ? std::string() : ToLatin1(item->text());
}

void QtDialog::SetCellProblem(int id, int row, int column, std::string_view message) {
  QTableWidget* table = GridWidget(ControlWidget(id));
  QTableWidgetItem* item = table == nullptr ? nullptr : table->item(row, column);
  if (item == nullptr) return;
  ListChanging(true);
  item->setToolTip(FromLatin1(message));
  // A refused cell stands out in the error colour of the palette's own kind.
  item->setBackground(message.empty() ? QBrush() : QBrush(QColor(255, 205, 205)));
  item->setForeground(message.empty() ? QBrush() : QBrush(QColor(Qt::black)));
  ListChanging(false);
}

GridCell QtDialog::CurrentCell(int id) const {
  QTableWidget* table = GridWidget(ControlWidget(id));
  if (table == nullptr || table->currentRow() < 0 || table->currentColumn() < 0) return {};
  return {table->currentRow(), table->currentColumn()};
}

void QtDialog::SetCurrentCell(int id, GridCell cell) {
  QTableWidget* table = GridWidget(ControlWidget(id));
  if (table == nullptr) return;
  ListChanging(true);
  table->setCurrentCell(cell.row, cell.column);
  ListChanging(false);
}

std::vector<int> QtDialog::SelectedRows(int id) const {
  QTableWidget* table = GridWidget(ControlWidget(id));
  if (table == nullptr) return {};
  std::vector<int> rows;
  for (const QTableWidgetSelectionRange& range : table->selectedRanges()) {
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows.empty() ? Dialog::SelectedRows(id) : rows;
}

void QtDialog::SelectRows(int id, int first, int count) {
  QTableWidget* table = GridWidget(ControlWidget(id));
  if (table == nullptr || count < 1) return;
  ListChanging(true);
  table->setCurrentCell(first, std::max(table->currentColumn(), 0));
  table->clearSelection();
  table->setRangeSelected(
      QTableWidgetSelectionRange(first, 0, first + count - 1, table->columnCount() - 1), true);
  ListChanging(false);
}

// Once the procedure has filled a grid, its columns are as wide as their widest cell.
void QtDialog::FitGridColumns() {
  for (Control& control : controls_) {
    if (auto* table = GridWidget(control.widget)) table->resizeColumnsToContents();
  }
}
