// SPDX-License-Identifier: GPL-3.0-or-later
// The merge source's header fields and its checked entries.
#include "merge_print/merge_source.h"

#include <cstring>

#include "channels/channel_ops.h"
#include "image/rdf_file.h"

namespace {

constexpr std::size_t kMaxCommentLength = 80;

struct TableFields {
  int sizeField;    // 16-bit entry size
  int offsetField;  // 32-bit table offset, of which the low 16 bits count
};
constexpr TableFields FieldsOf(MergeSource::Table table) {
  switch (table) {
    case MergeSource::Table::Summary: return {kRdfSummaryEntrySizeOffset, kRdfSummaryTableOffset};
    case MergeSource::Table::AlphaText:
      return {kRdfAlphaTextEntrySizeOffset, kRdfAlphaTextTableOffset};
    case MergeSource::Table::Comment: return {kRdfCommentEntrySizeOffset, kRdfCommentTableOffset};
  }
  // Reached only by a value outside the enumerators; it reads as the summary table.
  return {kRdfSummaryEntrySizeOffset, kRdfSummaryTableOffset};
}
constexpr MergeSource::Table kTables[] = {
    MergeSource::Table::Summary, MergeSource::Table::AlphaText, MergeSource::Table::Comment};

// The four fields that say a file is laid out exactly as this program's documents are.
bool HasOwnLayout(const std::vector<std::uint8_t>& bytes) {
  // The header fields are read without a length test, since FromBytes refuses anything shorter
  // than the header before it constructs a source.
  const std::uint8_t* header = bytes.data();
  // The stated size alone proves nothing about the buffer, so the last test compares the real
  // length; the constructor's copy of kDocumentSize bytes relies on it.
  return std::memcmp(header + kRdfRadioIdOffset, kRdfRadioId, sizeof kRdfRadioId) == 0 &&
         ReadLe32(header + kRdfVersionOffset) == kRdfVersion &&
         ReadLe32(header + kRdfSizeOffset) == kDocumentSize &&
         ReadLe32(header + kRdfImageOffsetOffset) == kImageOffset &&
         bytes.size() == static_cast<std::size_t>(kDocumentSize);
}

}  // namespace

// The parameter is moved from here, so the body must use bytes_.
MergeSource::MergeSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
  if (HasOwnLayout(bytes_)) {
    // bytes_ stays in use beside this copy: Entry reads the tables from it, while Record reads
    // from the document.
    document_ = std::make_unique<DocumentData>();
    std::memcpy(document_->data(), bytes_.data(), kDocumentSize);
  }
}

std::optional<MergeSource> MergeSource::FromBytes(std::vector<std::uint8_t> bytes) {
  if (bytes.size() < static_cast<std::size_t>(kHeaderSize)) return std::nullopt;
  MergeSource source(std::move(bytes));
  for (Table table : kTables) {
    // Multiplied as size_t because two 16-bit values can reach 65535 * 65535, beyond a 32-bit int.
    // Only the table's length is tested, not its offset, so Entry still has to check each entry's
    // position.
    const std::size_t tableBytes =
        static_cast<std::size_t>(source.SlotCount()) * source.EntrySize(table);
    if (tableBytes > source.bytes_.size()) return std::nullopt;
  }
  return source;
}

int MergeSource::SlotCount() const {
  return ReadLe16(bytes_.data() + kRdfSlotCountOffset);
}

std::string MergeSource::RadioType() const {
  return RdfTypeText(bytes_.data());
}

std::uint16_t MergeSource::EntrySize(Table table) const {
  return ReadLe16(bytes_.data() + FieldsOf(table).sizeField);
}

std::uint16_t MergeSource::TableOffset(Table table) const {
  // The cast drops the high half: a stored 0x00010200 gives 0x0200.
  return static_cast<std::uint16_t>(ReadLe32(bytes_.data() + FieldsOf(table).offsetField));
}

std::span<const std::uint8_t> MergeSource::Entry(Table table, int k) const {
  if (k < 1 || k > SlotCount()) return {};
  const std::size_t size = EntrySize(table);
  // With a table at 512 and 16-byte entries, entry 3 starts at 512 + 2 * 16 = 544.
  const std::size_t start = TableOffset(table) + static_cast<std::size_t>(k - 1) * size;
  // Testing start first keeps the subtraction from wrapping below zero. In 1000 bytes, a 16-byte
  // entry at 990 has 10 bytes left and is refused.
  if (size == 0 || start > bytes_.size() || size > bytes_.size() - start) return {};
  return {bytes_.data() + start, size};
}

std::optional<SummaryEntry> MergeSource::Summary(int k) const {
  const std::span<const std::uint8_t> entry = Entry(Table::Summary, k);
  // DecodeSummaryEntry gets a bare pointer without a length, so short entries must be stopped
  // here; longer ones pass.
  if (entry.size() < static_cast<std::size_t>(kSummaryFieldsSize)) return std::nullopt;
  return DecodeSummaryEntry(entry.data());
}

std::string MergeSource::Comment(int k) const {
  const std::span<const std::uint8_t> entry = Entry(Table::Comment, k);
  std::string text;
  for (std::uint8_t byte : entry) {
    if (byte == 0 || text.size() == kMaxCommentLength) break;
    text += static_cast<char>(byte);
  }
  return text;
}

std::optional<ConstChannelRecord> MergeSource::Record(int k) const {
  if (!document_) return std::nullopt;
  // A const unique_ptr still yields a mutable document, so the cast selects read-only access.
  // Channels count from 1 here, records from 0.
  return ChannelRecordAt(static_cast<const DocumentData&>(*document_), k - 1);
}
