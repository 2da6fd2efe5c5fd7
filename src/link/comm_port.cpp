// SPDX-License-Identifier: GPL-3.0-or-later
// The serial port: its number in the profile, the device behind it, opening and closing it with
// the clone line settings, the "Setup Port" dialog, and arming and disarming around a transfer.
#include "link/comm_port.h"

#include <grp.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "image/program_state.h"
#include "link/link_controls.h"
#include "link/progress_bar.h"
#include "platform/comm.h"
#include "platform/profile.h"

namespace {

constexpr int kLastPort = 9;
constexpr int kTickMs = 250;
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
  if (portNumber <= 0) return {};
  if (auto given = gCommPort.deviceOverrides.find(portNumber);
      given != gCommPort.deviceOverrides.end()) {
    return given->second;
  }
  std::string named = GetProfileString("Ports", PortName(portNumber), "");
  if (!named.empty()) return named;
  std::vector<SerialDevice> devices = OrderedDevices();
  if (portNumber > static_cast<int>(devices.size())) return {};
  return devices[portNumber - 1].path;
}

std::string PortDeviceLine(int portNumber) {
  if (portNumber <= 0) return "No serial port";
  std::string path = PortDevicePath(portNumber);
  if (path.empty()) return "No device for " + PortName(portNumber);
  char resolved[PATH_MAX];
  std::string real = realpath(path.c_str(), resolved) != nullptr ? resolved : path;
  for (const SerialDevice& device : Comm().Devices()) {
    char other[PATH_MAX];
    std::string otherReal = realpath(device.path.c_str(), other) != nullptr ? other : device.path;
    if (otherReal == real && !device.description.empty()) return path + ", " + device.description;
  }
  return path;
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
  dlg.SetTimer(kTransferTimer, kTickMs);
  ProgressSetPosition(0);
  return true;
}

int RunTransferDialog(WindowId owner, const char* templateName, DialogProc proc) {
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
  dlg.AddItem(kIdPortList, "None");
  for (int n = 1; n <= kLastPort; ++n) dlg.AddItem(kIdPortList, PortName(n));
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
