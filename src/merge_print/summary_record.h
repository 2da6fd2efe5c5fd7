// SPDX-License-Identifier: GPL-3.0-or-later
// A radio-neutral channel as the summary table of every radio data file describes it, and the
// channel record this radio stores for one: the rules by which a channel of another radio type
// becomes a channel of ours.
#pragma once

#include <cstdint>

#include "channels/channel_record.h"
#include "image/edition.h"
#include "image/radio_document.h"

struct SummaryEntry {
  bool inUse = false;
  bool toneEncode = false;   // a CTCSS tone is sent
  bool toneSquelch = false;  // and the squelch opens on it
  bool skip = false;
  int shiftMode = 0;    // ShiftMode
  std::int32_t rx = 0;  // receive frequency, 10 Hz units
  std::int32_t tx = 0;  // transmit frequency, 10 Hz units
  int tone = 0;         // CTCSS tone, tenths of a hertz
};

// The bytes an entry's fields take (entries of other files may be longer).
inline constexpr int kSummaryFieldsSize = 12;

// Decodes the fields from the first 12 bytes of an entry.
SummaryEntry DecodeSummaryEntry(const std::uint8_t* bytes);

// The record for a summary entry in the edition: visible, high power, no alpha tag shown, the
// receive frequency on the edition's coarse unit when it fits it (else on the fine unit with the
// 12.5 kHz step), the edition's standard repeater shift unless split, the tone when it is one of
// the CTCSS table's, and the skip flag. Everything else is 0.
ChannelRecordBytes RecordFromSummary(const SummaryEntry& entry, Edition edition);

// Stores the entry's record as memory channel j and marks it programmed.
void StoreSummaryChannel(DocumentData& doc, int j, const SummaryEntry& entry, Edition edition);
// Puts the text of channel j's alpha text slot into its record's alpha tag, when there is one.
void ApplyAlphaText(DocumentData& doc, int j);
