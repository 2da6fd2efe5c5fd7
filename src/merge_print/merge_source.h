// SPDX-License-Identifier: GPL-3.0-or-later
// The source file of a merge, held as it was loaded and read only through accessors that check
// every entry against the loaded bytes: an entry that does not lie wholly inside them, or has
// size 0, reads as nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "channels/channel_record.h"
#include "image/radio_document.h"
#include "merge_print/summary_record.h"

class MergeSource {
 public:
  enum class Table { Summary, AlphaText, Comment };

  // A source over the loaded bytes, which start with the 180-byte header. Answers nothing when
  // the file cannot be one: shorter than its header, or a table of the stated number of entries
  // larger than the whole file.
  static std::optional<MergeSource> FromBytes(std::vector<std::uint8_t> bytes);

  // N, the number of channel slots; channels are numbered 1..N.
  int SlotCount() const;
  // The radio type text of the header (up to its zero byte, at most 40 characters).
  std::string RadioType() const;
  // A file of this program's own layout, whose records can be copied as they are.
  bool SameLayout() const { return document_ != nullptr; }

  // Entry k of a table, or an empty span.
  std::span<const std::uint8_t> Entry(Table table, int k) const;
  // Channel k's summary, when its entry is readable and holds the summary's fields.
  std::optional<SummaryEntry> Summary(int k) const;
  // Channel k's comment: up to its zero byte, at most 80 characters, never past its entry.
  std::string Comment(int k) const;
  // Same layout only: channel k's record in the file's own image, when the file's radio has
  // that channel.
  std::optional<ConstChannelRecord> Record(int k) const;

 private:
  explicit MergeSource(std::vector<std::uint8_t> bytes);

  std::uint16_t EntrySize(Table table) const;
  std::uint16_t TableOffset(Table table) const;

  std::vector<std::uint8_t> bytes_;
  std::unique_ptr<DocumentData> document_;  // a same-layout file as a document
};
