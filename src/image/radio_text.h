// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's text and digit codes: the 60-character alphabet the radio displays, DTMF digits
// in their two written forms, hexadecimal digits, and the parser of typed frequencies. None of
// these fail: bad input maps to a defined value and range checks belong to the callers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A character's code is its position here (0x24 is the space, the fill code of every field).
// The character between '~' and ';' is a single backslash.
inline constexpr std::string_view kRadioCharset =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ ()+-=*/^#[:!?%&_$~\\;<>@";
static_assert(kRadioCharset.size() == 60);
inline constexpr std::uint8_t kRadioSpaceCode = 0x24;

// One character per code; a code that is not in the alphabet reads as '?'. Trailing spaces stay.
std::string DecodeRadioText(std::span<const std::uint8_t> codes);
// Exactly count codes: upper-cased, a character outside the alphabet becomes a space, a short
// text is filled with spaces, a long one is cut.
std::vector<std::uint8_t> EncodeRadioText(std::string_view text, std::size_t count);

// Empty, or only space characters (tabs are not blank).
bool IsBlankText(std::string_view text);
void TrimTrailingSpaces(std::string& text);

// '0'-'9', 'A'-'F', 'a'-'f' give 0-15; any other character gives 0.
int HexDigitValue(char c);
// The low 4 bits as '0'-'9' or 'A'-'F'.
char HexDigitChar(int value);

// DTMF codes 0xE and 0xF are written "E"/"F" or "*"/"#"; these swap one form for the other.
void DtmfSymbolsToLetters(std::string& text);
void DtmfLettersToSymbols(std::string& text);

// A signed decimal number as typed into a number field: leading white space, an optional sign,
// then digits up to the first non-digit; no digits give 0. Capped at 10^10 either way, so a long
// run of digits stays far out of any range a caller checks.
std::int64_t ReadDecimal(std::string_view text);

// A typed frequency in hertz: "146.52", "146.520 MHz", "600 kHz", or a plain number (above 9999
// it counts as kilohertz). Text without a number, or a negative one, gives 0. A value beyond
// 32 bits gives kFrequencyOutOfRange, which every frequency limit rejects.
std::int32_t ParseFrequencyText(std::string_view text);
inline constexpr std::int32_t kFrequencyOutOfRange = INT32_MAX;
