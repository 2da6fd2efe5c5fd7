// SPDX-License-Identifier: GPL-3.0-or-later
// The channel record's codecs: frequencies from units, the frequency text, the alpha tag.
#include "channels/channel_record.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "channels/channel_tables.h"
#include "image/frequency_codec.h"
#include "image/radio_text.h"

std::int32_t FrequencyUnit(ConstChannelRecord rec, Edition edition) {
  return EditionFrequencyUnit(edition, rec.fineUnit());
}

std::int32_t ReceiveFrequency(ConstChannelRecord rec, Edition edition) {
  return UnitsToHertz(rec.rxUnits(), FrequencyUnit(rec, edition));
}

std::int32_t ShiftFrequency(ConstChannelRecord rec) {
  return ShiftUnitsToHertz(rec.shiftUnits());
}

// A split record holds a complete second frequency in the record's own unit, while the shift modes
// add or subtract byte 10 in 50 kHz steps: 146520000 Hz minus 12 steps is 145920000. Nothing
// clamps the result, so it can be negative.
std::int32_t TransmitFrequency(ConstChannelRecord rec, Edition edition) {
  const std::int32_t rx = ReceiveFrequency(rec, edition);
  switch (rec.shiftMode()) {
    case kShiftMinus: return rx - ShiftFrequency(rec);
    case kShiftPlus: return rx + ShiftFrequency(rec);
    case kShiftSplit: return UnitsToHertz(rec.txField(), FrequencyUnit(rec, edition));
    default: return rx;
  }
}

std::string FormatFrequency(std::int32_t hz) {
  // A minus-shifted frequency below the shift is negative; the sign goes in front of the whole
  // text so the decimals stay digits.
  const char* sign = hz < 0 ? "-" : "";
  const long magnitude = std::labs(static_cast<long>(hz));
  char text[32];
  // Integer division truncates rather than rounds: 145006250 Hz gives 1450062 and the text
  // 145.0062. For -400000 Hz the whole part is 0, so only the separate sign keeps the minus in
  // "-0.400".
  if (magnitude % 1000 != 0) {
    const long g = magnitude / 100;
    std::snprintf(text, sizeof text, "%s%ld.%04ld", sign, g / 10000, g % 10000);
  } else {
    const long g = magnitude / 1000;
    std::snprintf(text, sizeof text, "%s%ld.%03ld", sign, g / 1000, g % 1000);
  }
  return text;
}

std::string DecodeAlphaTag(ConstChannelRecord rec) {
  const AlphaCodes codes = rec.alphaCodes();
  return DecodeRadioText(codes);
}

void EncodeAlphaTag(ChannelRecord rec, std::string_view text) {
  const std::vector<std::uint8_t> encoded = EncodeRadioText(text, kAlphaTagLength);
  AlphaCodes codes{};
  // The copy reads exactly kAlphaTagLength codes, so it relies on EncodeRadioText returning at
  // least that many.
  std::copy_n(encoded.begin(), kAlphaTagLength, codes.begin());
  rec.setAlphaCodes(codes);
}

// Only an exact match counts, so callers must handle -1 before using the result as an index.
int FindCtcssIndex(int tenths) {
  for (int i = 0; i < kCtcssToneCount; ++i) {
    if (CtcssTones[i] == tenths) return i;
  }
  return -1;
}
