// SPDX-License-Identifier: GPL-3.0-or-later
// The printed channel listing: a title line with the document's name, the column headings and
// one fixed-column line per programmed memory channel, built in memory before anything is
// printed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/edition.h"
#include "image/radio_document.h"

// The lines of a listing, held within the limits of the packed buffer the listing has always
// been kept in: each line takes its length plus 3 bytes (a 16-bit length and a terminating zero)
// and the list ends with a 2-byte marker; the buffer starts at 5000 bytes, grows 2500 at a time
// and may not pass 59999 bytes, and no line may be longer than 2496 characters.
class PrintListing {
 public:
  static constexpr std::size_t kMaxLineLength = 2496;
  static constexpr std::size_t kInitialBytes = 5000;
  static constexpr std::size_t kGrowBytes = 2500;
  static constexpr std::size_t kMaxBytes = 59999;

  // Adds a line; answers false (and keeps nothing more) when the line or the buffer would be
  // too long.
  bool Add(std::string line);
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::size_t usedBytes_ = 2;  // the end marker
  std::size_t capacity_ = kInitialBytes;
};

// One channel's line of the listing (the channel must be programmed).
std::string PrintChannelLine(const DocumentData& doc, int n, Edition edition);

// The whole listing of a document: the title, the headings and the programmed channels in index
// order. On failure shows "Out of memory" and answers nothing.
std::optional<std::vector<std::string>> BuildPrintListing(const DocumentData& doc,
                                                          std::string_view documentName,
                                                          Edition edition);
// The listing of the live document under its name, in the program's edition.
std::optional<std::vector<std::string>> BuildPrintListing();
