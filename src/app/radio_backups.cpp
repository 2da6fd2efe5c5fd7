// SPDX-License-Identifier: GPL-3.0-or-later
// The backups folder, the names of backups, writing one and keeping the newest.
#include "app/radio_backups.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "channels/channel_ops.h"
#include "image/program_state.h"
#include "image/rdf_file.h"

namespace {

namespace fs = std::filesystem;

// A backup's name splits into its time ("2026-12-22_031500"), its edition and its counter; the
// time and the counter order the backups.
struct BackupName {
  // Fixed width with the largest unit first, so comparing the text orders backups by time.
  std::string time;
  // The number as it stands in the name, 0 when the name has no suffix.
  int counter = 0;
};

// Empty text is refused, so a name that ends in a bare "-" before ".rdf" does not parse.
bool Digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Checks the shape of the name, not the calendar: month 99 would pass. A file whose name is
// refused here is not listed, and so is never pruned either.
std::optional<BackupName> ParseBackupName(std::string_view name) {
  // yyyy-mm-dd_hhmmss_ftNN[-counter].rdf
  constexpr std::size_t kTime = 17;
  // 17 characters of time, 5 of edition and 4 of ".rdf" make 26, the shortest valid name; this
  // check keeps the fixed offsets below in range.
  if (name.size() < kTime + 9 || !name.ends_with(".rdf")) return std::nullopt;
  const std::string_view time = name.substr(0, kTime);
  if (!Digits(time.substr(0, 4)) || time[4] != '-' || !Digits(time.substr(5, 2)) ||
      time[7] != '-' || !Digits(time.substr(8, 2)) || time[10] != '_' ||
      !Digits(time.substr(11, 6))) {
    return std::nullopt;
  }
  // "2026-12-22_031500_ft40-2.rdf" leaves "_ft40-2" here, and "-2" once the edition is taken off.
  std::string_view rest = name.substr(kTime, name.size() - kTime - 4);
  if (!rest.starts_with("_ft10") && !rest.starts_with("_ft40")) return std::nullopt;
  rest.remove_prefix(5);
  BackupName parsed{std::string(time), 0};
  if (rest.empty()) return parsed;
  // Six characters are the dash and at most five digits, so the number fits an int.
  if (rest[0] != '-' || !Digits(rest.substr(1)) || rest.size() > 6) return std::nullopt;
  parsed.counter = std::atoi(std::string(rest.substr(1)).c_str());
  return parsed;
}

// Both editions count towards the one limit. The list is oldest first, so the surplus is its
// front.
void PruneBackups(const std::string& folder) {
  const std::vector<std::string> backups = ListBackups(folder);
  // Returning here also keeps the unsigned subtraction below from wrapping round.
  if (backups.size() <= static_cast<std::size_t>(kKeptBackups)) return;
  const std::size_t surplus = backups.size() - kKeptBackups;
  for (std::size_t i = 0; i < surplus; ++i) {
    // A file that cannot be removed is left in place; it is still listed, so the next pruning
    // tries it again.
    std::error_code ignored;
    fs::remove(fs::path(folder) / backups[i], ignored);
  }
}

}  // namespace

// The first name has no suffix and the second copy is "-2", so counter 1 is written as 2. tm
// counts years from 1900 and months from 0.
std::string BackupFileName(const std::tm& local, Edition edition, int counter) {
  char name[64];
  std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d%02d%02d_%s", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                edition == Edition::Ft40 ? "ft40" : "ft10");
  std::string text = name;
  if (counter > 0) text += "-" + std::to_string(counter + 1);
  return text + ".rdf";
}

// A folder that is missing or cannot be opened gives an empty list, not an exception.
std::vector<std::string> ListBackups(const std::string& folder) {
  std::vector<std::pair<BackupName, std::string>> found;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec)) continue;
    if (std::optional<BackupName> parsed = ParseBackupName(name)) {
      found.emplace_back(*parsed, name);
    }
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first.time != b.first.time) return a.first.time < b.first.time;
    // Compared as numbers, since as text "-10" would come before "-2".
    if (a.first.counter != b.first.counter) return a.first.counter < b.first.counter;
    // Two editions can share a time and counter; the name then settles the order, whatever order
    // the folder is read in.
    return a.second < b.second;
  });
  std::vector<std::string> names;
  for (const auto& [parsed, name] : found) names.push_back(name);
  return names;
}

// Returns the path written. On failure it returns nothing, problem holds the text to show, and no
// older backup is pruned.
std::optional<std::string> WriteRadioBackup(const std::string& folder, const DocumentData& document,
                                            Edition edition, std::time_t when,
                                            std::string& problem) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    problem = "Cannot create folder:\n" + folder;
    return std::nullopt;
  }
  std::tm local{};
  localtime_r(&when, &local);
  std::string path;
  for (int counter = 0;; ++counter) {
    path = (fs::path(folder) / BackupFileName(local, edition, counter)).string();
    // symlink_status does not follow links, so a link to a missing file still counts as a name in
    // use.
    if (!fs::exists(fs::symlink_status(path, ec))) break;
    // Counters 0 to 99 are tried, the last being "-100"; after that the backup is given up.
    if (counter == 99) {
      problem = "Cannot create file:\n" + path;
      return std::nullopt;
    }
  }
  switch (WriteRadioDataFile(path, document)) {
    case WriteResult::Ok: break;
    case WriteResult::CannotCreate: problem = "Cannot create file:\n" + path; return std::nullopt;
    case WriteResult::WriteFailed: problem = "Error writing file:\n" + path; return std::nullopt;
  }
  // Pruned only once the new file is written, so a failed write costs no older backup.
  PruneBackups(folder);
  return path;
}

// Needs the exact size and the leading magic bytes. The size is tested before the bytes are
// compared, and into is left untouched on failure.
bool ReadBackupQuietly(const std::string& path, DocumentData& into) {
  std::vector<std::uint8_t> bytes;
  if (ReadWholeFile(path, kDocumentSize, bytes) != ReadResult::Ok ||
      bytes.size() != static_cast<std::size_t>(kDocumentSize) ||
      !std::equal(std::begin(kRdfMagic), std::end(kRdfMagic), bytes.begin())) {
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), into.data());
  return true;
}

std::vector<BackupEntry> DescribeBackups(const std::string& folder) {
  std::vector<std::string> names = ListBackups(folder);
  std::reverse(names.begin(), names.end());
  std::vector<BackupEntry> entries;
  // One buffer on the heap serves every file in turn; its contents count only after a successful
  // read.
  auto document = std::make_unique<DocumentData>();
  for (const std::string& name : names) {
    BackupEntry entry;
    entry.path = (fs::path(folder) / name).string();
    // yyyy-mm-dd_hhmmss: the listing writes the time as people read it.
    entry.when = name.substr(0, 10) + " " + name.substr(11, 2) + ":" + name.substr(13, 2) + ":" +
                 name.substr(15, 2);
    // ListBackups lets through only "_ft10" and "_ft40" at this offset, so anything else here is
    // the FT-10.
    entry.edition = name.compare(17, 5, "_ft40") == 0 ? Edition::Ft40 : Edition::Ft10;
    if (ReadBackupQuietly(entry.path, *document)) {
      entry.readable = true;
      entry.channelCount = ChannelCount(*document);
      for (int n = 0; n < entry.channelCount; ++n) {
        if (IsChannelProgrammed(*document, n)) ++entry.programmed;
      }
    }
    entries.push_back(entry);
  }
  return entries;
}

std::string BackupEntryText(const BackupEntry& entry) {
  std::string text = entry.when + "  " + (entry.edition == Edition::Ft40 ? "FT-40" : "FT-10");
  if (!entry.readable) return text + "  (not a radio data file)";
  return text + "  " + std::to_string(entry.channelCount) + " channels  " +
         std::to_string(entry.programmed) + " programmed";
}

// The summary is built in a copy, so the caller's document stays as it was read. A failed backup
// is reported but does not undo the read.
std::optional<std::string> BackUpRadioRead(const DocumentData& read) {
  auto backup = std::make_unique<DocumentData>(read);
  BuildChannelSummary(*backup, gProgram.edition);
  std::string problem;
  std::optional<std::string> kept =
      WriteRadioBackup(BackupFolder(), *backup, gProgram.edition, std::time(nullptr), problem);
  if (!kept) {
    ShowMessage(gProgram.mainWindow,
                "The radio's memory was read, but no backup of it could be kept.\n" + problem,
                gProgram.title, MsgButtons::Ok, MsgIcon::Exclamation);
  }
  return kept;
}
