// SPDX-License-Identifier: GPL-3.0-or-later
// The recent-files list: its profile keys, its menu items and opening one of them.
#include "app/recent_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "image/document_lifecycle.h"
#include "image/program_state.h"
#include "platform/profile.h"
#include "resources/main_menu.h"

namespace {

std::string KeyOf(int index) {
  return "Recent" + std::to_string(index + 1);
}

std::string Entry(const std::vector<std::string>& paths, int index) {
  return index < static_cast<int>(paths.size()) ? paths[static_cast<std::size_t>(index)] : "";
}

// A profile value is one line.
bool Keepable(const std::string& path) {
  return !path.empty() && path.find_first_of("\r\n") == std::string::npos;
}

void ShowInMenu() {
  const WindowId main = gProgram.mainWindow;
  if (main == kNoWindow) return;
  for (int i = 0; i < kRecentFileCount; ++i) Platform().RemoveMenuItem(main, kCmdRecentFile1 + i);
  // Each goes just before "E&xit", so the debug items, when there, stay above the list.
  for (int i = 0; i < static_cast<int>(gRecentFiles.paths.size()); ++i) {
    Platform().InsertMenuItem(main, kCmdExit, RecentFileItemText(i, Entry(gRecentFiles.paths, i)),
                              kCmdRecentFile1 + i);
  }
}

// Writes the keys whose value differs from the list before, and the menu.
void Store(const std::vector<std::string>& before) {
  for (int i = 0; i < kRecentFileCount; ++i) {
    const std::string value = Entry(gRecentFiles.paths, i);
    if (value != Entry(before, i)) WriteProfileString(gProgram.title, KeyOf(i), value);
  }
  ShowInMenu();
}

// Gone: nothing is there any more (a file that cannot be read for another reason stays listed).
bool HasGone(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

void LoadRecentFiles() {
  gRecentFiles.paths.clear();
  for (int i = 0; i < kRecentFileCount; ++i) {
    const std::string path = GetProfileString(gProgram.title, KeyOf(i), "");
    const bool listed = std::find(gRecentFiles.paths.begin(), gRecentFiles.paths.end(), path) !=
                        gRecentFiles.paths.end();
    if (Keepable(path) && !listed) gRecentFiles.paths.push_back(path);
  }
  ShowInMenu();
}

void NoteRecentFile(const std::string& path) {
  if (!Keepable(path)) return;
  const std::vector<std::string> before = gRecentFiles.paths;
  std::vector<std::string>& paths = gRecentFiles.paths;
  std::erase(paths, path);
  paths.insert(paths.begin(), path);
  if (paths.size() > kRecentFileCount) paths.resize(kRecentFileCount);
  if (paths != before) Store(before);
}

void ForgetRecentFile(const std::string& path) {
  const std::vector<std::string> before = gRecentFiles.paths;
  std::erase(gRecentFiles.paths, path);
  if (gRecentFiles.paths != before) Store(before);
}

void OpenRecentFile(int index) {
  if (index < 0 || index >= static_cast<int>(gRecentFiles.paths.size())) return;
  const std::string path = gRecentFiles.paths[static_cast<std::size_t>(index)];
  if (!ConfirmClose(gProgram.mainWindow)) return;
  const int offset = DocumentFileNameOffset(path);
  if (OpenDocumentFile(path, path.substr(static_cast<std::size_t>(offset)), offset)) return;
  if (HasGone(path)) ForgetRecentFile(path);
}

std::string RecentFileItemText(int index, const std::string& path) {
  // In debug mode "&1".."&4" already belong to the debug items above the list, so the files
  // number on from 5 and every item keeps a mnemonic of its own.
  const int first = gProgram.debugMode ? 5 : 1;
  std::string text = "&" + std::to_string(index + first) + " ";
  for (char c : path) text += c == '&' ? std::string("&&") : std::string(1, c);
  return text;
}
