// SPDX-License-Identifier: GPL-3.0-or-later
// Serial devices through Qt SerialPort. Facts of this toolkit the service relies on: a
// pseudo-terminal opens like a serial port, but has no modem lines and counts no line errors,
// so failures there are nothing to report; a device another program holds fails to open with a
// locking permission error; write followed by flush hands the bytes to the driver at once.
#include "platform/qt/qt_comm.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QPointer>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

constexpr int kLineErrorPollMs = 50;

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string Bytes(const QString& text) {
  const QByteArray local = text.toLocal8Bit();
  return std::string(local.constData(), static_cast<size_t>(local.size()));
}

// The sum of the driver's line error counters, or -1 where the device counts none.
long LineErrorCount(const QSerialPort& port) {
  serial_icounter_struct counts{};
  if (ioctl(static_cast<int>(port.handle()), TIOCGICOUNT, &counts) != 0) return -1;
  return static_cast<long>(counts.frame) + counts.parity + counts.overrun + counts.brk +
         counts.buf_overrun;
}

QSerialPort::Parity ParityOf(char parity) {
  switch (parity) {
    case 'E': return QSerialPort::EvenParity;
    case 'O': return QSerialPort::OddParity;
    case 'M': return QSerialPort::MarkParity;
    case 'S': return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
  }
}

QSerialPort::DataBits DataBitsOf(int bits) {
  switch (bits) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    default: return QSerialPort::Data8;
  }
}

}  // namespace

struct QtComm::Ports {
  struct Device {
    QSerialPort* port = nullptr;
    std::string realPath;
    Dialog* dialog = nullptr;
    long lineErrors = -1;
    bool errorPending = false;
    bool eventPending = false;
    bool delivering = false;
    bool arrivedWhileDelivering = false;
    QTimer* errorPoll = nullptr;
  };
  std::map<int, Device> open;
  int nextId = 0;

  Device* Find(int id) {
    auto it = open.find(id);
    return it == open.end() ? nullptr : &it->second;
  }

  // Counts line errors; answers whether new ones came.
  bool PollLineErrors(Device& device) {
    if (device.lineErrors < 0) return false;
    const long now = LineErrorCount(*device.port);
    const bool more = now > device.lineErrors;
    if (more) {
      device.errorPending = true;
      device.eventPending = true;
    }
    if (now >= 0) device.lineErrors = now;
    return more;
  }

  // Tells the dialog about arrivals, again while unread bytes remain and it keeps taking some.
  // A delivery never nests inside another: what arrives meanwhile is told after it.
  void Arrived(int id) {
    Device* device = Find(id);
    if (device == nullptr || device->dialog == nullptr) return;
    if (device->delivering) {
      device->arrivedWhileDelivering = true;
      return;
    }
    device->delivering = true;
    for (;;) {
      device->arrivedWhileDelivering = false;
      const qint64 before = device->port->bytesAvailable();
      if (before == 0) break;
      if (PollLineErrors(*device)) {
        device->dialog->Deliver({Message::CommNotify, 0, 0, kCommEvent, nullptr});
        device = Find(id);
        if (device == nullptr || device->dialog == nullptr) return;
      }
      device->dialog->Deliver({Message::CommNotify, 0, 0, kCommReceive, nullptr});
      device = Find(id);
      if (device == nullptr) return;
      if (device->dialog == nullptr) break;
      const qint64 after = device->port->bytesAvailable();
      if (after >= before && !device->arrivedWhileDelivering) break;
    }
    device->delivering = false;
  }

  // While a dialog listens, a line error is told even when no byte comes with it.
  void WatchLineErrors(int id) {
    Device* device = Find(id);
    if (device == nullptr || device->dialog == nullptr) return;
    if (PollLineErrors(*device)) {
      device->dialog->Deliver({Message::CommNotify, 0, 0, kCommEvent, nullptr});
    }
  }
};

QtComm::QtComm() : ports_(std::make_unique<Ports>()) {}

QtComm::~QtComm() {
  while (!ports_->open.empty()) Close(ports_->open.begin()->first);
}

std::vector<SerialDevice> QtComm::Devices() {
  std::vector<SerialDevice> found;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    SerialDevice device;
    device.path = Bytes(info.systemLocation());
    device.description = AdapterDescription(Bytes(info.manufacturer()), Bytes(info.description()));
    device.usb = info.hasVendorIdentifier();
    device.stablePath = StableDevicePath(device.path);
    found.push_back(device);
  }
  return found;
}

int QtComm::Open(const std::string& path, const LineSettings& settings, std::string& reason) {
  const std::string real = RealPath(path);
  for (const auto& [id, device] : ports_->open) {
    if (device.realPath == real) {
      reason = "already open in this program";
      return kCommErrAlreadyOpen;
    }
  }
  if (access(path.c_str(), F_OK) != 0) {
    reason = std::strerror(errno);
    return kCommErrNotFound;
  }

  auto* port = new QSerialPort(QString::fromLocal8Bit(path.c_str()));
  port->setBaudRate(settings.baud);
  port->setDataBits(DataBitsOf(settings.dataBits));
  port->setParity(ParityOf(settings.parity));
  port->setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
  port->setFlowControl(QSerialPort::NoFlowControl);
  if (!port->open(QIODevice::ReadWrite)) {
    const QSerialPort::SerialPortError error = port->error();
    const std::string why = Bytes(port->errorString());
    delete port;
    switch (error) {
      case QSerialPort::DeviceNotFoundError: reason = why; return kCommErrNotFound;
      case QSerialPort::UnsupportedOperationError:
        reason = "not a serial device";
        return kCommErrUnsupported;
      case QSerialPort::PermissionError:
        // A device this user may open but cannot lock is held by another program.
        if (access(path.c_str(), R_OK | W_OK) == 0) {
          reason = "held by another program";
          return kCommErrInUse;
        }
        reason = std::strerror(EACCES);
        return kCommErrNoPermission;
      default: reason = why; return kCommErrCannotOpen;
    }
  }
  // The lock tavrix-cli takes on the device itself.
  if (flock(static_cast<int>(port->handle()), LOCK_EX | LOCK_NB) != 0) {
    port->close();
    delete port;
    reason = "held by another program";
    return kCommErrInUse;
  }
  // No modem lines on a pseudo-terminal: nothing to report.
  port->setDataTerminalReady(true);
  port->setRequestToSend(true);
  port->clearError();

  const int id = ports_->nextId++;
  Ports::Device& device = ports_->open[id];
  device.port = port;
  device.realPath = real;
  device.lineErrors = LineErrorCount(*port);
  Ports* ports = ports_.get();
  QObject::connect(port, &QSerialPort::readyRead, port, [ports, id] { ports->Arrived(id); });
  if (device.lineErrors >= 0) {
    device.errorPoll = new QTimer(port);
    device.errorPoll->setInterval(kLineErrorPollMs);
    QObject::connect(device.errorPoll, &QTimer::timeout, port,
                     [ports, id] { ports->WatchLineErrors(id); });
  }
  return id;
}

void QtComm::Close(int id) {
  Ports::Device* device = ports_->Find(id);
  if (device == nullptr) return;
  QSerialPort* port = device->port;
  ports_->open.erase(id);
  port->disconnect();
  port->setDataTerminalReady(false);
  port->setRequestToSend(false);
  port->close();
  // Closing may be asked from inside one of the port's own signals.
  port->deleteLater();
}

bool QtComm::Present(int id) {
  Ports::Device* device = ports_->Find(id);
  if (device == nullptr) return false;
  // The toolkit notices a removed device only when it next reads; the handle tells at once.
  return device->port->error() != QSerialPort::ResourceError &&
         !DeviceHungUp(static_cast<int>(device->port->handle()));
}

int QtComm::Read(int id, std::uint8_t* buffer, int count) {
  Ports::Device* device = ports_->Find(id);
  if (device == nullptr || count <= 0) return 0;
  const qint64 got = device->port->read(reinterpret_cast<char*>(buffer), count);
  return got > 0 ? static_cast<int>(got) : 0;
}

int QtComm::Write(int id, const std::uint8_t* bytes, int count) {
  Ports::Device* device = ports_->Find(id);
  if (device == nullptr || count <= 0) return 0;
  const qint64 queued = device->port->write(reinterpret_cast<const char*>(bytes), count);
  device->port->flush();  // on the line now, not when the event loop next runs
  return queued > 0 ? static_cast<int>(queued) : 0;
}

void QtComm::Flush(int id, CommQueue queue) {
  if (Ports::Device* device = ports_->Find(id)) {
    device->port->clear(queue == CommQueue::Transmit ? QSerialPort::Output : QSerialPort::Input);
  }
}

bool QtComm::TakeLineError(int id) {
  Ports::Device* device = ports_->Find(id);
  if (device == nullptr) return false;
  ports_->PollLineErrors(*device);
  return std::exchange(device->errorPending, false);
}

bool QtComm::TakeLineEvent(int id) {
  Ports::Device* device = ports_->Find(id);
  if (device == nullptr) return false;
  ports_->PollLineErrors(*device);
  return std::exchange(device->eventPending, false);
}

bool QtComm::Notify(int id, Dialog* dialog) {
  Ports::Device* device = ports_->Find(id);
  if (device == nullptr) return false;
  device->dialog = dialog;
  if (device->errorPoll != nullptr) {
    if (dialog != nullptr) {
      device->errorPoll->start();
    } else {
      device->errorPoll->stop();
    }
  }
  // Bytes that came while nobody listened are told now, from the event loop.
  if (dialog != nullptr && device->port->bytesAvailable() > 0) {
    Ports* ports = ports_.get();
    QTimer::singleShot(0, device->port, [ports, id] { ports->Arrived(id); });
  }
  return true;
}
