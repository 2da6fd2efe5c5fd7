// SPDX-License-Identifier: GPL-3.0-or-later
// The hex listing of a radio image.
#include "diag/image_listing.h"

#include <cstdio>

#include "image/image_layout.h"

// Formats the image as text rows in one reused buffer, copying each finished row into the returned
// list.
std::vector<std::string> ImageListingLines(const RadioImage& image) {
  constexpr int kBytesPerLine = 16;
  std::vector<std::string> lines;
  char line[128];
  std::snprintf(line, sizeof line, "List of current doc (size = %d, MCHN = %d):", kImageSize,
                kChannelRecordSize);
  lines.emplace_back(line);
  for (int offset = 0; offset < kImageSize; offset += kBytesPerLine) {
    int used = std::snprintf(line, sizeof line, "%03X:", offset);
    for (int i = 0; i < kBytesPerLine; ++i) {
      // Each byte adds three characters at used, so a row grows from 4 to 4 + 16 * 3 = 52, well
      // within the buffer.
      used += std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used), " %02X",
                            image[static_cast<std::size_t>(offset + i)]);
    }
    lines.emplace_back(line);
  }
  return lines;
}
