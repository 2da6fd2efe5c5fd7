// SPDX-License-Identifier: GPL-3.0-or-later
// Merging channels from another radio data file, and printing the channel list.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

void ShowMergeMemories();
void PrintChannelList(WindowId mainWindow);
// File | "Print Preview": the listing's pages exactly as File | "&Print" puts them on paper.
void PreviewChannelList(WindowId mainWindow);
// Prints lines as the channel list prints: the print dialog, the page loop with its copies and
// the "Printing" dialog; the comparison window prints through here too.
void PrintTextLines(WindowId mainWindow, const std::vector<std::string>& lines);
