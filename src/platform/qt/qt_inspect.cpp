// SPDX-License-Identifier: GPL-3.0-or-later
// Inspection and simulated input for the Qt back end: events are sent through the application
// exactly as the window system's would arrive, so focus, toggling and propagation are real.
#include "platform/qt/qt_inspect.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_widgets.h"
#include "platform/qt/qt_windows.h"

// The toolkit's own test library offers its menu keys a key press this way before the press
// reaches the focused control; the function lives in the GUI library.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace {

// Gives nullptr for an id that names no dialog. A qobject_cast passes null through, so one check
// after the cast covers a missing dialog, a null control and a control of another class.
QWidget* ControlWidget(QtBackend& backend, WindowId dialog, int id) {
  QtDialog* d = backend.Windows().Dialog(dialog);
  return d != nullptr ? d->ControlWidget(id) : nullptr;
}

// The pixels a control's text takes in its present font, to be held against the control's
// geometry. The static_casts rely on the template's kind matching the widget class. A kind without
// a case gives a default Point, which is no measurement.
Point TextNeeds(const QtDialog::Control& control) {
  const QWidget* widget = control.widget;
  const QFontMetrics metrics(widget->font());
  switch (control.tmpl->kind) {
    case ControlKind::Static: {
      const auto* label = static_cast<const QLabel*>(widget);
      const int frame = 2 * label->frameWidth();
      int flags = static_cast<int>(label->alignment()) | Qt::TextWordWrap;
      // With a buddy the label draws "&" as an underline, so the ampersand must not add to the
      // measured width. Without one the label shows it as a character, and it counts.
      if (control.buddied) flags |= Qt::TextShowMnemonic;
      // The width is fixed and the height practically unlimited, so the text wraps as in the label
      // and the result tells how tall it gets. A label 120 wide with a frame width of 1 wraps at
      // 118. The lower bound of 1 keeps the rectangle valid for a label no wider than its frame.
      const QRect needed = metrics.boundingRect(
          QRect(0, 0, std::max(1, widget->width() - frame), 100000), flags, label->text());
      return Point{needed.width() + frame, needed.height() + frame};
    }
    case ControlKind::CheckBox: {
      const QSize hint = widget->sizeHint();
      // The width comes from the size hint because it covers the check mark and its gap as well as
      // the text; the height is that of the text line alone.
      return Point{hint.width(), metrics.height()};
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      const auto* button = static_cast<const QAbstractButton*>(widget);
      const int frame =
          2 * widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
      // The mnemonic's ampersand takes no room on the button, so it is stripped before measuring.
      // With a frame width of 2, a 50 pixel text needs 50 + 4 + 4 = 58 pixels.
      return Point{metrics.horizontalAdvance(StripMnemonics(button->text())) + frame + 4,
                   metrics.height() + frame};
    }
    case ControlKind::GroupBox:
      return Point{static_cast<const GroupFrame*>(widget)->TitleNeeds(), metrics.height()};
    default: return Point{};
  }
}

// Focus changes reach only the active window, as the window system hands them out.
void Activate(QWidget* window) {
  if (window->isActiveWindow()) return;
  // Activation is only a request to the window system and is confirmed by an event, hence the
  // loop. It gives up after 50 rounds of at most 5 ms, about a quarter of a second, and the caller
  // carries on with the window possibly inactive.
  window->activateWindow();
  for (int i = 0; i < 50 && !window->isActiveWindow(); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

// The position is in the widget's own coordinates; the global one is derived from it.
void SendMouse(QWidget* widget, QPoint at, QEvent::Type type) {
  // The buttons argument is the state after the event: the left button is still held after a
  // press, but no longer after its release.
  const Qt::MouseButtons buttons =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// sendEvent delivers before it returns and takes no ownership, so both events can live on the
// stack, and the press is fully handled before the release is sent.
void SendKey(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// The first visible box in the toolkit's list, or nullptr. Visibility matters because a box that
// was closed but not yet destroyed is still among the top-level widgets.
QMessageBox* OpenMessageBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

}  // namespace

// Describes the controls in the order the dialog holds them, with index counting from 0 in that
// order. An unknown dialog gives an empty list, the same as a dialog without controls.
std::vector<ControlView> InspectControls(QtBackend& backend, WindowId dialog) {
  std::vector<ControlView> views;
  QtDialog* d = backend.Windows().Dialog(dialog);
  if (d == nullptr) return views;
  int index = 0;
  for (const QtDialog::Control& control : d->Controls()) {
    ControlView view;
    view.index = index++;
    view.id = control.tmpl->id;
    view.kind = control.tmpl->kind;
    view.geometry = ToRect(control.widget->geometry());
    // isHidden asks about the control itself. isVisible would also be false for every control
    // while the dialog is not on screen.
    view.shown = !control.widget->isHidden();
    view.enabled = control.widget->isEnabled();
    view.textNeeds = TextNeeds(control);
    view.accessibleName = ToLatin1(control.widget->accessibleName());
    view.toolTip = ToLatin1(control.widget->toolTip());
    // Only button classes have this text, and it keeps its mnemonic ampersand. For other controls
    // the field stays at its default.
    if (auto* button = qobject_cast<QAbstractButton*>(control.widget.data())) {
      view.buttonText = ToLatin1(button->text());
    }
    views.push_back(view);
  }
  return views;
}

// Horizontal and vertical units have separate conversions, so x and y must not be swapped. An
// unknown dialog gives a default Point.
Point DialogUnitsToPixels(QtBackend& backend, WindowId dialog, Point units) {
  QtDialog* d = backend.Windows().Dialog(dialog);
  if (d == nullptr) return {};
  return Point{d->Units().X(units.x), d->Units().Y(units.y)};
}

Point InspectClientSize(QtBackend& backend, WindowId window) {
  const Rect client = backend.ClientRect(window);
  return Point{client.width(), client.height()};
}

bool SaveWindowImage(QtBackend& backend, WindowId window, const std::string& pngPath) {
  QWidget* widget = backend.Windows().Widget(window);
  if (widget == nullptr) return false;
  // grab renders the widget with its children but without the window system's frame. False can
  // therefore mean either an unknown window or a picture that could not be written.
  return widget->grab().save(FromPath(pngPath), "PNG");
}

// The position counts from the top left of the client area. Each call renders the whole area
// again, so the colour is current, but reading many pixels this way is slow.
Rgb ClientPixel(QtBackend& backend, WindowId window, Point at) {
  QWidget* client = backend.Windows().ClientArea(window);
  if (client == nullptr) return {};
  const QColor colour = client->grab().toImage().pixelColor(at.x, at.y);
  return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
             static_cast<std::uint8_t>(colour.blue())};
}

std::string ShownText(QtBackend& backend, WindowId dialog, int id) {
  const auto* label = qobject_cast<QLabel*>(ControlWidget(backend, dialog, id));
  if (label == nullptr) return {};
  // The text as the user sees it: "&Name:" reads "Name:" on a label with a buddy, where the
  // ampersand is a mnemonic, and stays "&Name:" on one without.
  return ToLatin1(label->buddy() != nullptr ? StripMnemonics(label->text()) : label->text());
}

// Puts the focus back on the control once its dialog has finished. This works only if the
// control's top-level window is a QDialog. The connection lasts as long as that window, and each
// further call adds another one.
void KeepFocusWhenHidden(QtBackend& backend, WindowId dialog, int id) {
  QWidget* control = ControlWidget(backend, dialog, id);
  auto* window = control != nullptr ? qobject_cast<QDialog*>(control->window()) : nullptr;
  if (window == nullptr) return;
  // The control may be destroyed before the dialog finishes. The guarded pointer then reads null,
  // where a plain one would dangle.
  const QPointer<QWidget> kept(control);
  QObject::connect(window, &QDialog::finished, window, [kept] {
    if (kept == nullptr) return;
    // The window is made the active one first, since focus given inside an inactive window does
    // not take effect as the application's focus.
    QApplication::setActiveWindow(kept->window());
    kept->setFocus(Qt::OtherFocusReason);
  });
}

ListBoxLook ShownListBox(QtBackend& backend, WindowId dialog, int id) {
  ListBoxLook look;
  auto* list = qobject_cast<QListWidget*>(ControlWidget(backend, dialog, id));
  if (list == nullptr || list->count() == 0) return look;
  // A row drawn apart has its background or a frame at its ends in another colour than the
  // list's own: the pixels just inside both ends of the row's middle line tell.
  const QImage drawn = list->viewport()->grab().toImage();
  const QColor base = list->palette().color(QPalette::Base);
  for (int row = 0; row < list->count(); ++row) {
    const QRect rect = list->visualItemRect(list->item(row));
    // The picture holds only the visible part of the list. A row missing from markedRows may thus
    // be unmarked or merely scrolled out of view.
    if (!drawn.rect().contains(rect.center())) continue;
    const int y = rect.center().y();
    // The right probe is held inside the picture for rows wider than the viewport. For a row from
    // 0 to 119 in a picture 100 wide, the probes are at x = 1 and x = 98.
    for (int x : {rect.left() + 1, std::min(rect.right(), drawn.width() - 1) - 1}) {
      if (drawn.pixelColor(x, y) != base) {
        look.markedRows.push_back(row);
        // One differing end is enough; going on could list the same row twice.
        break;
      }
    }
  }
  const QRect last = list->visualItemRect(list->item(list->count() - 1));
  // The whole rectangle must fit, so a last row that is partly cut off counts as not in view.
  look.lastRowInView = list->viewport()->rect().contains(last);
  return look;
}

// Sends a press and a release to the middle of the control, so a button toggles or fires through
// its own mouse handling rather than by a direct call. The toolkit ignores mouse events on a
// disabled widget.
void UserClick(QtBackend& backend, WindowId dialog, int id) {
  QWidget* widget = ControlWidget(backend, dialog, id);
  if (widget == nullptr) return;
  const QPoint centre = widget->rect().center();
  SendMouse(widget, centre, QEvent::MouseButtonPress);
  SendMouse(widget, centre, QEvent::MouseButtonRelease);
}

namespace {
// Types at the control's present cursor position without clearing what is there. An editable combo
// box is typed into through its line edit; a combo without one gets the keys itself.
void TypeInto(QtBackend& backend, WindowId dialog, int id, const QString& text) {
  QWidget* widget = ControlWidget(backend, dialog, id);
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->lineEdit()) {
    widget = combo->lineEdit();
  }
  if (widget == nullptr) return;
  Activate(widget->window());
  widget->setFocus(Qt::OtherFocusReason);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    QString typed(c);
    // A character beyond the 16-bit range is two code units. U+1F600 arrives as D83D DE00 and must
    // go out in a single key event, or the control would see two broken halves.
    if (c.isHighSurrogate() && i + 1 < text.size()) typed += text[++i];  // one character
    // The toolkit's key codes for A to Z equal the upper-case ASCII codes, so "q" is sent as 0x51
    // with the text "q". Other characters go out as an unknown key, and only their text counts.
    const int key =
        c.unicode() < 128 && c.isLetter() ? int{c.toUpper().unicode()} : int{Qt::Key_unknown};
    SendKey(widget, key, typed);
  }
}
}  // namespace

void UserType(QtBackend& backend, WindowId dialog, int id, std::string_view latin1) {
  TypeInto(backend, dialog, id, FromLatin1(latin1));
}

void UserType(QtBackend& backend, WindowId dialog, int id, std::u16string_view text) {
  // QChar and char16_t share the same 16-bit layout, which makes the cast possible. The QString
  // copies the text, so the view need only last for this call.
  TypeInto(
      backend, dialog, id,
      QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
}

void UserPressKey(QtBackend& backend, WindowId window, UserKey key) {
  QWidget* widget = backend.Windows().Widget(window);
  if (widget == nullptr) return;
  QWidget* target = widget->window()->focusWidget();
  // The window's focus widget can lie outside the given widget, and then the widget itself gets
  // the key. isAncestorOf is false for the widget itself, which leads to the same target.
  if (target == nullptr || !widget->isAncestorOf(target)) target = widget;
  switch (key) {
    case UserKey::Enter: SendKey(target, Qt::Key_Return, QStringLiteral("\r")); break;
    case UserKey::Escape: SendKey(target, Qt::Key_Escape, QString(QChar(27))); break;
    case UserKey::Tab: SendKey(target, Qt::Key_Tab, QStringLiteral("\t")); break;
    case UserKey::F1:
      // A key the window's menu carries goes to its item first, as the toolkit does with a key
      // from the keyboard.
      if (qt_sendShortcutOverrideEvent(target, 0, Qt::Key_F1, Qt::NoModifier)) break;
      // Reached only when no menu item or other shortcut took the key.
      SendKey(target, Qt::Key_F1, QString());
      break;
  }
}

void UserChooseItem(QtBackend& backend, WindowId dialog, int id, int index) {
  QWidget* widget = ControlWidget(backend, dialog, id);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // What the toolkit does when the user picks a row from the dropped list.
    if (index < 0 || index >= combo->count()) return;
    // The index is set before activated is sent, so that a handler reading the combo finds the new
    // row. setCurrentIndex signals only a change, while activated goes out even when the user
    // picks the current row again.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    QListWidgetItem* item = list->item(index);
    if (item == nullptr) return;
    // Scrolling comes first because the row's rectangle depends on the scroll position, and a
    // click has to land inside the viewport.
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    // Item views take their mouse events through the viewport, and visualItemRect is in viewport
    // coordinates, so both belong together here.
    SendMouse(list->viewport(), at, QEvent::MouseButtonPress);
    SendMouse(list->viewport(), at, QEvent::MouseButtonRelease);
  }
}

// Opens the cell's own editor, fills it in and commits with Return, so the edit takes the route of
// a real one. A missing table or item ends the call without any change.
void UserEditCell(QtBackend& backend, WindowId dialog, int id, GridCell cell,
                  std::string_view latin1) {
  auto* table = qobject_cast<QTableWidget*>(ControlWidget(backend, dialog, id));
  QTableWidgetItem* item = table == nullptr ? nullptr : table->item(cell.row, cell.column);
  if (item == nullptr) return;
  table->scrollToItem(item);
  table->setCurrentItem(item);
  table->editItem(item);
  // The editor is a child of the viewport that took the focus on opening. If the viewport knows of
  // none, the application's focus widget is tried, and the casts below decide whether it is an
  // editor.
  QWidget* editor = table->viewport()->focusWidget();
  if (editor == nullptr) editor = QApplication::focusWidget();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // findText gives -1 for a text that is not among the choices, which leaves the combo with
    // nothing selected.
    combo->setCurrentIndex(combo->findText(FromLatin1(latin1)));
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->setText(FromLatin1(latin1));
  } else {
    return;
  }
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &press);
  // The toolkit's standard delegate queues the commit and the closing of the editor on Return, so
  // the new value reaches the cell only once the events have run.
  QApplication::processEvents();
}

// Selects a run of cells in one column by clicking the first and shift-clicking the last. How far
// the selection extends is left to the table's selection mode.
void UserSelectCells(QtBackend& backend, WindowId dialog, int id, int firstRow, int count,
                     int column) {
  auto* table = qobject_cast<QTableWidget*>(ControlWidget(backend, dialog, id));
  if (table == nullptr || count < 1) return;
  // For firstRow 2 and count 3 the clicks go to rows 2 and 4. With a count of 1 both entries are
  // the same row, and both clicks are then sent without Shift.
  const int rows[] = {firstRow, firstRow + count - 1};
  for (const int row : rows) {
    QTableWidgetItem* item = table->item(row, column);
    // If the last cell has no item, the first click has already been made and its selection stays.
    if (item == nullptr) return;
    table->scrollToItem(item);
    // Taken after scrolling for each row, since bringing the second row into view can move the
    // first.
    const QPoint at = table->visualItemRect(item).center();
    const Qt::KeyboardModifiers modifiers = row == firstRow ? Qt::NoModifier : Qt::ShiftModifier;
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(
          type, QPointF(at), QPointF(table->viewport()->mapToGlobal(at)), Qt::LeftButton,
          type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton,
          modifiers);
      QApplication::sendEvent(table->viewport(), &event);
    }
  }
  QApplication::processEvents();
}

// Presses a combination written as text, such as "Ctrl+C". Only the first combination of a longer
// sequence is used, and the events carry no text, so this suits command keys and not typing.
void UserPressKeys(QtBackend& backend, WindowId dialog, int id, std::string_view keys) {
  QWidget* widget = ControlWidget(backend, dialog, id);
  const QKeySequence sequence(
      QString::fromLatin1(keys.data(), static_cast<qsizetype>(keys.size())));
  // An empty sequence has no first element, so this check has to come before sequence[0].
  if (widget == nullptr || sequence.isEmpty()) return;
  const QKeyCombination combination = sequence[0];
  widget->setFocus();
  const int key = combination.key();
  const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
  // As with F1 in UserPressKey, a shortcut gets the first chance, and a key it takes must not
  // reach the control as well.
  if (qt_sendShortcutOverrideEvent(widget, 0, key, modifiers)) return;
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(widget, &release);
  QApplication::processEvents();
}

std::string CellTip(QtBackend& backend, WindowId dialog, int id, GridCell cell) {
  auto* table = qobject_cast<QTableWidget*>(ControlWidget(backend, dialog, id));
  const QTableWidgetItem* item = table == nullptr ? nullptr : table->item(cell.row, cell.column);
  // An empty string stands both for a missing cell and for a cell without a tip.
  return item == nullptr ? std::string() : ToLatin1(item->toolTip());
}

void UserDoubleClickItem(QtBackend& backend, WindowId dialog, int id, int index) {
  auto* list = qobject_cast<QListWidget*>(ControlWidget(backend, dialog, id));
  if (list == nullptr || list->item(index) == nullptr) return;
  list->scrollToItem(list->item(index));
  const QPoint at = list->visualItemRect(list->item(index)).center();
  // The window system reports a double click as press, release, double click, release. The second
  // press is replaced by the double-click event, and the list sees the same sequence here.
  SendMouse(list->viewport(), at, QEvent::MouseButtonPress);
  SendMouse(list->viewport(), at, QEvent::MouseButtonRelease);
  SendMouse(list->viewport(), at, QEvent::MouseButtonDblClick);
  SendMouse(list->viewport(), at, QEvent::MouseButtonRelease);
}

void UserCloseBox(QtBackend& backend, WindowId window) {
  // close sends a close event to the top-level window, which may refuse it, so the window can
  // still be open afterwards.
  if (QWidget* widget = backend.Windows().Widget(window)) widget->window()->close();
}

void UserActivateWindow(QtBackend& backend, WindowId window) {
  QWidget* widget = backend.Windows().Widget(window);
  if (widget == nullptr) return;
  widget->show();
  widget->raise();
  widget->activateWindow();
  // Sets the application's own idea of the active window at once, where activateWindow alone
  // depends on the window system's answer. The events are then run so that the resulting changes
  // are in effect on return.
  QApplication::setActiveWindow(widget);
  QCoreApplication::processEvents();
}

void UserMenuCommand(QtBackend& backend, WindowId window, int id) {
  QtMainWindow* main = backend.Windows().Main(window);
  if (main == nullptr) return;
  for (const auto& item : main->CommandItems()) {
    // The command id is kept in the action's data. The first match is triggered and the search
    // ends, so a command with several items runs once. Triggering a disabled action does nothing.
    if (item.second->data().toInt() == id) {
      item.second->trigger();
      return;
    }
  }
}

// The text is compared without mnemonics, so "Yes" finds "&Yes", but case and spelling must match
// exactly. False means that no box is open or that it has no such button; the box then stays as it
// is.
bool UserAnswerMessageBox(std::string_view buttonText) {
  QMessageBox* box = OpenMessageBox();
  if (box == nullptr) return false;
  for (QAbstractButton* button : box->buttons()) {
    if (StripMnemonics(button->text()) == FromLatin1(buttonText)) {
      button->click();
      return true;
    }
  }
  return false;
}

bool UserCloseMessageBox() {
  QMessageBox* box = OpenMessageBox();
  if (box == nullptr) return false;
  // A box acts on Escape only if it has a button for it, which a single button counts as. The
  // result true says that the key was sent, not that the box closed.
  SendKey(box, Qt::Key_Escape, QString(QChar(27)));
  return true;
}

std::string OpenMessageBoxText() {
  QMessageBox* box = OpenMessageBox();
  return box != nullptr ? ToLatin1(box->text()) : std::string();
}

Rect OpenMessageBoxRect() {
  QMessageBox* box = OpenMessageBox();
  // Includes the window frame and is in screen coordinates, so it can be compared with
  // AvailableScreenArea.
  return box != nullptr ? ToRect(box->frameGeometry()) : Rect{};
}

// Gives the width the box has, the width its caption takes and the height of the caption line. The
// caption is measured in the box's own font made bold, not in the title bar's real font, so the
// result is an estimate.
CaptionFit OpenMessageBoxCaptionFit() {
  QMessageBox* box = OpenMessageBox();
  if (box == nullptr) return {};
  QFont title = box->font();
  title.setBold(true);
  const QFontMetrics metrics(title);
  return CaptionFit{box->width(), metrics.horizontalAdvance(box->windowTitle()), metrics.height()};
}

MessageBoxView OpenMessageBoxView() {
  MessageBoxView view;
  QMessageBox* box = OpenMessageBox();
  if (box == nullptr) return view;
  view.caption = ToLatin1(box->windowTitle());
  view.text = ToLatin1(box->text());
  switch (box->icon()) {
    case QMessageBox::Critical: view.icon = MsgIcon::Stop; break;
    case QMessageBox::Question: view.icon = MsgIcon::Question; break;
    case QMessageBox::Information: view.icon = MsgIcon::Information; break;
    case QMessageBox::Warning: view.icon = MsgIcon::Exclamation; break;
    default: view.icon = MsgIcon::None; break;
  }
  // The buttons in the order the box lays them out, left to right.
  const QList<QAbstractButton*> list = box->buttons();
  std::vector<QAbstractButton*> buttons(list.begin(), list.end());
  // buttons() need not follow the layout. Global positions are compared because positions within
  // different parents would not be comparable.
  std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
    return a->mapToGlobal(QPoint(0, 0)).x() < b->mapToGlobal(QPoint(0, 0)).x();
  });
  for (QAbstractButton* button : buttons) {
    view.buttons.push_back(ToLatin1(StripMnemonics(button->text())));
  }
  return view;
}

namespace {
QFileDialog* OpenFileDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (dialog != nullptr && dialog->isVisible()) return dialog;
  }
  return nullptr;
}
}  // namespace

// Enters the name and accepts the dialog. True means that accepting was tried: the dialog may
// still reject the name and stay open, or ask about an existing file and return only after the
// answer.
bool UserAcceptFileDialog(std::string_view fileName) {
  QFileDialog* dialog = OpenFileDialog();
  auto* name =
      dialog != nullptr ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
  // The name field is found by the object name the toolkit's own dialog gives it. A dialog without
  // that widget cannot be filled in.
  if (name == nullptr) return false;
  name->setText(FromPath(fileName));
  // The call goes through QDialog because accept is not public in QFileDialog. It is virtual, so
  // the file dialog's own checks still run.
  static_cast<QDialog*>(dialog)->accept();  // the dialog's own Open / Save button
  return true;
}

bool IsFileDialogOpen() {
  return OpenFileDialog() != nullptr;
}

// The first entry is the chosen filter's text and the file names follow it. A missing dialog or an
// index out of range gives an empty list; a missing file view leaves the filter text alone.
std::vector<std::string> UserChooseFileTypeAndListFiles(int filterIndex) {
  std::vector<std::string> names;
  QFileDialog* dialog = OpenFileDialog();
  if (dialog == nullptr) return names;
  const QStringList filters = dialog->nameFilters();
  if (filterIndex < 0 || filterIndex >= filters.size()) return names;
  names.push_back(ToLatin1(filters[filterIndex]));
  dialog->selectNameFilter(filters[filterIndex]);
  auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
  if (view == nullptr || view->model() == nullptr) return names;
  // The folder is read in the background; the rows settle after a few turns of the loop.
  int rows = -1;
  // Ends after five turns in a row with the same count above zero, or after 200 turns. Counts of
  // 0, 3, 3, 3, 3, 3, 3 end on the seventh turn. Zero never counts as settled, as the reading may
  // not have begun, so an empty folder takes the full 200 turns, about two seconds.
  for (int settled = 0, turns = 0; settled < 5 && turns < 200; ++turns) {
    ProcessEventsFor(10);
    const int now = view->model()->rowCount(view->rootIndex());
    settled = now == rows && now > 0 ? settled + 1 : 0;
    rows = now;
  }
  for (int row = 0; row < rows; ++row) {
    names.push_back(ToPath(view->model()->index(row, 0, view->rootIndex()).data().toString()));
  }
  return names;
}

bool UserCancelFileDialog() {
  QFileDialog* dialog = OpenFileDialog();
  if (dialog == nullptr) return false;
  dialog->reject();
  return true;
}

namespace {
QPrintDialog* OpenPrintDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QPrintDialog*>(widget);
    if (dialog != nullptr && dialog->isVisible()) return dialog;
  }
  return nullptr;
}
}  // namespace

bool UserCancelPrintDialog() {
  QPrintDialog* dialog = OpenPrintDialog();
  if (dialog == nullptr) return false;
  dialog->reject();
  return true;
}

// The texts of the page choices the user could pick. This depends on the toolkit's English button
// texts; under a translation the group is not found and the list is empty.
std::vector<std::string> PrintDialogPageChoices() {
  std::vector<std::string> choices;
  QPrintDialog* dialog = OpenPrintDialog();
  if (dialog == nullptr) return choices;
  // The choices sit among the options the user unfolds first.
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    // The text carries these arrows only while the options are folded, so options that are already
    // open are not closed again.
    if (StripMnemonics(button->text()) == QStringLiteral("Options >>")) button->click();
  }
  ProcessEventsFor(10);
  QWidget* pages = nullptr;
  for (QRadioButton* choice : dialog->findChildren<QRadioButton*>()) {
    if (StripMnemonics(choice->text()) == QStringLiteral("Print all"))
      pages = choice->parentWidget();
  }
  if (pages == nullptr) return choices;
  for (QRadioButton* choice : pages->findChildren<QRadioButton*>()) {
    // isVisibleTo tells whether the choice would show whenever the dialog does, which leaves out
    // those the dialog has hidden.
    if (choice->isVisibleTo(dialog) && choice->isEnabled()) {
      choices.push_back(ToLatin1(StripMnemonics(choice->text())));
    }
  }
  return choices;
}

// Returns the number of pages in the preview it closes, 0 if the dialog holds no preview widget,
// and -1 if no preview is open.
int UserClosePrintPreview() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(widget);
    if (dialog == nullptr || !dialog->isVisible()) continue;
    const auto* preview = dialog->findChild<QPrintPreviewWidget*>();
    // The pages are counted before reject, since closing the dialog may let its owner tear it
    // down.
    const int pages = preview != nullptr ? preview->pageCount() : 0;
    dialog->reject();
    return pages;
  }
  return -1;
}

// Finds the window id behind the toolkit's active modal widget by comparing dialog frames. A modal
// widget that is no listed dialog's frame gives kNoWindow, the same as no modal widget at all.
WindowId ActiveModalDialog(QtBackend& backend) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return kNoWindow;
  for (WindowId id : backend.Windows().Ids()) {
    QtDialog* dialog = backend.Windows().Dialog(id);
    if (dialog != nullptr && dialog->IsModal() && dialog->Frame() == modal) return id;
  }
  return kNoWindow;
}

std::vector<std::vector<std::string>> MenuTexts(QtBackend& backend, WindowId window) {
  std::vector<std::vector<std::string>> texts;
  QtMainWindow* main = backend.Windows().Main(window);
  if (main == nullptr) return texts;
  for (QAction* popup : main->menuBar()->actions()) {
    // Each list starts with the popup's own title, followed by its items with their ampersands
    // kept. Separators are actions too and take a place. A submenu adds only its title, not its
    // items.
    std::vector<std::string> items{ToLatin1(popup->text())};
    if (popup->menu() != nullptr) {
      for (QAction* action : popup->menu()->actions()) items.push_back(ToLatin1(action->text()));
    }
    texts.push_back(items);
  }
  return texts;
}

namespace {
std::string Utf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The last item of the main window's menu popups that holds the command id.
const QAction* FindMenuAction(QtBackend& backend, WindowId window, int id) {
  QtMainWindow* main = backend.Windows().Main(window);
  if (main == nullptr) return nullptr;
  const std::vector<QAction*> actions = main->CommandItemsWithId(id);
  return actions.empty() ? nullptr : actions.back();
}
}  // namespace

std::string ShownTitleUtf8(QtBackend& backend, WindowId window) {
  // "[*]" is the toolkit's placeholder for the mark of a changed document. It is dropped here
  // whatever the state, while ShownWindowTitle turns it into "*": for a changed "notes[*]" this
  // gives "notes" and that one "notes*".
  const QWidget* widget = backend.Windows().Widget(window);
  return widget != nullptr ? Utf8(QString(widget->windowTitle()).remove(QStringLiteral("[*]")))
                           : std::string();
}

std::string OpenMessageBoxTextUtf8() {
  QMessageBox* box = OpenMessageBox();
  return box != nullptr ? Utf8(box->text()) : std::string();
}

std::string MenuItemTextUtf8(QtBackend& backend, WindowId window, int id) {
  const QAction* action = FindMenuAction(backend, window, id);
  return action != nullptr ? Utf8(action->text()) : std::string();
}

bool MenuItemEnabled(QtBackend& backend, WindowId window, int id) {
  const QAction* action = FindMenuAction(backend, window, id);
  // False both for a disabled item and for an id that is in no menu.
  return action != nullptr && action->isEnabled();
}

std::string MenuShortcut(QtBackend& backend, WindowId window, int id) {
  const QAction* action = FindMenuAction(backend, window, id);
  // The portable form reads the same on each platform and in each language, such as "Ctrl+S".
  return action != nullptr ? ToLatin1(action->shortcut().toString(QKeySequence::PortableText))
                           : std::string();
}

std::string ShownWindowTitle(QtBackend& backend, WindowId window) {
  QWidget* widget = backend.Windows().Widget(window);
  if (widget == nullptr) return {};
  QString title = widget->windowTitle();
  title.replace(QStringLiteral("[*]"),
                widget->isWindowModified() ? QStringLiteral("*") : QString());
  return ToLatin1(title);
}

std::string HelpWindowTitle() {
  const QWidget* help = HelpWindow();
  // The help window is reused, so it can exist while hidden; only a visible one counts as open.
  return help != nullptr && help->isVisible() ? ToLatin1(help->windowTitle()) : std::string();
}

std::vector<std::string> HelpSearchTitles(const std::string& helpBase, std::string_view typed) {
  std::vector<std::string> titles;
  // Uses the filter directly, without opening the search dialog. The titles keep the order
  // HelpPages gives them.
  for (const HelpPage& page : HelpPages(FromPath(helpBase))) {
    if (HelpPageMatches(page, FromLatin1(typed))) titles.push_back(ToLatin1(page.title));
  }
  return titles;
}

Rect HelpWindowPlaceOn(Rect available) {
  // Built from width and height because a QRect's right edge is inclusive: left 0 and width 100
  // give a right() of 99.
  return ToRect(HelpWindowGeometry(
      QRect(available.left, available.top, available.width(), available.height())));
}

Rect HelpWindowFrame() {
  const QWidget* help = HelpWindow();
  return help != nullptr && help->isVisible() ? ToRect(help->frameGeometry()) : Rect{};
}

Rect AvailableScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? ToRect(screen->availableGeometry()) : Rect{};
}

// The task runs from the event loop, including the nested loop of a modal dialog. It can therefore
// be set up before a call that blocks until the dialog closes. With qApp as the context, a task
// still waiting when the application goes is dropped.
void RunLater(std::function<void()> task, int delayMs) {
  QTimer::singleShot(delayMs, qApp, std::move(task));
}

// Looks for a box every 5 ms and runs the task once, either when one is open or when the time is
// up. The task must therefore cope with no box being there.
void RunWhenMessageBoxOpens(std::function<void()> task, int waitMs) {
  constexpr int kStepMs = 5;
  // With a wait of 12 the looks have 12, 7 and 2 ms left, so without a box the task runs at about
  // 15 ms. The lambda is mutable so that the task can be moved on to the next step rather than
  // copied.
  QTimer::singleShot(kStepMs, qApp, [task = std::move(task), waitMs]() mutable {
    if (OpenMessageBox() != nullptr || waitMs <= kStepMs) {
      task();
    } else {
      RunWhenMessageBoxOpens(std::move(task), waitMs - kStepMs);
    }
  });
}

void ProcessEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
  // The nested loop above does not delete objects handed to deleteLater at the caller's level, so
  // those deletions are run here by name. Pointers to such objects must not be used after this
  // call.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// An event filter on the whole application that counts the paint events of one window and its
// children. It returns false in every case, so no event is held back. One repaint of the window
// can count several times, once for each widget painted.
class PaintWatch : public QObject {
 public:
  // Becomes null when the window is destroyed, after which nothing more is counted.
  QPointer<QWidget> window;
  int paints = 0;
  // -1 until a message box is shown, then the number of paints seen up to that moment.
  int paintsBeforeBox = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // An application filter also sees events for objects that are not widgets; the cast below is
    // valid only after this check.
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && window != nullptr && widget->window() == window) {
      ++paints;
    } else if (event->type() == QEvent::Show && paintsBeforeBox < 0 &&
               qobject_cast<QMessageBox*>(widget) != nullptr) {
      // Recorded for the first box only: after three paints this becomes 3, and later boxes no
      // longer meet the condition.
      paintsBeforeBox = paints;
    }
    return false;
  }
};

PaintWatch& ThePaintWatch() {
  static QPointer<PaintWatch> watch;
  // The watch belongs to the application object and goes with it. The guarded pointer then reads
  // null, so a new application gets a new watch. The application must exist before the first call.
  if (watch == nullptr) {
    watch = new PaintWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
  }
  return *watch;
}

}  // namespace

// Starts a new count, so it must be called before the action to be measured. An unknown window
// leaves nothing to match, and the count stays at 0.
void WatchPaints(QtBackend& backend, WindowId window) {
  PaintWatch& watch = ThePaintWatch();
  watch.window = backend.Windows().Widget(window);
  watch.paints = 0;
  watch.paintsBeforeBox = -1;
}

int PaintsSeen() {
  return ThePaintWatch().paints;
}

int PaintsBeforeFirstMessageBox() {
  return ThePaintWatch().paintsBeforeBox;
}

// Opens the list, notes where it lies and closes it again. Both rectangles are in screen
// coordinates, so they can be compared directly.
DropListPlace UserOpenDropList(QtBackend& backend, WindowId dialog, int id) {
  auto* combo = qobject_cast<QComboBox*>(ControlWidget(backend, dialog, id));
  if (combo == nullptr) return {};
  combo->showPopup();
  // Lets the popup's pending events run, so that its geometry is read after it has been placed.
  QCoreApplication::processEvents();
  DropListPlace place;
  place.box = ToRect(QRect(combo->mapToGlobal(QPoint(0, 0)), combo->size()));
  // The list view sits in a popup window of its own, so window() gives that popup and not the
  // dialog.
  place.popup = ToRect(combo->view()->window()->geometry());
  combo->hidePopup();
  QCoreApplication::processEvents();
  return place;
}

Point MenuOverflowIconSize(QtBackend& backend, WindowId window) {
  QtMainWindow* main = backend.Windows().Main(window);
  if (main == nullptr) return {};
  // The button is found by the object name the toolkit gives to the one that unfolds menus that do
  // not fit the bar.
  const auto* button =
      main->menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  if (button == nullptr) return {};
  // An icon may supply a picture smaller than the size asked for, so the picture itself is
  // measured and not the icon size.
  const QPixmap picture = button->icon().pixmap(button->iconSize());
  return Point{picture.width(), picture.height()};
}
