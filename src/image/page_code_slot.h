// SPDX-License-Identifier: GPL-3.0-or-later
// The codec of a 2-byte page code slot: three digit nibbles and the Decode flag. The page code
// dialog edits the slots; the channel editor lists them beside each channel's code memory.
#pragma once

#include <array>

#include "image/radio_document.h"

struct PageCodeSlot {
  std::array<int, 3> digits;  // first..third, as stored: a nibble of 10-15 is kept as it is
  bool decode;
};

PageCodeSlot ReadPageCodeSlot(const RadioImage& image, int slot);
// Stores the low four bits of each digit and the flag; bits 4, 6 and 7 of the first byte belong
// to no field here and keep their values.
void WritePageCodeSlot(RadioImage& image, int slot, const PageCodeSlot& code);
