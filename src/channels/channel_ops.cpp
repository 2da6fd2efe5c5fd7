// SPDX-License-Identifier: GPL-3.0-or-later
// Memory channel bookkeeping over a document: slots, empty maps, banks, labels, text slots, the
// channel primitives, the current-channel repair and the channel summary table.
#include "channels/channel_ops.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "channels/channel_tables.h"
#include "image/image_layout.h"
#include "image/rdf_file.h"

namespace {

// Map A holds positions for channels 0..31, although reads use it only up to channel 29.
constexpr int kMapASlots = 32;

bool Exists(const DocumentData& doc, int n) {
  return n >= 0 && n < ChannelCount(doc);
}

// Bits count from the least significant end of each byte: bit 10 is mask 0x04 in byte 1. The
// read-modify-write leaves the other seven channels that share the byte alone. A set bit means
// empty, which is why SetChannelProgrammed passes the inverse of its argument.
void SetMapBit(DocumentData& doc, int mapOffset, int bit, bool set) {
  std::uint8_t& byte = doc.image[mapOffset + bit / 8];
  const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
  byte = static_cast<std::uint8_t>(set ? byte | mask : byte & ~mask);
}

// The slot index is not range-checked here, nor in CommentSlot, so callers test it first with
// Exists or IsTextSlot.
std::uint8_t* AlphaSlot(DocumentData& doc, int n) {
  return doc.alphaText.data() + kAlphaTextEntrySize * n;
}
std::uint8_t* CommentSlot(DocumentData& doc, int n) {
  return doc.comments.data() + kCommentEntrySize * n;
}

bool IsTextSlot(int n) {
  return n >= 0 && n < kTableEntries;
}

// The search ends after maxLength bytes, so a slot with no NUL in it still gives a bounded string
// instead of running on into the next slot.
std::string SlotText(const std::uint8_t* slot, int maxLength) {
  const auto* end = std::find(slot, slot + maxLength, std::uint8_t{0});
  return std::string(slot, end);
}

// The cut to slotSize - 1 and the zero fill together guarantee a terminating NUL. The slot is
// wiped before the copy, so text must not be a view into that same slot.
void SetSlotText(std::uint8_t* slot, int slotSize, std::string_view text) {
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(slotSize - 1));
  std::memset(slot, 0, slotSize);
  std::memcpy(slot, text.data(), length);
}

template <std::size_t N>
void SwapBytes(std::uint8_t* a, std::uint8_t* b) {
  std::swap_ranges(a, a + N, b);
}

}  // namespace

int ChannelCount(const DocumentData& doc) {
  return HasNinetyNineChannels(doc.image) ? kMaxChannels : kSmallRadioChannels;
}

int ChannelSlotOffset(int n) {
  return MemorySlotOffset(n);
}

std::optional<ChannelRecord> ChannelRecordAt(DocumentData& doc, int n) {
  if (!Exists(doc, n)) return std::nullopt;
  return ChannelRecord(&doc.image[ChannelSlotOffset(n)]);
}

std::optional<ConstChannelRecord> ChannelRecordAt(const DocumentData& doc, int n) {
  if (!Exists(doc, n)) return std::nullopt;
  return ConstChannelRecord(&doc.image.bytes[ChannelSlotOffset(n)]);
}

ChannelRecord HomeRecord(DocumentData& doc) {
  return ChannelRecord(&doc.image[kHomeChannelOffset]);
}
ChannelRecord VfoARecord(DocumentData& doc) {
  return ChannelRecord(&doc.image[kVfoAOffset]);
}
ChannelRecord VfoBRecord(DocumentData& doc) {
  return ChannelRecord(&doc.image[kVfoBOffset]);
}
ConstChannelRecord HomeRecord(const DocumentData& doc) {
  return ConstChannelRecord(&doc.image.bytes[kHomeChannelOffset]);
}
ConstChannelRecord VfoARecord(const DocumentData& doc) {
  return ConstChannelRecord(&doc.image.bytes[kVfoAOffset]);
}
ConstChannelRecord VfoBRecord(const DocumentData& doc) {
  return ConstChannelRecord(&doc.image.bytes[kVfoBOffset]);
}

// The range test has to come first, because it keeps an index with no slot from reaching the map
// lookup.
bool IsChannelProgrammed(const DocumentData& doc, int n) {
  return Exists(doc, n) && !IsSlotMarkedEmpty(doc.image, n);
}

// The maps overlap, so one channel may need two writes. On a 99-channel radio channel 31 sets bit
// 31 of map A and bit 7 of map B, while channel 40 touches only map B, at bit 16. Updating one map
// alone would leave them disagreeing about the shared channels.
void SetChannelProgrammed(DocumentData& doc, int n, bool programmed) {
  if (!Exists(doc, n)) return;
  if (n < kMapASlots) SetMapBit(doc, kEmptyMapAOffset, n, !programmed);
  if (n >= kEmptyMapBFirstSlot && ChannelCount(doc) == kMaxChannels) {
    SetMapBit(doc, kEmptyMapBOffset, n - kEmptyMapBFirstSlot, !programmed);
  }
}

int BankChannelCount(const DocumentData& doc, int bank) {
  if (bank < 1 || bank > kBankCount) return 0;
  return doc.image[kBankSizesOffset + bank - 1];
}

// Banks are consecutive runs of channels with no gaps, so a bank starts at the sum of the sizes
// before it. With sizes 5 and 8, bank 2 position 3 is index 5 + 3 - 1 = 7. The result is not
// compared with ChannelCount; IsChannelProgrammed makes that check for the callers below.
std::optional<int> BankChannelIndex(const DocumentData& doc, int bank, int position) {
  if (bank < 1 || bank > kBankCount || position < 1) return std::nullopt;
  int index = 0;
  for (int b = 1; b < bank; ++b) index += BankChannelCount(doc, b);
  if (position - 1 >= BankChannelCount(doc, bank)) return std::nullopt;
  return index + position - 1;
}

// The inverse of BankChannelIndex: it subtracts bank sizes until the remainder falls inside a
// bank. With sizes 5 and 8, channel 7 leaves 2 after bank 1 and is bank 2 position 3. A bank of
// size 0 can never match and is passed over. If the other banks are empty, channel 15 ends as
// position 3 of kNoBank.
std::optional<BankPosition> ChannelBankPosition(const DocumentData& doc, int n) {
  if (!Exists(doc, n)) return std::nullopt;
  int rest = n;
  for (int bank = 1; bank <= kBankCount; ++bank) {
    const int count = BankChannelCount(doc, bank);
    if (rest < count) return BankPosition{bank, rest + 1};
    rest -= count;
  }
  return BankPosition{kNoBank, rest + 1};
}

std::string ChannelLabel(const DocumentData& doc, int n) {
  const std::optional<BankPosition> at = ChannelBankPosition(doc, n);
  if (!at) return {};
  // For kNoBank the count is 0, so those channels keep plain numbers. In a bank of 8, positions 7
  // and 8 become PL and PU; the sole channel of a bank of one stays "1".
  const int count = BankChannelCount(doc, at->bank);
  std::string position;
  if (count >= 2 && at->position == count - 1) {
    position = "PL";
  } else if (count >= 2 && at->position == count) {
    position = "PU";
  } else {
    position = std::to_string(at->position);
  }
  if (at->bank == kNoBank) return "U-" + position;
  return std::to_string(at->bank) + "-" + position;
}

std::string ChannelAlphaText(const DocumentData& doc, int n) {
  if (!IsTextSlot(n)) return {};
  return SlotText(doc.alphaText.data() + kAlphaTextEntrySize * n, kAlphaTextMaxLength);
}

void SetChannelAlphaText(DocumentData& doc, int n, std::string_view text) {
  if (IsTextSlot(n)) SetSlotText(AlphaSlot(doc, n), kAlphaTextEntrySize, text);
}

std::string ChannelComment(const DocumentData& doc, int n) {
  if (!IsTextSlot(n)) return {};
  return SlotText(doc.comments.data() + kCommentEntrySize * n, kCommentMaxLength);
}

void SetChannelComment(DocumentData& doc, int n, std::string_view text) {
  if (IsTextSlot(n)) SetSlotText(CommentSlot(doc, n), kCommentEntrySize, text);
}

void SwapChannels(DocumentData& doc, int a, int b) {
  if (!Exists(doc, a) || !Exists(doc, b)) return;
  // Both states are read before either is written, since the first SetChannelProgrammed call would
  // destroy the value the second one needs.
  const bool aProgrammed = IsChannelProgrammed(doc, a);
  const bool bProgrammed = IsChannelProgrammed(doc, b);
  SwapBytes<kChannelRecordSize>(&doc.image[ChannelSlotOffset(a)], &doc.image[ChannelSlotOffset(b)]);
  SetChannelProgrammed(doc, a, bProgrammed);
  SetChannelProgrammed(doc, b, aProgrammed);
  SwapBytes<kAlphaTextEntrySize>(AlphaSlot(doc, a), AlphaSlot(doc, b));
  SwapBytes<kCommentEntrySize>(CommentSlot(doc, a), CommentSlot(doc, b));
}

// When a run of channels is shifted, the caller must choose the direction so that each source is
// read before it is overwritten: DeleteChannel walks upwards and InsertBlankChannel downwards.
void CopyChannel(DocumentData& doc, int destination, int source) {
  if (!Exists(doc, destination) || !Exists(doc, source)) return;
  std::memmove(&doc.image[ChannelSlotOffset(destination)], &doc.image[ChannelSlotOffset(source)],
               kChannelRecordSize);
  SetChannelProgrammed(doc, destination, IsChannelProgrammed(doc, source));
  std::memmove(AlphaSlot(doc, destination), AlphaSlot(doc, source), kAlphaTextEntrySize);
  std::memmove(CommentSlot(doc, destination), CommentSlot(doc, source), kCommentEntrySize);
}

void ClearChannel(DocumentData& doc, int n) {
  if (!Exists(doc, n)) return;
  SetChannelProgrammed(doc, n, false);
  // One zero byte is enough because SlotText stops at the first NUL. The rest of the old text
  // stays in the slot, and later copies and swaps carry it along.
  AlphaSlot(doc, n)[0] = 0;
  CommentSlot(doc, n)[0] = 0;
}

namespace {

bool IsBankPositionProgrammed(const DocumentData& doc, int bank, int position) {
  const std::optional<int> index = BankChannelIndex(doc, bank, position);
  return index && IsChannelProgrammed(doc, *index);
}

// The first 0-based position of the bank that holds a programmed channel, or 0.
int FirstProgrammedPosition(const DocumentData& doc, int bank) {
  const int count = BankChannelCount(doc, bank);
  for (int p = 0; p < count; ++p) {
    if (!BankChannelIndex(doc, bank, p + 1)) return 0;
    if (IsBankPositionProgrammed(doc, bank, p + 1)) return p;
  }
  // An empty bank, or one with nothing programmed, gives 0 as well, so a result of 0 does not
  // prove that position 0 is programmed.
  return 0;
}

}  // namespace

// The stored bank and position bytes are 0-based while the bank helpers count from 1, hence the +
// 1 at each call. Every bank's remembered position is repaired whatever the answer, so a false
// result reports only that the current bank and position were reset.
bool ValidateCurrentChannels(DocumentData& doc) {
  for (int bank = 1; bank <= kBankCount; ++bank) {
    std::uint8_t& remembered = doc.image[kBankPositionsOffset + bank - 1];
    if (!IsBankPositionProgrammed(doc, bank, remembered + 1)) {
      remembered = static_cast<std::uint8_t>(FirstProgrammedPosition(doc, bank));
    }
  }
  // A bank byte beyond the last bank, or a position past the bank's end, yields no index and so
  // counts as not programmed.
  if (IsBankPositionProgrammed(doc, doc.image[kCurrentBankOffset] + 1,
                               doc.image[kCurrentPositionOffset] + 1)) {
    return true;
  }
  doc.image[kCurrentBankOffset] = 0;
  doc.image[kCurrentPositionOffset] = 0;
  return false;
}

int BuildChannelSummary(DocumentData& doc, Edition edition) {
  const int count = ChannelCount(doc);
  WriteLe16(&doc.at(kRdfSlotCountOffset), static_cast<std::uint16_t>(count));
  // Clearing the whole table first leaves zero entries, with kInUse off, for empty channels and
  // for slots above the channel count.
  doc.summary.fill(0);
  for (int n = 0; n < count; ++n) {
    if (!IsChannelProgrammed(doc, n)) continue;
    const ConstChannelRecord rec = *ChannelRecordAt(std::as_const(doc), n);
    std::uint8_t* entry = doc.summary.data() + kSummaryEntrySize * n;
    const int tone = rec.toneMode();
    SummaryFields::kInUse.Write(entry, 1);
    // Squelch mode sets both tone bits and encode mode only the first. Any other mode, DCS
    // included, leaves both clear.
    SummaryFields::kToneEncode.Write(entry, tone == kToneEncode || tone == kToneSquelch);
    SummaryFields::kToneSquelch.Write(entry, tone == kToneSquelch);
    SummaryFields::kSkip.Write(entry, rec.skip());
    SummaryFields::kShiftMode.Write(entry, rec.shiftMode());
    // Frequencies are signed: a minus shift below zero stays negative in the file.
    WriteLe32(entry + SummaryFields::kRxByte,
              static_cast<std::uint32_t>(ReceiveFrequency(rec, edition) / 10));
    // The cast keeps the two's complement bits: -600000 Hz becomes -60000 and is stored as
    // 0xFFFF15A0.
    WriteLe32(entry + SummaryFields::kTxByte,
              static_cast<std::uint32_t>(TransmitFrequency(rec, edition) / 10));
    const int ctcss = rec.ctcssIndex();
    // The bound check keeps an index past the table from reading outside it. The tone is written
    // whatever the tone mode, so only the two tone bits tell whether it is in use.
    WriteLe16(entry + SummaryFields::kToneByte,
              ctcss < kCtcssToneCount ? CtcssTones[ctcss] : kNoCtcssTone);
  }
  return count;
}
