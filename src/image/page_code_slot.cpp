// SPDX-License-Identifier: GPL-3.0-or-later
// The page code slot's layout, bytes counted from the slot's start.
#include "image/page_code_slot.h"

#include "image/bit_field.h"
#include "image/image_layout.h"

namespace {

constexpr int kSlotSize = 2;
constexpr BitField kDecodeFlag{0, 5, 1};
// The first digit shares byte 0 with the Decode flag; the other two fill byte 1, high nibble
// first. Bytes 23 45 read as digits 3, 4, 5 with Decode set, since 0x20 is bit 5.
constexpr std::array<BitField, 3> kDigits{{{0, 0, 4}, {1, 4, 4}, {1, 0, 4}}};  // first..third

int SlotOffset(int slot) {
  // The slot must be 0-9: slot 9 takes 0x5C0 and 0x5C1, the last two bytes of the third clone
  // block.
  return kPageCodesOffset + kSlotSize * slot;
}

}  // namespace

PageCodeSlot ReadPageCodeSlot(const RadioImage& image, int slot) {
  const std::uint8_t* bytes = image.bytes.data() + SlotOffset(slot);
  PageCodeSlot code{};
  for (std::size_t i = 0; i < kDigits.size(); ++i) code.digits[i] = kDigits[i].Read(bytes);
  code.decode = kDecodeFlag.Read(bytes) != 0;
  return code;
}

void WritePageCodeSlot(RadioImage& image, int slot, const PageCodeSlot& code) {
  std::uint8_t* bytes = image.bytes.data() + SlotOffset(slot);
  for (std::size_t i = 0; i < kDigits.size(); ++i) kDigits[i].Write(bytes, code.digits[i]);
  kDecodeFlag.Write(bytes, code.decode ? 1 : 0);
}
