// SPDX-License-Identifier: GPL-3.0-or-later
// Typed frequencies: any text of the kind a user can type into a frequency box. The parser's
// result is compared with the parsing rule worked out again in exact arithmetic: where the value
// fits in a signed 32-bit hertz count it must be that value, elsewhere kFrequencyOutOfRange, which
// every band limit refuses. Undefined behaviour (an overflow on the way) is a finding of its own.
#include <string>

#include "fuzz_target.h"
#include "image/radio_text.h"

namespace {

__extension__ typedef __int128 Exact;  // wide enough for 17 digits times a million

// A signed decimal as the rule reads one: leading white space, a sign, digits to the first
// non-digit. Exact: at most 17 characters reach here.
Exact ReadNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  Exact value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

Exact ExpectedHertz(std::string text) {
  text = text.substr(0, 17);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  bool kilohertz = false;
  if (const std::size_t k = text.find('K'); k != std::string::npos) {
    text.erase(k);
    kilohertz = true;
  }
  if (const std::size_t m = text.find('M'); m != std::string::npos) text.erase(m);
  std::string whole = text;
  std::string fraction;
  bool hasFraction = false;
  if (const std::size_t dot = text.find('.'); dot != std::string::npos) {
    whole = text.substr(0, dot);
    fraction = text.substr(dot + 1);
    hasFraction = true;
  }
  Exact w = ReadNumber(whole);
  Exact f = 0;
  if (hasFraction) {
    while (!fraction.empty() && fraction.back() == ' ') fraction.pop_back();
    while (fraction.size() < 6) fraction += '0';
    f = ReadNumber(fraction.substr(0, 6));
  }
  if (w < 0 || f < 0) w = f = 0;
  if (f == 0 && w > 9999) kilohertz = true;
  return kilohertz ? w * 1000 : w * 1000000 + f;
}

std::string Describe(Exact value) {
  if (value == 0) return "0";
  std::string digits;
  for (Exact v = value < 0 ? -value : value; v > 0; v /= 10) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
  }
  return value < 0 ? "-" + digits : digits;
}

void Run(FuzzInput input) {
  // Text typed into a box ends at its first NUL.
  std::string text(input.begin(), input.end());
  text = text.substr(0, text.find('\0'));
  const std::int32_t hertz = ParseFrequencyText(text);
  const Exact expected = ExpectedHertz(text);
  const std::string detail = "text \"" + text + "\" gave " + std::to_string(hertz) +
                             ", the rule says " + Describe(expected);
  FUZZ_EXPECT_MSG(hertz >= 0, detail);
  if (expected < kFrequencyOutOfRange) {
    FUZZ_EXPECT_MSG(hertz == expected, detail);
  } else {
    FUZZ_EXPECT_MSG(hertz == kFrequencyOutOfRange, detail);
  }
}

std::vector<FuzzSeed> Seeds(const SeedSources&) {
  const char* texts[] = {
      "146.52",   "146.520 MHz", "146.5125",          "146520",       "146520.0",
      "146",      "600 kHz",     "1.2 MHz",           "146.52K",      "-5",
      "",         "146.5200001", "146.52  ",          "10000",        "144",
      "4295",     "4294.967295", "99999999999999999", "  +446.00625", "12500.5",
      "0.000001", "5 m",         "2147.483647",       "2147483.647k",
  };
  std::vector<FuzzSeed> seeds;
  int n = 0;
  for (const char* text : texts) {
    const std::string s(text);
    seeds.push_back({"text-" + std::to_string(n++), FuzzBytes(s.begin(), s.end())});
  }
  return seeds;
}

}  // namespace

const FuzzTarget kFrequencyTextTarget{"frequency_text", Run, Seeds};
