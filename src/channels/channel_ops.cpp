// Memory channel bookkeeping over a document: slots, empty maps, banks, labels, text slots, the
// channel primitives, the current-channel repair and the channel summary table.
#include "channels/channel_ops.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "channels/channel_tables.h"

namespace {

// Image layout of the channel data.
constexpr int kMaxSlots = 99;
constexpr int kSmallRadioSlots = 30;
constexpr int kBanks = 9;
constexpr int kHomeOffset = 0x066;
constexpr int kVfoAOffset = 0x072;
constexpr int kVfoBOffset = 0x07E;
constexpr int kMapAOffset = 0x006;  // 4 bytes: channels 0..31, bit n
constexpr int kMapASlots = 32;
constexpr int kMapBOffset = 0x200;  // 10 bytes: channels 24..98, bit n - 24
constexpr int kMapBFirstSlot = 24;
constexpr int kCurrentBank = 0x00A;          // 0-based
constexpr int kCurrentPosition = 0x00B;      // 0-based, inside the current bank
constexpr int kRememberedPositions = 0x00C;  // + bank - 1, 0-based
constexpr int kBankCounts = 0x05C;           // + bank - 1
constexpr int kRadioType = 0x600;
constexpr std::uint8_t kRadioType99 = 0x02;

// The three runs of channel slots, one per clone block.
struct SlotRun {
  int firstSlot;
  int offset;
};
constexpr std::array<SlotRun, 3> kRuns{{{0, 0x08A}, {30, 0x20A}, {70, 0x400}}};

// Document offset of the channel count word written with the summary table.
constexpr int kChannelCountWord = 56;

bool Exists(const DocumentData& doc, int n) {
  return n >= 0 && n < ChannelCount(doc);
}

bool MapBit(const DocumentData& doc, int mapOffset, int bit) {
  return (doc.image[mapOffset + bit / 8] >> (bit % 8)) & 1;
}

void SetMapBit(DocumentData& doc, int mapOffset, int bit, bool set) {
  std::uint8_t& byte = doc.image[mapOffset + bit / 8];
  const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
  byte = static_cast<std::uint8_t>(set ? byte | mask : byte & ~mask);
}

std::uint8_t* AlphaSlot(DocumentData& doc, int n) {
  return doc.alphaText.data() + kAlphaTextEntrySize * n;
}
std::uint8_t* CommentSlot(DocumentData& doc, int n) {
  return doc.comments.data() + kCommentEntrySize * n;
}

bool IsTextSlot(int n) {
  return n >= 0 && n < kTableEntries;
}

std::string SlotText(const std::uint8_t* slot, int maxLength) {
  const auto* end = std::find(slot, slot + maxLength, std::uint8_t{0});
  return std::string(slot, end);
}

void SetSlotText(std::uint8_t* slot, int slotSize, std::string_view text) {
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(slotSize - 1));
  std::memset(slot, 0, slotSize);
  std::memcpy(slot, text.data(), length);
}

template <std::size_t N>
void SwapBytes(std::uint8_t* a, std::uint8_t* b) {
  std::swap_ranges(a, a + N, b);
}

void PutLe16(DocumentData& doc, int at, int value) {
  doc.at(at) = static_cast<std::uint8_t>(value & 0xFF);
  doc.at(at + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void PutLe32(std::uint8_t* at, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
}

}  // namespace

int ChannelCount(const DocumentData& doc) {
  return (doc.image[kRadioType] & kRadioType99) ? kMaxSlots : kSmallRadioSlots;
}

int ChannelSlotOffset(int n) {
  const SlotRun* run = &kRuns[0];
  for (const SlotRun& r : kRuns) {
    if (n >= r.firstSlot) run = &r;
  }
  return run->offset + ChannelFields::kRecordSize * (n - run->firstSlot);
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
  return ChannelRecord(&doc.image[kHomeOffset]);
}
ChannelRecord VfoARecord(DocumentData& doc) {
  return ChannelRecord(&doc.image[kVfoAOffset]);
}
ChannelRecord VfoBRecord(DocumentData& doc) {
  return ChannelRecord(&doc.image[kVfoBOffset]);
}
ConstChannelRecord HomeRecord(const DocumentData& doc) {
  return ConstChannelRecord(&doc.image.bytes[kHomeOffset]);
}
ConstChannelRecord VfoARecord(const DocumentData& doc) {
  return ConstChannelRecord(&doc.image.bytes[kVfoAOffset]);
}
ConstChannelRecord VfoBRecord(const DocumentData& doc) {
  return ConstChannelRecord(&doc.image.bytes[kVfoBOffset]);
}

bool IsChannelProgrammed(const DocumentData& doc, int n) {
  if (!Exists(doc, n)) return false;
  const bool empty = n < kSmallRadioSlots ? MapBit(doc, kMapAOffset, n)
                                          : MapBit(doc, kMapBOffset, n - kMapBFirstSlot);
  return !empty;
}

void SetChannelProgrammed(DocumentData& doc, int n, bool programmed) {
  if (!Exists(doc, n)) return;
  if (n < kMapASlots) SetMapBit(doc, kMapAOffset, n, !programmed);
  if (n >= kMapBFirstSlot && ChannelCount(doc) == kMaxSlots) {
    SetMapBit(doc, kMapBOffset, n - kMapBFirstSlot, !programmed);
  }
}

int BankChannelCount(const DocumentData& doc, int bank) {
  if (bank < 1 || bank > kBanks) return 0;
  return doc.image[kBankCounts + bank - 1];
}

std::optional<int> BankChannelIndex(const DocumentData& doc, int bank, int position) {
  if (bank < 1 || bank > kBanks || position < 1) return std::nullopt;
  int index = 0;
  for (int b = 1; b < bank; ++b) index += BankChannelCount(doc, b);
  if (position - 1 >= BankChannelCount(doc, bank)) return std::nullopt;
  return index + position - 1;
}

std::optional<BankPosition> ChannelBankPosition(const DocumentData& doc, int n) {
  if (!Exists(doc, n)) return std::nullopt;
  int rest = n;
  for (int bank = 1; bank <= kBanks; ++bank) {
    const int count = BankChannelCount(doc, bank);
    if (rest < count) return BankPosition{bank, rest + 1};
    rest -= count;
  }
  return BankPosition{kNoBank, rest + 1};
}

std::string ChannelLabel(const DocumentData& doc, int n) {
  const std::optional<BankPosition> at = ChannelBankPosition(doc, n);
  if (!at) return {};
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
  const bool aProgrammed = IsChannelProgrammed(doc, a);
  const bool bProgrammed = IsChannelProgrammed(doc, b);
  SwapBytes<ChannelFields::kRecordSize>(&doc.image[ChannelSlotOffset(a)],
                                        &doc.image[ChannelSlotOffset(b)]);
  SetChannelProgrammed(doc, a, bProgrammed);
  SetChannelProgrammed(doc, b, aProgrammed);
  SwapBytes<kAlphaTextEntrySize>(AlphaSlot(doc, a), AlphaSlot(doc, b));
  SwapBytes<kCommentEntrySize>(CommentSlot(doc, a), CommentSlot(doc, b));
}

void CopyChannel(DocumentData& doc, int destination, int source) {
  if (!Exists(doc, destination) || !Exists(doc, source)) return;
  std::memmove(&doc.image[ChannelSlotOffset(destination)], &doc.image[ChannelSlotOffset(source)],
               ChannelFields::kRecordSize);
  SetChannelProgrammed(doc, destination, IsChannelProgrammed(doc, source));
  std::memmove(AlphaSlot(doc, destination), AlphaSlot(doc, source), kAlphaTextEntrySize);
  std::memmove(CommentSlot(doc, destination), CommentSlot(doc, source), kCommentEntrySize);
}

void ClearChannel(DocumentData& doc, int n) {
  if (!Exists(doc, n)) return;
  SetChannelProgrammed(doc, n, false);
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
  return 0;
}

}  // namespace

bool ValidateCurrentChannels(DocumentData& doc) {
  for (int bank = 1; bank <= kBanks; ++bank) {
    std::uint8_t& remembered = doc.image[kRememberedPositions + bank - 1];
    if (!IsBankPositionProgrammed(doc, bank, remembered + 1)) {
      remembered = static_cast<std::uint8_t>(FirstProgrammedPosition(doc, bank));
    }
  }
  if (IsBankPositionProgrammed(doc, doc.image[kCurrentBank] + 1, doc.image[kCurrentPosition] + 1)) {
    return true;
  }
  doc.image[kCurrentBank] = 0;
  doc.image[kCurrentPosition] = 0;
  return false;
}

int BuildChannelSummary(DocumentData& doc, Edition edition) {
  const int count = ChannelCount(doc);
  PutLe16(doc, kChannelCountWord, count);
  doc.summary.fill(0);
  for (int n = 0; n < count; ++n) {
    if (!IsChannelProgrammed(doc, n)) continue;
    const ConstChannelRecord rec = *ChannelRecordAt(std::as_const(doc), n);
    std::uint8_t* entry = doc.summary.data() + kSummaryEntrySize * n;
    const int tone = rec.toneMode();
    entry[0] = static_cast<std::uint8_t>(0x01 | (tone == kToneEncode || tone == kToneSquelch) << 1 |
                                         (tone == kToneSquelch) << 2 | rec.skip() << 3 |
                                         rec.shiftMode() << 4);
    PutLe32(entry + 2, ReceiveFrequency(rec, edition) / 10);
    PutLe32(entry + 6, TransmitFrequency(rec, edition) / 10);
    const int ctcss = rec.ctcssIndex();
    const std::uint16_t tenths = ctcss < kCtcssToneCount ? CtcssTones[ctcss] : kNoCtcssTone;
    entry[10] = static_cast<std::uint8_t>(tenths & 0xFF);
    entry[11] = static_cast<std::uint8_t>(tenths >> 8);
  }
  return count;
}
