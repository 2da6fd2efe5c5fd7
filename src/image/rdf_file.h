// SPDX-License-Identifier: GPL-3.0-or-later
// The radio data file (.rdf): the RdfHeader's fields and constants, the validating reader used
// to open documents and template files, and the one writer every save goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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

// Writes the 6603 bytes as a whole: into a temporary file beside the target (a hidden name of
// bounded length), flushed to disk, then renamed over the target, which keeps an existing
// target's owner, group and permission bits; symbolic links are followed to the file they lead
// to, which a dangling one gets. Temporary files left by killed saves of the same file go. A
// file that cannot be replaced that way (its folder not writable, more than one link to it, an
// owner that cannot be kept) is rewritten in place, its old contents copied to the backups
// folder until the new ones are on disk. On failure the target is as it was and the temporary
// file is gone; only when a rewrite in place could not put the old contents back either, they
// stay in the copy, whose path goes to keptCopy.
enum class WriteResult {
  Ok,
  CannotCreate,  // the folder is missing or not writable, or the target is read-only
  WriteFailed,   // the bytes could not all be written and flushed, or the rename failed
};
WriteResult WriteRadioDataFile(const std::string& path, const DocumentData& document,
                               std::string* keptCopy = nullptr);
// The same safe replacement for any other whole file the program writes.
WriteResult WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::string* keptCopy = nullptr);
// Whether a write to path would get as far as writing (the checks WriteWholeFile makes first),
// for a command that should not start long work whose result it could not keep.
bool CanWriteWholeFile(const std::string& path);

// What a file on disk was when the program last read or wrote it; another program's save
// changes it.
std::optional<FileStamp> StampOf(const std::string& path);

// An advisory lock on an existing document, held for a command's read-modify-write so that two
// commands on one file take turns rather than one losing the other's change. Take waits for a
// holder to finish (calling onWait once first); it answers false for a missing file or one that
// cannot be locked. Released when the object goes.
class DocumentLock {
 public:
  DocumentLock() = default;
  ~DocumentLock() { Release(); }
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;
  bool Take(const std::string& path, const std::function<void()>& onWait = {});
  void Release();

 private:
  int fd_ = -1;
};

// Reads a whole file of at most maxSize bytes (a folder or a missing file cannot be opened).
// bytes is untouched unless the answer is Ok.
enum class ReadResult { Ok, CannotOpen, TooBig };
ReadResult ReadWholeFile(const std::string& path, std::size_t maxSize,
                         std::vector<std::uint8_t>& bytes);

// WriteRadioDataFile that reports a failure the way every save does ("Cannot create file:\n%s",
// "Error writing file:\n%s"; owned by owner, caption the program title, stop icon).
bool SaveRadioDataFile(WindowId owner, const std::string& path, const DocumentData& document);
