// SPDX-License-Identifier: GPL-3.0-or-later
// The platform interface: the small set of desktop services the program is written against
// (windows and dialogs built from templates, controls by id, message boxes, the common file
// dialogs, timers, help, keyboard state). Plain C++ only; the Qt back end, the headless back end
// of the tests and the console back end of tavrix-cli implement it. All text crossing this
// interface is single-byte Latin-1.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Identifiers and geometry

using WindowId = int;  // 0 = no window
constexpr WindowId kNoWindow = 0;

struct Point {
  int x = 0;
  int y = 0;
};
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Message boxes

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Stop, Question, Information, Exclamation };
// Answers, numbered as the classic desktop numbers them.
enum MsgAnswer : int { kIdOk = 1, kIdCancel = 2, kIdRetry = 4, kIdYes = 6, kIdNo = 7 };

// ---------------------------------------------------------------------------------------------
// Dialog templates (data, in dialog units)

enum class ControlKind {
  Static,           // text label
  GroupBox,         // frame with a title
  PushButton,       //
  DefPushButton,    // the default push button (Enter)
  CheckBox,         // automatic check box: toggles itself before its click arrives
  Edit,             // single-line edit
  DropList,         // drop-down list without typing
  DropDown,         // editable drop-down
  ListBox,          // list of text rows
  OwnerDrawButton,  // painted by the dialog procedure (DrawItem messages)
  Grid,             // rows of cells under column headings, edited in place
};

// Control style flags.
enum : unsigned {
  kStyleNone = 0,
  kAlignRight = 1u << 0,
  kAlignCenter = 1u << 1,
  kDisabled = 1u << 2,
  kHidden = 1u << 3,
  kUpperCase = 1u << 4,    // edit: typed letters become capitals
  kAutoHScroll = 1u << 5,  // edit: text may be longer than the box; list box: so may rows
  kReadOnly = 1u << 6,
  kNotify = 1u << 7,    // list box: reports double-clicks and selection changes
  kTabStops = 1u << 8,  // list box: expands tabs at the stops set by SetTabStops
  kVScroll = 1u << 9,
  kFixedPitch = 1u << 10,  // fixed-pitch font (debug output)
  kSunken = 1u << 11,      // sunken frame around a static
  // In a resizable dialog: the control grows with the height the dialog gains (a list), or
  // moves down by it (the buttons under the list).
  kGrowsDown = 1u << 12,
  kMovesDown = 1u << 13,
};

struct ControlTemplate {
  int id = -1;  // -1 for statics nobody addresses
  ControlKind kind = ControlKind::Static;
  std::string text;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  unsigned style = kStyleNone;
};

// Dialog style flags.
enum : unsigned {
  kDialogModal = 0,
  kDialogChild = 1u << 0,  // child of its owner's client area, thin border, no caption
  // Sizing border (the debug output window). A control reaching the template's right or
  // bottom edge follows that edge when the dialog is resized, as do kGrowsDown and kMovesDown
  // controls; a dialog with those only grows taller than its template.
  kDialogResizable = 1u << 1,
  kDialogMinimize = 1u << 2,
  kDialogNoClose = 1u << 3,  // the frame's close item is greyed
};

struct DialogTemplate {
  std::string name;  // resource name such as "DlgEditMemory"
  std::string caption;
  int cx = 0, cy = 0;  // dialog units
  // The dialog font of the system the templates were drawn on; a back end shows the text in its
  // own dialog font, and dialog units follow that font.
  std::string fontName = "MS Sans Serif";
  int fontPoints = 8;
  unsigned style = kDialogModal;
  std::vector<ControlTemplate> controls;
};

// The template registry: the program's templates, put there by each back end when it is made, and
// a test's own. Answers nullptr for an unknown name.
const DialogTemplate* FindDialogTemplate(std::string_view name);
std::vector<const DialogTemplate*> AllDialogTemplates();
void RegisterDialogTemplate(const DialogTemplate* tmpl);
// Registers each of these in turn; a registry that starts with them already stays as it is.
void RegisterDialogTemplates(std::span<const DialogTemplate* const> templates);

// Menus (data).
struct MenuItem {
  MenuItem() = default;
  MenuItem(std::string itemText, int itemId, std::string itemShortcut = {})
      : text(std::move(itemText)), id(itemId), shortcut(std::move(itemShortcut)) {}
  std::string text;  // empty text = separator
  int id = 0;
  std::string shortcut;  // the item's key in portable form ("Ctrl+N", "F1"); empty for none
  bool enabled = true;   // a greyed item (and its key) does nothing
};
struct MenuPopup {
  std::string text;
  std::vector<MenuItem> items;
};
struct MenuTemplate {
  std::string name;
  std::vector<MenuPopup> popups;
};

// ---------------------------------------------------------------------------------------------
// Messages to dialog and window procedures

// Notification codes carried by Command messages.
enum Notify : int {
  kClicked = 0,            // button or check box clicked, menu command, accelerator
  kEditChange = 0x300,     // edit text changed (also when set from code)
  kEditUpdate = 0x400,     // edit text about to be shown changed (also when set from code)
  kEditKillFocus = 0x200,  // an edit or a drop-down (either kind) lost the keyboard focus
  kEditSetFocus = 0x100,   // an edit or a drop-down (either kind) got the keyboard focus
  kListSelChange = 1,      // list box or drop-down selection changed by the user
  kListDblClk = 2,         // list box row double-clicked
  kGridCellChange = 3,     // the user changed the grid's current cell
  // The user pressed a clipboard key on a grid (not while a cell's editor is open): Ctrl+C,
  // Ctrl+X, Ctrl+V, Delete. The grid itself does nothing with them.
  kGridCopy = 4,
  kGridCut = 5,
  kGridPaste = 6,
  kGridDelete = 7,
};

// Comm notification flags carried in Message::param.
enum : int { kCommReceive = 0x0001, kCommEvent = 0x0004 };

class DrawSurface;
class PrintingService;  // platform/printing.h

struct Message {
  enum Kind {
    Init,     // param: the creation parameter
    Command,  // id: control or menu id; notify: notification code
    Close,    // the frame's close box, Alt+F4 (Escape is the command kIdCancel) (top-level dialogs
              // and windows only)
    Timer,    // id: timer id
    CommNotify,  // param: kCommReceive and/or kCommEvent
    DrawItem,    // id: control; surface: where to paint
    Destroy,     // the window is going away
    SetFocus,    // the window got the keyboard focus (main window)
  };
  Kind kind = Init;
  int id = 0;
  int notify = 0;
  std::intptr_t param = 0;
  DrawSurface* surface = nullptr;
};

struct GridCell {
  int row = -1;
  int column = -1;
  bool operator==(const GridCell&) const = default;
};

class Dialog;
using DialogProc = bool (*)(Dialog& dlg, const Message& msg);

// What an owner-drawn control paints on. Coordinates are pixels inside the control.
class DrawSurface {
 public:
  virtual ~DrawSurface() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Polyline(const std::vector<Point>& points, Rgb pen) = 0;
  virtual void FillRect(const Rect& r, Rgb colour) = 0;
  // Size of text in the surface's font.
  virtual Point TextExtent(std::string_view text) const = 0;
  // Draws text with a transparent background; only pixels inside clip are painted.
  virtual void DrawText(int x, int y, std::string_view text, Rgb colour, const Rect& clip) = 0;
};

// ---------------------------------------------------------------------------------------------
// A dialog (modal or modeless) as its procedure sees it. Controls are addressed by id.

class Dialog {
 public:
  virtual ~Dialog() = default;

  virtual WindowId Window() const = 0;
  virtual WindowId Owner() const = 0;
  virtual const DialogTemplate& Template() const = 0;
  // Ends a modal dialog with a result (0 = OK, -1 = Cancel by convention); destroys a modeless one.
  virtual void End(int result) = 0;
  virtual bool Ended() const = 0;

  // Caption.
  virtual void SetTitle(std::string_view text) = 0;
  virtual std::string Title() const = 0;

  // Text of any control. Setting an edit's text from code sends kEditUpdate and kEditChange
  // to the procedure as typing does.
  virtual void SetText(int id, std::string_view text) = 0;
  virtual std::string Text(int id) const = 0;
  void SetInt(int id, long value) { SetText(id, std::to_string(value)); }
  virtual void LimitText(int id, int maxChars) = 0;  // edits: how many characters may be typed
  virtual void SelectAllText(int id) = 0;            // edits: select the whole text

  // Buttons and check boxes.
  virtual void SetChecked(int id, bool checked) = 0;
  virtual bool IsChecked(int id) const = 0;
  virtual void SetDefaultButton(int id) = 0;

  // State of any control.
  virtual void Enable(int id, bool enabled) = 0;
  virtual bool IsEnabled(int id) const = 0;
  virtual void Show(int id, bool shown) = 0;
  virtual bool IsShown(int id) const = 0;
  virtual void SetFocus(int id) = 0;
  virtual int FocusedControl() const = 0;  // id, or 0 when no control of this dialog has focus

  // Drop-down lists, editable drop-downs and list boxes. Indexes are 0-based; -1 = no selection.
  // The selection follows its row when rows are inserted or deleted above it; deleting the
  // selected row leaves no selection. Selecting a list box row scrolls it into view.
  virtual void ResetItems(int id) = 0;
  virtual int AddItem(int id, std::string_view text) = 0;  // appends; answers the index
  virtual int InsertItem(int id, int index, std::string_view text) = 0;  // -1 or count appends
  virtual void DeleteItem(int id, int index) = 0;                        // out of range: no effect
  virtual int ItemCount(int id) const = 0;
  virtual std::string ItemText(int id, int index) const = 0;
  virtual int Selection(int id) const = 0;
  virtual void SetSelection(int id, int index) = 0;  // -1 clears; does not notify
  virtual void SetTabStops(int id, const std::vector<int>& stopsInDialogUnits) = 0;
  virtual int TopIndex(int id) const = 0;
  virtual void SetTopIndex(int id, int index) = 0;
  virtual void SetRedraw(int id, bool redraw) = 0;
  // The hint a control shows under the pointer (the limits of its value); empty removes it. A
  // back end without hints ignores it.
  virtual void SetToolTip(int /*id*/, std::string_view /*text*/) {}

  // Grids. Rows and columns are 0-based; each row is headed by its label. The user edits a cell
  // in place, by typing or, in a column given choices, by choosing one of them; the procedure
  // then gets kGridCellChange with that cell current. Cells set from code do not notify.
  virtual void SetGridShape(int id, const std::vector<std::string>& columnHeadings,
                            const std::vector<std::string>& rowHeadings) = 0;
  virtual void SetColumnChoices(int id, int column, const std::vector<std::string>& choices) = 0;
  virtual void SetCell(int id, int row, int column, std::string_view text) = 0;
  virtual std::string Cell(int id, int row, int column) const = 0;
  // A message shown on the cell (marked and as its tip) until cleared with an empty one.
  virtual void SetCellProblem(int id, int row, int column, std::string_view message) = 0;
  virtual GridCell CurrentCell(int id) const = 0;  // {-1, -1} for none
  virtual void SetCurrentCell(int id, GridCell cell) = 0;
  // The rows the user selected, one block in order; without a selection the current cell's row
  // (none without one). Selecting rows from code makes the first of them current.
  virtual std::vector<int> SelectedRows(int id) const {
    const GridCell cell = CurrentCell(id);
    return cell.row < 0 ? std::vector<int>{} : std::vector<int>{cell.row};
  }
  virtual void SelectRows(int id, int first, int count) {
    SetCurrentCell(id, {first, std::max(CurrentCell(id).column, 0)});
    (void)count;
  }

  // Owner-drawn controls: asks for a DrawItem message (not necessarily at once).
  virtual void Invalidate(int id) = 0;
  // Client size of a control in pixels.
  virtual Point ControlSize(int id) const = 0;

  // Timers: Timer messages with this id every period until killed.
  virtual void SetTimer(int timerId, int periodMs) = 0;
  virtual void KillTimer(int timerId) = 0;

  // Geometry in pixels: the dialog's frame in screen coordinates, and moving it. MoveTo places
  // a top-level dialog's frame on the screen and a child dialog (kDialogChild) in its owner's
  // client area; Resize sets the frame's size.
  virtual Rect WindowRect() const = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void Resize(int width, int height) = 0;

  // Hands a message to this dialog's procedure (used by services such as the comm port).
  virtual bool Deliver(const Message& msg) = 0;
};

// ---------------------------------------------------------------------------------------------
// Common file dialogs

// Paths and file names are the file system's own bytes, not Latin-1 text, so that a chosen file
// opens whatever characters its name holds.
struct FileDialogRequest {
  WindowId owner = kNoWindow;
  std::string title;
  std::vector<std::pair<std::string, std::string>> filters;  // {"Radio Files (*.rdf)", "*.rdf"}
  std::string initialDir;
  std::string fileName;    // pre-filled name
  std::string defaultExt;  // without the dot
  bool fileMustExist = false;
  bool pathMustExist = false;
  bool overwritePrompt = false;
  bool hideReadOnly = false;
  // Results.
  std::string path;       // full path chosen
  std::string fileTitle;  // bare file name
  int fileOffset = 0;     // offset of the file name inside path
};

// ---------------------------------------------------------------------------------------------
// The clipboard

// What a copy puts on the clipboard: the text every program reads (UTF-8, not Latin-1) and,
// when not empty, the same content in this program's own exact form, which only it reads.
struct ClipboardContent {
  std::string text;
  std::string exact;
  bool operator==(const ClipboardContent&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Help

enum class HelpCommand { Contents, Context, Search, HelpOnHelp, Quit };

// ---------------------------------------------------------------------------------------------
// The main window

using WindowProc = bool (*)(WindowId window, const Message& msg);

struct MainWindowSpec {
  std::string className;  // "FT10MainWin"
  std::string title;
  const MenuTemplate* menu = nullptr;
  std::string iconName;  // "Ft10Icon"
  WindowProc proc = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The back end. One is installed at a time (SetPlatform); everything goes through Platform().

class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;

  // Message boxes; answers one of MsgAnswer. A closed box answers Cancel (or No / OK where the
  // button set has no Cancel).
  virtual int MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                         MsgButtons buttons, MsgIcon icon) = 0;
  virtual void Beep() = 0;
  virtual bool IsCtrlDown() = 0;

  // Dialogs. A modal dialog runs its procedure until End and answers the result (-1 when the
  // template does not exist). A modeless dialog answers its window; DialogFor finds it again.
  virtual int DialogBoxParam(WindowId owner, std::string_view templateName, DialogProc proc,
                             std::intptr_t param) = 0;
  virtual WindowId CreateModeless(WindowId owner, std::string_view templateName, DialogProc proc,
                                  std::intptr_t param) = 0;
  virtual Dialog* DialogFor(WindowId window) = 0;

  // Windows in general. The main window appears when the message loop starts, or earlier when a
  // message box or dialog it owns is shown.
  virtual WindowId CreateMainWindow(const MainWindowSpec& spec) = 0;
  virtual void SetWindowTitle(WindowId window, std::string_view text) = 0;
  virtual std::string WindowTitle(WindowId window) = 0;
  // Marks the window's title as holding unsaved changes, the desktop's way (not part of the
  // title's text); a back end without such a mark ignores it.
  virtual void SetWindowModified(WindowId /*window*/, bool /*modified*/) {}
  virtual void EnableWindow(WindowId window, bool enabled) = 0;
  virtual void DestroyWindow(WindowId window) = 0;
  virtual void PostClose(WindowId window) = 0;   // a Close message, delivered from the loop
  virtual Rect WindowRect(WindowId window) = 0;  // frame, screen coordinates
  virtual Rect ClientRect(WindowId window) = 0;  // client area, origin 0,0
  virtual Point ClientToScreen(WindowId window, Point p) = 0;
  // For the main window the height counts CaptionHeight and MenuBarHeight above the client area.
  virtual void MoveWindow(WindowId window, int x, int y, int width, int height) = 0;
  virtual void SetClientSize(WindowId window, int width, int height) = 0;
  virtual Point ScreenSize() = 0;
  virtual int CaptionHeight() = 0;
  virtual int MenuBarHeight() = 0;
  virtual Point BorderSize() = 0;
  // Inserts a menu item before the item with id beforeId.
  virtual void InsertMenuItem(WindowId window, int beforeId, std::string_view text, int id) = 0;
  // Removes the menu item with this id (none: no effect); separators are never removed.
  virtual void RemoveMenuItem(WindowId window, int id) = 0;
  // Gives the menu item with this id a new text (none: no effect); its shortcut stays.
  virtual void SetMenuItemText(WindowId window, int id, std::string_view text) = 0;
  // Greys the menu item with this id out, or back in (none: no effect); a greyed item cannot be
  // chosen, nor its shortcut key pressed.
  virtual void EnableMenuItem(WindowId window, int id, bool enabled) = 0;

  // Runs the message loop until PostQuit; answers the exit code.
  virtual int RunMessageLoop() = 0;
  virtual void PostQuit(int exitCode) = 0;
  // Processes pending events once without waiting (the print abort check).
  virtual void PumpMessages() = 0;

  // Common dialogs: true when the user chose a file.
  virtual bool GetOpenFileName(FileDialogRequest& request) = 0;
  virtual bool GetSaveFileName(FileDialogRequest& request) = 0;

  // Single instance: when another copy runs under this key, asks it to raise its main window and
  // its active dialog, hands it file (an absolute path, empty for none) and answers true;
  // otherwise starts answering such requests and answers false. The copy that answers calls
  // openFile with every file handed to it, from its message loop while no modal dialog is open.
  // Two copies started at once never both answer false.
  using OpenHandedFile = void (*)(const std::string& path);
  virtual bool ActivateRunningInstance(std::string_view key, std::string_view file,
                                       OpenHandedFile openFile) = 0;
  // Hands the program over to another one: gives up this copy's claim as the running instance,
  // so that the program started does not hand its file straight back, then starts command[0]
  // with the arguments that follow, detached and without a shell. The caller ends this copy
  // next. Answers false when the program could not be started.
  virtual bool StartProgram(const std::vector<std::string>& command) {
    (void)command;
    return false;
  }

  // Help for the edition's help pages (helpBase names them); context for HelpCommand::Context.
  virtual void Help(WindowId owner, std::string_view helpBase, HelpCommand command,
                    int context) = 0;

  // The clipboard. Setting it replaces both forms; a back end without one keeps nothing and
  // answers empty content.
  virtual void SetClipboard(const ClipboardContent& content) { (void)content; }
  virtual ClipboardContent Clipboard() { return {}; }

  // Printing (platform/printing.h), or nullptr where the back end cannot print.
  virtual PrintingService* Printing() { return nullptr; }

  // Runs work once the first window has been painted, for start-up work the user need not wait
  // for to see the main window (opening the port, the first-run hint); a back end that paints
  // nothing, or has painted already, runs it at once.
  virtual void AfterFirstPaint(std::function<void()> work) { work(); }
};

PlatformBackend& Platform();
void SetPlatform(PlatformBackend* backend);  // the caller keeps ownership

// Convenience used everywhere an error is shown.
inline int ShowMessage(WindowId owner, std::string_view text, std::string_view caption,
                       MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::Stop) {
  return Platform().MessageBox(owner, text, caption, buttons, icon);
}

// Registers a test's own template when the test program starts, beside its definition:
// `const TemplateRegistrar reg(&kProbe);`. The program's templates are listed in
// src/resources/dialog_templates.cpp instead.
struct TemplateRegistrar {
  explicit TemplateRegistrar(const DialogTemplate* tmpl) { RegisterDialogTemplate(tmpl); }
};
