// SPDX-License-Identifier: GPL-3.0-or-later
// The one serial port of the program: which port, opening it with the clone line settings,
// closing it, the "Setup Port" dialog, and arming and disarming the port around a transfer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/comm.h"
#include "platform/platform.h"

constexpr const char* kCloneLineSettings = "4800,N,8,2";
constexpr int kTransferTimer = 1;     // the transfer dialogs' tick
constexpr int kTransferTickMs = 250;  // its period

// The port number itself is the profile's "Com" value (gProfile.com): 0 = none, 1..9 = COM1..9.
struct CommPort {
  int deviceId = -1;  // from the comm service; meaningful only while open
  bool open = false;
  std::string lineSettings;  // as last opened, for reopening after a failed setup choice
  // Devices given for port numbers by the program itself (tavrix-cli --port); they come before
  // the profile's [Ports] section.
  std::map<int, std::string> deviceOverrides;
};
extern CommPort& gCommPort;  // one member of the link's state, gLink

bool OpenPort(WindowId owner, const std::string& lineSettings);
void ClosePort();
bool RunPortSetup(WindowId owner, const std::string& lineSettings);
bool IsPortOpen();
int PortNumber();    // the stored port number
int PortDeviceId();  // -1 when closed

// The device behind COMn: a device the program was given, else the profile section [Ports] key
// "COMn", else the n-th serial device the system reports (USB adapters first, each group in the
// natural order of their paths) unless another number names that device. Empty when there is
// none.
std::string PortDevicePath(int portNumber);
// The line the setup dialog shows under its list for a port number.
std::string PortDeviceLine(int portNumber);
// The setup dialog's item for a port number, with the device behind it and what the adapter
// says it is: "COM1  /dev/ttyUSB0  FT232R USB UART", "COM2" where there is none, "None" for 0.
// ordered: the system's devices in the order PortDevicePath numbers them.
std::string PortItemText(int portNumber, const std::vector<SerialDevice>& ordered);
// Pins a port number to its device: the profile's [Ports] section gets the device's stable name
// (or its path where it has none), so that another adapter plugged in later does not take the
// number over. A number named there already, or given by the program, stays as it is.
void PinPort(int portNumber);

// Prepares the open port for a transfer run by dlg: clears line errors and events, discards both
// queues, starts the notifications and timer 1 at 250 ms, and sets the progress display to 0.
// Shows "Cannot access communications port" and answers false when the notifications cannot be
// started.
bool ArmTransfer(Dialog& dlg);
// Stops timer 1 and the notifications; with a message, asks it in a "Communications Error" box
// (Retry and Cancel when allowRetry, else OK). Answers true without a message or on Retry.
bool DisarmTransfer(Dialog& dlg, const char* message, bool allowRetry);
// Runs a transfer dialog modally over owner and answers its result. Afterwards no notification
// points at it any more (a dialog that ended on success never disarmed) and the progress
// display's drawing resources are released. A port whose device went away since it was opened
// (a cable pulled and plugged in again) is first opened again under its name; where that fails,
// the open failure is shown to owner, the port stays closed and the dialog does not run (-1).
int RunTransferDialog(WindowId owner, const char* templateName, DialogProc proc);

// The setup dialog's procedure (template "DlgProcSetupPort").
bool DLGPROCSETUPPORT(Dialog& dlg, const Message& msg);
