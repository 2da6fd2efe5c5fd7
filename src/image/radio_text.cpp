// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's text and digit codes.
#include "image/radio_text.h"

#include <algorithm>

namespace {

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The C library's white space, as the original "%d"-style number reading skips it.
bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Numbers longer than this mean nothing as a frequency; capping them keeps the arithmetic
// below inside 64 bits.
constexpr std::int64_t kNumberCap = 10'000'000'000;

void ReplaceAll(std::string& text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
}

}  // namespace

std::int64_t ReadDecimal(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = std::min(value * 10 + (text[at] - '0'), kNumberCap);
  }
  return negative ? -value : value;
}

std::string DecodeRadioText(std::span<const std::uint8_t> codes) {
  std::string text;
  text.reserve(codes.size());
  for (std::uint8_t code : codes) text += code < kRadioCharset.size() ? kRadioCharset[code] : '?';
  return text;
}

std::vector<std::uint8_t> EncodeRadioText(std::string_view text, std::size_t count) {
  std::vector<std::uint8_t> codes(count, kRadioSpaceCode);
  for (std::size_t i = 0; i < count && i < text.size(); ++i) {
    const std::size_t code = kRadioCharset.find(UpperAscii(text[i]));
    if (code != std::string_view::npos) codes[i] = static_cast<std::uint8_t>(code);
  }
  return codes;
}

bool IsBlankText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

void TrimTrailingSpaces(std::string& text) {
  const std::size_t keep = text.find_last_not_of(' ');
  text.erase(keep == std::string::npos ? 0 : keep + 1);
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

char HexDigitChar(int value) {
  return "0123456789ABCDEF"[value & 0x0F];
}

void DtmfSymbolsToLetters(std::string& text) {
  ReplaceAll(text, '*', 'E');
  ReplaceAll(text, '#', 'F');
}

void DtmfLettersToSymbols(std::string& text) {
  ReplaceAll(text, 'E', '*');
  ReplaceAll(text, 'F', '#');
}

// Only the first 17 characters count. A "K" anywhere makes the number kilohertz and ends it;
// an "M" just ends it. The fraction is read as millionths, so it is padded or cut to 6 digits,
// and a kilohertz value drops its fraction.
//
// The result is computed in 64 bits. A value that does not fit in a signed 32-bit hertz count
// (4295 MHz and more, or a kilohertz-sized whole part with a fraction, read as megahertz) comes
// back as kFrequencyOutOfRange: the callers compare the result as a signed number with limits of
// at most 999999999 Hz, so it is refused like any other frequency out of band.
std::int32_t ParseFrequencyText(std::string_view text) {
  std::string copy(text.substr(0, 17));
  std::transform(copy.begin(), copy.end(), copy.begin(), UpperAscii);

  bool kilohertz = false;
  if (const std::size_t k = copy.find('K'); k != std::string::npos) {
    copy.erase(k);
    kilohertz = true;
  }
  if (const std::size_t m = copy.find('M'); m != std::string::npos) copy.erase(m);

  std::string wholePart = copy;
  std::int64_t fraction = 0;
  if (const std::size_t dot = copy.find('.'); dot != std::string::npos) {
    wholePart = copy.substr(0, dot);
    std::string fractionPart = copy.substr(dot + 1);
    TrimTrailingSpaces(fractionPart);
    fractionPart.resize(6, '0');
    fraction = ReadDecimal(fractionPart);
  }
  std::int64_t whole = ReadDecimal(wholePart);
  if (whole < 0 || fraction < 0) whole = fraction = 0;
  if (fraction == 0 && whole > 9999) kilohertz = true;

  const std::int64_t hertz = kilohertz ? whole * 1000 : whole * 1'000'000 + fraction;
  return hertz > kFrequencyOutOfRange ? kFrequencyOutOfRange : static_cast<std::int32_t>(hertz);
}
