// SPDX-License-Identifier: GPL-3.0-or-later
// The test line's devices, queues, log and notifications.
#include "platform/headless/test_line.h"

#include <algorithm>
#include <utility>

void TestLine::Reset() {
  // A fresh line whose log and receive queue keep the room they had: a line reset for every run
  // of a fuzz target grows them once.
  std::vector<Event> events = std::move(events_);
  // Assigning a new TestLine puts each field back to its initial value, so a field added later is
  // reset without a change here; only these two buffers are carried over, for their capacity.
  Bytes received = std::move(received_);
  *this = TestLine();
  events.clear();
  received.clear();
  events_ = std::move(events);
  received_ = std::move(received);
}

bool TestLine::Known(const std::string& path) const {
  if (extra_.contains(path)) return true;
  return std::any_of(devices_.begin(), devices_.end(),
                     [&](const SerialDevice& d) { return d.path == path; });
}

bool TestLine::IsOpen(const std::string& path) const {
  return std::any_of(open_.begin(), open_.end(),
                     [&](const auto& entry) { return entry.second == path; });
}

void TestLine::Unplug(const std::string& path) {
  for (const auto& [id, openPath] : open_) {
    if (openPath == path) gone_.insert(id);
  }
  linesUp_.erase(path);
}

int TestLine::Open(const std::string& path, const LineSettings& settings, std::string& reason) {
  // Tested first, so a path set to fail gives its own code and reason even when it is unknown or
  // already open.
  if (auto failure = failures_.find(path); failure != failures_.end()) {
    reason = failure->second.reason;
    return failure->second.code;
  }
  if (IsOpen(path)) {
    reason = "already open in this program";
    return kCommErrAlreadyOpen;
  }
  if (!Known(path)) {
    reason = "No such file or directory";
    return kCommErrNotFound;
  }
  // Ids count up and are not reused until Reset: the first open gets 7, the next 8 even if 7 was
  // closed.
  const int id = nextId_++;
  open_[id] = path;
  lastSettings_ = settings;
  events_.push_back({Event::Open, {}, 0, path});
  events_.push_back({Event::LinesUp, {}, 0, path});
  linesUp_.insert(path);
  return id;
}

void TestLine::Close(int id) {
  auto it = open_.find(id);
  if (it == open_.end()) return;
  events_.push_back({Event::LinesDown, {}, 0, it->second});
  linesUp_.erase(it->second);
  events_.push_back({Event::Close, {}, 0, it->second});
  if (notifyId_ == id) {
    dialog_ = nullptr;
    notifyId_ = -1;
  }
  // The map entry goes last, because the iterator supplies the path and the id to the steps above.
  gone_.erase(it->first);
  open_.erase(it);
}

int TestLine::Read(int id, std::uint8_t* buffer, int count) {
  if (!Present(id)) return 0;
  int n = std::min(count, static_cast<int>(Waiting()));
  if (n > 0) {
    std::copy_n(received_.begin() + static_cast<long>(head_), n, buffer);
    head_ += static_cast<std::size_t>(n);
    // With 10 bytes queued, reading 4 only moves head_ to 4; a following read of 10 gets the
    // remaining 6, and the empty buffer starts over at 0.
    if (head_ == received_.size()) {
      received_.clear();
      head_ = 0;
    }
  }
  taken_ += n;
  return std::max(n, 0);
}

int TestLine::Write(int id, const std::uint8_t* bytes, int count) {
  if (!Present(id) || count <= 0) return 0;
  events_.push_back({Event::Write, Bytes(bytes, bytes + count), 0, {}});
  // Arrive leaves events_ alone, so the reference to the logged bytes stays valid during the call.
  if (echo_) Arrive(events_.back().bytes);
  // The peer may log more events, so it gets bytes of its own.
  if (peer_) peer_(*this, Bytes(bytes, bytes + count));
  return count;
}

void TestLine::Flush(int id, CommQueue queue) {
  if (!open_.contains(id)) return;
  if (queue == CommQueue::Receive) {
    // Flushed bytes count as taken, so Pump treats a dialog that flushes instead of reading as
    // making progress.
    taken_ += static_cast<long>(Waiting());
    received_.clear();
    head_ = 0;
    events_.push_back({Event::FlushReceive, {}, 0, {}});
  } else {
    events_.push_back({Event::FlushTransmit, {}, 0, {}});
  }
}

void TestLine::Arrive(const Bytes& bytes) {
  // Of 100 bytes with head_ at 60, the 60 read ones are dropped and 40 moved; with head_ at 30
  // nothing moves. A drop thus never moves more bytes than it frees.
  if (head_ > 0 && head_ >= received_.size() - head_) {
    received_.erase(received_.begin(), received_.begin() + static_cast<long>(head_));
    head_ = 0;
  }
  received_.insert(received_.end(), bytes.begin(), bytes.end());
}

void TestLine::InjectLineError() {
  errorPending_ = true;
  eventPending_ = true;
  // Kept apart from eventPending_, so polling with TakeLineEvent does not cancel the notification
  // Pump owes. Several errors injected before a Pump merge into one.
  eventToDeliver_ = true;
}

bool TestLine::TakeLineError(int id) {
  if (!open_.contains(id)) return false;
  return std::exchange(errorPending_, false);
}

bool TestLine::TakeLineEvent(int id) {
  if (!open_.contains(id)) return false;
  return std::exchange(eventPending_, false);
}

bool TestLine::Notify(int id, Dialog* dialog) {
  // Passing a null dialog stops notifications, which works even while new ones are refused.
  if (!open_.contains(id) || (dialog != nullptr && refuseNotify_)) return false;
  dialog_ = dialog;
  notifyId_ = dialog != nullptr ? id : -1;
  return true;
}

int TestLine::Pump() {
  int delivered = 0;
  // The null test comes first, so without a dialog the event stays pending for a later Pump.
  if (dialog_ != nullptr && std::exchange(eventToDeliver_, false)) {
    dialog_->Deliver({Message::CommNotify, 0, 0, kCommEvent, nullptr});
    ++delivered;
  }
  // dialog_ is tested anew each round, since handling a message may close the line or stop
  // notifications.
  while (dialog_ != nullptr && !dialog_->Ended() && Waiting() > 0) {
    // Progress is measured by taken_, not Waiting(): a dialog that reads 5 bytes and writes 5 that
    // are echoed leaves Waiting() unchanged, yet taken_ has grown by 5.
    const long before = taken_;
    dialog_->Deliver({Message::CommNotify, 0, 0, kCommReceive, nullptr});
    ++delivered;
    // A dialog that took nothing is told again only when more arrives.
    if (taken_ == before) break;
  }
  return delivered;
}

TestLine::Bytes TestLine::Written() const {
  Bytes all;
  for (const Event& e : events_) {
    if (e.kind == Event::Write) all.insert(all.end(), e.bytes.begin(), e.bytes.end());
  }
  return all;
}
