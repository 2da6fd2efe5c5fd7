// SPDX-License-Identifier: GPL-3.0-or-later
// The comm service: serial devices opened with clone line settings, bytes read and written at
// once, queues flushed, line errors taken, and notifications to the dialog that runs a transfer.
// Plain C++; the Qt back end (QtSerialPort), the console back end of tavrix-cli (termios) and the
// test line of the headless back end implement it. One service is installed at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// Line settings from a text such as "4800,N,8,2" (baud, parity N/E/O/M/S, data bits, stop bits).
struct LineSettings {
  int baud = 4800;
  char parity = 'N';
  int dataBits = 8;
  int stopBits = 2;
};
// Fields that are missing or unreadable keep their defaults, as the classic device control
// string builder leaves them; answers whether every field was read.
bool ParseLineSettings(std::string_view text, LineSettings& settings);

// Open failures, numbered as the classic comm driver numbers them; the classic driver knew no
// missing device and no refused permission, so those two have numbers of their own, away from
// its range. Any other negative result is an open failure of no particular kind.
enum : int {
  kCommErrInUse = -10,         // another program holds the device
  kCommErrAlreadyOpen = -2,    // this program holds it already
  kCommErrUnsupported = -1,    // not a serial device
  kCommErrCannotOpen = -5,     // anything else (device failure)
  kCommErrNotFound = -20,      // no device at the path (a cable unplugged, a wrong name)
  kCommErrNoPermission = -21,  // this user may not open the device
};

enum class CommQueue { Transmit = 0, Receive = 1 };

// A serial device the system reports.
struct SerialDevice {
  std::string path;         // "/dev/ttyUSB0"
  std::string description;  // "FT232R USB UART", may be empty
  bool usb = false;         // USB adapters are numbered first
  // The name that stays with this adapter whichever port the system gives it
  // ("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3F2G-if00-port0"); empty where none exists.
  std::string stablePath = {};
};

// Where the system names each USB serial adapter by its maker, product and serial number.
constexpr const char* kSerialByIdFolder = "/dev/serial/by-id";
// The entry of folder that leads to the same device as path, as a path; empty when none does.
std::string StableDevicePath(const std::string& path,
                             const std::string& folder = kSerialByIdFolder);
// An adapter's description from what it reports: the product, with its maker where the product
// does not name it already ("FT232R USB UART (FTDI)"); either may be empty.
std::string AdapterDescription(const std::string& maker, const std::string& product);
// Whether the terminal device open as fd has hung up: removed, or its far end closed. Never waits.
bool DeviceHungUp(int fd);

class CommService {
 public:
  virtual ~CommService() = default;

  // The serial devices present, in any order.
  virtual std::vector<SerialDevice> Devices() = 0;

  // Opens the device with the line settings, binary, no flow control of any kind, RTS and DTR
  // raised. Answers a device id >= 0, or one of the kCommErr codes with the system's reason in
  // reason ("Permission denied").
  virtual int Open(const std::string& path, const LineSettings& settings, std::string& reason) = 0;
  // Drops RTS and DTR, then releases the device. Unknown ids are ignored.
  virtual void Close(int id) = 0;
  // Whether the device of an open id is still there: false once it went away under the program
  // (a USB cable pulled; plugged in again it is a new device that the old id does not reach) and
  // for an unknown id.
  virtual bool Present(int id) = 0;

  // Copies up to count bytes that have arrived; answers how many (0 when none are waiting).
  // Never waits.
  virtual int Read(int id, std::uint8_t* buffer, int count) = 0;
  // Puts the bytes on the line at once, without waiting for an event loop; answers how many were
  // accepted.
  virtual int Write(int id, const std::uint8_t* bytes, int count) = 0;
  // Discards what waits in the named queue.
  virtual void Flush(int id, CommQueue queue) = 0;

  // Whether a line error (framing, parity, overrun, break) happened since the last call; clears
  // it. A device that counts no line errors answers false.
  virtual bool TakeLineError(int id) = 0;
  // Whether a line-error event is pending for notifications since the last call; clears it.
  virtual bool TakeLineEvent(int id) = 0;

  // Starts telling dialog about the device: a CommNotify message with kCommReceive whenever bytes
  // have arrived (and again while unread bytes remain after the dialog took some), with
  // kCommEvent when a line error occurred. nullptr stops the notifications. False when the id is
  // not an open device.
  virtual bool Notify(int id, Dialog* dialog) = 0;
};

// The installed service. Without one, a service with no devices that opens nothing answers.
CommService& Comm();
void SetCommService(CommService* service);  // the caller keeps ownership; nullptr uninstalls
