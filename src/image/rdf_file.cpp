// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, checking and writing radio data files.
#include "image/rdf_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "image/backup_folder.h"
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

// A path split where its file name starts: the folder keeps its trailing slash ("" for none).
struct PathParts {
  std::string folder;
  std::string name;
};

PathParts SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The folder as the system calls want it: "." for none, "/" for the root.
std::string FolderOf(const std::string& path) {
  const std::string folder = SplitPath(path).folder;
  if (folder.empty()) return ".";
  return folder.size() == 1 ? folder : folder.substr(0, folder.size() - 1);
}

// The longest file name the folder takes (255 where the file system does not say).
std::size_t NameLimitOf(const std::string& folder) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// A save writes the file the user's path leads to: through a chain of symbolic links to its end,
// and when the last link dangles, to the file it names, which the save creates. Nothing when the
// links go round in a loop.
std::optional<std::string> ResolveSaveTarget(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string link(PATH_MAX, '\0');
    const ssize_t got = ::readlink(current.c_str(), link.data(), link.size());
    if (got <= 0) return std::nullopt;
    link.resize(static_cast<std::size_t>(got));
    current = link[0] == '/' ? link : SplitPath(current).folder + link;
  }
  return std::nullopt;
}

// The part of the temporary and kept-copy names that says which file they belong to. A name too
// long to carry a suffix within the folder's name limit is cut (at a character boundary) and
// marked with a hash of the whole name, so two long names that share their start stay apart.
std::string BoundedStem(const std::string& name, std::size_t room) {
  if (name.size() <= room) return name;
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char mark[16];
  std::snprintf(mark, sizeof mark, "~%08x", static_cast<unsigned>(hash));
  std::size_t keep = room - std::strlen(mark);
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + mark;
}

// ".NAME.saving-PID-N" beside the target: the leading dot, the mark, a process id of up to ten
// digits and an attempt number of up to two leave this much of the name limit for NAME.
constexpr std::size_t kTemporaryNameExtra = 1 + 8 + 10 + 1 + 2;

std::string TemporaryPrefix(const std::string& target) {
  const PathParts parts = SplitPath(target);
  const std::size_t limit = NameLimitOf(FolderOf(target));
  const std::size_t room = limit > kTemporaryNameExtra + 16 ? limit - kTemporaryNameExtra : 16;
  return "." + BoundedStem(parts.name, room) + ".saving-";
}

// The process id in the name of one of our temporary files for this target, or 0.
pid_t TemporaryOwner(std::string_view entry, std::string_view prefix) {
  if (!entry.starts_with(prefix)) return 0;
  entry.remove_prefix(prefix.size());
  const std::size_t dash = entry.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 10 || entry.size() == dash + 1 ||
      entry.size() > dash + 3) {
    return 0;
  }
  pid_t pid = 0;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (i == dash) continue;
    if (entry[i] < '0' || entry[i] > '9') return 0;
    if (i < dash) pid = pid * 10 + (entry[i] - '0');
  }
  return pid;
}

// A save killed before its rename leaves its temporary file; the next save of the same file
// removes those whose process is gone. Only names of exactly our pattern for this target are
// looked at, and a process that still runs (or that we may not ask about) keeps its file. A
// process id means nothing on another machine sharing the folder (a network home), so a file
// younger than a save could ever take is kept too.
constexpr std::time_t kStaleAfterSeconds = 60;

void RemoveStaleTemporaries(const std::string& target) {
  const std::string prefix = SplitPath(TemporaryPrefix(target)).name;
  const std::string folder = FolderOf(target);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t pid = TemporaryOwner(entry->d_name, prefix);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && info.st_mtime + kStaleAfterSeconds < std::time(nullptr)) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

// Creates a new, hidden file beside the target. The name never collides with an existing file
// (exclusive create); the permission bits are those of any new file (the umask applies). On
// failure errno says why.
int CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
  const std::string prefix = SplitPath(target).folder + TemporaryPrefix(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = prefix + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Makes the rename itself durable; a folder that cannot be flushed does not fail the save, as
// the file's bytes are already on disk.
void FlushFolderOf(const std::string& target) {
  FileHandle dir(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Valid()) ::fsync(dir.Get());
}

// The replacement must be the same file to everyone else: its owner, group and permission bits.
// False when the owner or group cannot be given to it (only root may give a file away), so the
// caller rewrites the old file instead.
bool TakeOverIdentity(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  // A folder that keeps no permission bits (a FAT stick) refuses fchmod; the save goes on.
  ::fchmod(fd, old.st_mode & 07777);
  return true;
}

// Copies everything from one open file to another, from the start, and flushes the copy.
bool CopyContents(int from, int to) {
  std::vector<std::uint8_t> chunk(64 * 1024);
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(from, chunk.data(), chunk.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    if (::lseek(to, at, SEEK_SET) != at ||
        !WriteFully(to, chunk.data(), static_cast<std::size_t>(got))) {
      return false;
    }
    at += got;
  }
  const off_t size = ::lseek(from, 0, SEEK_END);
  return size >= 0 && ::ftruncate(to, size) == 0 && ::fsync(to) == 0;
}

// A private copy of the file's present contents in the backups folder (made when missing), for
// as long as a rewrite in place could leave the file half old and half new.
std::optional<std::string> KeepCopyOf(int file, const std::string& target) {
  const std::string folder = BackupFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string prefix =
      folder + "/" + BoundedStem(SplitPath(target).name, NameLimitOf(folder) - 24) + ".previous-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = prefix + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    FileHandle copy(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!copy.Valid() && errno == EEXIST) continue;
    if (!copy.Valid()) return std::nullopt;
    if (CopyContents(file, copy.Get()) && copy.Close()) return path;
    ::unlink(path.c_str());
    return std::nullopt;
  }
  return std::nullopt;
}

// The new contents over the old ones in the same file, flushed.
bool OverwriteContents(int fd, std::span<const std::uint8_t> bytes) {
  return ::lseek(fd, 0, SEEK_SET) == 0 && WriteFully(fd, bytes.data(), bytes.size()) &&
         ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// Where the file cannot be replaced (its folder may not be written, it has other names, its owner
// cannot be kept), its contents are rewritten, as an editor does. The old contents are copied
// aside first and put back when the new ones cannot all be written; only when that fails too is
// the copy kept, and the caller learns where.
WriteResult RewriteInPlace(const std::string& target, std::span<const std::uint8_t> bytes,
                           std::string* keptCopy) {
  FileHandle file(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat info {};
  if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return WriteResult::CannotCreate;
  }
  const std::optional<std::string> copy = KeepCopyOf(file.Get(), target);
  if (!copy) return WriteResult::CannotCreate;
  if (OverwriteContents(file.Get(), bytes) && file.Close()) {
    ::unlink(copy->c_str());
    return WriteResult::Ok;
  }
  FileHandle again(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  FileHandle old(::open(copy->c_str(), O_RDONLY | O_CLOEXEC));
  if (again.Valid() && old.Valid() && CopyContents(old.Get(), again.Get()) && again.Close()) {
    ::unlink(copy->c_str());
  } else if (keptCopy != nullptr) {
    *keptCopy = *copy;
  }
  return WriteResult::WriteFailed;
}

// What a save will do with its target, decided before anything is written.
enum class SaveWay { Refuse, Replace, RewriteInPlace };

struct SavePlan {
  SaveWay way = SaveWay::Refuse;
  std::string target;  // the path really written (symbolic links followed)
  struct stat old {};  // when replacing an existing file
  bool exists = false;
};

SavePlan PlanSave(const std::string& path) {
  SavePlan plan;
  const std::optional<std::string> target = ResolveSaveTarget(path);
  if (!target) return plan;
  plan.target = *target;
  plan.exists = ::stat(plan.target.c_str(), &plan.old) == 0;
  if (plan.exists && (!S_ISREG(plan.old.st_mode) || ::access(plan.target.c_str(), W_OK) != 0)) {
    return plan;  // a read-only file stays read-only and unchanged
  }
  if (SplitPath(plan.target).name.size() > NameLimitOf(FolderOf(plan.target))) return plan;
  const bool folderWritable = ::access(FolderOf(plan.target).c_str(), W_OK | X_OK) == 0;
  if (plan.exists && (plan.old.st_nlink > 1 || !folderWritable)) {
    plan.way = SaveWay::RewriteInPlace;
  } else if (folderWritable) {
    plan.way = SaveWay::Replace;
  }
  return plan;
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

// Opening does not wait (a FIFO with no writer, a serial line without carrier), and only a
// regular file is read: a FIFO, a device or a folder would hang the reader or feed it endlessly.
int OpenForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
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
WriteResult WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::string* keptCopy) {
  const SavePlan plan = PlanSave(path);
  if (plan.way == SaveWay::Refuse) return WriteResult::CannotCreate;
  RemoveStaleTemporaries(plan.target);
  if (plan.way == SaveWay::RewriteInPlace) return RewriteInPlace(plan.target, bytes, keptCopy);

  std::string tempPath;
  FileHandle temp(CreateTemporaryBeside(plan.target, tempPath));
  if (!temp.Valid()) return WriteResult::CannotCreate;
  if (plan.exists && !TakeOverIdentity(temp.Get(), plan.old)) {
    temp.Close();
    ::unlink(tempPath.c_str());
    return RewriteInPlace(plan.target, bytes, keptCopy);
  }

  const bool written = WriteFully(temp.Get(), bytes.data(), bytes.size()) &&
                       ::fsync(temp.Get()) == 0 && temp.Close() &&
                       ::rename(tempPath.c_str(), plan.target.c_str()) == 0;
  if (!written) {
    ::unlink(tempPath.c_str());
    return WriteResult::WriteFailed;
  }
  FlushFolderOf(plan.target);
  return WriteResult::Ok;
}

bool CanWriteWholeFile(const std::string& path) {
  return PlanSave(path).way != SaveWay::Refuse;
}

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::int64_t>(info.st_size),
                   static_cast<std::int64_t>(info.st_mtim.tv_sec),
                   static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

// The lock is on the file itself. A writer that replaces the file by renaming leaves the next
// one holding a lock on the old file; so once locked, the lock counts only if the path still
// leads to the file locked, else it is taken again on the new one.
bool DocumentLock::Take(const std::string& path, const std::function<void()>& onWait) {
  Release();
  const std::optional<std::string> target = ResolveSaveTarget(path);
  if (!target) return false;
  bool told = false;
  for (;;) {
    FileHandle file(::open(target->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat locked {};
    if (!file.Valid() || ::fstat(file.Get(), &locked) != 0 || !S_ISREG(locked.st_mode)) {
      return false;
    }
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) return false;
      if (!told && onWait) onWait();
      told = true;
      int result;
      while ((result = ::flock(file.Get(), LOCK_EX)) != 0 && errno == EINTR) {
      }
      if (result != 0) return false;
    }
    struct stat now {};
    if (::stat(target->c_str(), &now) == 0 && now.st_dev == locked.st_dev &&
        now.st_ino == locked.st_ino) {
      fd_ = ::fcntl(file.Get(), F_DUPFD_CLOEXEC, 0);
      return fd_ >= 0;
    }
  }
}

void DocumentLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

WriteResult WriteRadioDataFile(const std::string& path, const DocumentData& document,
                               std::string* keptCopy) {
  return WriteWholeFile(path, std::span<const std::uint8_t>(document.data(), kDocumentSize),
                        keptCopy);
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
  std::string keptCopy;
  switch (WriteRadioDataFile(path, document, &keptCopy)) {
    case WriteResult::Ok: return true;
    case WriteResult::CannotCreate:
      ShowMessage(owner, "Cannot create file:\n" + path, gProgram.title, MsgButtons::Ok,
                  MsgIcon::Stop);
      return false;
    case WriteResult::WriteFailed:
      ShowMessage(owner,
                  "Error writing file:\n" + path +
                      (keptCopy.empty() ? "" : "\nIts previous contents are kept in:\n" + keptCopy),
                  gProgram.title, MsgButtons::Ok, MsgIcon::Stop);
      return false;
  }
  return false;
}
