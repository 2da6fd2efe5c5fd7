// SPDX-License-Identifier: GPL-3.0-or-later
// A document with every kind of channel a CSV list carries, for the round trips of the CSV
// exchange: each step of the edition, each shift mode, each tone mode, names spelling the whole
// radio alphabet (spaces at either end too, blank, lower case), comments a CSV must quote,
// empty and used slots.
// Every field the CSV does not carry holds what an import gives a new channel, so the list
// imported into a new document of the same kind gives back the same memory, byte for byte.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "image/frequency_codec.h"
#include "image/new_document.h"
#include "image/radio_text.h"

// Names of four characters, every character of the alphabet among them, and spaces in the
// places where a sloppy reader or writer drops them.
inline std::vector<std::string> CsvRoundTripNames() {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < kRadioCharset.size(); at += 4) {
    names.emplace_back(kRadioCharset.substr(at, 4));
  }
  names.insert(names.end(), {" AB ", "   Z", "A  B", "Q", "", "    ", "w1ab"});
  return names;
}

inline std::unique_ptr<DocumentData> CsvRoundTripDocument(Edition edition, bool keypad99) {
  auto doc = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*doc, edition, keypad99);
  const std::span<const StepChoice> steps = StepTable(edition);
  const std::vector<std::string> names = CsvRoundTripNames();
  const std::int32_t base = edition == Edition::Ft40 ? 430000000 : 144000000;
  const std::vector<std::string> comments = {"",           "plain",    "comma, inside",
                                             "say \"hi\"", " padded ", "Z\xFCrich \xE9t\xE9"};
  int used = 0;
  for (int n = 0; n < ChannelCount(*doc); ++n) {
    if (n % 4 == 3) continue;  // every fourth slot stays empty
    const int k = used++;
    ChannelRecord rec = *ChannelRecordAt(*doc, n);
    // The new document's channel 1 keeps what the CSV does not carry, as an import over it does.
    if (!IsChannelProgrammed(*doc, n)) {
      rec.Assign(ChannelRecordBytes{});
      rec.setNotMasked(true);
    }
    const int step = k % static_cast<int>(steps.size());
    const int fineUnit = steps[static_cast<std::size_t>(step)].fineUnit;
    const std::int32_t unit = EditionFrequencyUnit(edition, fineUnit);
    rec.setStepIndex(step);
    rec.setFineUnit(fineUnit);
    // 50 kHz apart, on both units of either edition; a channel on the fine unit lies one unit
    // further, on the fine grid only.
    const std::int32_t rx = base + 1000000 + 50000 * k + (fineUnit != 0 ? unit : 0);
    rec.setRxUnits(rx / unit);
    const int shiftMode = (k / 3) % 4;
    rec.setShiftMode(shiftMode);
    if (shiftMode == kShiftSplit) {
      rec.setTxField((rx + 2500000) / unit);
    } else if (shiftMode == kShiftSimplex) {
      rec.setShiftUnits(DefaultShiftUnits(edition));
    } else {
      rec.setShiftUnits(1 + k % 19);
    }
    rec.setToneMode(k % 4);
    rec.setCtcssIndex(k % kCtcssToneCount);
    rec.setDcsIndex((k * 7) % kDcsCodeCount);
    rec.setSkip(k % 5 == 0);
    const std::string& name = names[static_cast<std::size_t>(k) % names.size()];
    EncodeAlphaTag(rec, name.empty() ? "----" : name);
    rec.setAlphaShow(!IsBlankText(name));
    SetChannelProgrammed(*doc, n, true);
    SetChannelAlphaText(*doc, n, name);
    SetChannelComment(*doc, n, comments[static_cast<std::size_t>(k) % comments.size()]);
  }
  ValidateCurrentChannels(*doc);
  return doc;
}

// The memory the CSV exchange is exact for: the radio's image and the channels' text slots.
inline bool SameChannelMemory(const DocumentData& a, const DocumentData& b) {
  return a.image.bytes == b.image.bytes && a.alphaText == b.alphaText && a.comments == b.comments;
}
