// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, checking and writing radio data files.
#include "image/rdf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "image/program_state.h"

namespace {

bool WriteFully(int fd, const std::uint8_t* from, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::write(fd, from + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

bool ReadFailed(WindowId owner, const std::string& text) {
  ShowMessage(owner, text, gProgram.title, MsgButtons::Ok, MsgIcon::Stop);
  return false;
}

// A save replaces the path the user named; when that is a symbolic link, the file it leads to
// is replaced and the link stays.
std::string ResolveSaveTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

// Creates a new, hidden file beside the target. The name never collides with an existing file
// (exclusive create); the permission bits are those of any new file (the umask applies).
int CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + "." + name + ".saving-" + std::to_string(::getpid()) + "-" +
               std::to_string(attempt);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Makes the rename itself durable; a folder that cannot be flushed does not fail the save, as
// the file's bytes are already on disk.
void FlushFolderOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Valid()) ::fsync(dir.Get());
}

}  // namespace

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileHandle::Close() {
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

std::size_t ReadFully(int fd, std::uint8_t* into, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(fd, into + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// A FIFO with no writer yet does not hold the open up.
int OpenForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string RdfTypeText(const std::uint8_t* header) {
  const char* text = reinterpret_cast<const char*>(header + kRdfTypeTextOffset);
  return std::string(text, ::strnlen(text, kRdfTypeTextLength));
}

std::uint16_t ReadLe16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t ReadLe32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void WriteLe16(std::uint8_t* bytes, std::uint16_t value) {
  bytes[0] = static_cast<std::uint8_t>(value);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

void WriteLe32(std::uint8_t* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void WriteRdfHeaderConstants(DocumentData& document) {
  std::uint8_t* header = document.header.data();
  std::memcpy(header + kRdfMagicOffset, kRdfMagic, sizeof kRdfMagic);
  std::memcpy(header + kRdfRadioIdOffset, kRdfRadioId, sizeof kRdfRadioId);
  WriteLe32(header + kRdfVersionOffset, kRdfVersion);
  WriteLe32(header + kRdfSizeOffset, kDocumentSize);
  std::memset(header + kRdfTypeTextOffset, 0, kRdfTypeTextLength);
  std::memcpy(header + kRdfTypeTextOffset, kRdfTypeText, std::strlen(kRdfTypeText));
  WriteLe16(header + kRdfSlotCountOffset, kTableEntries);
  WriteLe16(header + kRdfSummaryEntrySizeOffset, kSummaryEntrySize);
  WriteLe16(header + kRdfAlphaTextEntrySizeOffset, kAlphaTextEntrySize);
  WriteLe16(header + kRdfCommentEntrySizeOffset, kCommentEntrySize);
  WriteLe32(header + kRdfSummaryTableOffset, kSummaryOffset);
  WriteLe32(header + kRdfAlphaTextTableOffset, kAlphaTextOffset);
  WriteLe32(header + kRdfCommentTableOffset, kCommentOffset);
  WriteLe32(header + kRdfImageOffsetOffset, kImageOffset);
}

// The checks run in this order, each with its own message. The format version, the counts,
// sizes and offsets of the header and any bytes after the first 6603 are not looked at: the
// layout is fixed.
bool ReadRadioDataFile(WindowId owner, DocumentData& buffer, const std::string& path) {
  FileHandle file(OpenForReading(path));
  if (!file.Valid()) return ReadFailed(owner, "Cannot open file:\n" + path);

  // Read into a buffer of our own so that a rejected file leaves the caller's bytes alone.
  auto incoming = std::make_unique<DocumentData>();
  std::uint8_t* bytes = incoming->data();
  if (ReadFully(file.Get(), bytes, kHeaderSize) < kHeaderSize ||
      std::memcmp(bytes + kRdfMagicOffset, kRdfMagic, sizeof kRdfMagic) != 0) {
    return ReadFailed(owner, "Not a radio data file:\n" + path);
  }
  if (std::memcmp(bytes + kRdfRadioIdOffset, kRdfRadioId, sizeof kRdfRadioId) != 0) {
    return ReadFailed(owner, "Radio data file for for different radio:\n" + RdfTypeText(bytes));
  }
  if (ReadLe32(bytes + kRdfSizeOffset) != kDocumentSize) {
    return ReadFailed(owner, "Radio data file has invalid header");
  }
  constexpr std::size_t kRest = kDocumentSize - kHeaderSize;
  if (ReadFully(file.Get(), bytes + kHeaderSize, kRest) < kRest) {
    return ReadFailed(owner, "Radio data file has invalid format");
  }
  buffer = *incoming;
  return true;
}

// A save never truncates the old file first: the new bytes go to a temporary file that replaces
// the old one only once it is complete on disk, so a full disk or a lost connection cannot leave
// the user with neither the old nor the new document.
WriteResult WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string target = ResolveSaveTarget(path);
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
    return WriteResult::CannotCreate;  // a read-only file stays read-only and unchanged
  }

  std::string tempPath;
  FileHandle temp(CreateTemporaryBeside(target, tempPath));
  if (!temp.Valid()) return WriteResult::CannotCreate;
  // A folder that keeps no permission bits (a FAT stick) refuses fchmod; the save goes on.
  if (replacing) ::fchmod(temp.Get(), old.st_mode & 07777);

  const bool written = WriteFully(temp.Get(), bytes.data(), bytes.size()) &&
                       ::fsync(temp.Get()) == 0 && temp.Close() &&
                       ::rename(tempPath.c_str(), target.c_str()) == 0;
  if (!written) {
    ::unlink(tempPath.c_str());
    return WriteResult::WriteFailed;
  }
  FlushFolderOf(target);
  return WriteResult::Ok;
}

WriteResult WriteRadioDataFile(const std::string& path, const DocumentData& document) {
  return WriteWholeFile(path, std::span<const std::uint8_t>(document.data(), kDocumentSize));
}

ReadResult ReadWholeFile(const std::string& path, std::size_t maxSize,
                         std::vector<std::uint8_t>& bytes) {
  FileHandle file(OpenForReading(path));
  if (!file.Valid()) return ReadResult::CannotOpen;
  // The buffer grows with what comes, up to one byte past the allowance: a file is mostly far
  // smaller than its allowance, and clearing all of it for every read cost more than the read.
  std::vector<std::uint8_t> incoming;
  std::size_t got = 0;
  do {
    incoming.resize(std::min(maxSize + 1, std::max<std::size_t>(2 * incoming.size(), 4096)));
    got += ReadFully(file.Get(), incoming.data() + got, incoming.size() - got);
  } while (got == incoming.size() && got <= maxSize);
  if (got > maxSize) return ReadResult::TooBig;
  incoming.resize(got);
  bytes = std::move(incoming);
  return ReadResult::Ok;
}

bool SaveRadioDataFile(WindowId owner, const std::string& path, const DocumentData& document) {
  switch (WriteRadioDataFile(path, document)) {
    case WriteResult::Ok: return true;
    case WriteResult::CannotCreate:
      ShowMessage(owner, "Cannot create file:\n" + path, gProgram.title, MsgButtons::Ok,
                  MsgIcon::Stop);
      return false;
    case WriteResult::WriteFailed:
      ShowMessage(owner, "Error writing file:\n" + path, gProgram.title, MsgButtons::Ok,
                  MsgIcon::Stop);
      return false;
  }
  return false;
}
