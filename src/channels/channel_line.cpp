// SPDX-License-Identifier: GPL-3.0-or-later
// The text of one row of the channel list.
#include "channels/channel_line.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "channels/channel_ops.h"
#include "channels/channel_tables.h"

namespace {

// Column marks indexed by the field's value. The split mark is the Latin-1 plus-minus sign.
constexpr std::array<std::string_view, 4> kShiftMarks = {"", "-", "+", "\xB1"};
constexpr std::array<std::string_view, 4> kPagingMarks = {"", "P", "TP", "C"};
constexpr std::array<std::string_view, 4> kToneMarks = {"", "E", "ED", "DCS"};

}  // namespace

std::string FormatChannelLine(const DocumentData& doc, int n, Edition edition) {
  std::string line = ChannelLabel(doc, n);
  if (!IsChannelProgrammed(doc, n)) return line;
  const ConstChannelRecord rec = *ChannelRecordAt(doc, n);

  const std::int32_t kilohertz = ReceiveFrequency(rec, edition) / 1000;
  char frequency[16];
  std::snprintf(frequency, sizeof frequency, "%d.%03d", static_cast<int>(kilohertz / 1000),
                static_cast<int>(kilohertz % 1000));

  line += '\t';
  line += frequency;
  line += kShiftMarks[rec.shiftMode()];
  line += '\t';
  line += kPagingMarks[rec.pagingMode()];
  line += '\t';
  line += kToneMarks[rec.toneMode()];
  line += '\t';
  if (rec.skip()) line += 'S';
  line += '\t';
  if (!rec.notMasked()) line += 'M';
  line += '\t';
  if (rec.alphaShow()) line += DecodeAlphaTag(rec);
  return line;
}
