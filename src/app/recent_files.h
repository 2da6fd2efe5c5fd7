// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's list of the last four radio data files opened or saved: numbered items before
// "E&xit" (after the debug items in debug mode), kept in the profile keys "Recent1".."Recent4" of
// the program's section, opened through the same path as File Open.
#pragma once

#include <string>
#include <vector>

inline constexpr int kRecentFileCount = 4;

struct RecentFilesState {
  std::vector<std::string> paths;  // newest first, at most kRecentFileCount
};
inline RecentFilesState gRecentFiles;

// Reads the list from the profile and shows it in the main window's menu (start-up).
void LoadRecentFiles();
// A file just opened or saved goes to the top of the list; the profile is written only when the
// list changes. Paths holding a line break cannot be kept in the profile and are left out.
void NoteRecentFile(const std::string& path);
// Drops a path from the list, the profile and the menu.
void ForgetRecentFile(const std::string& path);
// The menu command of item 0..3: the save prompt, then the file; a file that has gone is
// dropped from the list after the reader's message.
void OpenRecentFile(int index);
// The text of item 0..3 as the menu shows it: "&1 /home/me/radio/club.rdf".
std::string RecentFileItemText(int index, const std::string& path);
