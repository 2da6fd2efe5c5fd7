// SPDX-License-Identifier: GPL-3.0-or-later
// The value tables behind the channel record's fields: CTCSS tones, DCS codes and the texts the
// dialogs show for the record's enumerated fields. The step tables, the frequency units and the
// repeater shift are the frequency codec's.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "image/frequency_codec.h"

// CTCSS tones in tenths of a hertz, indexed by the record's ctcssIndex.
inline constexpr int kCtcssToneCount = 39;
inline constexpr std::array<std::uint16_t, kCtcssToneCount> CtcssTones = {
    670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000,
    1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567,
    1622, 1679, 1738, 1799, 1862, 1928, 2035, 2107, 2181, 2257, 2336, 2418, 2503,
};

// The summary table's tone value for a ctcssIndex that names no tone.
inline constexpr std::uint16_t kNoCtcssTone = 1000;

// DCS codes indexed by the record's dcsIndex. Each number's decimal digits are the octal code, so
// "%03d" prints the code as the radio shows it.
inline constexpr int kDcsCodeCount = 104;
inline constexpr std::array<std::uint16_t, kDcsCodeCount> DcsCodes = {
    23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,   // 0-12
    72,  73,  74,  114, 115, 116, 122, 125, 131, 132, 134, 143, 145,  // 13-25
    152, 155, 156, 162, 165, 172, 174, 205, 212, 223, 225, 226, 243,  // 26-38
    244, 245, 246, 251, 252, 255, 261, 263, 265, 266, 271, 274, 306,  // 39-51
    311, 315, 325, 331, 332, 343, 346, 351, 356, 364, 365, 371, 411,  // 52-64
    412, 413, 423, 431, 432, 445, 446, 452, 454, 455, 462, 464, 465,  // 65-77
    466, 503, 506, 516, 523, 526, 532, 546, 565, 606, 612, 624, 627,  // 78-90
    631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754,  // 91-103
};

// Texts of the record's enumerated fields, indexed by the field's value.
inline constexpr std::array<std::string_view, 4> kArtsModeTexts = {
    "Off", "RX (Listen)", "TX (Poll)", "TX/RX (Poll/Listen)"};
// lowPowerLevel 3 is not used by the radio and has no text.
inline constexpr std::array<std::string_view, 3> kLowPowerLevelTexts = {"L3 (2.5 W)", "L2 (1.0 W)",
                                                                        "L1 (0.1 W)"};
inline constexpr std::array<std::string_view, 4> kToneModeTexts = {
    "None", "CTCSS Tone", "CTCSS Tone Squelch", "Digital Code Squelch"};
inline constexpr std::array<std::string_view, 4> kPagingModeTexts = {"None", "Page", "Trigger Page",
                                                                     "Code Squelch"};

// The page code slot a channel uses (codeMemory 0..9): slot 0 is "C", slot 1 the personal code
// "P", slots 2..9 the page codes 1..8.
inline constexpr std::array<std::string_view, 10> kCodeMemoryTexts = {"C", "P", "1", "2", "3",
                                                                      "4", "5", "6", "7", "8"};

// Shift modes, tone modes and paging modes by name, for code that tests a field's value.
enum ShiftMode { kShiftSimplex = 0, kShiftMinus = 1, kShiftPlus = 2, kShiftSplit = 3 };
enum ToneMode { kToneNone = 0, kToneEncode = 1, kToneSquelch = 2, kToneDcs = 3 };
enum PagingMode { kPagingNone = 0, kPagingPage = 1, kPagingTrigger = 2, kPagingCodeSquelch = 3 };
