// SPDX-License-Identifier: GPL-3.0-or-later
// The hex listing of a radio image: the debug tools' "List Doc" and tavrix-cli dump.
#pragma once

#include <string>
#include <vector>

#include "image/radio_document.h"

// A header line giving the image size and the channel record size, then one line per 16 bytes
// ("%03X: %02X %02X ..."), 97 lines in all.
std::vector<std::string> ImageListingLines(const RadioImage& image);
