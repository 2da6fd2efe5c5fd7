// SPDX-License-Identifier: GPL-3.0-or-later
// The memory channels of a document: which slots exist, where their records are, which are
// programmed, how they are grouped into banks and labelled, their alpha text and comment slots,
// the primitives that move, copy and clear channels, the repair of the radio's current-channel
// bytes and the radio-neutral channel summary table.
//
// Every operation takes the document it works on (the live one or the scratch copy) and keeps no
// state. Indexes are 0-based; an index outside 0..ChannelCount-1 yields no record, not
// programmed, an empty label, or no change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "channels/channel_record.h"
#include "image/edition.h"
#include "image/radio_document.h"

inline constexpr int kNoBank = 10;  // the "bank" of channels after the last allocated bank

// 99 when bit 1 of the radio type byte is set, else 30.
int ChannelCount(const DocumentData& doc);

// The image offset of slot n (0..98), whether or not the slot exists on this radio.
int ChannelSlotOffset(int n);

// The record of memory channel n, or none when n is not an existing slot.
std::optional<ChannelRecord> ChannelRecordAt(DocumentData& doc, int n);
std::optional<ConstChannelRecord> ChannelRecordAt(const DocumentData& doc, int n);

ChannelRecord HomeRecord(DocumentData& doc);
ChannelRecord VfoARecord(DocumentData& doc);
ChannelRecord VfoBRecord(DocumentData& doc);
ConstChannelRecord HomeRecord(const DocumentData& doc);
ConstChannelRecord VfoARecord(const DocumentData& doc);
ConstChannelRecord VfoBRecord(const DocumentData& doc);

// Reads map A for channels 0..29 and map B for 30..98 (a clear bit is a programmed channel).
bool IsChannelProgrammed(const DocumentData& doc, int n);
// Writes map A for n < 32 and, on a 99-channel radio, map B for n >= 24, so the overlapping
// positions of both maps stay in step. A 30-channel radio never touches map B.
void SetChannelProgrammed(DocumentData& doc, int n, bool programmed);

// The number of channels allocated to bank 1..9; 0 for any other bank.
int BankChannelCount(const DocumentData& doc, int bank);
// The channel index at 1-based position p of bank b, when the bank has that position.
std::optional<int> BankChannelIndex(const DocumentData& doc, int bank, int position);

struct BankPosition {
  int bank;      // 1..9, or kNoBank for a channel after the last allocated bank
  int position;  // 1-based (counted from the end of bank 9 for kNoBank)
};
std::optional<BankPosition> ChannelBankPosition(const DocumentData& doc, int n);

// The label the user sees: "2-5", the last two of a bank of two or more "2-PL" and "2-PU", a
// channel in no bank "U-3"; empty when n is out of range.
std::string ChannelLabel(const DocumentData& doc, int n);

// The PC-side text slots of channel slot n (0..98, whatever the channel count): the alpha text (at
// most 4 characters) and the comment (at most 31). Reading stops at the NUL or at the slot's last
// byte; writing cuts the text to fit and pads the slot with zeros.
inline constexpr int kAlphaTextMaxLength = kAlphaTextEntrySize - 1;
inline constexpr int kCommentMaxLength = kCommentEntrySize - 1;
std::string ChannelAlphaText(const DocumentData& doc, int n);
void SetChannelAlphaText(DocumentData& doc, int n, std::string_view text);
std::string ChannelComment(const DocumentData& doc, int n);
void SetChannelComment(DocumentData& doc, int n, std::string_view text);

// The channel primitives move all four pieces of a channel together: the record, the programmed
// state, the alpha text slot and the comment slot. Each does nothing unless its indexes exist.
void SwapChannels(DocumentData& doc, int a, int b);
// Copies channel `source` over channel `destination`; the source is unchanged.
void CopyChannel(DocumentData& doc, int destination, int source);
// Marks n empty and empties its alpha text and comment; the record bytes stay as they were.
void ClearChannel(DocumentData& doc, int n);

// Points every bank's remembered position, and the current bank/position, at a programmed channel
// (or 0). Answers true when the current bank/position already pointed at one and was kept.
bool ValidateCurrentChannels(DocumentData& doc);

// The radio-neutral ChannelSummary entry of a programmed channel, 12 bytes, numbers little-endian.
struct SummaryFields {
  static constexpr BitField kInUse{0, 0, 1};
  static constexpr BitField kToneEncode{0, 1, 1};   // toneMode 1 or 2
  static constexpr BitField kToneSquelch{0, 2, 1};  // toneMode 2
  static constexpr BitField kSkip{0, 3, 1};
  static constexpr BitField kShiftMode{0, 4, 2};
  static constexpr int kRxByte = 2;     // signed 32-bit, receive frequency in 10 Hz units
  static constexpr int kTxByte = 6;     // signed 32-bit, transmit frequency in 10 Hz units
  static constexpr int kToneByte = 10;  // 16-bit, CTCSS tone in tenths of a hertz
};

// Rewrites the channel count word and the 99 summary entries from the image; answers the channel
// count. The edition gives the frequency units.
int BuildChannelSummary(DocumentData& doc, Edition edition);
