// SPDX-License-Identifier: GPL-3.0-or-later
// What changed between two radio images, in the user's words: channels added, emptied, moved or
// changed field by field, VFO A/B and Home, banks, every radio-wide setting by its label, page
// codes, autodial numbers, the callsign and, last, the bytes no field explains. tavrix-cli diff,
// "Compare with..." and the write's warning all read this one comparison.
#pragma once

#include <string>
#include <vector>

#include "image/edition.h"
#include "image/radio_document.h"

struct ImageDifference {
  enum class Kind { kChannel, kSetting, kBytes };
  Kind kind;
  int offset;  // where in the image the difference lies: the lines go in this order
  std::string text;
};

struct ImageComparison {
  std::vector<ImageDifference> differences;  // in image order, the unexplained bytes last

  bool Same() const { return differences.empty(); }
  // Memory channels, VFO A/B and Home that differ.
  int ChangedChannels() const;
  // Everything else that has a name: settings, banks, codes, numbers, the callsign.
  int ChangedSettings() const;
  std::vector<std::string> Lines() const;
};

// Compares the images of two documents (the PC-side tables do not travel to the radio and are
// left out). The edition gives the frequencies their units.
ImageComparison CompareImages(const DocumentData& before, const DocumentData& after,
                              Edition edition);
