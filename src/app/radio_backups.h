// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic backups of what the radio sent: every successful read from the radio is also kept,
// untouched, as a radio data file in $XDG_DATA_HOME/tavrix/backups (normally
// ~/.local/share/tavrix/backups), named after the date and time of the read, the newest 50 kept,
// so the radio's memory before any later write can always be got back.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "image/backup_folder.h"
#include "image/edition.h"
#include "image/radio_document.h"
#include "platform/platform.h"

inline constexpr int kKeptBackups = 50;

// "2026-12-22_031500_ft10.rdf" for the local time of the read; counter > 0 adds "-2", "-3"...
// for reads within the same second.
std::string BackupFileName(const std::tm& local, Edition edition, int counter);

// Writes the document into the folder (made when missing) under a new name for the time, then
// removes the oldest backups beyond kKeptBackups. Answers the path written, or nothing with the
// reason in problem. Files of other names in the folder are never touched.
std::optional<std::string> WriteRadioBackup(const std::string& folder, const DocumentData& document,
                                            Edition edition, std::time_t when,
                                            std::string& problem);

// The backups in a folder, oldest first (names of other files are left out).
std::vector<std::string> ListBackups(const std::string& folder);

// What the backups listing shows of one backup, newest first: when it was read, the edition, the
// channel type and how many channels are programmed. A file that is no radio data file of the
// right size still shows, marked unreadable, so nothing in the folder is hidden from the user.
struct BackupEntry {
  std::string path;
  std::string when;  // "2026-12-22 03:15:00"
  Edition edition = Edition::Ft10;
  bool readable = false;
  int channelCount = 0;  // 30 or 99
  int programmed = 0;
};
std::vector<BackupEntry> DescribeBackups(const std::string& folder);
// Reads a backup into a document without a message: false when it is no radio data file of the
// right size, and into is left as it was.
bool ReadBackupQuietly(const std::string& path, DocumentData& into);
// "2026-12-22 03:15:00  FT-10  99 channels  12 programmed", one line of the listings.
std::string BackupEntryText(const BackupEntry& entry);

// After a read from the radio: the backup of the document just read, with its channel summary
// built as a save builds it. A backup that cannot be written is reported (the read itself stands).
// Gives the backup's path when one was kept.
std::optional<std::string> BackUpRadioRead(const DocumentData& read);

// File | "Open backup...": the save prompt, then the backups newest first; the one chosen
// becomes a new untitled document. Says so when there is none.
void OpenBackup(WindowId owner);
bool DLGPROCOPENBACKUP(Dialog& dlg, const Message& msg);
// The procedure of a dialog on the "DlgOpenBackup" template: load fills it on opening, OK and a
// double-click on a row call choose, Cancel and closing end it with -1.
bool BackupListDialog(Dialog& dlg, const Message& msg, void (*load)(Dialog& dlg),
                      void (*choose)(Dialog& dlg));
// Reads the backup at path into the document as a new untitled document, unchanged (the backup
// still holds it). On failure the reader has said why and the document is as it was.
bool OpenBackupDocument(WindowId owner, const std::string& path);
