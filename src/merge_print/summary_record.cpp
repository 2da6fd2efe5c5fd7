// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding summary entries and building this radio's channel record from one.
#include "merge_print/summary_record.h"

#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "image/frequency_codec.h"
#include "image/rdf_file.h"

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
  // A frequency on neither grid takes the fine unit all the same; a count too large for the
  // record's 16 bits is cut, never refused.
  const int fineUnit = UnitFamilyFor(rxHz, edition).value_or(1);
  rec.setFineUnit(fineUnit);
  rec.setStepIndex(FirstStepOnUnit(edition, fineUnit));
  const std::int32_t unit = EditionFrequencyUnit(edition, fineUnit);
  rec.setRxUnits(HertzToUnits(rxHz, unit).units);

  rec.setShiftMode(entry.shiftMode);
  // Only a split channel keeps its own transmit frequency; any other gets the band's standard
  // repeater shift, whatever offset the other radio had.
  if (entry.shiftMode == kShiftSplit) {
    rec.setTxField(HertzToUnits(txHz, unit).units);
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
