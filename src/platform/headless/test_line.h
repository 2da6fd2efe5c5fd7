// SPDX-License-Identifier: GPL-3.0-or-later
// The test line: a comm service for headless tests standing in for the serial devices and the
// radio at the other end. A test names the devices there are and how opening them fails, queues
// bytes "from the radio", injects line errors, reads back everything the program did (opens,
// writes, flushes, modem lines, and the waits it reports), and lets a scripted peer answer what
// the program writes. Like the one-wire clone cable, it echoes every byte written by default.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/comm.h"

class TestLine final : public CommService {
 public:
  using Bytes = std::vector<std::uint8_t>;

  struct Event {
    enum Kind { Open, LinesUp, LinesDown, Close, Write, FlushTransmit, FlushReceive, Wait };
    Kind kind = Write;
    Bytes bytes;       // Write: the bytes of one write call
    int ms = 0;        // Wait
    std::string path;  // Open, Close
    bool operator==(const Event&) const = default;
  };

  TestLine() = default;

  // Back to no devices, nothing open, nothing queued or logged, echo on, no peer.
  void Reset();

  // ---- The system's devices.
  void AddDevice(const SerialDevice& device) { devices_.push_back(device); }
  // Opening path fails with this code and reason until Allow(path).
  void FailOpen(const std::string& path, int code, const std::string& reason) {
    failures_[path] = {code, reason};
  }
  // A path that opens though Devices() does not list it (a pseudo-terminal, say).
  void Allow(const std::string& path) {
    failures_.erase(path);
    extra_.insert(path);
  }

  // The device open at path goes away under the program (a cable pulled): its id stays open
  // but is no longer Present. The path itself opens again unless FailOpen says otherwise.
  void Unplug(const std::string& path);

  // ---- The radio's side.
  void Arrive(const Bytes& bytes);
  void InjectLineError();
  void SetEcho(bool echo) { echo_ = echo; }
  // Notifications cannot be started while set (a port the driver no longer serves).
  void RefuseNotifications(bool refuse) { refuseNotify_ = refuse; }
  // Called after every write with the bytes written (after their echo is queued).
  using Peer = std::function<void(TestLine& line, const Bytes& written)>;
  void SetPeer(Peer peer) { peer_ = std::move(peer); }
  // Delivers what a real line delivers to the dialog being notified: line-error events, and
  // kCommReceive while bytes wait and the dialog keeps taking some. Answers how many
  // notifications went out.
  int Pump();

  // ---- What the program did.
  const std::vector<Event>& Events() const { return events_; }
  Bytes Written() const;  // every byte written since Reset, in order
  void NoteWait(int ms) { events_.push_back({Event::Wait, {}, ms, {}}); }
  size_t Waiting() const { return received_.size() - head_; }
  bool IsOpen(const std::string& path) const;
  bool LinesUp(const std::string& path) const { return linesUp_.contains(path); }
  Dialog* NotifyTarget() const { return dialog_; }
  LineSettings LastSettings() const { return lastSettings_; }

  // CommService.
  std::vector<SerialDevice> Devices() override { return devices_; }
  int Open(const std::string& path, const LineSettings& settings, std::string& reason) override;
  void Close(int id) override;
  bool Present(int id) override { return open_.contains(id) && !gone_.contains(id); }
  int Read(int id, std::uint8_t* buffer, int count) override;
  int Write(int id, const std::uint8_t* bytes, int count) override;
  void Flush(int id, CommQueue queue) override;
  bool TakeLineError(int id) override;
  bool TakeLineEvent(int id) override;
  bool Notify(int id, Dialog* dialog) override;

 private:
  struct Failure {
    int code;
    std::string reason;
  };
  bool Known(const std::string& path) const;

  // Reset puts back each of these as a new line has it.
  std::vector<SerialDevice> devices_;
  std::map<std::string, Failure> failures_;
  std::set<std::string> extra_;
  std::map<int, std::string> open_;  // id -> path; the test line holds one device at a time
  std::set<int> gone_;               // open ids whose device went away
  std::set<std::string> linesUp_;
  int nextId_ = 7;
  // Bytes from the radio not read yet: those from head_ on. The front is dropped only when all is
  // read or when it outweighs what waits, so reading takes no copying of what is left.
  Bytes received_;
  std::size_t head_ = 0;
  long taken_ = 0;  // bytes read or flushed away
  bool errorPending_ = false, eventPending_ = false, eventToDeliver_ = false;
  bool echo_ = true;
  bool refuseNotify_ = false;
  Peer peer_;
  Dialog* dialog_ = nullptr;
  int notifyId_ = -1;
  std::vector<Event> events_;
  LineSettings lastSettings_;
};
