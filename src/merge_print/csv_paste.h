// SPDX-License-Identifier: GPL-3.0-or-later
// Channels on the clipboard as text: the generic CSV list for copying from the channel table,
// and reading what is pasted into it, a CSV list or the rows a spreadsheet copies
// (tab-separated), with or without the header line.
#pragma once

#include <string>
#include <string_view>

#include "channels/channel_table.h"
#include "image/radio_document.h"

// The programmed memory channels of doc as CSV text, in the edition of the program.
std::string CopyCsvChannels(const DocumentData& doc);
// Reads the text as a channel list of the program's edition and limits. Text without a header
// line is read in the columns a copy writes. Refuses the whole paste when it is bigger than a
// channel list file may be, a row is refused, there are no rows, or the rows do not fit from
// first to the last channel; otherwise stores
// each row over its channel as the CSV import stores it. Lines count from the text's first.
TablePaste PasteCsvChannels(DocumentData& doc, int first, std::string_view text);
