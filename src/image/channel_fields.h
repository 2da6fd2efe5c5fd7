// SPDX-License-Identifier: GPL-3.0-or-later
// The 12-byte channel record's field layout. It sits in the image layer, below the channel
// codec that gives it a typed view, because deciding a file's edition reads the frequencies of
// the records too.
#pragma once

#include "image/bit_field.h"

// The record layout, byte by byte. Bytes 3-5 hold the alpha tag as four packed 6-bit codes; bytes
// 8-9 the receive frequency and bytes 10-11 the transmit field, both big-endian (the view in
// channels/channel_record.h reads them).
// clang-format off
struct ChannelFields {
  //                                        byte, bit, width
  static constexpr BitField kStepIndex     {0, 0, 3};  // index into the edition's step table
  static constexpr BitField kFineUnit      {0, 3, 1};  // 1 = the edition's fine frequency unit
  static constexpr BitField kArtsMode      {0, 4, 2};  // kArtsModeTexts
  //                                        byte 0 bit 6: not interpreted
  static constexpr BitField kNotMasked     {0, 7, 1};  // 0 = masked ("Mask memory")
  static constexpr BitField kShiftMode     {1, 0, 2};  // ShiftMode
  static constexpr BitField kLowPowerLevel {1, 2, 2};  // kLowPowerLevelTexts
  static constexpr BitField kLowPower      {1, 4, 1};  // 0 = high power
  static constexpr BitField kAlphaShow     {1, 5, 1};  // the radio shows the alpha tag
  static constexpr BitField kToneMode      {1, 6, 2};  // ToneMode
  static constexpr BitField kSkip          {2, 0, 1};  // skip on scan
  static constexpr BitField kClockShift    {2, 1, 1};
  static constexpr BitField kPagingMode    {2, 2, 2};  // PagingMode
  static constexpr BitField kCodeMemory    {2, 4, 4};  // page code slot 0..9, kCodeMemoryTexts
  static constexpr int      kAlphaByte    = 3;         // bytes 3-5, four 6-bit codes
  static constexpr BitField kCtcssIndex    {6, 0, 7};  // index into CtcssTones
  static constexpr BitField kDcsIndex      {7, 0, 7};  // index into DcsCodes
  static constexpr int      kRxUnitsByte  = 8;         // bytes 8-9, big-endian
  static constexpr int      kTxFieldByte  = 10;        // bytes 10-11, big-endian
};
// clang-format on
