// SPDX-License-Identifier: GPL-3.0-or-later
// Console dialogs: the in-memory controls, the text surface of owner-drawn controls, and the
// loop over serial devices and timers.
#include "platform/console/console_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>

#include "platform/console/console_comm.h"

namespace {

// One flag for the whole process, since every dialog prints to the same standard error:
// PaintDirtyControls sets it and EndConsoleBarLine clears it.
bool gBarLineOpen = false;  // a bar was drawn with a carriage return and no newline yet

long long NowMs() {
  using namespace std::chrono;
  // The steady clock never jumps when the system time is set, so timer due times stay comparable.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// One character per pixel, one text row: the blue fill shows as '#', text is written over it.
class TextBarSurface final : public DrawSurface {
 public:
  // The width checks keep front() and back() off an empty row: width 0 stays empty, width 1 is
  // only "[", width 5 gives "[   ]".
  TextBarSurface(int width, int height) : width_(width), height_(height), row_(width, ' ') {
    if (width_ > 0) row_.front() = '[';
    if (width_ > 1) row_.back() = ']';
  }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Polyline(const std::vector<Point>&, Rgb) override {}  // the brackets are the frame
  void FillRect(const Rect& r, Rgb colour) override {
    // Only exactly this blue counts as fill; a rectangle in another colour writes spaces and so
    // wipes what stood there.
    const char c = colour == Rgb{0, 0, 255} ? '#' : ' ';
    // The right edge is exclusive and both ends are clamped to keep the brackets: at width 52 only
    // columns 1 to 50 can change.
    for (int x = std::max(r.left, 1); x < std::min(r.right, width_ - 1); ++x) row_[x] = c;
  }
  Point TextExtent(std::string_view text) const override {
    return {static_cast<int>(text.size()), 1};
  }
  void DrawText(int x, int, std::string_view text, Rgb, const Rect& clip) override {
    for (size_t i = 0; i < text.size(); ++i) {
      int at = x + static_cast<int>(i);
      // Each character is tested by itself, so text that crosses the clip edge or a bracket loses
      // only the characters outside.
      if (at >= clip.left && at < clip.right && at > 0 && at < width_ - 1) row_[at] = text[i];
    }
  }
  const std::string& Row() const { return row_; }

 private:
  int width_, height_;
  std::string row_;
};

}  // namespace

void EndConsoleBarLine() {
  if (!gBarLineOpen) return;
  std::fputc('\n', stderr);
  gBarLineOpen = false;
}

ConsoleDialog::ConsoleDialog(WindowId window, WindowId owner, const DialogTemplate* tmpl,
                             DialogProc proc, ConsoleComm& comm)
    : window_(window), owner_(owner), proc_(proc), comm_(comm) {
  if (tmpl != nullptr) {
    template_ = *tmpl;
    title_ = tmpl->caption;
    for (const ControlTemplate& c : tmpl->controls) {
      // Controls with id -1 get no state; kept, they would all share one map entry.
      if (c.id == -1) continue;
      ControlState& state = controls_[c.id];
      state.kind = c.kind;
      state.text = c.text;
      state.enabled = (c.style & kDisabled) == 0;
      state.shown = (c.style & kHidden) == 0;
    }
  }
}

// The getters look controls up here because Control() creates a missing entry; a mere question
// must not add one.
const ConsoleDialog::ControlState* ConsoleDialog::FindControl(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : &it->second;
}

void ConsoleDialog::End(int result) {
  // The first result stands. Nothing is torn down here: Run sees the flag, leaves its loop and
  // sends Destroy.
  if (ended_) return;
  ended_ = true;
  result_ = result;
}

std::string ConsoleDialog::Text(int id) const {
  const ControlState* c = FindControl(id);
  return c != nullptr ? c->text : std::string();
}
bool ConsoleDialog::IsChecked(int id) const {
  const ControlState* c = FindControl(id);
  return c != nullptr && c->checked;
}
bool ConsoleDialog::IsEnabled(int id) const {
  const ControlState* c = FindControl(id);
  // An id without state answers as a new ControlState would, enabled and shown.
  return c == nullptr || c->enabled;
}
bool ConsoleDialog::IsShown(int id) const {
  const ControlState* c = FindControl(id);
  return c == nullptr || c->shown;
}

void ConsoleDialog::ResetItems(int id) {
  Control(id).items.clear();
  Control(id).selection = -1;
}
int ConsoleDialog::AddItem(int id, std::string_view text) {
  Control(id).items.emplace_back(text);
  return static_cast<int>(Control(id).items.size()) - 1;
}
int ConsoleDialog::InsertItem(int id, int index, std::string_view text) {
  auto& items = Control(id).items;
  // An index outside the list, -1 included, appends, so the answer can differ from the index asked
  // for: -1 on three items gives 3.
  if (index < 0 || index >= static_cast<int>(items.size())) return AddItem(id, text);
  items.insert(items.begin() + index, std::string(text));
  return index;
}
void ConsoleDialog::DeleteItem(int id, int index) {
  auto& items = Control(id).items;
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  items.erase(items.begin() + index);
}
int ConsoleDialog::ItemCount(int id) const {
  const ControlState* c = FindControl(id);
  return c != nullptr ? static_cast<int>(c->items.size()) : 0;
}
std::string ConsoleDialog::ItemText(int id, int index) const {
  const ControlState* c = FindControl(id);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->items.size())) return {};
  return c->items[index];
}
int ConsoleDialog::Selection(int id) const {
  const ControlState* c = FindControl(id);
  return c != nullptr ? c->selection : -1;
}
void ConsoleDialog::SetSelection(int id, int index) {
  ControlState& c = Control(id);
  // An index the list does not hold clears the selection, so items have to be added before one is
  // selected.
  c.selection = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
}

Point ConsoleDialog::ControlSize(int id) const {
  const ControlState* c = FindControl(id);
  if (c != nullptr && c->kind == ControlKind::OwnerDrawButton) return {kBarWidth, 3};
  return {0, 0};
}

void ConsoleDialog::SetTimer(int timerId, int periodMs) {
  // A period below 1 ms is raised to 1, and the first tick comes a whole period from now. Setting
  // an existing timer again restarts it.
  timers_[timerId] = {std::max(periodMs, 1), NowMs() + std::max(periodMs, 1)};
}

bool ConsoleDialog::Deliver(const Message& msg) {
  return proc_(*this, msg);
}

void ConsoleDialog::PaintDirtyControls() {
  for (auto& [id, control] : controls_) {
    if (!control.dirty || control.kind != ControlKind::OwnerDrawButton) continue;
    // Cleared before the drawing message, so that an Invalidate made while drawing is kept for a
    // later pass.
    control.dirty = false;
    Point size = ControlSize(id);
    TextBarSurface surface(size.x, size.y);
    Deliver({Message::DrawItem, id, 0, 0, &surface});
    // On a terminal the bar is redrawn in place; in a log every change gets its own line.
    if (isatty(STDERR_FILENO)) {
      // Each row has the same width, so the new one covers the old one completely.
      std::fprintf(stderr, "\r%s", surface.Row().c_str());
      gBarLineOpen = true;
    } else {
      std::fprintf(stderr, "%s\n", surface.Row().c_str());
    }
    std::fflush(stderr);
  }
}

// Caps the wait at 250 ms so that Run comes round to the script's idle step even when no timer is
// near. A timer due in 40 ms gives 40, one due in 1000 ms gives 250, an overdue one gives 0.
int ConsoleDialog::MsUntilNextTimer() const {
  long long next = LLONG_MAX;
  for (const auto& [id, timer] : timers_) next = std::min(next, timer.dueMs);
  if (next == LLONG_MAX) return 250;
  return static_cast<int>(std::clamp(next - NowMs(), 0LL, 250LL));
}

void ConsoleDialog::FireDueTimers() {
  const long long now = NowMs();
  // The due ids are collected first because the procedure may set or kill timers, which would
  // disturb a walk over the map.
  std::vector<int> due;
  for (auto& [id, timer] : timers_) {
    if (timer.dueMs <= now) due.push_back(id);
  }
  for (int id : due) {
    auto it = timers_.find(id);
    // An earlier tick in this pass may have killed this timer or ended the dialog.
    if (it == timers_.end() || ended_) continue;
    // Ticks that were missed are not made up, as a desktop timer coalesces them.
    it->second.dueMs = now + it->second.periodMs;
    // The next due time is stored before this call, as the procedure may kill the timer and leave
    // the iterator dangling. With a period of 1000 ms, due at 5000 and seen at 7300, one tick is
    // sent and the next is due at 8300.
    Deliver({Message::Timer, id, 0, 0, nullptr});
  }
}

// Init comes before the script's start, so the script finds the controls filled in. Any step may
// end the dialog, hence the check of ended_ before each following one.
int ConsoleDialog::Run(std::intptr_t param, const ConsoleScript* script) {
  Deliver({Message::Init, 0, 0, param, nullptr});
  if (!ended_ && script != nullptr && script->start) script->start(*this);
  while (!ended_) {
    PaintDirtyControls();
    comm_.WaitAndDeliver(MsUntilNextTimer());
    if (!ended_) FireDueTimers();
    if (!ended_ && script != nullptr && script->idle) script->idle(*this);
  }
  // Controls changed by the step that ended the dialog are still painted, before Destroy lets the
  // procedure give up what it draws from.
  PaintDirtyControls();
  Deliver({Message::Destroy, 0, 0, 0, nullptr});
  EndConsoleBarLine();
  return result_;
}
