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

enum class UserKey { Enter, Escape, Tab };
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
// The message a grid cell shows as its tip, empty for none.
std::string CellTip(QtBackend& backend, WindowId dialog, int id, GridCell cell);
void UserCloseBox(QtBackend& backend, WindowId window);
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
// Types fileName into the open file dialog and accepts it; false when none is open.
bool UserAcceptFileDialog(std::string_view fileName);
bool UserCancelFileDialog();
// Cancels the open print dialog; false when none is open.
bool UserCancelPrintDialog();

// The modal dialog now running, kNoWindow when none.
WindowId ActiveModalDialog(QtBackend& backend);
// The texts of the main window's menu items, popup by popup ("&File" then its items).
std::vector<std::vector<std::string>> MenuTexts(QtBackend& backend, WindowId window);
// The window's title bar text of the help window, empty while none is open.
std::string HelpWindowTitle();

// Runs task from the event loop after delayMs (a test acts inside a modal dialog this way).
void RunLater(std::function<void()> task, int delayMs = 0);
void ProcessEventsFor(int milliseconds);
