// SPDX-License-Identifier: GPL-3.0-or-later
// The radio data file (.rdf): the RdfHeader's fields and constants, the validating reader used
// to open documents and template files, and the one writer every save goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/radio_document.h"
#include "platform/platform.h"

// RdfHeader field offsets (document offsets; numbers are little-endian).
inline constexpr int kRdfMagicOffset = 0;      // "RDF" and a zero byte
inline constexpr int kRdfRadioIdOffset = 4;    // "FT10", no terminator
inline constexpr int kRdfVersionOffset = 8;    // 32-bit
inline constexpr int kRdfSizeOffset = 12;      // 32-bit, total file size
inline constexpr int kRdfTypeTextOffset = 16;  // 40 bytes, NUL-terminated
inline constexpr int kRdfTypeTextLength = 40;
inline constexpr int kRdfSlotCountOffset = 56;         // 16-bit, the channel count at the last save
inline constexpr int kRdfSummaryEntrySizeOffset = 58;  // 16-bit
inline constexpr int kRdfAlphaTextEntrySizeOffset = 60;  // 16-bit
inline constexpr int kRdfCommentEntrySizeOffset = 62;    // 16-bit
inline constexpr int kRdfSummaryTableOffset = 64;        // 32-bit
inline constexpr int kRdfAlphaTextTableOffset = 68;      // 32-bit
inline constexpr int kRdfCommentTableOffset = 72;        // 32-bit
inline constexpr int kRdfImageOffsetOffset = 76;         // 32-bit
inline constexpr int kDocCommentLength = 80;  // at offset kDocCommentOffset, NUL-terminated

// What this program writes. Both editions write the FT-10's radio id and type text, so either
// edition opens the other's files.
inline constexpr char kRdfMagic[4] = {'R', 'D', 'F', '\0'};
inline constexpr char kRdfRadioId[4] = {'F', 'T', '1', '0'};
inline constexpr std::uint32_t kRdfVersion = 1;
inline constexpr const char* kRdfTypeText = "Yaesu FT-10";

// Reading a file as raw bytes, for the readers of radio data files. FileHandle closes the file
// descriptor it holds.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now and answers whether the close succeeded (a late write error shows here).
  bool Close();

 private:
  int fd_;
};

// Opens for reading; answers -1 when the file cannot be opened or is a folder.
int OpenForReading(const std::string& path);
// Reads until count bytes have arrived, the file ends or an error occurs; answers the count read.
std::size_t ReadFully(int fd, std::uint8_t* into, std::size_t count);
// The radio type text of a header: up to its zero byte, at most 40 characters.
std::string RdfTypeText(const std::uint8_t* header);

std::uint16_t ReadLe16(const std::uint8_t* bytes);
std::uint32_t ReadLe32(const std::uint8_t* bytes);
void WriteLe16(std::uint8_t* bytes, std::uint16_t value);
void WriteLe32(std::uint8_t* bytes, std::uint32_t value);

// Writes the header constants of a new document (the slot count says 99 until the first save).
void WriteRdfHeaderConstants(DocumentData& document);

// Reads and checks a radio data file. On failure it has shown the reason (owned by owner,
// caption the program title, stop icon), answers false and has not touched buffer.
bool ReadRadioDataFile(WindowId owner, DocumentData& buffer, const std::string& path);

// Writes the 6603 bytes as a whole: into a temporary file beside the target, flushed to disk,
// then renamed over the target, keeping an existing target's permission bits. On failure the
// target is as it was and the temporary file is gone.
enum class WriteResult {
  Ok,
  CannotCreate,  // the folder is missing or not writable, or the target is read-only
  WriteFailed,   // the bytes could not all be written and flushed, or the rename failed
};
WriteResult WriteRadioDataFile(const std::string& path, const DocumentData& document);
// The same safe replacement for any other whole file the program writes.
WriteResult WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Reads a whole file of at most maxSize bytes (a folder or a missing file cannot be opened).
// bytes is untouched unless the answer is Ok.
enum class ReadResult { Ok, CannotOpen, TooBig };
ReadResult ReadWholeFile(const std::string& path, std::size_t maxSize,
                         std::vector<std::uint8_t>& bytes);

// WriteRadioDataFile that reports a failure the way every save does ("Cannot create file:\n%s",
// "Error writing file:\n%s"; owned by owner, caption the program title, stop icon).
bool SaveRadioDataFile(WindowId owner, const std::string& path, const DocumentData& document);
