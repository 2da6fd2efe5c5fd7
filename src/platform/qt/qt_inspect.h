// SPDX-License-Identifier: GPL-3.0-or-later
// Looking at and driving what the Qt back end built, in plain C++: the geometry and text needs of
// a dialog's controls, a window's picture as a PNG, and the user's clicks, keys and typing as
// the toolkit receives them. Used by the Qt tests and tools/render-dialog.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_backend.h"

struct ControlView {
  int index = 0;  // place in the template
  int id = -1;
  ControlKind kind = ControlKind::Static;
  Rect geometry;  // pixels in the dialog's client area, as placed
  bool shown = true;
  bool enabled = true;
  // The size the control's own text (label, caption, title) needs to show whole at its width;
  // 0, 0 for controls whose text is the user's (edits, lists).
  Point textNeeds;
  std::string accessibleName;  // what a screen reader says for it
  std::string toolTip;
  std::string buttonText;  // a button's or check box's text as shown, "&" before its mnemonic
};

std::vector<ControlView> InspectControls(QtBackend& backend, WindowId dialog);
// Pixels of a distance in the dialog's units (its font's dialog units).
Point DialogUnitsToPixels(QtBackend& backend, WindowId dialog, Point units);
Point InspectClientSize(QtBackend& backend, WindowId window);
// The window's client area as drawn now; false when it cannot be written.
bool SaveWindowImage(QtBackend& backend, WindowId window, const std::string& pngPath);

// The colour of one pixel of the window's client area as drawn now.
Rgb ClientPixel(QtBackend& backend, WindowId window, Point at);
// The text a static control shows ("&&" shows as "&", a mnemonic mark is not shown).
std::string ShownText(QtBackend& backend, WindowId dialog, int id);
// Keeps the control the application's focus widget when its window hides, as an X display
// without a window manager does until the focus change comes back from the server; the window
// may be deleted first.
void KeepFocusWhenHidden(QtBackend& backend, WindowId dialog, int id);
// How a list box looks as drawn now: the rows in view that are drawn apart from the others
// (highlighted, tinted or framed) and whether its last row is in view.
struct ListBoxLook {
  std::vector<int> markedRows;
  bool lastRowInView = false;
};
ListBoxLook ShownListBox(QtBackend& backend, WindowId dialog, int id);

enum class UserKey { Enter, Escape, Tab, F1 };
void UserClick(QtBackend& backend, WindowId dialog, int id);  // mouse press and release inside
void UserType(QtBackend& backend, WindowId dialog, int id, std::string_view latin1);
void UserType(QtBackend& backend, WindowId dialog, int id, std::u16string_view text);
void UserPressKey(QtBackend& backend, WindowId window, UserKey key);
void UserChooseItem(QtBackend& backend, WindowId dialog, int id, int index);
void UserDoubleClickItem(QtBackend& backend, WindowId dialog, int id, int index);
// Edits a grid cell in place: opens the cell's editor, types the text or picks the choice that
// reads so, and presses Enter.
void UserEditCell(QtBackend& backend, WindowId dialog, int id, GridCell cell,
                  std::string_view latin1);
// Selects a grid's cells in one column from firstRow down over count rows with the mouse: a
// click on the first, a Shift+click on the last.
void UserSelectCells(QtBackend& backend, WindowId dialog, int id, int firstRow, int count,
                     int column);
// A key with its modifiers in portable form ("Ctrl+C", "Delete") pressed on a control.
void UserPressKeys(QtBackend& backend, WindowId dialog, int id, std::string_view keys);
// The message a grid cell shows as its tip, empty for none.
std::string CellTip(QtBackend& backend, WindowId dialog, int id, GridCell cell);
void UserCloseBox(QtBackend& backend, WindowId window);
// Brings a window to the front with the keyboard in it, as clicking into it does.
void UserActivateWindow(QtBackend& backend, WindowId window);
void UserMenuCommand(QtBackend& backend, WindowId window, int id);
// Clicks the button of the open message box that reads buttonText ("&Yes" reads "Yes").
bool UserAnswerMessageBox(std::string_view buttonText);
std::string OpenMessageBoxText();
// The open message box's width beside the width of its caption in a bold title font and that
// font's line height; all 0 when none is open.
struct CaptionFit {
  int boxWidth = 0;
  int captionWidth = 0;
  int lineHeight = 0;
};
CaptionFit OpenMessageBoxCaptionFit();
// The open message box as the user sees it: caption, text, icon and the buttons' texts in order
// ("&Retry" reads "Retry"). Empty texts and no buttons when none is open.
struct MessageBoxView {
  std::string caption;
  std::string text;
  MsgIcon icon = MsgIcon::None;
  std::vector<std::string> buttons;
};
MessageBoxView OpenMessageBoxView();
bool UserCloseMessageBox();  // Escape on the open message box
Rect OpenMessageBoxRect();   // its frame on the screen; empty when none is open
// Types fileName into the open file dialog and accepts it; false when none is open.
bool UserAcceptFileDialog(std::string_view fileName);
bool UserCancelFileDialog();
bool IsFileDialogOpen();
// Picks the open file dialog's file type by its place in the list and answers the type's label
// followed by the names the dialog then lists; empty when none is open.
std::vector<std::string> UserChooseFileTypeAndListFiles(int filterIndex);
// Cancels the open print dialog; false when none is open.
bool UserCancelPrintDialog();
// Closes the open print preview; answers how many pages it showed, or -1 when none is open.
int UserClosePrintPreview();
// What the open print dialog lets the user choose to print: the choices beside "Print all" that
// are shown and enabled once its options are unfolded; empty when none is open.
std::vector<std::string> PrintDialogPageChoices();

// The modal dialog now running, kNoWindow when none.
WindowId ActiveModalDialog(QtBackend& backend);
// The texts of the main window's menu items, popup by popup ("&File" then its items).
std::vector<std::vector<std::string>> MenuTexts(QtBackend& backend, WindowId window);
// What the user reads, in UTF-8 (every character as it shows, whatever bytes it was set from):
// a window's title bar, the open message box's text, and the last item of the main window's
// menu popup that holds the command id (empty when there is none).
std::string ShownTitleUtf8(QtBackend& backend, WindowId window);
std::string OpenMessageBoxTextUtf8();
std::string MenuItemTextUtf8(QtBackend& backend, WindowId window, int id);
// Whether the menu item with this id can be chosen (false when greyed or when there is none).
bool MenuItemEnabled(QtBackend& backend, WindowId window, int id);
// The key of the menu item with this id in portable form ("Ctrl+N"), empty for none.
std::string MenuShortcut(QtBackend& backend, WindowId window, int id);
// The main window's title as the desktop shows it, with the unsaved-changes mark when it has one.
std::string ShownWindowTitle(QtBackend& backend, WindowId window);
// The window's title bar text of the help window, empty while none is open.
std::string HelpWindowTitle();
// The titles the help search lists for what the user typed, in the list's order.
std::vector<std::string> HelpSearchTitles(const std::string& helpBase, std::string_view typed);
// The help window's client area when it opens on a screen with this available area, and the
// open help window's frame on the screen now (empty while none is open).
Rect HelpWindowPlaceOn(Rect available);
Rect HelpWindowFrame();
Rect AvailableScreenArea();

// Runs task from the event loop after delayMs (a test acts inside a modal dialog this way).
void RunLater(std::function<void()> task, int delayMs = 0);
// Runs task from the event loop once a message box is open, or after waitMs without one (a test
// answers a box that first waits for its owner to be painted).
void RunWhenMessageBoxOpens(std::function<void()> task, int waitMs = 5000);
void ProcessEventsFor(int milliseconds);

// Counts from now on the paints the toolkit delivers to the window and its children, and notes
// how many there had been when the first message box after this call appeared: what the user
// saw before the box stood over the window.
void WatchPaints(QtBackend& backend, WindowId window);
int PaintsSeen();
int PaintsBeforeFirstMessageBox();  // -1 while no box has appeared
// Opens the drop-down list's popup as a click on its arrow does, notes where the box and the
// popup stood on the screen, and closes the popup again.
struct DropListPlace {
  Rect box;
  Rect popup;
};
DropListPlace UserOpenDropList(QtBackend& backend, WindowId dialog, int id);
// The size of the picture the main window's menu bar overflow button shows; 0, 0 for none.
Point MenuOverflowIconSize(QtBackend& backend, WindowId window);
