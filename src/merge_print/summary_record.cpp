// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding summary entries and building this radio's channel record from one.
#include "merge_print/summary_record.h"

#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "image/rdf_file.h"

namespace {

// The step list's "12.5 kHz", the step of a frequency on the fine unit.
constexpr int FineStepIndex(Edition edition) {
  return edition == Edition::Ft40 ? 1 : 2;
}

// Counts of the unit, cut to the record's 16 bits.
int UnitsOf(std::int64_t hz, std::int32_t unit) {
  return static_cast<int>((hz / unit) & 0xFFFF);
}

}  // namespace

SummaryEntry DecodeSummaryEntry(const std::uint8_t* bytes) {
  SummaryEntry entry;
  entry.inUse = SummaryFields::kInUse.Read(bytes) != 0;
  entry.toneEncode = SummaryFields::kToneEncode.Read(bytes) != 0;
  entry.toneSquelch = SummaryFields::kToneSquelch.Read(bytes) != 0;
  entry.skip = SummaryFields::kSkip.Read(bytes) != 0;
  entry.shiftMode = SummaryFields::kShiftMode.Read(bytes);
  entry.rx = static_cast<std::int32_t>(ReadLe32(bytes + SummaryFields::kRxByte));
  entry.tx = static_cast<std::int32_t>(ReadLe32(bytes + SummaryFields::kTxByte));
  entry.tone = ReadLe16(bytes + SummaryFields::kToneByte);
  return entry;
}

ChannelRecordBytes RecordFromSummary(const SummaryEntry& entry, Edition edition) {
  ChannelRecordBytes bytes{};
  const ChannelRecord rec(bytes);
  EncodeAlphaTag(rec, "----");
  rec.setNotMasked(true);

  const std::int64_t rxHz = std::int64_t{entry.rx} * 10;
  const std::int64_t txHz = std::int64_t{entry.tx} * 10;
  std::int32_t unit = EditionFrequencyUnit(edition, 0);
  if (rxHz % unit != 0) {
    rec.setFineUnit(1);
    rec.setStepIndex(FineStepIndex(edition));
    unit = EditionFrequencyUnit(edition, 1);
  }
  rec.setRxUnits(UnitsOf(rxHz, unit));

  rec.setShiftMode(entry.shiftMode);
  // Only a split channel keeps its own transmit frequency; any other gets the band's standard
  // repeater shift, whatever offset the other radio had.
  if (entry.shiftMode == kShiftSplit) {
    rec.setTxField(UnitsOf(txHz, unit));
  } else {
    rec.setShiftUnits(DefaultShiftUnits(edition));
  }

  const int toneIndex = FindCtcssIndex(entry.tone);
  if (toneIndex >= 0) {
    rec.setCtcssIndex(toneIndex);
    rec.setToneMode(entry.toneSquelch ? kToneSquelch : entry.toneEncode ? kToneEncode : kToneNone);
  }
  rec.setSkip(entry.skip);
  return bytes;
}

void StoreSummaryChannel(DocumentData& doc, int j, const SummaryEntry& entry, Edition edition) {
  const std::optional<ChannelRecord> rec = ChannelRecordAt(doc, j);
  if (!rec) return;
  rec->Assign(RecordFromSummary(entry, edition));
  SetChannelProgrammed(doc, j, true);
}

void ApplyAlphaText(DocumentData& doc, int j) {
  const std::optional<ChannelRecord> rec = ChannelRecordAt(doc, j);
  const std::string text = ChannelAlphaText(doc, j);
  if (rec && !text.empty()) EncodeAlphaTag(*rec, text);
}
