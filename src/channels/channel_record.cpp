// The channel record's codecs: frequencies from units, the frequency text, the alpha tag.
#include "channels/channel_record.h"

#include <cstdio>
#include <cstdlib>

#include "channels/channel_tables.h"

namespace {

// Stand-in for the radio text codec until src/image/radio_text.h is on main.
constexpr std::string_view kCharset =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ ()+-=*/^#[:!?%&_$~\\;<>@";

std::string DecodeRadioText(const std::uint8_t* codes, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += codes[i] < kCharset.size() ? kCharset[codes[i]] : '?';
  return text;
}

void EncodeRadioText(std::string_view text, int count, std::uint8_t* codesOut) {
  for (int i = 0; i < count; ++i) {
    char c = i < static_cast<int>(text.size()) ? text[i] : ' ';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const std::size_t at = kCharset.find(c);
    codesOut[i] = static_cast<std::uint8_t>(at == std::string_view::npos ? 0x24 : at);
  }
}

}  // namespace

std::int32_t FrequencyUnit(ConstChannelRecord rec, Edition edition) {
  return EditionFrequencyUnit(edition, rec.fineUnit());
}

std::int32_t ReceiveFrequency(ConstChannelRecord rec, Edition edition) {
  return rec.rxUnits() * FrequencyUnit(rec, edition);
}

std::int32_t ShiftFrequency(ConstChannelRecord rec) {
  return rec.shiftUnits() * kShiftUnitHz;
}

std::int32_t TransmitFrequency(ConstChannelRecord rec, Edition edition) {
  const std::int32_t rx = ReceiveFrequency(rec, edition);
  switch (rec.shiftMode()) {
    case kShiftMinus: return rx - ShiftFrequency(rec);
    case kShiftPlus: return rx + ShiftFrequency(rec);
    case kShiftSplit: return rec.txField() * FrequencyUnit(rec, edition);
    default: return rx;
  }
}

std::string FormatFrequency(std::int32_t hz) {
  // A minus-shifted frequency below the shift is negative; the sign goes in front of the whole
  // text so the decimals stay digits.
  const char* sign = hz < 0 ? "-" : "";
  const long magnitude = std::labs(static_cast<long>(hz));
  char text[32];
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
  return DecodeRadioText(codes.data(), kAlphaTagLength);
}

void EncodeAlphaTag(ChannelRecord rec, std::string_view text) {
  AlphaCodes codes{};
  EncodeRadioText(text, kAlphaTagLength, codes.data());
  rec.setAlphaCodes(codes);
}

int FindCtcssIndex(int tenths) {
  for (int i = 0; i < kCtcssToneCount; ++i) {
    if (CtcssTones[i] == tenths) return i;
  }
  return -1;
}
