// The "Edit Memory" dialog for memory channels, VFO A, VFO B and Home.
#pragma once

#include "platform/platform.h"

// target -1 VFO A, -2 VFO B, -3 Home.
int EditVfoOrHome(WindowId owner, int target);
