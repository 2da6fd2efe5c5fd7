// The one serial port of the program: which port, opening it with the clone line settings,
// closing it, and the "Setup Port" dialog.
#pragma once

#include <string>

#include "platform/platform.h"

bool OpenPort(WindowId owner, const std::string& lineSettings);
void ClosePort();
bool RunPortSetup(WindowId owner, const std::string& lineSettings);
bool IsPortOpen();

constexpr const char* kCloneLineSettings = "4800,N,8,2";
