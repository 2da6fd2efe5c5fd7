// SPDX-License-Identifier: GPL-3.0-or-later
// The document: the 6603 bytes of a radio data file held in memory exactly as the file lays them
// out, and the live document with its name and flags. The process-wide live document and the
// scratch copy that every editing dialog and transfer works on live in image/program_state.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "image/edition.h"

constexpr int kImageSize = 1552;        // the radio's programmable memory
constexpr int kDocumentSize = 6603;     // a radio data file, byte for byte
constexpr int kHeaderSize = 180;        // the RdfHeader
constexpr int kSummaryOffset = 180;     // ChannelSummary table, 99 x 12 bytes
constexpr int kImageOffset = 1368;      // RadioImage
constexpr int kAlphaTextOffset = 2940;  // AlphaText table, 99 x 5 bytes
constexpr int kCommentOffset = 3435;    // ChannelComment table, 99 x 32 bytes
constexpr int kDocCommentOffset = 100;  // the settings panel's comment, 80 bytes
constexpr int kTableEntries = 99;
constexpr int kSummaryEntrySize = 12;
constexpr int kAlphaTextEntrySize = 5;
constexpr int kCommentEntrySize = 32;

// The 1552 bytes that travel to and from the radio.
struct RadioImage {
  std::array<std::uint8_t, kImageSize> bytes;
  std::uint8_t& operator[](std::size_t i) { return bytes[i]; }
  std::uint8_t operator[](std::size_t i) const { return bytes[i]; }
};

// The document layout. Every member is a byte array, so the struct has no padding and its bytes
// are the file's bytes.
struct DocumentData {
  std::array<std::uint8_t, kHeaderSize> header;
  std::array<std::uint8_t, kTableEntries * kSummaryEntrySize> summary;
  RadioImage image;
  std::array<std::uint8_t, 20> reserved;
  std::array<std::uint8_t, kTableEntries * kAlphaTextEntrySize> alphaText;
  std::array<std::uint8_t, kTableEntries * kCommentEntrySize> comments;

  std::uint8_t* data() { return reinterpret_cast<std::uint8_t*>(this); }
  const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(this); }
  std::uint8_t& at(int documentOffset) { return data()[documentOffset]; }
  std::uint8_t at(int documentOffset) const { return data()[documentOffset]; }
  bool operator==(const DocumentData& other) const {
    return std::memcmp(data(), other.data(), kDocumentSize) == 0;
  }
  void Clear() { std::memset(data(), 0, kDocumentSize); }
};
static_assert(sizeof(DocumentData) == kDocumentSize);
static_assert(offsetof(DocumentData, summary) == kSummaryOffset);
static_assert(offsetof(DocumentData, image) == kImageOffset);
static_assert(offsetof(DocumentData, alphaText) == kAlphaTextOffset);
static_assert(offsetof(DocumentData, comments) == kCommentOffset);

// Which file a path led to and its size and modification time, as last read or written.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The one live document of the program.
struct RadioDocument {
  DocumentData contents{};
  std::string documentName;  // file name part, "NONAME.RDF" for a new document
  std::string documentPath;  // full path used by Save
  bool changed = false;
  bool untitled = true;
  std::optional<FileStamp> onDisk;  // the file at documentPath when last opened or saved
};
