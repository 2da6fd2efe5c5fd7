// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line text of a memory channel in the channel list.
#pragma once

#include <string>

#include "image/edition.h"
#include "image/radio_document.h"

// The label alone for an empty channel; otherwise tab-separated label, frequency in MHz truncated
// to whole kilohertz with the shift mark after it, paging, tone, skip and mask marks and the
// shown alpha tag. Text is Latin-1: the split mark is the byte 0xB1.
std::string FormatChannelLine(const DocumentData& doc, int n, Edition edition);
