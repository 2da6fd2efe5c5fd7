// SPDX-License-Identifier: GPL-3.0-or-later
// The two factory-default images, written the way their owner reads them: the FT-10 image as its
// listed first rows plus the rules for the rest, the FT-40 image as the FT-10 image with some
// 16-byte rows replaced. Both are built at compile time; a malformed row is a compile error.
// Deciding an image's edition sits here too, beside the bytes it compares with.
#include "image/image_layout.h"

#include <string_view>

#include "image/channel_fields.h"
#include "image/frequency_codec.h"

namespace {

using ImageBytes = std::array<std::uint8_t, kImageSize>;

// A run of bytes at an image offset, written as the data sheet lists them ("A5 5A ...").
struct HexRow {
  int offset;
  std::string_view bytes;
};
// Every byte from first to last (both included) holds value.
struct Fill {
  int first;
  int last;
  std::uint8_t value;
};
struct BytePatch {
  int offset;
  std::uint8_t value;
};

constexpr int HexNibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw "default image row: not a hexadecimal digit";
}

// Pairs of hex digits separated by single spaces.
constexpr int RowLength(std::string_view text) {
  if ((text.size() + 1) % 3 != 0) throw "default image row: malformed";
  return static_cast<int>((text.size() + 1) / 3);
}

constexpr void WriteRow(ImageBytes& image, const HexRow& row) {
  const int length = RowLength(row.bytes);
  if (row.offset < 0 || row.offset + length > kImageSize) throw "default image row: outside";
  for (int i = 0; i < length; ++i) {
    const std::size_t at = static_cast<std::size_t>(3 * i);
    if (at + 2 < row.bytes.size() && row.bytes[at + 2] != ' ') throw "default image row: spacing";
    image[static_cast<std::size_t>(row.offset + i)] =
        static_cast<std::uint8_t>(HexNibble(row.bytes[at]) * 16 + HexNibble(row.bytes[at + 1]));
  }
}

// FT-10: bytes 0x000-0x095, everything up to the end of slot 0 (the one programmed channel).
constexpr HexRow kFt10ListedRows[] = {
    {0x000, "A5 5A A5 5A B9 0F FE FF FF FF 00 00 00 00 00 00"},
    {0x010, "00 00 00 00 00 00 80 C0 00 00 80 C0 00 A2 8A 28"},
    {0x020, "08 00 70 80 0C 00 00 00 00 0D 0E 24 24 24 24 24"},
    {0x030, "24 24 24 24 88 5D 74 35 85 15 47 83 0D 7A 0A C8"},
    {0x040, "00 1B 02 10 0C 04 30 4A 37 45 03 00 80 18 01 31"},
    {0x050, "30 89 81 08 20 00 00 00 00 00 00 00 1E 00 00 00"},
    {0x060, "00 00 00 00 00 00 80 04 00 A2 8A 28 08 00 71 48"},
    {0x070, "0C 00 80 04 00 A2 8A 28 08 00 70 80 0C 00 80 04"},
    {0x080, "00 A2 8A 28 08 00 70 80 0C 00 80 00 00 A2 8A 28"},
    {0x090, "08 00 70 80 70 80"},
};

// FT-10 slots 1-29 (channels 2-30) are empty records whose alpha tag reads "CH" and the
// two-digit channel number: four 6-bit RadioCharset codes packed into bytes 3-5. "C" and "H"
// give bytes 3 and 4; as the tens digit is at most 3, byte 5 is tens * 64 + units.
constexpr std::array<std::uint8_t, kChannelRecordSize> kFt10SlotPattern{
    0x00, 0x14, 0x00, 0x31, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr int kFt10PatternFirstSlot = 1;
constexpr int kFt10PatternLastSlot = 29;
constexpr int kTagDigitsByte = 5;
// The factory left slot 10 (channel 11) with its third byte 0x01.
constexpr int kFt10OddSlot = 10;
constexpr int kFt10OddSlotByte = 2;
constexpr std::uint8_t kFt10OddSlotValue = 0x01;

// FT-10: the rest of the image after the slots 0-29.
constexpr Fill kFt10Fills[] = {
    {0x1F2, 0x1F2, 0xF1},
    {0x1F3, 0x1FF, 0x00},
    {0x200, 0x3E9, 0xFF},  // empty map B all set; slots
                           // 30-69 all FF
    {0x3EA, 0x3FF, 0x00},
    {0x400, 0x4BF, 0x04},
    {0x4C0, 0x4F6, 0x00},
    {0x4F7, 0x55B, 0x04},
    {0x55C, 0x55C, 0x02},
    {0x55D, 0x5AF, 0x00},
    {0x5B0, 0x5B0, 0x20},
    {0x5B1, 0x5FF, 0x00},
    {0x600, 0x600, 0x22},
    {0x601, 0x60F, 0x00},
};
// Single bytes inside the zero fill 0x4C0-0x4F6.
constexpr BytePatch kFt10Patches[] = {
    {0x4C0, 0x01}, {0x4C1, 0xC5}, {0x4C7, 0x03}, {0x4D8, 0x34}, {0x4DB, 0x63}, {0x4E4, 0x64},
};

// FT-40: the FT-10 image with these whole 16-byte rows replaced.
constexpr HexRow kFt40ReplacedRows[] = {
    {0x000, "A5 5A A5 5A BA 40 FE FF FF FF 00 00 00 00 00 00"},
    {0x010, "00 00 00 00 00 00 80 40 00 00 80 40 00 A2 8A 28"},
    {0x020, "08 00 86 60 64 00 00 00 00 0D 0E 24 24 24 24 24"},
    {0x030, "24 24 24 24 90 56 62 91 BD 90 9F AE 45 00 04 00"},
    {0x040, "00 58 93 C8 0C 04 20 8A 37 45 03 00 80 18 01 31"},
    {0x050, "30 89 81 08 20 FF 00 00 00 00 00 00 1E 00 00 00"},
    {0x060, "00 00 00 00 00 00 8B 04 00 A2 8A 28 08 00 87 50"},
    {0x070, "64 00 8B 04 00 A2 8A 28 08 00 86 60 64 00 8B 04"},
    {0x080, "00 A2 8A 28 08 00 86 60 64 00 8B 04 00 A2 8A 28"},
    {0x090, "08 00 86 60 64 00 80 00 00 A2 8A 28 00 00 AD D4"},
    {0x0A0, "64 00 8B 04 00 A2 8A 28 08 00 8A 70 64 00 8B 03"},
    {0x0B0, "00 A2 8A 28 08 00 89 88 89 80 8B 03 00 A2 FF FF"},
    {0x0C0, "08 00 86 68 86 60 8B 03 00 A2 FF FF 08 00 8C 98"},
    {0x0D0, "8C A0 8B 03 00 A2 FF FF 08 00 83 48 86 60 8B 03"},
    {0x0E0, "00 A2 FF FF 08 00 92 D8 8C A0 8B 83 00 A2 FF FF"},
    {0x0F0, "08 00 89 B0 89 80 8B C3 00 A2 FF FF 08 00 89 B0"},
    {0x100, "89 80 8B 00 00 A2 FF FF 08 00 87 C0 64 00 8B C0"},
    {0x110, "24 A2 FF FF 08 00 88 10 64 00 8B C0 24 A2 FF FF"},
    {0x120, "08 00 88 60 64 00 00 00 00 00 00 00 00 00 00 00"},
    {0x130, "00 00 03 A0 C0 00 E0 FF FF 00 00 00 00 00 00 00"},
    {0x140, "00 00 00 03 00 00 00 00 00 00 00 00 00 80 00 10"},
    {0x150, "00 00 31 82 00 00 40 00 00 F4 00 00 00 90 00 A1"},
    {0x160, "80 00 00 87 BE 0E 02 00 00 77 64 00 89 88 F5 F5"},
    {0x170, "00 05 0A 00 00 00 00 00 00 00 00 00 00 00 00 06"},
    {0x180, "BA 86 BA 86 00 00 00 C3 00 00 C0 00 00 00 00 00"},
    {0x190, "11 1C 1C 1A 1C 1C 01 02 00 00 6F 00 00 00 00 00"},
    {0x1A0, "12 E0 00 00 00 41 1C 84 14 84 85 BA 86 CA 00 00"},
    {0x1B0, "00 00 00 00 00 00 56 91 40 40 47 81 F9 06 00 00"},
    {0x1C0, "B4 C3 35 8C CA 00 4A DE 00 01 00 00 00 00 24 01"},
    {0x1D0, "00 80 00 E0 FF 00 00 00 0F 00 C1 FD 79 00 11 D0"},
    {0x1E0, "80 18 00 00 00 00 00 00 00 00 00 00 19 B6 00 00"},
    {0x1F0, "07 AB 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {0x200, "FF FF FF FF FF FF FF FF FF FF 80 04 00 A2 8A 28"},
    {0x210, "08 00 70 80 0C 00 FF FF FF FF FF FF FF FF FF FF"},
    {0x3C0, "FF FF FF FF FF FF 04 04 04 04 04 04 04 04 04 04"},
    {0x3D0, "04 04 04 04 04 04 04 04 04 04 04 04 04 04 04 04"},
    {0x3E0, "04 04 04 04 04 04 04 04 04 04 00 00 00 00 00 00"},
    {0x490, "04 04 04 04 04 04 04 04 04 04 04 04 01 C5 00 00"},
    {0x4A0, "00 00 00 03 00 00 00 00 00 00 00 00 00 00 00 00"},
    {0x4B0, "00 00 00 00 34 00 00 63 00 00 00 00 00 00 00 00"},
    {0x4C0, "80 00 00 A2 8A 28 00 00 71 84 0C 00 00 00 00 00"},
    {0x4D0, "00 00 00 04 04 04 04 04 04 04 04 04 04 04 04 04"},
    {0x4E0, "04 04 04 04 04 04 04 04 04 04 04 04 04 04 04 04"},
    {0x4F0, "04 04 04 04 04 04 04 04 04 04 04 04 04 04 04 04"},
    {0x520, "04 04 04 04 04 04 04 04 04 04 04 04 80 04 00 A2"},
    {0x530, "8A 28 08 00 70 80 0C 00 80 04 00 A2 8A 28 08 00"},
    {0x540, "70 80 0C 00 04 04 04 04 04 04 04 04 04 04 04 04"},
    {0x600, "26 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
};

constexpr ImageBytes BuildFt10Default() {
  ImageBytes image{};
  for (const HexRow& row : kFt10ListedRows) WriteRow(image, row);
  const int slotBase = kSlotRuns[0].offset;
  for (int slot = kFt10PatternFirstSlot; slot <= kFt10PatternLastSlot; ++slot) {
    const int channel = slot + 1;
    std::array<std::uint8_t, kChannelRecordSize> record = kFt10SlotPattern;
    record[kTagDigitsByte] = static_cast<std::uint8_t>((channel / 10) * 64 + channel % 10);
    if (slot == kFt10OddSlot) record[kFt10OddSlotByte] = kFt10OddSlotValue;
    for (int i = 0; i < kChannelRecordSize; ++i) {
      image[static_cast<std::size_t>(slotBase + kChannelRecordSize * slot + i)] = record[i];
    }
  }
  for (const Fill& fill : kFt10Fills) {
    for (int at = fill.first; at <= fill.last; ++at) image[at] = fill.value;
  }
  for (const BytePatch& patch : kFt10Patches) image[patch.offset] = patch.value;
  return image;
}

constexpr ImageBytes BuildFt40Default() {
  ImageBytes image = BuildFt10Default();
  for (const HexRow& row : kFt40ReplacedRows) {
    if (RowLength(row.bytes) != 16 || row.offset % 16 != 0) throw "FT-40 row: not a whole row";
    WriteRow(image, row);
  }
  return image;
}

constexpr ImageBytes kFt10Default = BuildFt10Default();
constexpr ImageBytes kFt40Default = BuildFt40Default();

}  // namespace

void LoadDefaultImage(RadioImage& image, Edition edition) {
  image.bytes = edition == Edition::Ft40 ? kFt40Default : kFt10Default;
}

namespace {

// Which edition a receive frequency reads in the band of, if exactly one.
std::optional<Edition> RecordVote(const RadioImage& image, int offset) {
  const std::uint8_t* record = &image.bytes[static_cast<std::size_t>(offset)];
  const int units =
      (record[ChannelFields::kRxUnitsByte] << 8) | record[ChannelFields::kRxUnitsByte + 1];
  const int fine = ChannelFields::kFineUnit.Read(record);
  auto reads = [&](Edition edition) {
    return EditionBand(edition).Holds(std::int64_t{units} * EditionFrequencyUnit(edition, fine));
  };
  const bool ft10 = reads(Edition::Ft10), ft40 = reads(Edition::Ft40);
  if (ft10 == ft40) return std::nullopt;
  return ft10 ? Edition::Ft10 : Edition::Ft40;
}

// The bytes the editions' default images, and so the radios, hold differently, and which of
// their bits: the 99-channel bit of the type byte and the keypad nibble follow the keypad type,
// not the edition.
struct EditionMark {
  int offset;
  std::uint8_t mask;
};
constexpr EditionMark kEditionMarks[] = {
    {kRadioByteOffset, 0xFF},
    {kKeypadNibbleOffset, static_cast<std::uint8_t>(~kKeypadNibbleMask)},
    {kRadioTypeByteOffset, static_cast<std::uint8_t>(~kNinetyNineChannelBit)},
};

std::optional<Edition> MarkVote(const RadioImage& image, const EditionMark& mark) {
  const auto bits = [&](std::uint8_t byte) { return byte & mark.mask; };
  const auto value = bits(image[mark.offset]);
  const bool ft10 = value == bits(kFt10Default[mark.offset]);
  const bool ft40 = value == bits(kFt40Default[mark.offset]);
  if (ft10 == ft40) return std::nullopt;
  return ft10 ? Edition::Ft10 : Edition::Ft40;
}

struct Votes {
  int ft10 = 0;
  int ft40 = 0;
  void Add(std::optional<Edition> vote) {
    if (vote) ++(*vote == Edition::Ft10 ? ft10 : ft40);
  }
  std::optional<Edition> Winner() const {
    if (ft10 == ft40) return std::nullopt;
    return ft10 > ft40 ? Edition::Ft10 : Edition::Ft40;
  }
};

}  // namespace

std::optional<Edition> DetectImageEdition(const RadioImage& image) {
  Votes frequencies;
  for (int offset : {kHomeChannelOffset, kVfoAOffset, kVfoBOffset}) {
    frequencies.Add(RecordVote(image, offset));
  }
  const int count = HasNinetyNineChannels(image) ? kMaxChannels : kSmallRadioChannels;
  for (int n = 0; n < count; ++n) {
    if (!IsSlotMarkedEmpty(image, n)) frequencies.Add(RecordVote(image, MemorySlotOffset(n)));
  }
  if (auto edition = frequencies.Winner()) return edition;

  Votes marks;
  for (const EditionMark& mark : kEditionMarks) marks.Add(MarkVote(image, mark));
  return marks.Winner();
}

void SetKeypadType(RadioImage& image, bool keypad99) {
  if (keypad99) {
    image[kKeypadNibbleOffset] &= static_cast<std::uint8_t>(~kKeypadNibbleMask);
    image[kRadioTypeByteOffset] |= kNinetyNineChannelBit;
  } else {
    image[kKeypadNibbleOffset] |= kKeypadNibbleMask;
    image[kRadioTypeByteOffset] &= static_cast<std::uint8_t>(~kNinetyNineChannelBit);
  }
}
