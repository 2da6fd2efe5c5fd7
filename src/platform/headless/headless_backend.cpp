// SPDX-License-Identifier: GPL-3.0-or-later
// The headless back end: message boxes and file dialogs answered from queues, modal dialogs run
// by scripts, modeless dialogs, the recorded main window with its menu, the posted-message queue
// and its loop, and the records of help calls.
#include "platform/headless/headless_backend.h"

#include <algorithm>

// The dialogs and the printing part reach back into this object through these hooks, so a dialog
// can report a failure, beep, ask for a window's screen origin or have itself destroyed without
// knowing the back end. They capture this and are set after printing_ has been built from host_,
// so that constructor runs while they are still empty.
HeadlessBackend::HeadlessBackend() {
  host_.addFailure = [this](std::string what) { AddFailure(std::move(what)); };
  host_.beep = [this] { Beep(); };
  host_.dialogEnded = [this](HeadlessDialog& dlg) { DestroyDialog(dlg); };
  host_.clientOrigin = [this](WindowId window) { return ClientOrigin(window); };
}
HeadlessBackend::~HeadlessBackend() = default;

// Windows and dialogs are dropped without a Destroy message, so no procedure runs here. References
// to dialogs, ended ones included, are invalid afterwards, and window numbers start at 1 again, so
// an old number may later name a new window. The hooks in host_ stay as the constructor set them.
void HeadlessBackend::Reset() {
  failures_.clear();
  boxes_.clear();
  answers_.clear();
  beeps_ = 0;
  ctrlDown_ = false;
  screen_ = {1024, 768};
  nextWindow_ = 1;
  scripts_.clear();
  dialogs_.clear();
  retired_.clear();
  mainWindows_.clear();
  posted_.clear();
  clipboard_ = {};
  idleActions_.clear();
  quit_ = false;
  exitCode_ = 0;
  fileAnswers_.clear();
  fileRequests_.clear();
  helpCalls_.clear();
  runningInstance_ = false;
  instanceKeys_.clear();
  started_.clear();
  programsStart_ = true;
  handedFiles_.clear();
  openHandedFile_ = nullptr;
  printing_.Reset();
}

namespace {
// What a box answers when its frame is closed: the button set's Cancel, else No, else OK.
int ClosedBoxAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return kIdOk;
    case MsgButtons::YesNo: return kIdNo;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel: return kIdCancel;
  }
  return kIdCancel;
}
}  // namespace

int HeadlessBackend::MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                                MsgButtons buttons, MsgIcon icon) {
  boxes_.push_back({owner, std::string(text), std::string(caption), buttons, icon});
  // The box is already recorded here, so Boxes() shows it whichever way it is answered. A queued
  // answer is returned as it stands, without being matched against the buttons of the box.
  if (answers_.empty()) return ClosedBoxAnswer(buttons);
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

// ---------------------------------------------------------------------------------------------
// Dialogs

void HeadlessBackend::OnDialog(std::string templateName, DialogScript script) {
  scripts_[std::move(templateName)].push_back(std::move(script));
}

std::vector<std::string> HeadlessBackend::UnusedScripts() const {
  std::vector<std::string> names;
  // The name is inserted once per script still queued: two scripts left for one template list it
  // twice.
  for (const auto& [name, queue] : scripts_) names.insert(names.end(), queue.size(), name);
  return names;
}

std::unique_ptr<HeadlessDialog> HeadlessBackend::BuildDialog(WindowId owner,
                                                             std::string_view templateName,
                                                             DialogProc proc, bool modal) {
  // A missing template takes no window number; the null result becomes -1 in DialogBoxParam and
  // kNoWindow in CreateModeless.
  const DialogTemplate* tmpl = FindDialogTemplate(templateName);
  if (tmpl == nullptr) {
    AddFailure("no dialog template named " + std::string(templateName));
    return nullptr;
  }
  // Dialogs and main windows draw their numbers from the same counter, so a number is never in
  // both maps and a lookup may try them in either order.
  auto dlg = std::make_unique<HeadlessDialog>(host_, nextWindow_++, owner, *tmpl, proc, modal);
  HeadlessFrame& f = dlg->Frame();
  const bool child = (tmpl->style & kDialogChild) != 0;
  if (child) {
    f.parent = owner;
    f.border = kThinBorder;
  } else {
    f.border = (tmpl->style & kDialogResizable) != 0 ? kSizingBorder : kDialogBorder;
    f.caption = CaptionHeight();
  }
  // The template's size is that of the client area; the frame is added around it. A client of 200
  // x 100 pixels in a plain dialog box, with border 3 and caption 20, makes a frame of 206 x 126;
  // as a child, with border 1 and no caption, 202 x 102.
  const int width = DialogUnitsToPixelsX(tmpl->cx) + 2 * f.border;
  const int height = DialogUnitsToPixelsY(tmpl->cy) + 2 * f.border + f.caption;
  // A child starts at its parent's client origin, a dialog box at its owner's.
  const Point at = child ? Point{} : ClientOrigin(owner);
  f.frame = {at.x, at.y, at.x + width, at.y + height};
  return dlg;
}

int HeadlessBackend::DialogBoxParam(WindowId owner, std::string_view templateName, DialogProc proc,
                                    std::intptr_t param) {
  std::unique_ptr<HeadlessDialog> built = BuildDialog(owner, templateName, proc, true);
  if (built == nullptr) return -1;
  HeadlessDialog& dlg = *built;
  const WindowId window = dlg.Window();
  // The map takes ownership before Init is sent, so the procedure can already find its dialog by
  // number. The reference dlg stays good throughout: moving the pointer, here and later in Retire,
  // does not move the dialog.
  dialogs_[window] = std::move(built);

  // The owner is enabled again at the end only if this call disabled it. When a second dialog
  // opens on an owner that an outer one has disabled, closing the inner one leaves it disabled.
  // With no owner, or one that does not exist, this is false.
  const bool disableOwner = IsWindowEnabled(owner) && WindowExists(owner);
  if (disableOwner) EnableWindow(owner, false);

  if (dlg.Deliver(Message{.kind = Message::Init, .param = param}) && !dlg.Ended())
    dlg.GiveInitialFocus();

  if (!dlg.Ended()) {
    // Reached only if the dialog survived Init; one that ended there leaves its script queued for
    // the next opening.
    auto queue = scripts_.find(templateName);
    if (queue == scripts_.end() || queue->second.empty()) {
      AddFailure(std::string(templateName) + " opened with no script queued");
    } else {
      // The script leaves the queue before it runs. It may open the same template again, and that
      // nested dialog must get the next script, not this one; nor may changes to scripts_ touch
      // the function being run.
      DialogScript script = std::move(queue->second.front());
      queue->second.pop_front();
      if (queue->second.empty()) scripts_.erase(queue);
      script(dlg);
      if (!dlg.Ended())
        AddFailure("the script for " + std::string(templateName) +
                   " returned with the dialog still open");
    }
    // Both failures above come through here, so the caller gets -1 instead of waiting on a dialog
    // nobody will close.
    if (!dlg.Ended()) dlg.End(-1);
  }

  // Destroy goes out while the dialog is still in dialogs_, so its procedure can look it up one
  // last time; Retire comes after.
  dlg.Deliver(Message{.kind = Message::Destroy});
  const int result = dlg.Result();
  Retire(window);
  // The script may have destroyed the owner, so its existence is checked again.
  if (disableOwner && WindowExists(owner)) EnableWindow(owner, true);
  return result;
}

WindowId HeadlessBackend::CreateModeless(WindowId owner, std::string_view templateName,
                                         DialogProc proc, std::intptr_t param) {
  std::unique_ptr<HeadlessDialog> built = BuildDialog(owner, templateName, proc, false);
  if (built == nullptr) return kNoWindow;
  HeadlessDialog& dlg = *built;
  const WindowId window = dlg.Window();
  dialogs_[window] = std::move(built);
  if (dlg.Deliver(Message{.kind = Message::Init, .param = param}) && !dlg.Ended())
    dlg.GiveInitialFocus();
  // A procedure may end the dialog during Init. DestroyDialog has then retired it already, and the
  // caller must not be given the number of a window that is gone.
  return WindowExists(window) ? window : kNoWindow;
}

void HeadlessBackend::DestroyDialog(HeadlessDialog& dlg) {
  const WindowId window = dlg.Window();
  // A dialog that has already been retired gets no second Destroy.
  if (dialogs_.count(window) == 0) return;
  dlg.Deliver(Message{.kind = Message::Destroy});
  // Windows it owns go with it.
  std::vector<WindowId> owned;
  // The numbers are gathered first because DestroyWindow can erase from dialogs_, which would
  // break this loop. Going by number also copes with an owned window that disappears along with an
  // earlier one: DestroyWindow does nothing for a number it cannot find.
  for (const auto& [id, other] : dialogs_) {
    if (other->Owner() == window) owned.push_back(id);
  }
  for (WindowId id : owned) DestroyWindow(id);
  Retire(window);
}

// The dialog is moved aside, not deleted: its own End, its procedure or a test's script may still
// be running further up the stack with a reference to it. The object stays readable until Reset,
// though lookups no longer find it.
void HeadlessBackend::Retire(WindowId window) {
  auto it = dialogs_.find(window);
  if (it == dialogs_.end()) return;
  retired_.push_back(std::move(it->second));
  dialogs_.erase(it);
}

Dialog* HeadlessBackend::DialogFor(WindowId window) {
  return FindDialog(window);
}

HeadlessDialog* HeadlessBackend::FindDialog(WindowId window) {
  auto it = dialogs_.find(window);
  return it == dialogs_.end() ? nullptr : it->second.get();
}

HeadlessDialog* HeadlessBackend::FindModeless(std::string_view templateName) {
  for (const auto& [id, dlg] : dialogs_) {
    // The map is ordered by window number, so of several open dialogs from one template the oldest
    // is found.
    if (!dlg->IsModal() && dlg->Template().name == templateName) return dlg.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Windows

WindowId HeadlessBackend::CreateMainWindow(const MainWindowSpec& spec) {
  MainWin w;
  w.spec = spec;
  w.title = spec.title;
  // Only a pointer to the menu is kept, so the spec's menu must outlive the window or its first
  // menu change, when OwnMenu copies it.
  if (spec.menu != nullptr) w.templateMenu = &spec.menu->popups;
  // Its height is the client area's plus the caption and the menu bar, nothing more.
  w.frame.border = 0;
  w.frame.caption = CaptionHeight();
  w.frame.menu = spec.menu != nullptr ? MenuBarHeight() : 0;
  // With caption and menu bar at 20 each, the starting client area is 640 x 440, or 640 x 460
  // without a menu. Unlike a dialog, the window gets no message on creation.
  w.frame.frame = {0, 0, 640, 480};
  const WindowId window = nextWindow_++;
  mainWindows_[window] = std::move(w);
  return window;
}

WindowId HeadlessBackend::MainWindow() const {
  // Numbers only grow between resets, so the last key is the newest window still there.
  return mainWindows_.empty() ? kNoWindow : mainWindows_.rbegin()->first;
}

const MainWindowSpec* HeadlessBackend::MainSpec(WindowId window) const {
  auto it = mainWindows_.find(window);
  return it == mainWindows_.end() ? nullptr : &it->second.spec;
}

const std::vector<MenuPopup>* HeadlessBackend::ShownMenu(WindowId window) const {
  auto it = mainWindows_.find(window);
  if (it == mainWindows_.end()) return nullptr;
  const MainWin& w = it->second;
  // A window created without a menu shows its own empty one, so nullptr means that there is no
  // such window. The pointer may lead to the shared template, and a later change through OwnMenu
  // then does not show in it.
  return w.templateMenu != nullptr ? w.templateMenu : &w.menu;
}

std::vector<MenuPopup> HeadlessBackend::Menu(WindowId window) const {
  const std::vector<MenuPopup>* menu = ShownMenu(window);
  return menu != nullptr ? *menu : std::vector<MenuPopup>{};
}

bool HeadlessBackend::WindowExists(WindowId window) const {
  return mainWindows_.count(window) != 0 || dialogs_.count(window) != 0;
}

bool HeadlessBackend::IsWindowEnabled(WindowId window) const {
  if (auto it = mainWindows_.find(window); it != mainWindows_.end()) return it->second.enabled;
  if (auto it = dialogs_.find(window); it != dialogs_.end()) return it->second->WindowEnabled();
  // DialogBoxParam relies on a missing window counting as disabled.
  return false;
}

void HeadlessBackend::SetWindowTitle(WindowId window, std::string_view text) {
  if (auto it = mainWindows_.find(window); it != mainWindows_.end()) {
    it->second.title = std::string(text);
  } else if (HeadlessDialog* dlg = FindDialog(window)) {
    dlg->SetTitle(text);
  } else {
    AddFailure("SetWindowTitle on window " + std::to_string(window) + ", which does not exist");
  }
}

std::string HeadlessBackend::WindowTitle(WindowId window) {
  if (auto it = mainWindows_.find(window); it != mainWindows_.end()) return it->second.title;
  if (HeadlessDialog* dlg = FindDialog(window)) return dlg->Title();
  return {};
}

void HeadlessBackend::SetWindowModified(WindowId window, bool modified) {
  // Dialogs have no unsaved-changes mark; for them, as for unknown windows, this does nothing.
  if (auto it = mainWindows_.find(window); it != mainWindows_.end()) it->second.modified = modified;
}

bool HeadlessBackend::IsWindowModified(WindowId window) const {
  const auto it = mainWindows_.find(window);
  return it != mainWindows_.end() && it->second.modified;
}

void HeadlessBackend::EnableWindow(WindowId window, bool enabled) {
  if (auto it = mainWindows_.find(window); it != mainWindows_.end()) {
    it->second.enabled = enabled;
  } else if (HeadlessDialog* dlg = FindDialog(window)) {
    dlg->SetWindowEnabled(enabled);
  }
}

void HeadlessBackend::DestroyWindow(WindowId window) {
  if (HeadlessDialog* dlg = FindDialog(window)) {
    // A modal dialog ends and its DialogBoxParam destroys it; a modeless one goes at once.
    dlg->End(-1);
    return;
  }
  auto it = mainWindows_.find(window);
  if (it == mainWindows_.end()) return;
  // The window hears of its end before the windows it owns do.
  Send(window, Message{Message::Destroy});
  std::vector<WindowId> owned;
  for (const auto& [id, dlg] : dialogs_) {
    if (dlg->Owner() == window) owned.push_back(id);
  }
  for (WindowId id : owned) DestroyWindow(id);
  // Erased by number and not through the iterator, since procedures have run since the lookup and
  // may have changed mainWindows_.
  mainWindows_.erase(window);
}

void HeadlessBackend::PostClose(WindowId window) {
  // The window need not exist any more when its turn comes; RunMessageLoop and PumpMessages check
  // that before they deliver.
  posted_.push_back({window, Message{Message::Close}});
}

HeadlessFrame* HeadlessBackend::FrameOf(WindowId window) {
  if (auto it = mainWindows_.find(window); it != mainWindows_.end()) return &it->second.frame;
  if (HeadlessDialog* dlg = FindDialog(window)) return &dlg->Frame();
  return nullptr;
}

Point HeadlessBackend::ClientOrigin(WindowId window) {
  const HeadlessFrame* f = FrameOf(window);
  // Returning here also keeps WindowRect from recording a failure for an unknown window.
  if (f == nullptr) return {};  // the desktop
  const Rect screen = WindowRect(window);
  const Point offset = f->ClientOffset();
  return {screen.left + offset.x, screen.top + offset.y};
}

Rect HeadlessBackend::WindowRect(WindowId window) {
  if (window == kNoWindow) return {0, 0, screen_.x, screen_.y};
  // Dialogs must come before FrameOf, which finds them too but gives the stored frame. A child's
  // frame is kept relative to its parent, starting at 0,0, so the dialog has to answer for its
  // place on the screen.
  if (HeadlessDialog* dlg = FindDialog(window)) return dlg->WindowRect();
  if (const HeadlessFrame* f = FrameOf(window)) return f->frame;
  AddFailure("WindowRect of window " + std::to_string(window) + ", which does not exist");
  return {};
}

Rect HeadlessBackend::ClientRect(WindowId window) {
  if (window == kNoWindow) return {0, 0, screen_.x, screen_.y};
  if (const HeadlessFrame* f = FrameOf(window)) return f->Client();
  AddFailure("ClientRect of window " + std::to_string(window) + ", which does not exist");
  return {};
}

Point HeadlessBackend::ClientToScreen(WindowId window, Point p) {
  const Point origin = ClientOrigin(window);
  return {origin.x + p.x, origin.y + p.y};
}

void HeadlessBackend::MoveWindow(WindowId window, int x, int y, int width, int height) {
  // The frame stores edges, not sizes: x 10 and width 300 give a right edge of 310. No message
  // tells the window of the move.
  if (HeadlessFrame* f = FrameOf(window)) f->frame = {x, y, x + width, y + height};
}

void HeadlessBackend::SetClientSize(WindowId window, int width, int height) {
  HeadlessFrame* f = FrameOf(window);
  if (f == nullptr) return;
  const Point offset = f->ClientOffset();
  f->frame.right = f->frame.left + width + 2 * f->border;
  // offset.y covers what lies above the client area, so only the bottom border is added. For a
  // main window with a menu (border 0, caption 20, menu 20), a client height of 200 puts the
  // bottom 240 below the top.
  f->frame.bottom = f->frame.top + height + offset.y + f->border;
}

std::vector<MenuPopup>& HeadlessBackend::OwnMenu(MainWin& w) {
  // The first change copies the template's menu, so that other windows sharing it keep theirs.
  // Clearing templateMenu is what makes ShownMenu switch to the copy.
  if (w.templateMenu != nullptr) {
    w.menu = *w.templateMenu;
    w.templateMenu = nullptr;
  }
  return w.menu;
}

void HeadlessBackend::InsertMenuItem(WindowId window, int beforeId, std::string_view text, int id) {
  auto it = mainWindows_.find(window);
  if (it != mainWindows_.end()) {
    for (MenuPopup& popup : OwnMenu(it->second)) {
      auto at = std::find_if(popup.items.begin(), popup.items.end(),
                             [beforeId](const MenuItem& m) { return m.id == beforeId; });
      if (at != popup.items.end()) {
        popup.items.insert(at, MenuItem{std::string(text), id});
        // The insertion invalidates the iterators into this popup, and one place is enough: later
        // popups with the same id are left alone.
        return;
      }
    }
  }
  AddFailure("InsertMenuItem before item " + std::to_string(beforeId) + ", which window " +
             std::to_string(window) + " lacks");
}

// An id can occur in more than one popup, and its items change together. The pointers lead into
// the popups' vectors, so they are good only until an item is inserted or removed. An unknown
// window or id gives an empty list, which makes the two setters below do nothing.
std::vector<MenuItem*> HeadlessBackend::OwnMenuItems(WindowId window, int id) {
  std::vector<MenuItem*> items;
  auto it = mainWindows_.find(window);
  if (it == mainWindows_.end() || id == 0) return items;
  for (MenuPopup& popup : OwnMenu(it->second)) {
    for (MenuItem& item : popup.items) {
      if (item.id == id) items.push_back(&item);
    }
  }
  return items;
}

void HeadlessBackend::SetMenuItemText(WindowId window, int id, std::string_view text) {
  for (MenuItem* item : OwnMenuItems(window, id)) item->text = std::string(text);
}

void HeadlessBackend::EnableMenuItem(WindowId window, int id, bool enabled) {
  for (MenuItem* item : OwnMenuItems(window, id)) item->enabled = enabled;
}

const MenuItem* HeadlessBackend::FindMenuItem(WindowId window, int id) const {
  // Looking goes through ShownMenu, so asking about an item never makes the window copy its menu.
  const std::vector<MenuPopup>* menu = ShownMenu(window);
  if (menu == nullptr || id == 0) return nullptr;
  for (const MenuPopup& popup : *menu) {
    for (const MenuItem& item : popup.items) {
      if (item.id == id) return &item;
    }
  }
  return nullptr;
}

bool HeadlessBackend::IsMenuItemEnabled(WindowId window, int id) const {
  const MenuItem* item = FindMenuItem(window, id);
  return item != nullptr && item->enabled;
}

void HeadlessBackend::RemoveMenuItem(WindowId window, int id) {
  auto it = mainWindows_.find(window);
  if (it == mainWindows_.end()) {
    AddFailure("RemoveMenuItem " + std::to_string(id) + " of window " + std::to_string(window) +
               ", which does not exist");
    return;
  }
  // Without this, id 0 would strip the separators from all popups.
  if (id == 0) return;  // the id of separators
  for (MenuPopup& popup : OwnMenu(it->second)) {
    std::erase_if(popup.items, [id](const MenuItem& m) { return m.id == id; });
  }
}

// ---------------------------------------------------------------------------------------------
// Messages

bool HeadlessBackend::Send(WindowId window, const Message& msg) {
  if (auto it = mainWindows_.find(window); it != mainWindows_.end()) {
    // The procedure is copied out first because it may destroy its own window, and the map entry
    // with it, while it runs.
    WindowProc proc = it->second.spec.proc;
    return proc != nullptr && proc(window, msg);
  }
  if (HeadlessDialog* dlg = FindDialog(window)) return dlg->Deliver(msg);
  AddFailure("message to window " + std::to_string(window) + ", which does not exist");
  return false;
}

bool HeadlessBackend::SendCommand(WindowId window, int id) {
  // Only an item that is found and greyed stops the command. An id the menu lacks is still sent,
  // and so is any command to a dialog, which has no entry in mainWindows_.
  if (const MenuItem* item = FindMenuItem(window, id); item != nullptr && !item->enabled) {
    return false;
  }
  return Send(window, Message{.kind = Message::Command, .id = id, .notify = kClicked});
}

int HeadlessBackend::RunMessageLoop() {
  for (;;) {
    if (!posted_.empty()) {
      // Taken off the queue before delivery, as the procedure may post more messages or pump the
      // queue itself.
      Posted next = posted_.front();
      posted_.pop_front();
      // A message for a window destroyed meanwhile is dropped, as the toolkit drops it.
      if (WindowExists(next.window)) Send(next.window, next.msg);
      continue;
    }
    // As on the desktop, the quit request is seen only once the queue is empty.
    if (quit_) {
      // Cleared so that one request ends one loop; a loop started later does not stop at once.
      quit_ = false;
      return exitCode_;
    }
    // With nothing posted, no quit and no action, nothing could ever wake the loop, so it gives up
    // instead of spinning.
    if (idleActions_.empty()) {
      AddFailure("the message loop went idle with no action queued and no quit posted");
      return -1;
    }
    std::function<void()> action = std::move(idleActions_.front());
    idleActions_.pop_front();
    // One action per turn: whatever it posts is delivered before the quit flag or the next action
    // is looked at.
    action();
  }
}

void HeadlessBackend::PostQuit(int exitCode) {
  // Nothing stops here; a second request before the loop sees the first replaces its exit code.
  quit_ = true;
  exitCode_ = exitCode;
}

void HeadlessBackend::PumpMessages() {
  // The count is fixed on entry, so messages posted during delivery wait for the next call: two
  // queued messages that each post another leave two behind. The empty check is for a procedure
  // that pumps too and drains the queue under this loop.
  for (size_t n = posted_.size(); n > 0 && !posted_.empty(); --n) {
    Posted next = posted_.front();
    posted_.pop_front();
    if (WindowExists(next.window)) Send(next.window, next.msg);
  }
  // At most one action runs per call, even if messages are waiting again. A pending quit is left
  // for RunMessageLoop.
  if (!idleActions_.empty()) {
    std::function<void()> action = std::move(idleActions_.front());
    idleActions_.pop_front();
    action();
  }
}

// ---------------------------------------------------------------------------------------------
// Common dialogs, help, single instance

bool HeadlessBackend::FileDialog(FileDialogRequest& request, bool save) {
  bool chosen = false;
  if (fileAnswers_.empty()) {
    AddFailure(std::string(save ? "save" : "open") + " file dialog \"" + request.title +
               "\" with no answer queued");
  } else {
    std::optional<std::string> answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    // An empty optional is the user's Cancel: the request keeps its fields as they were.
    if (answer) {
      std::string path = *answer;
      const size_t slash = path.rfind('/');
      const size_t offset = slash == std::string::npos ? 0 : slash + 1;
      // The search for a dot starts at the file name, so one in a directory does not count. With
      // extension "dat", "/tmp/a.b/radio" becomes "/tmp/a.b/radio.dat", with title "radio.dat" and
      // offset 9.
      if (!request.defaultExt.empty() && path.find('.', offset) == std::string::npos) {
        path += "." + request.defaultExt;
      }
      request.path = path;
      request.fileTitle = path.substr(offset);
      request.fileOffset = static_cast<int>(offset);
      chosen = true;
    }
  }
  // Recorded last, so that the copy holds the results; a cancelled dialog is recorded too.
  fileRequests_.push_back({save, request});
  return chosen;
}

bool HeadlessBackend::GetOpenFileName(FileDialogRequest& request) {
  return FileDialog(request, false);
}

bool HeadlessBackend::GetSaveFileName(FileDialogRequest& request) {
  return FileDialog(request, true);
}

bool HeadlessBackend::ActivateRunningInstance(std::string_view key, std::string_view file,
                                              OpenHandedFile openFile) {
  instanceKeys_.emplace_back(key);
  // True tells the caller that another copy is running and has taken the file, if there was one.
  // Otherwise this copy is the first, and its openFile is kept for ReceiveHandedFile to call.
  if (runningInstance_) {
    if (!file.empty()) handedFiles_.emplace_back(file);
    return true;
  }
  openHandedFile_ = openFile;
  return false;
}

bool HeadlessBackend::StartProgram(const std::vector<std::string>& command) {
  // A refused start leaves no record, so StartedPrograms() lists successful ones only.
  if (!programsStart_) return false;
  started_.push_back(command);
  return true;
}

void HeadlessBackend::Help(WindowId owner, std::string_view helpBase, HelpCommand command,
                           int context) {
  helpCalls_.push_back({owner, std::string(helpBase), command, context});
}
