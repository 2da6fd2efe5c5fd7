// The "Channels Per Bank" dialog.
#pragma once

#include "platform/platform.h"

int ShowBankAllocation(WindowId owner);
