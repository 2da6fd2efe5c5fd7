// SPDX-License-Identifier: GPL-3.0-or-later
// The comm service of the desktop program, built into a module of its own (qt_modules.h): serial
// devices through Qt SerialPort. Bytes written go on the line at once (write, then flush);
// arrivals notify the transfer dialog from the event loop; line errors come from the driver's
// counters (TIOCGICOUNT). This header is plain C++; a QCoreApplication must exist while a QtComm
// is used.
#pragma once

#include <memory>

#include "platform/comm.h"

class QtComm final : public CommService {
 public:
  QtComm();
  ~QtComm() override;
  QtComm(const QtComm&) = delete;
  QtComm& operator=(const QtComm&) = delete;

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

 private:
  struct Ports;
  std::unique_ptr<Ports> ports_;
};
