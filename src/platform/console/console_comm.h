// SPDX-License-Identifier: GPL-3.0-or-later
// The comm service of tavrix-cli: serial devices through termios, no toolkit. It also waits for
// the devices (poll) on behalf of the console's dialog loop and delivers their notifications.
#pragma once

#include <map>
#include <string>

#include "platform/comm.h"

class ConsoleComm final : public CommService {
 public:
  ConsoleComm() = default;
  ~ConsoleComm() override;
  ConsoleComm(const ConsoleComm&) = delete;
  ConsoleComm& operator=(const ConsoleComm&) = delete;

  std::vector<SerialDevice> Devices() override;
  int Open(const std::string& path, const LineSettings& settings, std::string& reason) override;
  void Close(int id) override;
  bool Present(int id) override;
  int Read(int id, std::uint8_t* buffer, int count) override;
  int Write(int id, const std::uint8_t* bytes, int count) override;
  void Flush(int id, CommQueue queue) override;
  bool TakeLineError(int id) override;
  bool TakeLineEvent(int id) override;
  bool Notify(int id, Dialog* dialog) override;

  // From now on SIGINT, SIGTERM and SIGHUP (unless ignored) first drop the modem lines, close
  // every device open in the process and remove the lock files made for them, then end the
  // program as the signal would have. For the program's main; the tests keep the default.
  static void ReleaseDevicesOnEndingSignals();

  // Waits up to timeoutMs for bytes or line errors on the devices that notify a dialog, and
  // delivers the notifications. Without such devices it just sleeps.
  void WaitAndDeliver(int timeoutMs);
  // Waits until nothing more has arrived on any open device for quietMs (at most maxMs in all):
  // what a person takes to answer a question, so that a radio still sending has finished.
  void WaitUntilQuiet(int quietMs, int maxMs);

 private:
  struct Device {
    int fd = -1;
    std::string path;
    std::string realPath;
    std::string lockFile;  // the UUCP-style lock this program made, if any
    Dialog* dialog = nullptr;
    long lineErrors = -1;  // last sum of the driver's error counters, -1 = not counted
    bool errorPending = false;
    bool eventPending = false;
    int unreadAfterNotify = -1;  // bytes left unread by the last notification that took none
    long takes = 0;              // reads that got bytes and receive flushes, ever
    bool gone = false;           // the device hung up
  };
  Device* Find(int id);
  void PollLineErrors(Device& device);

  std::map<int, Device> devices_;
  int nextId_ = 0;
};
