// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's text codes, DTMF forms, hex digits and the frequency parser.
#include "image/radio_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Codes = std::vector<std::uint8_t>;

TEST(RadioText, EveryCodeDecodesToItsCharacterAndBackAgain) {
  // A character's position in this string is its code: 'A' at index 10 is 0x0A, the space at 36 is
  // 0x24 and '@' at 59 is 0x3B, the last code. Moving or inserting a character shifts the codes of
  // those after it.
  const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ ()+-=*/^#[:!?%&_$~\\;<>@";
  Codes all;
  for (int code = 0; code < 60; ++code) all.push_back(static_cast<std::uint8_t>(code));
  EXPECT_EQ(DecodeRadioText(all), alphabet);
  EXPECT_EQ(EncodeRadioText(alphabet, 60), all);

  // Spot checks from the code table.
  const std::uint8_t space[] = {0x24}, paren[] = {0x25}, hash[] = {0x2D}, dollar[] = {0x35},
                     backslash[] = {0x37}, at[] = {0x3B};
  EXPECT_EQ(DecodeRadioText(space), " ");
  EXPECT_EQ(DecodeRadioText(paren), "(");
  EXPECT_EQ(DecodeRadioText(hash), "#");
  EXPECT_EQ(DecodeRadioText(dollar), "$");
  EXPECT_EQ(DecodeRadioText(backslash), "\\");
  EXPECT_EQ(DecodeRadioText(at), "@");
}

TEST(RadioText, CodesOutsideTheAlphabetDecodeAsQuestionMarks) {
  // 0x3C is the first value past the last code, 59. The valid 0x0A at the end shows that decoding
  // carries on after unknown codes, one character per byte. '?' also has a code of its own, 0x31,
  // so the decoded text cannot tell the two apart.
  const std::uint8_t codes[] = {0x3C, 0x3F, 0x40, 0xFF, 0x0A};
  EXPECT_EQ(DecodeRadioText(codes), "????A");
  EXPECT_EQ(DecodeRadioText({}), "");
}

TEST(RadioText, EncodingUpperCasesFillsWithSpacesAndCutsLongText) {
  // count is the exact number of codes wanted, whatever the text's length: "ab(" with 4 gets one
  // 0x24 as fill, "hello world" loses its last seven characters. A character outside the alphabet
  // becomes the space code 0x24, not '?'.
  struct Case {
    std::string text;
    std::size_t count;
    Codes codes;
  };
  const Case cases[] = {
      {"ab(", 4, {0x0A, 0x0B, 0x25, 0x24}},
      {"k9%x", 4, {0x14, 0x09, 0x32, 0x21}},
      {"hello world", 4, {0x11, 0x0E, 0x15, 0x15}},  // HELL
      {"", 8, Codes(8, 0x24)},
      {"a\tb", 3, {0x0A, 0x24, 0x0B}},       // tab
      {"\xE9t\xC9", 3, {0x24, 0x1D, 0x24}},  // accented letters stay unknown
      {"\"q\"", 3, {0x24, 0x1A, 0x24}},      // double quotes
      {"x", 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeRadioText(c.text, c.count), c.codes) << c.text;
}

TEST(RadioText, AnEmptyCallsignDecodesAndTrimsToNothing) {
  // No text and a count of 8 give eight 0x24 codes, which decode to eight spaces; trimming is what
  // makes the empty text come back empty.
  std::string text = DecodeRadioText(EncodeRadioText("", 8));
  EXPECT_EQ(text, "        ");
  TrimTrailingSpaces(text);
  EXPECT_EQ(text, "");
}

TEST(RadioText, BlankMeansOnlySpacesAndTrimmingRemovesOnlyTrailingSpaces) {
  EXPECT_TRUE(IsBlankText(""));
  EXPECT_TRUE(IsBlankText("   "));
  // A tab makes the text non-blank here, although the encoder turns that same tab into a space
  // code.
  EXPECT_FALSE(IsBlankText(" \t "));
  EXPECT_FALSE(IsBlankText(" a "));

  struct Case {
    std::string text, trimmed;
  };
  for (const Case& c : {Case{"W1AW  ", "W1AW"}, Case{"  A B ", "  A B"}, Case{"AB\t", "AB\t"},
                        Case{"   ", ""}, Case{"", ""}}) {
    // Trimming edits its argument in place, so each const case is copied first.
    std::string text = c.text;
    TrimTrailingSpaces(text);
    EXPECT_EQ(text, c.trimmed) << '"' << c.text << '"';
  }
}

TEST(RadioText, HexDigits) {
  struct Case {
    char c;
    int value;
  };
  // A character that is no hex digit gives 0, the same answer as '0', so a caller cannot detect
  // bad input from the value.
  for (const Case& c : {Case{'0', 0}, Case{'9', 9}, Case{'A', 10}, Case{'F', 15}, Case{'a', 10},
                        Case{'f', 15}, Case{'G', 0}, Case{'g', 0}, Case{' ', 0}, Case{'*', 0}}) {
    EXPECT_EQ(HexDigitValue(c.c), c.value) << c.c;
  }
  EXPECT_EQ(HexDigitChar(0), '0');
  EXPECT_EQ(HexDigitChar(9), '9');
  EXPECT_EQ(HexDigitChar(10), 'A');
  EXPECT_EQ(HexDigitChar(15), 'F');
  EXPECT_EQ(HexDigitChar(0x1A), 'A');  // only the low 4 bits count
  // The low four bits of -1 are all set, which makes 15.
  EXPECT_EQ(HexDigitChar(-1), 'F');
}

TEST(RadioText, DtmfFormsSwapOnlyTheTwoSpecialKeys) {
  std::string text = "12*4#ABCD";
  DtmfSymbolsToLetters(text);
  EXPECT_EQ(text, "12E4FABCD");
  DtmfLettersToSymbols(text);
  EXPECT_EQ(text, "12*4#ABCD");
  // The swap cannot be undone for text that mixes both forms: '*' joins the 'E' already there, and
  // on the way back both become '*'. The lower-case 'e' is left alone in both directions.
  std::string mixed = "E*F#e";
  DtmfSymbolsToLetters(mixed);
  EXPECT_EQ(mixed, "EEFFe");
  DtmfLettersToSymbols(mixed);
  EXPECT_EQ(mixed, "**##e");
}

TEST(ParseFrequencyText, TypedFrequenciesGiveHertz) {
  // Hertz are held in 32 signed bits, so 2147483647 is both the largest value and the answer for
  // anything above it. Empty, negative or non-numeric text gives 0.
  struct Case {
    std::string text;
    std::int32_t hertz;
  };
  // A fraction is padded to six digits and added to the whole megahertz: "146.5125" is 146 *
  // 1000000 + 512500. A bare whole number above 9999 counts as kilohertz, so "10000" is 10000 *
  // 1000, while "9999" is still megahertz and overflows.
  const Case cases[] = {
      {"146.52", 146520000},
      {"146.520 MHz", 146520000},
      {"146.5125", 146512500},
      {"146520", 146520000},  // above 9999: kilohertz
      {"146520.0", 146520000},
      {"146", 146000000},
      {"600 kHz", 600000},
      {"1.2 MHz", 1200000},
      {"146.52K", 146000},  // kilohertz drops the fraction
      {"-5", 0},
      {"", 0},
      {"146.5200001", 146520000},  // fraction cut to 6 digits
      {"146.52    ", 146520000},   // spaces after the fraction
      {"10000", 10000000},
      {"9999", 2147483647},  // 9999 MHz does not fit: out of range
      {"144", 144000000},
      {"  +445.5m", 445500000},
      {"446.-5", 0},  // a negative fraction zeroes both parts
      {"abc", 0},
      {"146.52.3", 146000052},  // the fraction "52.3" pads to "52.300" and reads as 52
      {"0.5", 500000},
      {"1234567890123456789", 2147483647},  // only 17 characters count, still out of range
      {"1234567890123456K", 2147483647},
      {"10000.5", 2147483647},  // a kilohertz-sized whole part with a fraction
      {"4294.967296", 2147483647},
      {"2147.483647", 2147483647},
      {"2147.483646", 2147483646},
      {"999.999999", 999999999},
      {"999999K", 999999000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseFrequencyText(c.text), c.hertz) << '"' << c.text << '"';
}
