// SPDX-License-Identifier: GPL-3.0-or-later
// The radio image's layout: where each region lies in the 1552 bytes, the three clone blocks
// that travel over the cable, the bytes that say which keypad and channel count the radio has,
// and the two editions' factory-default images.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "image/edition.h"
#include "image/radio_document.h"

// Clone blocks: only these stretches travel over the cable. Everything else in the image
// (0x1F2-0x1FF, 0x3EA-0x3FF, 0x5C2-0x5FF, 0x601-0x60F) stays on the PC.
struct CloneBlock {
  int offset;
  int length;
  constexpr int End() const { return offset + length; }
};
inline constexpr std::array<CloneBlock, 3> kCloneBlocks{{
    {0x000, 498},  // ends before 0x1F2
    {0x200, 490},  // ends before 0x3EA
    {0x400, 450},  // ends before 0x5C2
}};

// Map of regions (image offsets).
inline constexpr int kSignatureOffset = 0x000;        // A5 5A A5 5A from the radio, never tested
inline constexpr int kRadioByteOffset = 0x004;        // not interpreted; a template supplies it
inline constexpr int kKeypadNibbleOffset = 0x005;     // bits 0-3: the keypad type
inline constexpr int kEmptyMapAOffset = 0x006;        // 4 bytes, empty flags of slots 0-29
inline constexpr int kCurrentBankOffset = 0x00A;      // bank of the current memory channel
inline constexpr int kCurrentPositionOffset = 0x00B;  // its position inside that bank
inline constexpr int kBankPositionsOffset = 0x00C;    // 9 bytes, remembered position per bank
inline constexpr int kStateWordOffset = 0x016;        // little-endian word
inline constexpr int kSecondStateWordOffset = 0x01A;  // little-endian word, same meaning
inline constexpr int kCwIdFlagOffset = 0x028;         // bit 7
inline constexpr int kCallsignOffset = 0x02C;         // 8 RadioCharset codes, one per byte
inline constexpr int kCallsignLength = 8;
inline constexpr int kSettingsOffset = 0x04C;  // 10 bytes of radio-wide settings bits
inline constexpr int kSettingsLength = 10;
inline constexpr int kBankSizesOffset = 0x05C;  // 9 bytes, channels allocated per bank
inline constexpr int kBankCount = 9;
inline constexpr int kHomeChannelOffset = 0x066;
inline constexpr int kVfoAOffset = 0x072;
inline constexpr int kVfoBOffset = 0x07E;
inline constexpr int kEmptyMapBOffset = 0x200;      // 10 bytes, empty flags of slots 30-98
inline constexpr int kPagingOptionsOffset = 0x55C;  // bits 0-4
inline constexpr int kAutodialOffset = 0x55E;       // 10 memories of 8 bytes
inline constexpr int kAutodialCount = 10;
inline constexpr int kAutodialLength = 8;
inline constexpr int kPageCodesOffset = 0x5AE;  // 10 slots of 2 bytes
inline constexpr int kPageCodeCount = 10;
inline constexpr int kRadioTypeByteOffset = 0x600;  // the type byte of every block header

inline constexpr std::uint8_t kKeypadNibbleMask = 0x0F;        // 0x0 = "A16D/S: 99ch", 0xF = 30ch
inline constexpr std::uint8_t kThirtyChannelKeypadBit = 0x02;  // in the KeypadNibble
inline constexpr std::uint8_t kNinetyNineChannelBit = 0x02;    // in the RadioTypeByte

// Memory channel slots: 99 records of 12 bytes in three runs, one per clone block.
inline constexpr int kChannelRecordSize = 12;
inline constexpr int kMaxChannels = 99;
inline constexpr int kSmallRadioChannels = 30;  // RadioTypeByte bit 1 clear
struct SlotRun {
  int firstSlot;
  int slotCount;
  int offset;  // of the run's first slot
};
inline constexpr std::array<SlotRun, 3> kSlotRuns{{
    {0, 30, 0x08A},
    {30, 40, 0x20A},
    {70, 29, 0x400},
}};

// Empty map B is addressed from slot 24 on, so its first byte overlaps map A's last byte.
inline constexpr int kEmptyMapBFirstSlot = 24;

// The image offset of memory channel slot n (0-98).
constexpr int MemorySlotOffset(int n) {
  const SlotRun* run = &kSlotRuns[0];
  for (const SlotRun& r : kSlotRuns) {
    if (n >= r.firstSlot) run = &r;
  }
  return run->offset + kChannelRecordSize * (n - run->firstSlot);
}

// Whether the empty map marks slot n (0-98) empty: map A answers for slots 0-29, map B for the
// rest. Whether the slot exists at all is the channel count's question.
inline bool IsSlotMarkedEmpty(const RadioImage& image, int n) {
  const int map = n < kSmallRadioChannels ? kEmptyMapAOffset : kEmptyMapBOffset;
  const int bit = n < kSmallRadioChannels ? n : n - kEmptyMapBFirstSlot;
  return ((image[map + bit / 8] >> (bit % 8)) & 1) != 0;
}

// A radio type byte, the image's or the one a block header carries, says 99 channels (three clone
// blocks); otherwise the radio has 30 channels and one block.
constexpr bool IsNinetyNineChannelType(std::uint8_t typeByte) {
  return (typeByte & kNinetyNineChannelBit) != 0;
}
// The channel count, the clone blocks and empty map B follow the RadioTypeByte alone.
inline bool HasNinetyNineChannels(const RadioImage& image) {
  return IsNinetyNineChannelType(image[kRadioTypeByteOffset]);
}
// What the keypad nibble says, which can disagree with the type byte: bit 1 is clear in the
// 99-channel code 0x0 and set in the 30-channel code 0xF. The keypad lists show this one.
inline bool HasNinetyNineChannelKeypad(const RadioImage& image) {
  return (image[kKeypadNibbleOffset] & kThirtyChannelKeypadBit) == 0;
}

// Copies the edition's factory-default image over the image.
void LoadDefaultImage(RadioImage& image, Edition edition);

// The edition whose radio the image came from, for a file, which does not record it. The
// frequencies decide: the two editions count the same 16-bit numbers in units twice apart, so a
// record that lies in one edition's band lies far outside the other's. Home, VFO A, VFO B and
// every programmed channel give a vote each. Only where they are even (an image without any
// record in either band) do the bytes in which the two default images differ decide: the radio
// byte, the upper keypad nibble and the type byte's other bits. Nothing when those are even too.
std::optional<Edition> DetectImageEdition(const RadioImage& image);

// Sets the keypad type: the KeypadNibble and the 99-channel bit of the RadioTypeByte change
// together; the other bits of both bytes are kept.
void SetKeypadType(RadioImage& image, bool keypad99);
