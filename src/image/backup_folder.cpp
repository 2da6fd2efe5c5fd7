// SPDX-License-Identifier: GPL-3.0-or-later
// Where the backups folder is.
#include "image/backup_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return "/";
}

}  // namespace

std::string BackupFolder() {
  namespace fs = std::filesystem;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The base directory rules: a relative value is to be ignored.
  const fs::path base = dataHome != nullptr && *dataHome == '/'
                            ? fs::path(dataHome)
                            : fs::path(HomeFolder()) / ".local" / "share";
  return (base / "tavrix" / "backups").string();
}
