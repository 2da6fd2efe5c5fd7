// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory dialog of the headless back end: control state built from the template, the
// procedure's view of it, and the user actions with the toolkit's notification order.
#include "platform/headless/headless_dialog.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

// A DropDown counts as an edit here and as a list in IsList, because it has typed text as well as
// rows. A DropList has rows only.
bool IsEditLike(ControlKind k) {
  return k == ControlKind::Edit || k == ControlKind::DropDown;
}
bool IsList(ControlKind k) {
  return k == ControlKind::DropList || k == ControlKind::DropDown || k == ControlKind::ListBox;
}
// An owner-drawn button can be clicked like the others, but PressEnter leaves it out again when it
// picks the button to press.
bool IsPushButton(ControlKind k) {
  return k == ControlKind::PushButton || k == ControlKind::DefPushButton ||
         k == ControlKind::OwnerDrawButton;
}
// Controls that report gaining and losing the focus to their dialog: edits and drop-downs.
bool NotifiesFocus(ControlKind k) {
  // Narrower than TakesFocus: buttons, check boxes, list boxes and grids can hold the focus, but
  // their dialog gets no command about it.
  return k == ControlKind::Edit || k == ControlKind::DropDown || k == ControlKind::DropList;
}
bool TakesFocus(ControlKind k) {
  return k != ControlKind::Static && k != ControlKind::GroupBox;
}

// Latin-1 capitals, as an upper-case edit turns typed letters into them.
char ToUpperLatin1(char ch) {
  // Plain char may be signed, which would make 0xE0 and above negative and put them outside the
  // second range.
  const auto c = static_cast<unsigned char>(ch);
  // Small letters sit 0x20 above their capitals in both ranges, so 0xE9 (e acute) becomes 0xC9.
  // 0xF7 is the division sign, and 0xFF has no capital in Latin-1, so both stay as they are.
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
    return static_cast<char>(c - 0x20);
  }
  return ch;
}

// What the recording surface of Draw keeps.
class RecordingSurface : public DrawSurface {
 public:
  // Keeps a reference, so the Drawing must outlive the surface.
  explicit RecordingSurface(Drawing& out) : out_(out) {}
  int Width() const override { return out_.width; }
  int Height() const override { return out_.height; }
  void Polyline(const std::vector<Point>& points, Rgb pen) override {
    out_.lines.push_back({points, pen});
  }
  void FillRect(const Rect& r, Rgb colour) override { out_.fills.push_back({r, colour}); }
  Point TextExtent(std::string_view text) const override {
    // Every character has the same width, and the text counts as a single line whatever it
    // contains: five characters give 5 * kHeadlessCharWidth by one kHeadlessLineHeight.
    return {static_cast<int>(text.size()) * kHeadlessCharWidth, kHeadlessLineHeight};
  }
  void DrawText(int x, int y, std::string_view text, Rgb colour, const Rect& clip) override {
    // The view is copied into a string, because the recorded drawing outlives the procedure's
    // buffer.
    out_.texts.push_back({x, y, std::string(text), colour, clip});
  }

 private:
  Drawing& out_;
};

}  // namespace

// Builds the controls in template order without sending the procedure any message. Each control
// keeps a pointer into the template, so the template must outlive the dialog.
HeadlessDialog::HeadlessDialog(HeadlessHost& host, WindowId window, WindowId owner,
                               const DialogTemplate& tmpl, DialogProc proc, bool modal)
    : host_(host),
      window_(window),
      owner_(owner),
      tmpl_(tmpl),
      proc_(proc),
      modal_(modal),
      title_(tmpl.caption) {
  controls_.reserve(tmpl.controls.size());
  for (const ControlTemplate& ct : tmpl.controls) {
    Control c;
    c.tmpl = &ct;
    // Drop lists and list boxes are left out because their text is that of the selected row, as
    // Text() shows.
    c.templateText = ct.kind != ControlKind::DropList && ct.kind != ControlKind::ListBox;
    c.enabled = (ct.style & kDisabled) == 0;
    c.shown = (ct.style & kHidden) == 0;
    // The first DefPushButton wins; later ones do not replace it. 0 stands for no default button,
    // a case PressEnter handles separately.
    if (ct.kind == ControlKind::DefPushButton && defaultButton_ == 0) defaultButton_ = ct.id;
    controls_.push_back(std::move(c));
  }
}

// ---------------------------------------------------------------------------------------------
// Finding controls

void HeadlessDialog::Fail(const std::string& what) const {
  // Puts the template's name in front, so the host's list tells which dialog failed. Callers still
  // have to return a neutral value themselves.
  host_.addFailure(tmpl_.name + ": " + what);
}

// Shares the search of the const overload. Dropping const again is allowed because this object is
// not const here.
HeadlessDialog::Control* HeadlessDialog::Find(int id, const char* operation) {
  return const_cast<Control*>(std::as_const(*this).Find(id, operation));
}

// Returns a pointer into controls_, or records a failure and returns null. The methods here do not
// resize controls_ after the constructor, so the pointer stays valid while a message runs the
// procedure; Type, Click and others rely on that.
const HeadlessDialog::Control* HeadlessDialog::Find(int id, const char* operation) const {
  // -1 addresses no control, even if the template gives that id to one, so such a lookup goes
  // straight to the failure.
  if (id != -1) {
    // The control found last first: a procedure mostly addresses one control several times
    // over (a transfer repaints its progress bar after every chunk). The controls through a
    // view taken once: a sanitized build checks the dialog's dynamic type on each use of a
    // member.
    const std::span<const Control> controls(controls_);
    // The bounds test also covers a dialog without controls, where no index is valid.
    if (lastFound_ < controls.size() && controls[lastFound_].tmpl->id == id) {
      return &controls[lastFound_];
    }
    // If two controls share an id, the first in template order is found and remembered.
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (controls[i].tmpl->id == id) {
        lastFound_ = i;
        return &controls[i];
      }
    }
  }
  FailMissing(id, operation);
  return nullptr;
}

void HeadlessDialog::FailMissing(int id, const char* operation) const {
  Fail(std::string(operation) + " on control " + std::to_string(id) + ", which the template lacks");
}

// A plain question: unlike Find, it records no failure when the control is absent.
bool HeadlessDialog::HasControl(int id) const {
  return id != -1 && std::any_of(controls_.begin(), controls_.end(),
                                 [id](const Control& c) { return c.tmpl->id == id; });
}

// The gate for user actions on a control: the dialog must still run, and the control must exist,
// be shown and be enabled. The first rule broken is the one reported. The procedure's own calls
// use Find instead, so code can change hidden or disabled controls that a user could not touch.
HeadlessDialog::Control* HeadlessDialog::Usable(int id, const char* action) {
  if (ended_) {
    Fail(std::string(action) + " " + std::to_string(id) + " after the dialog ended");
    return nullptr;
  }
  Control* c = Find(id, action);
  if (c == nullptr) return nullptr;
  if (!c->shown) {
    Fail(std::string(action) + " on hidden control " + std::to_string(id));
    return nullptr;
  }
  if (!c->enabled) {
    Fail(std::string(action) + " on disabled control " + std::to_string(id));
    return nullptr;
  }
  return c;
}

// ---------------------------------------------------------------------------------------------
// User actions

void HeadlessDialog::Command(int id, int notify) {
  // Runs the procedure before it returns, and the procedure may end the dialog or change any
  // control. Callers that go on afterwards test ended_ again.
  Deliver(Message{.kind = Message::Command, .id = id, .notify = notify});
}

// Moves the focus and reports it to the procedure; id 0 means that no control has the focus.
// Nothing is reported when the focus is already there.
void HeadlessDialog::MoveFocus(int id) {
  if (focus_ == id) return;
  const int old = focus_;
  focus_ = id;
  // The toolkit reports the loss first, when the focus already sits in the new control.
  if (old != 0 && !ended_) {
    const Control* was = Find(old, "focus");
    if (was != nullptr && NotifiesFocus(was->tmpl->kind)) Command(old, kEditKillFocus);
  }
  // The loss report may have ended the dialog or moved the focus on. Say the focus goes from 10 to
  // 11 and the procedure answers the loss with SetFocus(12): the nested call has already reported
  // what concerns 12, so this one finds focus_ at 12 and must not announce 11.
  if (id != 0 && !ended_ && focus_ == id) {
    const Control* now = Find(id, "focus");
    if (now != nullptr && NotifiesFocus(now->tmpl->kind)) Command(id, kEditSetFocus);
  }
}

// Replaces the whole text rather than adding to it. Order: focus reports, new text, kEditUpdate,
// then kEditChange, so both handlers already read the new text.
void HeadlessDialog::Type(int id, std::string_view text) {
  Control* c = Usable(id, "Type");
  if (c == nullptr) return;
  if (!IsEditLike(c->tmpl->kind)) {
    Fail("Type on control " + std::to_string(id) + ", which is not an edit");
    return;
  }
  if ((c->tmpl->style & kReadOnly) != 0) {
    Fail("Type on read-only control " + std::to_string(id));
    return;
  }
  // The control left behind reports its loss before the text changes, and its handler may end the
  // dialog.
  MoveFocus(id);
  if (ended_) return;
  std::string typed(text);
  // A limit of 0 means no limit. With a limit of 5, "ABCDEFG" is cut to "ABCDE". The limit is read
  // after the focus moved, so one set by a focus handler already counts.
  if (c->limit > 0 && typed.size() > static_cast<size_t>(c->limit)) typed.resize(c->limit);
  if ((c->tmpl->style & kUpperCase) != 0) {
    std::transform(typed.begin(), typed.end(), typed.begin(), ToUpperLatin1);
  }
  c->SetText(typed);
  c->textSelected = false;
  if (c->tmpl->kind == ControlKind::DropDown) {
    // The selection follows the text: an exact match with a row selects it, the first one if rows
    // repeat, and anything else leaves no selection. The comparison uses the text after cutting
    // and capitals.
    auto it = std::find(c->items.begin(), c->items.end(), typed);
    c->selection = it == c->items.end() ? -1 : static_cast<int>(it - c->items.begin());
  }
  Command(id, kEditUpdate);
  // The kEditUpdate handler may have ended the dialog.
  if (!ended_) Command(id, kEditChange);
}

// Accepts push buttons of every sort and check boxes. The focus moves first, so an edit left by
// the click reports its loss before the button's command arrives.
void HeadlessDialog::Click(int id) {
  Control* c = Usable(id, "Click");
  if (c == nullptr) return;
  const ControlKind kind = c->tmpl->kind;
  if (!IsPushButton(kind) && kind != ControlKind::CheckBox) {
    Fail("Click on control " + std::to_string(id) + ", which is not a button");
    return;
  }
  MoveFocus(id);
  if (ended_) return;
  // The box flips before the command goes out, so a handler that calls IsChecked sees the new
  // state.
  if (kind == ControlKind::CheckBox) c->checked = !c->checked;
  Command(id, kClicked);
}

// The user's way to select a row. Unlike SetSelection, it treats a bad index as a failure and
// tells the procedure about the change.
void HeadlessDialog::Choose(int id, int index) {
  Control* c = Usable(id, "Choose");
  if (c == nullptr) return;
  if (!IsList(c->tmpl->kind)) {
    Fail("Choose on control " + std::to_string(id) + ", which is not a list");
    return;
  }
  if (index < 0 || index >= static_cast<int>(c->items.size())) {
    Fail("Choose row " + std::to_string(index) + " of control " + std::to_string(id) +
         ", which has " + std::to_string(c->items.size()) + " rows");
    return;
  }
  MoveFocus(id);
  if (ended_) return;
  SelectRow(*c, index);
  // Drop lists and drop-downs report every choice; a list box does so only if its template style
  // has kNotify. The row is selected either way.
  if (c->tmpl->kind != ControlKind::ListBox || (c->tmpl->style & kNotify) != 0) {
    Command(id, kListSelChange);
  }
}

// The first click of the pair selects the row and the second reports the double click, so the
// procedure gets kListSelChange before kListDblClk. Without kNotify the row is selected silently.
void HeadlessDialog::DoubleClick(int id, int row) {
  Control* c = Usable(id, "DoubleClick");
  if (c == nullptr) return;
  if (c->tmpl->kind != ControlKind::ListBox) {
    Fail("DoubleClick on control " + std::to_string(id) + ", which is not a list box");
    return;
  }
  if (row < 0 || row >= static_cast<int>(c->items.size())) {
    Fail("DoubleClick row " + std::to_string(row) + " of control " + std::to_string(id) +
         ", which has " + std::to_string(c->items.size()) + " rows");
    return;
  }
  MoveFocus(id);
  if (ended_) return;
  SelectRow(*c, row);
  if ((c->tmpl->style & kNotify) == 0) return;
  Command(id, kListSelChange);
  if (!ended_) Command(id, kListDblClk);
}

// Needs a control the user can reach, whereas the procedure's SetFocus only asks that the control
// exists.
void HeadlessDialog::Focus(int id) {
  Control* c = Usable(id, "Focus");
  if (c == nullptr) return;
  if (!TakesFocus(c->tmpl->kind)) {
    Fail("Focus on control " + std::to_string(id) + ", which cannot take the focus");
    return;
  }
  MoveFocus(id);
}

// Walks the controls in template order from the one after the given id, wrapping at the end. With
// four controls and start 2 it looks at 3, 0, 1 and 2. The starting control comes last, so it is
// returned when it is the only candidate; 0 means there is none.
int HeadlessDialog::NextFocusable(int after) const {
  const int n = static_cast<int>(controls_.size());
  int start = 0;
  for (int i = 0; i < n; ++i) {
    if (controls_[i].tmpl->id == after) start = i;
  }
  for (int step = 1; step <= n; ++step) {
    const Control& c = controls_[(start + step) % n];
    if (c.tmpl->id != -1 && TakesFocus(c.tmpl->kind) && c.enabled && c.shown) return c.tmpl->id;
  }
  return 0;
}

// Takes the focus to the control first, so that an edit reports its loss on leaving even if it did
// not have the focus before.
void HeadlessDialog::Leave(int id) {
  Control* c = Usable(id, "Leave");
  if (c == nullptr) return;
  if (!TakesFocus(c->tmpl->kind)) {
    Fail("Leave on control " + std::to_string(id) + ", which cannot take the focus");
    return;
  }
  MoveFocus(id);
  // A handler may have sent the focus elsewhere while it arrived; then there is nothing left to
  // leave.
  if (ended_ || focus_ != id) return;
  const int next = NextFocusable(id);
  // A dialog whose only focusable control is this one: the focus leaves the dialog.
  MoveFocus(next == id ? 0 : next);
}

void HeadlessDialog::PressEnter() {
  if (ended_) {
    Fail("PressEnter after the dialog ended");
    return;
  }
  // The default button is pressed unless a push button has the focus, which then takes its place.
  // An owner-drawn button with the focus does not.
  int id = defaultButton_;
  if (focus_ != 0) {
    const Control* f = Find(focus_, "PressEnter");
    if (f != nullptr && IsPushButton(f->tmpl->kind) &&
        f->tmpl->kind != ControlKind::OwnerDrawButton) {
      id = focus_;
    }
  }
  // Without any button to press, the procedure still gets kIdOk, whether or not the template has a
  // control with that id.
  if (id == 0) {
    Command(kIdOk, kClicked);
    return;
  }
  const Control* button = Find(id, "PressEnter");
  if (button == nullptr) return;
  // A hidden or disabled button only beeps. This also applies to a focused button that was
  // disabled after it got the focus.
  if (!button->enabled || !button->shown) {
    host_.beep();
    return;
  }
  Command(id, kClicked);
}

// Sends kIdCancel without looking for such a control, so a template needs no cancel button for
// Escape to work. In a child dialog the key does nothing.
void HeadlessDialog::PressEscape() {
  if (ended_) {
    Fail("PressEscape after the dialog ended");
    return;
  }
  if ((tmpl_.style & kDialogChild) != 0) return;
  Command(kIdCancel, kClicked);
}

void HeadlessDialog::CloseFrame() {
  if (ended_) {
    Fail("CloseFrame after the dialog ended");
    return;
  }
  if ((tmpl_.style & kDialogChild) != 0) {
    Fail("CloseFrame on a child dialog, which has no frame");
    return;
  }
  // A frame without a close box ignores the request, and no failure is recorded.
  if ((tmpl_.style & kDialogNoClose) != 0) return;
  // Only asks: the dialog stays open unless the procedure calls End.
  Deliver(Message{.kind = Message::Close});
}

// Returns whether the timer was running, not whether the procedure handled the message. The timer
// is not used up by a tick; it runs until KillTimer or End.
bool HeadlessDialog::Tick(int timerId) {
  if (ended_ || !TimerRunning(timerId)) return false;
  Deliver(Message{.kind = Message::Timer, .id = timerId});
  return true;
}

void HeadlessDialog::Notify(int flags) {
  if (ended_) {
    Fail("Notify after the dialog ended");
    return;
  }
  Deliver(Message{.kind = Message::CommNotify, .param = flags});
}

// Lets the procedure paint the button into a recording and returns that. The button may be hidden
// or disabled. For a modeless dialog that has ended, Deliver refuses the message, so the drawing
// has its size but no content.
Drawing HeadlessDialog::Draw(int id) {
  Drawing drawing;
  const Control* c = Find(id, "Draw");
  if (c == nullptr) return drawing;
  if (c->tmpl->kind != ControlKind::OwnerDrawButton) {
    Fail("Draw on control " + std::to_string(id) + ", which is not owner-drawn");
    return drawing;
  }
  // The size has to be set before the message, because the surface answers Width and Height from
  // the drawing.
  const Point size = ControlSize(id);
  drawing.width = size.x;
  drawing.height = size.y;
  RecordingSurface surface(drawing);
  // The surface lives on this stack frame, so the procedure may use it only while it handles the
  // message.
  Deliver(Message{.kind = Message::DrawItem, .id = id, .surface = &surface});
  return drawing;
}

// ---------------------------------------------------------------------------------------------
// Inspection

std::vector<std::string> HeadlessDialog::ItemTexts(int id) const {
  const Control* c = Find(id, "ItemTexts");
  return c == nullptr ? std::vector<std::string>{} : c->items;
}

// The pointer goes into timers_, so it holds only until the next SetTimer, KillTimer or End.
const HeadlessDialog::Timer* HeadlessDialog::RunningTimer(int timerId) const {
  for (const Timer& timer : timers_) {
    if (timer.id == timerId) return &timer;
  }
  return nullptr;
}

int HeadlessDialog::TimerPeriod(int timerId) const {
  const Timer* timer = RunningTimer(timerId);
  return timer == nullptr ? 0 : timer->periodMs;
}

int HeadlessDialog::InvalidateCount(int id) const {
  const Control* c = Find(id, "InvalidateCount");
  // Counts up from the building of the dialog; Draw does not reset it.
  return c == nullptr ? 0 : c->invalidates;
}

int HeadlessDialog::TextLimit(int id) const {
  const Control* c = Find(id, "TextLimit");
  return c == nullptr ? 0 : c->limit;
}

bool HeadlessDialog::IsTextSelected(int id) const {
  const Control* c = Find(id, "IsTextSelected");
  return c != nullptr && c->textSelected;
}

std::vector<int> HeadlessDialog::TabStops(int id) const {
  const Control* c = Find(id, "TabStops");
  return c == nullptr ? std::vector<int>{} : c->tabStops;
}

bool HeadlessDialog::RedrawOn(int id) const {
  const Control* c = Find(id, "RedrawOn");
  return c != nullptr && c->redraw;
}

std::string HeadlessDialog::ToolTip(int id) const {
  const Control* c = Find(id, "ToolTip");
  return c != nullptr ? c->toolTip : std::string();
}

// ---------------------------------------------------------------------------------------------
// The procedure's view

void HeadlessDialog::End(int result) {
  // The first result counts; a second End changes nothing.
  if (ended_) return;
  ended_ = true;
  result_ = result;
  // With the list empty no timer can tick any more, and SetTimer refuses new ones once ended_ is
  // set.
  timers_.clear();
  if (!modal_) host_.dialogEnded(*this);
}

// Unlike Type, it applies neither the length limit nor capitals, works on read-only edits and
// leaves the focus alone.
void HeadlessDialog::SetText(int id, std::string_view text) {
  Control* c = Find(id, "SetText");
  if (c == nullptr) return;
  if (c->tmpl->kind == ControlKind::DropList || c->tmpl->kind == ControlKind::ListBox) {
    Fail("SetText on list control " + std::to_string(id) + " (select a row instead)");
    return;
  }
  c->SetText(std::string(text));
  c->textSelected = false;
  // An edit reports text set from code exactly as typed text.
  if (c->tmpl->kind == ControlKind::Edit && !ended_) {
    // These commands run the procedure inside its own call. A handler that sets the text of the
    // same edit on every change would recurse without end, so it needs a condition or a flag.
    Command(id, kEditUpdate);
    if (!ended_) Command(id, kEditChange);
  }
}

std::string HeadlessDialog::Text(int id) const {
  const Control* c = Find(id, "Text");
  if (c == nullptr) return {};
  if (c->tmpl->kind == ControlKind::DropList || c->tmpl->kind == ControlKind::ListBox) {
    // The text of a list is its selected row, or empty when no row is selected.
    return c->selection < 0 ? std::string() : c->items[c->selection];
  }
  return c->Text();
}

void HeadlessDialog::LimitText(int id, int maxChars) {
  Control* c = Find(id, "LimitText");
  if (c == nullptr) return;
  if (!IsEditLike(c->tmpl->kind)) {
    Fail("LimitText on control " + std::to_string(id) + ", which is not an edit");
    return;
  }
  // A negative limit becomes 0, which Type reads as no limit. Text already in the control is not
  // cut.
  c->limit = std::max(0, maxChars);
}

void HeadlessDialog::SelectAllText(int id) {
  Control* c = Find(id, "SelectAllText");
  if (c != nullptr) c->textSelected = true;
}

void HeadlessDialog::SetChecked(int id, bool checked) {
  Control* c = Find(id, "SetChecked");
  if (c == nullptr) return;
  if (c->tmpl->kind != ControlKind::CheckBox) {
    Fail("SetChecked on control " + std::to_string(id) + ", which is not a check box");
    return;
  }
  c->checked = checked;
}

bool HeadlessDialog::IsChecked(int id) const {
  const Control* c = Find(id, "IsChecked");
  return c != nullptr && c->checked;
}

void HeadlessDialog::SetDefaultButton(int id) {
  // An unknown id records a failure and leaves the former default button in place.
  if (Find(id, "SetDefaultButton") != nullptr) defaultButton_ = id;
}

// Changes only the flag. A focused control that gets disabled keeps the focus, which is why
// PressEnter checks the state again.
void HeadlessDialog::Enable(int id, bool enabled) {
  Control* c = Find(id, "Enable");
  if (c != nullptr) c->enabled = enabled;
}

bool HeadlessDialog::IsEnabled(int id) const {
  const Control* c = Find(id, "IsEnabled");
  return c != nullptr && c->enabled;
}

void HeadlessDialog::Show(int id, bool shown) {
  Control* c = Find(id, "Show");
  if (c != nullptr) c->shown = shown;
}

bool HeadlessDialog::IsShown(int id) const {
  const Control* c = Find(id, "IsShown");
  return c != nullptr && c->shown;
}

void HeadlessDialog::SetFocus(int id) {
  // 0 is let through without a lookup, since it takes the focus away from all controls.
  if (id != 0 && Find(id, "SetFocus") == nullptr) return;
  MoveFocus(id);
}

// Focuses the first control in template order that can take it; if there is none, the focus stays
// as it was.
void HeadlessDialog::GiveInitialFocus() {
  for (Control& c : controls_) {
    if (c.tmpl->id != -1 && TakesFocus(c.tmpl->kind) && c.enabled && c.shown) {
      MoveFocus(c.tmpl->id);
      // Done after the focus report, because a handler that sets the text there clears the
      // selection mark.
      if (IsEditLike(c.tmpl->kind)) c.textSelected = true;
      return;
    }
  }
}

void HeadlessDialog::ResetItems(int id) {
  Control* c = Find(id, "ResetItems");
  if (c == nullptr) return;
  c->items.clear();
  c->selection = -1;
  c->topIndex = 0;
  // A drop-down loses its typed text together with its rows. No command is sent.
  if (c->tmpl->kind == ControlKind::DropDown) c->SetText({});
}

int HeadlessDialog::AddItem(int id, std::string_view text) {
  return InsertItem(id, -1, text);
}

// Returns the row's final index, or -1 if nothing was inserted. An index of -1 appends.
int HeadlessDialog::InsertItem(int id, int index, std::string_view text) {
  Control* c = Find(id, "InsertItem");
  if (c == nullptr) return -1;
  if (!IsList(c->tmpl->kind)) {
    Fail("InsertItem on control " + std::to_string(id) + ", which is not a list");
    return -1;
  }
  const int count = static_cast<int>(c->items.size());
  if (index == -1) index = count;
  // An index equal to the count is valid and appends. Other indexes outside the rows are refused
  // without a recorded failure.
  if (index < 0 || index > count) return -1;
  // With row 1 selected, inserting at 0 or 1 makes the selection 2, and inserting at 2 leaves it
  // at 1. No selection (-1) is below every index and stays.
  c->items.insert(c->items.begin() + index, std::string(text));
  // The selected row stays selected; its index moves down with it.
  if (c->selection >= index) ++c->selection;
  return index;
}

void HeadlessDialog::DeleteItem(int id, int index) {
  Control* c = Find(id, "DeleteItem");
  if (c == nullptr) return;
  const int count = static_cast<int>(c->items.size());
  if (index < 0 || index >= count) return;
  c->items.erase(c->items.begin() + index);
  // Deleting the selected row leaves no selection; rows below move up with their selection.
  if (c->selection == index) {
    c->selection = -1;
  } else if (c->selection > index) {
    --c->selection;
  }
  // count is the number of rows before the deletion, so count - 2 is the last index left. Of five
  // rows with topIndex 4, four remain and topIndex becomes 3. The inner max covers a list that is
  // now empty.
  c->topIndex = std::clamp(c->topIndex, 0, std::max(0, count - 2));
}

int HeadlessDialog::ItemCount(int id) const {
  const Control* c = Find(id, "ItemCount");
  return c == nullptr ? 0 : static_cast<int>(c->items.size());
}

std::string HeadlessDialog::ItemText(int id, int index) const {
  const Control* c = Find(id, "ItemText");
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->items.size())) return {};
  return c->items[index];
}

int HeadlessDialog::Selection(int id) const {
  const Control* c = Find(id, "Selection");
  return c == nullptr ? -1 : c->selection;
}

int HeadlessDialog::VisibleRows(const Control& c) const {
  // At least one row, even for a control lower than a row; with 0, SelectRow would scroll past the
  // row it wants to show.
  return std::max(1, PixelSize(c).y / kHeadlessRowHeight);
}

// Shared by the user's and the procedure's ways to select; it sends no command itself. The caller
// must have checked the index: -1 or an existing row.
void HeadlessDialog::SelectRow(Control& c, int index) {
  c.selection = index;
  if (c.tmpl->kind == ControlKind::DropDown) c.SetText(index < 0 ? std::string() : c.items[index]);
  // A list box scrolls its selected row into view.
  if (c.tmpl->kind == ControlKind::ListBox && index >= 0) {
    const int rows = VisibleRows(c);
    if (index < c.topIndex) c.topIndex = index;
    // Makes the selected row the last visible one. With four visible rows from topIndex 0,
    // selecting row 6 gives topIndex 3, so rows 3 to 6 show.
    if (index >= c.topIndex + rows) c.topIndex = index - rows + 1;
  }
}

void HeadlessDialog::SetSelection(int id, int index) {
  Control* c = Find(id, "SetSelection");
  if (c == nullptr) return;
  if (!IsList(c->tmpl->kind)) {
    Fail("SetSelection on control " + std::to_string(id) + ", which is not a list");
    return;
  }
  // An index outside the rows clears the selection instead of failing, and for a drop-down the
  // text goes with it.
  if (index < -1 || index >= static_cast<int>(c->items.size())) index = -1;
  SelectRow(*c, index);
}

void HeadlessDialog::SetTabStops(int id, const std::vector<int>& stopsInDialogUnits) {
  Control* c = Find(id, "SetTabStops");
  if (c != nullptr) c->tabStops = stopsInDialogUnits;
}

int HeadlessDialog::TopIndex(int id) const {
  const Control* c = Find(id, "TopIndex");
  return c == nullptr ? 0 : c->topIndex;
}

void HeadlessDialog::SetTopIndex(int id, int index) {
  Control* c = Find(id, "SetTopIndex");
  if (c == nullptr) return;
  // An empty list would give -1, and std::clamp needs an upper bound that is not below the lower
  // one.
  const int last = std::max(0, static_cast<int>(c->items.size()) - 1);
  c->topIndex = std::clamp(index, 0, last);
}

void HeadlessDialog::SetRedraw(int id, bool redraw) {
  Control* c = Find(id, "SetRedraw");
  if (c != nullptr) c->redraw = redraw;
}

void HeadlessDialog::SetToolTip(int id, std::string_view text) {
  Control* c = Find(id, "SetToolTip");
  if (c != nullptr) c->toolTip = std::string(text);
}

void HeadlessDialog::Invalidate(int id) {
  Control* c = Find(id, "Invalidate");
  if (c != nullptr) ++c->invalidates;
}

Point HeadlessDialog::ControlSize(int id) const {
  const Control* c = Find(id, "ControlSize");
  return c == nullptr ? Point{} : PixelSize(*c);
}

// The template's size in pixels, adjusted to the current client area when the dialog is resizable.
// It is computed anew on each call, so Resize needs to update no control.
Point HeadlessDialog::PixelSize(const Control& c) const {
  Point size{DialogUnitsToPixelsX(c.tmpl->cx), DialogUnitsToPixelsY(c.tmpl->cy)};
  if ((tmpl_.style & kDialogResizable) != 0) {
    // Controls reaching the template's right or bottom edge follow the resized client area.
    const Rect client = frame_.Client();
    // In a template 200 units wide, a control at x 150 with width 50 reaches the edge, so it now
    // spans from its left side to the client's right side. At x 120 it would end at 170 and keep
    // its width.
    if (c.tmpl->x + c.tmpl->cx >= tmpl_.cx)
      size.x = std::max(0, client.width() - DialogUnitsToPixelsX(c.tmpl->x));
    if (c.tmpl->y + c.tmpl->cy >= tmpl_.cy)
      size.y = std::max(0, client.height() - DialogUnitsToPixelsY(c.tmpl->y));
    // Adds the height the client area has gained over the template. A smaller client area takes
    // nothing away.
    if ((c.tmpl->style & kGrowsDown) != 0)
      size.y += std::max(0, client.height() - DialogUnitsToPixelsY(tmpl_.cy));
  }
  return size;
}

void HeadlessDialog::SetTimer(int timerId, int periodMs) {
  if (ended_) return;
  // Removing the old entry first keeps one entry per id, so setting a running timer again replaces
  // its period.
  KillTimer(timerId);
  timers_.push_back({timerId, periodMs});
}

void HeadlessDialog::KillTimer(int timerId) {
  std::erase_if(timers_, [timerId](const Timer& timer) { return timer.id == timerId; });
}

Rect HeadlessDialog::WindowRect() const {
  Rect r = frame_.frame;
  // A frame with a parent is kept relative to the parent's client area; adding that origin to all
  // four sides moves it without changing its size.
  if (frame_.parent != kNoWindow) {
    const Point origin = host_.clientOrigin(frame_.parent);
    r.left += origin.x;
    r.right += origin.x;
    r.top += origin.y;
    r.bottom += origin.y;
  }
  return r;
}

void HeadlessDialog::MoveTo(int x, int y) {
  Rect& r = frame_.frame;
  // The whole list is evaluated before the assignment, so width and height still come from the old
  // rectangle.
  r = {x, y, x + r.width(), y + r.height()};
}

void HeadlessDialog::Resize(int width, int height) {
  Rect& r = frame_.frame;
  r.right = r.left + width;
  r.bottom = r.top + height;
}

// The single way to the procedure. Once a modeless dialog has ended, only Destroy still gets
// through; a modal one keeps receiving messages. Returns the procedure's answer, or false if it
// was not called.
bool HeadlessDialog::Deliver(const Message& msg) {
  if (ended_ && !modal_ && msg.kind != Message::Destroy) return false;
  return proc_ != nullptr && proc_(*this, msg);
}

// ---------------------------------------------------------------------------------------------
// Grids

const HeadlessDialog::Control* HeadlessDialog::GridAt(int id, GridCell cell,
                                                      const char* operation) const {
  const Control* c = Find(id, operation);
  if (c == nullptr) return nullptr;
  if (c->tmpl->kind != ControlKind::Grid) {
    Fail(std::string(operation) + " on control " + std::to_string(id) + ", which is no grid");
    return nullptr;
  }
  // SetGridShape gives every row of cells and problems one entry per column heading, and choices
  // one entry per column, so passing this test makes the index valid in all three. A grid without
  // rows has no valid cell.
  if (cell.row < 0 || cell.row >= static_cast<int>(c->cells.size()) || cell.column < 0 ||
      cell.column >= static_cast<int>(c->columnHeadings.size())) {
    Fail(std::string(operation) + " on cell " + std::to_string(cell.row) + "," +
         std::to_string(cell.column) + " of grid " + std::to_string(id) + ", which has " +
         std::to_string(c->cells.size()) + " rows and " + std::to_string(c->columnHeadings.size()) +
         " columns");
    return nullptr;
  }
  return c;
}

HeadlessDialog::Control* HeadlessDialog::GridAt(int id, GridCell cell, const char* operation) {
  return const_cast<Control*>(std::as_const(*this).GridAt(id, cell, operation));
}

// Starts the grid afresh: texts, problems, column choices, current cell and selected rows are all
// dropped. It must therefore come before SetCell, SetColumnChoices and the like.
void HeadlessDialog::SetGridShape(int id, const std::vector<std::string>& columnHeadings,
                                  const std::vector<std::string>& rowHeadings) {
  Control* c = Find(id, "SetGridShape");
  if (c == nullptr) return;
  c->columnHeadings = columnHeadings;
  c->rowHeadings = rowHeadings;
  const std::vector<std::string> emptyRow(columnHeadings.size());
  // Two column headings and three row headings give three rows of two empty strings.
  c->cells.assign(rowHeadings.size(), emptyRow);
  c->problems.assign(rowHeadings.size(), emptyRow);
  c->choices.assign(columnHeadings.size(), {});
  c->current = {};
  c->selectedCount = 0;
}

void HeadlessDialog::SetColumnChoices(int id, int column, const std::vector<std::string>& choices) {
  // The column is checked by way of row 0, so the grid needs at least one row before choices can
  // be set. An empty list turns the column back to free typing, as EditCell tests it.
  Control* c = GridAt(id, {0, column}, "SetColumnChoices");
  if (c != nullptr) c->choices[static_cast<std::size_t>(column)] = choices;
}

// Does not compare the text with the column's choices and sends no kGridCellChange; both belong to
// the user's path in EditCell.
void HeadlessDialog::SetCell(int id, int row, int column, std::string_view text) {
  Control* c = GridAt(id, {row, column}, "SetCell");
  if (c != nullptr)
    c->cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
}

std::string HeadlessDialog::Cell(int id, int row, int column) const {
  const Control* c = GridAt(id, {row, column}, "Cell");
  return c == nullptr ? std::string()
                      : c->cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// Stored apart from the cell's text: a later SetCell or edit does not remove the message, so the
// procedure has to replace it.
void HeadlessDialog::SetCellProblem(int id, int row, int column, std::string_view message) {
  Control* c = GridAt(id, {row, column}, "SetCellProblem");
  if (c != nullptr) {
    c->problems[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = message;
  }
}

GridCell HeadlessDialog::CurrentCell(int id) const {
  const Control* c = Find(id, "CurrentCell");
  return c == nullptr ? GridCell{} : c->current;
}

void HeadlessDialog::SetCurrentCell(int id, GridCell cell) {
  // A default-made cell stands for no current cell and would not pass the bounds check, so only
  // the grid's existence is checked for it.
  Control* c = cell == GridCell{} ? Find(id, "SetCurrentCell") : GridAt(id, cell, "SetCurrentCell");
  if (c != nullptr) {
    c->current = cell;
    c->selectedCount = 0;
  }
}

std::vector<int> HeadlessDialog::SelectedRows(int id) const {
  const Control* c = Find(id, "SelectedRows");
  if (c == nullptr) return {};
  // Without an explicit range the base class answers. The qualified name is needed, as a plain
  // call would come back here.
  if (c->selectedCount == 0) return Dialog::SelectedRows(id);
  std::vector<int> rows;
  // First row 2 with a count of 3 gives 2, 3 and 4.
  for (int n = 0; n < c->selectedCount; ++n) rows.push_back(c->selectedFirst + n);
  return rows;
}

void HeadlessDialog::SelectRows(int id, int first, int count) {
  Control* c = GridAt(id, {first, 0}, "SelectRows");
  if (c == nullptr) return;
  // The range must hold a row and end inside the grid: of five rows, 3+2 fits and 3+3 does not.
  if (count < 1 || first + count > static_cast<int>(c->cells.size())) {
    Fail("SelectRows " + std::to_string(first) + "+" + std::to_string(count) + " of grid " +
         std::to_string(id) + ", which has " + std::to_string(c->cells.size()) + " rows");
    return;
  }
  // The current cell goes to the first row of the range and keeps its column; a negative column
  // becomes 0.
  c->current = {first, std::max(c->current.column, 0)};
  c->selectedFirst = first;
  c->selectedCount = count;
}

// The user's form of SelectRows, which moves the focus too. A negative column keeps the current
// one. The selection itself sends no command.
void HeadlessDialog::SelectGridRows(int id, int first, int count, int column) {
  if (Usable(id, "SelectGridRows") == nullptr) return;
  if (column >= 0 && GridAt(id, {first, column}, "SelectGridRows") == nullptr) return;
  MoveFocus(id);
  if (ended_) return;
  // Set before SelectRows, which takes the column over from the current cell.
  if (column >= 0) Find(id, "SelectGridRows")->current.column = column;
  SelectRows(id, first, count);
}

void HeadlessDialog::PressGridKey(int id, std::string_view key) {
  static constexpr std::pair<std::string_view, int> kKeys[] = {
      {"Ctrl+C", kGridCopy}, {"Ctrl+X", kGridCut}, {"Ctrl+V", kGridPaste}, {"Delete", kGridDelete}};
  // Names must match exactly, including case.
  const auto found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                  [&](const auto& k) { return k.first == key; });
  if (found == std::end(kKeys)) {
    Fail("PressGridKey " + std::string(key) + ", which is no grid key");
    return;
  }
  // Asking for cell 0,0 checks that the control is a grid and that it has at least one row and one
  // column.
  if (Usable(id, "PressGridKey") == nullptr || GridAt(id, {0, 0}, "PressGridKey") == nullptr) {
    return;
  }
  MoveFocus(id);
  // Only the command is sent. Copying, pasting or clearing cells is left to the procedure.
  if (!ended_) Command(id, found->second);
}

std::vector<std::string> HeadlessDialog::ColumnHeadings(int id) const {
  const Control* c = Find(id, "ColumnHeadings");
  return c == nullptr ? std::vector<std::string>{} : c->columnHeadings;
}

std::vector<std::string> HeadlessDialog::RowHeadings(int id) const {
  const Control* c = Find(id, "RowHeadings");
  return c == nullptr ? std::vector<std::string>{} : c->rowHeadings;
}

std::vector<std::string> HeadlessDialog::ColumnChoices(int id, int column) const {
  const Control* c = GridAt(id, {0, column}, "ColumnChoices");
  return c == nullptr ? std::vector<std::string>{} : c->choices[static_cast<std::size_t>(column)];
}

std::string HeadlessDialog::CellProblem(int id, GridCell cell) const {
  const Control* c = GridAt(id, cell, "CellProblem");
  return c == nullptr ? std::string()
                      : c->problems[static_cast<std::size_t>(cell.row)]
                                   [static_cast<std::size_t>(cell.column)];
}

// The common path of TypeCell and ChooseCell. Everything is checked before the focus moves, so a
// refused edit changes nothing and sends nothing.
void HeadlessDialog::EditCell(int id, GridCell cell, const char* action, bool byChoice,
                              std::string_view text, int choice) {
  if (Usable(id, action) == nullptr) return;
  Control* c = GridAt(id, cell, action);
  if (c == nullptr) return;
  const std::vector<std::string>& choices = c->choices[static_cast<std::size_t>(cell.column)];
  // A column with choices accepts only a choice, and one without accepts only typed text; either
  // mismatch is a failure.
  if (byChoice != !choices.empty()) {
    Fail(std::string(action) + " on column " + std::to_string(cell.column) + " of grid " +
         std::to_string(id) + (byChoice ? ", which has no choices" : ", which has choices"));
    return;
  }
  if (byChoice && (choice < 0 || choice >= static_cast<int>(choices.size()))) {
    Fail(std::string(action) + " choice " + std::to_string(choice) + " of column " +
         std::to_string(cell.column) + ", which has " + std::to_string(choices.size()));
    return;
  }
  MoveFocus(id);
  if (ended_) return;
  // The command carries only the grid's id, so the handler learns from CurrentCell which cell
  // changed. Both the position and the new text must be in place before it is sent.
  c->current = cell;
  c->selectedCount = 0;
  c->cells[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] =
      byChoice ? choices[static_cast<std::size_t>(choice)] : std::string(text);
  Command(id, kGridCellChange);
}

void HeadlessDialog::TypeCell(int id, GridCell cell, std::string_view text) {
  EditCell(id, cell, "TypeCell", false, text, 0);
}

void HeadlessDialog::ChooseCell(int id, GridCell cell, int choice) {
  EditCell(id, cell, "ChooseCell", true, {}, choice);
}
