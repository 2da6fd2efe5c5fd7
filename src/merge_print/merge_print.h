// SPDX-License-Identifier: GPL-3.0-or-later
// Merging channels from another radio data file, and printing the channel list.
#pragma once

#include "platform/platform.h"

void ShowMergeMemories();
void PrintChannelList(WindowId mainWindow);
