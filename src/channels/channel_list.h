// The "Memory Channels" list dialog.
#pragma once

#include "platform/platform.h"

int ShowChannelList(WindowId owner);
