// SPDX-License-Identifier: GPL-3.0-or-later
// The one bit-field helper: a field is a run of bits inside one byte, read and written through a
// plain byte pointer. Record and settings layouts are tables of these.
#pragma once

#include <cstdint>

struct BitField {
  int byte;   // byte offset inside the structure
  int shift;  // lowest bit of the field, 0 = least significant
  int width;  // number of bits

  constexpr std::uint8_t Mask() const {
    return static_cast<std::uint8_t>(((1u << width) - 1u) << shift);
  }
  constexpr int Read(const std::uint8_t* bytes) const { return (bytes[byte] & Mask()) >> shift; }
  // Stores the low `width` bits of value; the byte's other bits are kept.
  constexpr void Write(std::uint8_t* bytes, int value) const {
    const unsigned field = (static_cast<unsigned>(value) << shift) & Mask();
    bytes[byte] = static_cast<std::uint8_t>((bytes[byte] & ~Mask()) | field);
  }
};
