// SPDX-License-Identifier: GPL-3.0-or-later
// The serial port: its number in the profile, the device behind it, opening and closing it with
// the clone line settings, the "Setup Port" dialog, and arming and disarming around a transfer.
#include "link/comm_port.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "image/program_state.h"
#include "link/link_controls.h"
#include "link/progress_bar.h"
#include "platform/comm.h"
#include "platform/profile.h"

namespace {

constexpr int kLastPort = 9;
constexpr const char* kDefaultCaption = "Error";  // what a box without a caption shows

std::string PortName(int portNumber) {
  return "COM" + std::to_string(portNumber);
}

// Orders paths as people count: ttyS2 before ttyS10.
bool NaturalLess(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) &&
        std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      std::string_view na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
      while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
      while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  return a.size() - i < b.size() - j;
}

std::vector<SerialDevice> OrderedDevices() {
  std::vector<SerialDevice> devices = Comm().Devices();
  std::sort(devices.begin(), devices.end(), [](const SerialDevice& a, const SerialDevice& b) {
    if (a.usb != b.usb) return a.usb;
    return NaturalLess(a.path, b.path);
  });
  return devices;
}

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// The device the system reports behind path, under whatever name either of them uses.
const SerialDevice* FindDevice(const std::string& path, const std::vector<SerialDevice>& devices) {
  const std::string real = RealPath(path);
  for (const SerialDevice& device : devices) {
    if (RealPath(device.path) == real) return &device;
  }
  return nullptr;
}

// The device a port number is given by name: by the program, else by the profile's [Ports].
std::string NamedDevicePath(int portNumber) {
  if (auto given = gCommPort.deviceOverrides.find(portNumber);
      given != gCommPort.deviceOverrides.end()) {
    return given->second;
  }
  return GetProfileString("Ports", PortName(portNumber), "");
}

// The device of every port number (index 0 stays empty), given the system's devices in their
// order: a number named by the program or the profile has that device; any other number n has
// the n-th device unless a name claims it, and numbers left without a device take, in turn, the
// devices no number reached. So a pinned adapter shows under its own number only, and an adapter
// plugged in later still gets a number without moving any other.
std::array<std::string, kLastPort + 1> PortMap(const std::vector<SerialDevice>& ordered) {
  std::array<std::string, kLastPort + 1> map;
  std::vector<std::string> reals;
  for (const SerialDevice& device : ordered) reals.push_back(RealPath(device.path));
  // Resolving a path asks the system about each of its parts: a number named with one of the
  // system's own device names takes the answer already had for that device.
  const auto realOf = [&](const std::string& path) {
    for (std::size_t i = 0; i < ordered.size(); ++i) {
      if (ordered[i].path == path) return reals[i];
    }
    return RealPath(path);
  };
  std::set<std::string> taken;  // real paths of devices that have a number
  for (int n = 1; n <= kLastPort; ++n) {
    map[n] = NamedDevicePath(n);
    if (!map[n].empty()) taken.insert(realOf(map[n]));
  }
  std::vector<bool> named(kLastPort + 1);
  for (int n = 1; n <= kLastPort; ++n) named[n] = !map[n].empty();
  for (int n = 1; n <= kLastPort && n <= static_cast<int>(ordered.size()); ++n) {
    if (named[n] || taken.contains(reals[n - 1])) continue;
    map[n] = ordered[n - 1].path;
    taken.insert(reals[n - 1]);
  }
  size_t next = 0;
  for (int n = 1; n <= kLastPort; ++n) {
    if (!map[n].empty()) continue;
    while (next < ordered.size() && taken.contains(reals[next])) ++next;
    if (next == ordered.size()) break;
    map[n] = ordered[next].path;
    taken.insert(reals[next]);
  }
  return map;
}

// The device of a port number neither the program nor the profile names, given the system's
// devices in their order.
std::string UnnamedDevicePath(int portNumber, const std::vector<SerialDevice>& ordered) {
  if (portNumber > kLastPort) {  // a stored number the setup dialog does not offer
    if (portNumber > static_cast<int>(ordered.size())) return {};
    return ordered[static_cast<size_t>(portNumber) - 1].path;
  }
  return PortMap(ordered)[static_cast<size_t>(portNumber)];
}

// The device of a port number. A named number has that device whatever the others have: only a
// number without a name asks for the system's devices in their order (ordered()) and takes the
// whole map, which asks the system for the real path of every device.
template <class OrderedDevicesFn>
std::string DevicePathFor(int portNumber, OrderedDevicesFn ordered) {
  if (portNumber <= 0) return {};
  std::string named = NamedDevicePath(portNumber);
  return named.empty() ? UnnamedDevicePath(portNumber, ordered()) : named;
}

// PortDevicePath over devices already listed in their order.
std::string DevicePathAmong(int portNumber, const std::vector<SerialDevice>& ordered) {
  return DevicePathFor(portNumber,
                       [&ordered]() -> const std::vector<SerialDevice>& { return ordered; });
}

const char* OpenFailureReason(int result) {
  switch (result) {
    case kCommErrInUse: return "Device in use.";
    case kCommErrAlreadyOpen: return "Device already open.";
    case kCommErrUnsupported: return "Unsupported device.";
    case kCommErrNotFound: return "Device not found.";
    default: return "Cannot open port.";
  }
}

// The group whose members may open the device: the device file's own group where it has one
// other than root's, else the one Debian gives serial devices.
std::string SerialGroup(const std::string& path) {
  struct stat info {};
  if (!path.empty() && ::stat(path.c_str(), &info) == 0 && info.st_gid != 0) {
    if (const group* found = ::getgrgid(info.st_gid)) return found->gr_name;
  }
  return "dialout";
}

// What the messages call the port: the device the program was given (tavrix-cli --port), as the
// user typed it, else its number.
std::string PortLabel(int portNumber) {
  if (auto given = gCommPort.deviceOverrides.find(portNumber);
      given != gCommPort.deviceOverrides.end()) {
    return given->second;
  }
  return PortName(portNumber);
}

// "COM3: Device in use.\n/dev/ttyS0: held by another program"; a refused permission says what
// to do about it.
std::string OpenFailureText(int portNumber, int result, const std::string& path,
                            const std::string& reason) {
  const std::string label = PortLabel(portNumber);
  std::string text = label + ": " + OpenFailureReason(result) + "\n" +
                     (path.empty() || path == label ? reason : path + ": " + reason);
  if (result == kCommErrNoPermission) {
    const std::string group = SerialGroup(path);
    text += "\nAdd yourself to the " + group + " group: sudo adduser $USER " + group +
            ", then log in again.";
  }
  return text;
}

// Opens the device of a port number; answers the device id or a negative error code.
int OpenDevice(int portNumber, const std::string& lineSettings, std::string& path,
               std::string& reason) {
  path = PortDevicePath(portNumber);
  if (path.empty()) {
    reason = "no serial device for " + PortName(portNumber) +
             " (the [Ports] section of the profile can name one)";
    return kCommErrNotFound;
  }
  LineSettings settings;
  ParseLineSettings(lineSettings, settings);  // like the classic builder: not examined
  return Comm().Open(path, settings, reason);
}

void MarkOpen(int deviceId, const std::string& lineSettings) {
  gCommPort.open = true;
  gCommPort.deviceId = deviceId;
  gCommPort.lineSettings = lineSettings;
}

// A port that stood open while its device went away (a cable pulled and plugged in again) is
// opened afresh under its name, which leads to the device that is there now; closing first
// releases the old id, which still holds that name. Answers whether the port can be used,
// having told owner why not.
bool ReopenIfGone(WindowId owner) {
  if (!gCommPort.open || Comm().Present(gCommPort.deviceId)) return true;
  const std::string lineSettings = gCommPort.lineSettings;
  return OpenPort(owner, lineSettings);
}

}  // namespace

int PortNumber() {
  return gProfile.com;
}

int PortDeviceId() {
  return gCommPort.open ? gCommPort.deviceId : -1;
}

bool IsPortOpen() {
  return gCommPort.open;
}

std::string PortDevicePath(int portNumber) {
  return DevicePathFor(portNumber, OrderedDevices);
}

std::string PortDeviceLine(int portNumber) {
  if (portNumber <= 0) return "No serial port";
  std::string path = PortDevicePath(portNumber);
  if (path.empty()) return "No device for " + PortName(portNumber);
  const std::vector<SerialDevice> devices = Comm().Devices();
  const SerialDevice* device = FindDevice(path, devices);
  if (device != nullptr && !device->description.empty()) return path + ", " + device->description;
  return path;
}

std::string PortItemText(int portNumber, const std::vector<SerialDevice>& ordered) {
  if (portNumber <= 0) return "None";
  const std::string path = DevicePathAmong(portNumber, ordered);
  if (path.empty()) return PortName(portNumber);
  // The kernel's name is the one people know; a pinned name is long and shows under the list.
  std::string text = PortName(portNumber) + "  " + RealPath(path);
  if (const SerialDevice* device = FindDevice(path, ordered)) {
    if (!device->description.empty()) text += "  " + device->description;
  } else if (::access(path.c_str(), F_OK) != 0) {
    text += "  (not connected)";
  }
  return text;
}

void PinPort(int portNumber) {
  if (portNumber <= 0 || gCommPort.deviceOverrides.contains(portNumber)) return;
  const std::string key = PortName(portNumber);
  if (!GetProfileString("Ports", key, "").empty()) return;
  const std::vector<SerialDevice> ordered = OrderedDevices();
  const std::string path = DevicePathAmong(portNumber, ordered);
  if (path.empty()) return;
  const SerialDevice* device = FindDevice(path, ordered);
  WriteProfileString("Ports", key,
                     device != nullptr && !device->stablePath.empty() ? device->stablePath : path);
}

bool OpenPort(WindowId owner, const std::string& lineSettings) {
  if (gCommPort.open) ClosePort();
  const int port = PortNumber();
  if (port <= 0) return false;
  std::string path, reason;
  int result = OpenDevice(port, lineSettings, path, reason);
  if (result < 0) {
    ShowMessage(owner, OpenFailureText(port, result, path, reason), kDefaultCaption, MsgButtons::Ok,
                MsgIcon::None);
    return false;
  }
  MarkOpen(result, lineSettings);
  return true;
}

void ClosePort() {
  if (!gCommPort.open) return;
  gCommPort.open = false;
  Comm().Close(gCommPort.deviceId);  // drops RTS and DTR before releasing
  gCommPort.deviceId = -1;
}

bool RunPortSetup(WindowId owner, const std::string& lineSettings) {
  for (;;) {
    int choice = Platform().DialogBoxParam(owner, "DlgProcSetupPort", DLGPROCSETUPPORT, 0);
    if (choice < 0 || choice > kLastPort) return IsPortOpen();

    const bool wasOpen = gCommPort.open;
    const int oldPort = gProfile.com;
    const std::string oldSettings = gCommPort.lineSettings;
    if (wasOpen) ClosePort();

    gProfile.com = choice;
    if (choice == 0 || OpenPort(owner, lineSettings)) {
      if (gProfile.com != oldPort) {
        WriteProfileString(gProgram.title, "Com", std::to_string(gProfile.com));
      }
      PinPort(choice);
      return IsPortOpen();
    }

    // The open failed and said why: keep the port that worked before.
    gProfile.com = oldPort;
    if (wasOpen) {
      std::string path, reason;
      int result = OpenDevice(oldPort, oldSettings, path, reason);
      if (result >= 0) MarkOpen(result, oldSettings);
    }
  }
}

bool ArmTransfer(Dialog& dlg) {
  CommService& comm = Comm();
  const int id = PortDeviceId();
  comm.TakeLineError(id);
  comm.TakeLineEvent(id);
  comm.Flush(id, CommQueue::Transmit);
  comm.Flush(id, CommQueue::Receive);
  comm.TakeLineError(id);
  comm.Flush(id, CommQueue::Transmit);
  comm.Flush(id, CommQueue::Receive);
  if (!comm.Notify(id, &dlg)) {
    ShowMessage(dlg.Window(), "Cannot access communications port", kDefaultCaption, MsgButtons::Ok,
                MsgIcon::None);
    return false;
  }
  dlg.SetTimer(kTransferTimer, kTransferTickMs);
  ProgressSetPosition(0);
  return true;
}

int RunTransferDialog(WindowId owner, const char* templateName, DialogProc proc) {
  if (!ReopenIfGone(owner)) return -1;
  const int result = Platform().DialogBoxParam(owner, templateName, proc, 0);
  Comm().Notify(PortDeviceId(), nullptr);
  ProgressRelease();
  return result;
}

bool DisarmTransfer(Dialog& dlg, const char* message, bool allowRetry) {
  dlg.KillTimer(kTransferTimer);
  Comm().Notify(PortDeviceId(), nullptr);
  if (message == nullptr) return true;
  int answer = ShowMessage(dlg.Window(), message, "Communications Error",
                           allowRetry ? MsgButtons::RetryCancel : MsgButtons::Ok, MsgIcon::Stop);
  return allowRetry && answer == kIdRetry;
}

// ---------------------------------------------------------------------------------------------
// The "Setup Port" dialog

namespace {

void LoadPortChoices(Dialog& dlg) {
  if (gProfile.com < 0 || gProfile.com > kLastPort) gProfile.com = 0;
  const std::vector<SerialDevice> ordered = OrderedDevices();
  for (int n = 0; n <= kLastPort; ++n) dlg.AddItem(kIdPortList, PortItemText(n, ordered));
  dlg.SetSelection(kIdPortList, gProfile.com);
  dlg.SetText(kIdPortDevice, PortDeviceLine(gProfile.com));
}

void ShowSelectedDevice(Dialog& dlg) {
  int selected = dlg.Selection(kIdPortList);
  dlg.SetText(kIdPortDevice, selected < 0 ? std::string() : PortDeviceLine(selected));
}

void ChoosePort(Dialog& dlg) {
  int selected = dlg.Selection(kIdPortList);
  if (selected < 0 || selected > kLastPort) {
    ShowMessage(dlg.Window(), "Invalid Port", kDefaultCaption, MsgButtons::Ok, MsgIcon::None);
    return;
  }
  dlg.End(selected);
}

bool OnSetupCommand(Dialog& dlg, int id, int notify) {
  switch (id) {
    case kIdLinkOk: ChoosePort(dlg); return true;
    case kIdLinkCancel: dlg.End(-1); return true;
    case kIdPortList:
      if (notify == kListSelChange) ShowSelectedDevice(dlg);
      return true;
    default: return false;
  }
}

}  // namespace

bool DLGPROCSETUPPORT(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: LoadPortChoices(dlg); return true;
    case Message::Command: return OnSetupCommand(dlg, msg.id, msg.notify);
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}
