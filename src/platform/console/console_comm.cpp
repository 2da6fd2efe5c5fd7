// SPDX-License-Identifier: GPL-3.0-or-later
// Serial devices through termios for tavrix-cli: raw 8-bit lines without flow control, RTS and
// DTR raised while open, line errors from the driver's counters, an advisory lock so that two
// programs never share a device, and a poll loop that turns arrivals into notifications. A
// program told to end (SIGINT, SIGTERM, SIGHUP) releases its devices and their lock files first.
#include "platform/console/console_comm.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/serial.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/ending_signals.h"

namespace {

constexpr int kStalledRecheckMs = 5;
constexpr int kWriteStallMs = 200;

speed_t BaudConstant(int baud) {
  switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B4800;
  }
}

void ApplyLineSettings(int fd, const LineSettings& settings) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return;
  cfmakeraw(&tio);  // binary: no translation, no null stripping, no XON/XOFF
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CMSPAR);
  tio.c_cflag |= CREAD | CLOCAL;
  switch (settings.dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    default: tio.c_cflag |= CS8; break;
  }
  switch (settings.parity) {
    case 'E': tio.c_cflag |= PARENB; break;
    case 'O': tio.c_cflag |= PARENB | PARODD; break;
    case 'M': tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 'S': tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (settings.stopBits == 2) tio.c_cflag |= CSTOPB;
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  cfsetispeed(&tio, BaudConstant(settings.baud));
  cfsetospeed(&tio, BaudConstant(settings.baud));
  tcsetattr(fd, TCSANOW, &tio);
}

// Modem lines: a pseudo-terminal has none, so a failure here is nothing to report.
void SetModemLines(int fd, bool raised) {
  int lines = TIOCM_RTS | TIOCM_DTR;
  ioctl(fd, raised ? TIOCMBIS : TIOCMBIC, &lines);
}

// The sum of the driver's line error counters, or -1 where the device counts none (a
// pseudo-terminal).
long LineErrorCount(int fd) {
  serial_icounter_struct counts{};
  if (ioctl(fd, TIOCGICOUNT, &counts) != 0) return -1;
  return static_cast<long>(counts.frame) + counts.parity + counts.overrun + counts.brk +
         counts.buf_overrun;
}

int Unread(int fd) {
  int waiting = 0;
  if (ioctl(fd, FIONREAD, &waiting) != 0) return 0;
  return waiting;
}

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The lock file other serial programs honour (Qt's serial port among them): /var/lock/LCK..name,
// holding the owner's process id on its first line.
std::string LockFileFor(const std::string& realPath) {
  std::string name = realPath.rfind("/dev/", 0) == 0 ? realPath.substr(5) : realPath;
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return "/var/lock/LCK.." + name;
}

bool LockHeldByOther(const std::string& lockFile) {
  std::string first = ReadSmallFile(lockFile);
  if (first.empty()) return false;
  long pid = std::strtol(first.c_str(), nullptr, 10);
  if (pid <= 0 || pid == getpid()) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Makes the lock file; answers its path, or empty where the lock folder is not writable (the
// advisory lock on the device still holds then).
std::string MakeLockFile(const std::string& lockFile) {
  int fd = open(lockFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EEXIST && !LockHeldByOther(lockFile)) {
    unlink(lockFile.c_str());  // stale: its owner is gone
    fd = open(lockFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  }
  if (fd < 0) return {};
  char exe[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string app = n > 0 ? std::string(exe, static_cast<size_t>(n)) : "tavrix-cli";
  app = app.substr(app.find_last_of('/') + 1);
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  std::string content = std::to_string(getpid()) + "\n" + app + "\n" + host + "\n";
  bool written = write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  close(fd);
  if (!written) {
    unlink(lockFile.c_str());
    return {};
  }
  return lockFile;
}

int OpenFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return kCommErrNotFound;
    case ENOTTY: return kCommErrUnsupported;
    case EACCES:
    case EPERM: return kCommErrNoPermission;
    case EBUSY: return kCommErrInUse;
    default: return kCommErrCannotOpen;
  }
}

// The devices open in this process, as the signal handler finds them: it may call nothing that
// allocates or locks, so each is a descriptor and a lock file path in a fixed table. The table
// changes only while those signals are held back, together with the lock file itself, so that a
// signal never finds a lock file that is not in the table.
constexpr int kHeldDevices = 8;  // far more than one program opens
struct HeldDevice {
  bool used = false;
  int fd = -1;
  char lockFile[PATH_MAX] = {};
};
HeldDevice gHeld[kHeldDevices];

void HoldDevice(int fd, const std::string& lockFile) {
  for (HeldDevice& held : gHeld) {
    if (held.used) continue;
    held.fd = fd;
    const size_t length = std::min(lockFile.size(), sizeof held.lockFile - 1);
    std::memcpy(held.lockFile, lockFile.data(), length);
    held.lockFile[length] = '\0';
    held.used = true;
    return;
  }
}

void LetGoOfDevice(int fd) {
  for (HeldDevice& held : gHeld) {
    if (held.used && held.fd == fd) held.used = false;
  }
}

// Runs with the ending signals blocked and their default action back (SA_RESETHAND), so the
// signal raised again ends the program as it would have, once the devices are released.
void ReleaseHeldDevices(int signalNumber) {
  for (HeldDevice& held : gHeld) {
    if (!held.used) continue;
    held.used = false;
    int lines = TIOCM_RTS | TIOCM_DTR;
    ioctl(held.fd, TIOCMBIC, &lines);
    // The lock file goes while the device is still held, so nobody meets it on a device that is
    // free again (a pseudo-terminal's number is given out anew once it is closed).
    if (held.lockFile[0] != '\0') unlink(held.lockFile);
    close(held.fd);
  }
  raise(signalNumber);
}

void SleepMs(int ms) {
  if (ms <= 0) return;
  timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  nanosleep(&ts, nullptr);
}

// A serial port of the 8250 family exists in sysfs whether or not hardware is there.
bool IsAbsent8250(const std::string& devicePath) {
  int fd = open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  serial_struct info{};
  bool absent = ioctl(fd, TIOCGSERIAL, &info) != 0 || info.type == PORT_UNKNOWN;
  close(fd);
  return absent;
}

}  // namespace

void ConsoleComm::ReleaseDevicesOnEndingSignals() {
  CatchEndingSignals(ReleaseHeldDevices, SA_RESETHAND);
}

ConsoleComm::~ConsoleComm() {
  while (!devices_.empty()) Close(devices_.begin()->first);
}

ConsoleComm::Device* ConsoleComm::Find(int id) {
  auto it = devices_.find(id);
  return it == devices_.end() ? nullptr : &it->second;
}

std::vector<SerialDevice> ConsoleComm::Devices() {
  std::vector<SerialDevice> found;
  DIR* dir = opendir("/sys/class/tty");
  if (dir == nullptr) return found;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string sys = "/sys/class/tty/" + name + "/device";
    char target[PATH_MAX];
    if (realpath(sys.c_str(), target) == nullptr) continue;  // virtual terminals have none
    std::string driver = RealPath(sys + "/driver");
    driver = driver.substr(driver.find_last_of('/') + 1);
    std::string path = "/dev/" + name;
    if (driver == "serial8250" && IsAbsent8250(path)) continue;
    SerialDevice device;
    device.path = path;
    std::string devicePath = target;
    device.usb = devicePath.find("/usb") != std::string::npos;
    if (device.usb) {
      // The product and maker names sit in the USB device's folder, one or two levels up.
      for (std::string up : {"/..", "/../.."}) {
        std::string product = ReadSmallFile(devicePath + up + "/product");
        if (!product.empty()) {
          device.description =
              AdapterDescription(ReadSmallFile(devicePath + up + "/manufacturer"), product);
          break;
        }
      }
    }
    device.stablePath = StableDevicePath(path);
    found.push_back(device);
  }
  closedir(dir);
  return found;
}

int ConsoleComm::Open(const std::string& path, const LineSettings& settings, std::string& reason) {
  const std::string real = RealPath(path);
  for (const auto& [id, device] : devices_) {
    if (device.realPath == real) {
      reason = "already open in this program";
      return kCommErrAlreadyOpen;
    }
  }
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    reason = std::strerror(error);
    return OpenFailure(error);
  }
  termios probe{};
  if (tcgetattr(fd, &probe) != 0) {
    reason = "not a serial device";
    close(fd);
    return kCommErrUnsupported;
  }
  const std::string lockFile = LockFileFor(real);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || LockHeldByOther(lockFile)) {
    reason = "held by another program";
    close(fd);
    return kCommErrInUse;
  }
  Device device;
  device.fd = fd;
  device.path = path;
  device.realPath = real;
  {
    EndingSignalsHeldBack heldBack;
    device.lockFile = MakeLockFile(lockFile);
    HoldDevice(fd, device.lockFile);
  }
  ApplyLineSettings(fd, settings);
  SetModemLines(fd, true);
  device.lineErrors = LineErrorCount(fd);
  const int id = nextId_++;
  devices_.emplace(id, device);
  return id;
}

void ConsoleComm::Close(int id) {
  Device* device = Find(id);
  if (device == nullptr) return;
  EndingSignalsHeldBack heldBack;
  LetGoOfDevice(device->fd);
  SetModemLines(device->fd, false);
  // The lock file first, while the device is still held (see ReleaseHeldDevices).
  if (!device->lockFile.empty()) unlink(device->lockFile.c_str());
  close(device->fd);
  devices_.erase(id);
}

bool ConsoleComm::Present(int id) {
  Device* device = Find(id);
  if (device == nullptr) return false;
  if (!device->gone && DeviceHungUp(device->fd)) device->gone = true;
  return !device->gone;
}

int ConsoleComm::Read(int id, std::uint8_t* buffer, int count) {
  Device* device = Find(id);
  if (device == nullptr || count <= 0) return 0;
  ssize_t got = read(device->fd, buffer, static_cast<size_t>(count));
  if (got <= 0) return 0;
  ++device->takes;
  device->unreadAfterNotify = -1;
  return static_cast<int>(got);
}

int ConsoleComm::Write(int id, const std::uint8_t* bytes, int count) {
  Device* device = Find(id);
  if (device == nullptr) return 0;
  int done = 0;
  while (done < count) {
    ssize_t n = write(device->fd, bytes + done, static_cast<size_t>(count - done));
    if (n > 0) {
      done += static_cast<int>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) break;
    // The driver's queue is full: wait a little for room, as a comm driver's queue would take it.
    pollfd room{device->fd, POLLOUT, 0};
    if (poll(&room, 1, kWriteStallMs) <= 0) break;
  }
  return done;
}

void ConsoleComm::Flush(int id, CommQueue queue) {
  if (Device* device = Find(id)) {
    tcflush(device->fd, queue == CommQueue::Transmit ? TCOFLUSH : TCIFLUSH);
    if (queue == CommQueue::Receive) {
      ++device->takes;
      device->unreadAfterNotify = -1;
    }
  }
}

void ConsoleComm::PollLineErrors(Device& device) {
  if (device.lineErrors < 0) return;
  long now = LineErrorCount(device.fd);
  if (now > device.lineErrors) {
    device.errorPending = true;
    device.eventPending = true;
  }
  if (now >= 0) device.lineErrors = now;
}

bool ConsoleComm::TakeLineError(int id) {
  Device* device = Find(id);
  if (device == nullptr) return false;
  PollLineErrors(*device);
  bool pending = device->errorPending;
  device->errorPending = false;
  return pending;
}

bool ConsoleComm::TakeLineEvent(int id) {
  Device* device = Find(id);
  if (device == nullptr) return false;
  PollLineErrors(*device);
  bool pending = device->eventPending;
  device->eventPending = false;
  return pending;
}

bool ConsoleComm::Notify(int id, Dialog* dialog) {
  Device* device = Find(id);
  if (device == nullptr) return false;
  device->dialog = dialog;
  device->unreadAfterNotify = -1;
  return true;
}

void ConsoleComm::WaitUntilQuiet(int quietMs, int maxMs) {
  constexpr int kStepMs = 10;
  auto waiting = [this] {
    long total = 0;
    for (const auto& [id, device] : devices_) total += Unread(device.fd);
    return total;
  };
  long last = waiting();
  int quiet = 0;
  for (int spent = 0; quiet < quietMs && spent < maxMs; spent += kStepMs) {
    SleepMs(kStepMs);
    const long now = waiting();
    quiet = now == last ? quiet + kStepMs : 0;
    last = now;
  }
}

void ConsoleComm::WaitAndDeliver(int timeoutMs) {
  std::vector<pollfd> fds;
  std::vector<int> ids;
  bool stalled = false;
  for (auto& [id, device] : devices_) {
    if (device.dialog == nullptr || device.gone) continue;
    // Bytes the dialog left unread last time wake it only when more arrive.
    if (device.unreadAfterNotify >= 0) {
      stalled = true;
      if (Unread(device.fd) <= device.unreadAfterNotify) continue;
      device.unreadAfterNotify = -1;
    }
    fds.push_back({device.fd, POLLIN, 0});
    ids.push_back(id);
  }
  if (stalled && timeoutMs > kStalledRecheckMs) timeoutMs = kStalledRecheckMs;
  // Line errors are polled too: a driver that counts them may count one without a byte.
  if (fds.empty()) {
    SleepMs(timeoutMs);
  } else if (poll(fds.data(), fds.size(), timeoutMs) < 0) {
    return;
  }
  for (size_t i = 0; i < ids.size(); ++i) {
    Device* device = Find(ids[i]);
    if (device == nullptr || device->dialog == nullptr) continue;
    if (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL)) device->gone = true;
    bool hadEvent = device->eventPending;
    PollLineErrors(*device);
    if (device->eventPending && !hadEvent) {
      device->dialog->Deliver({Message::CommNotify, 0, 0, kCommEvent, nullptr});
      device = Find(ids[i]);
      if (device == nullptr || device->dialog == nullptr) continue;
    }
    if (fds[i].revents & POLLIN) {
      const int before = Unread(device->fd);
      const long takesBefore = device->takes;
      device->dialog->Deliver({Message::CommNotify, 0, 0, kCommReceive, nullptr});
      device = Find(ids[i]);
      if (device == nullptr || device->dialog == nullptr) continue;
      // Only a dialog that took nothing while nothing more came waits for more bytes. One that
      // took some is told again at once, even when more came than it took: a write that sends
      // its next block from inside the notification finds the whole block's echo waiting.
      const int after = Unread(device->fd);
      if (after > 0 && after <= before && device->takes == takesBefore) {
        device->unreadAfterNotify = after;
      }
    }
  }
}
