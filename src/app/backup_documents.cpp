// SPDX-License-Identifier: GPL-3.0-or-later
// File | "Open backup...": the backups of radio reads listed newest first, and the chosen one
// opened as a new untitled document, so no save can ever land on the backup itself.
#include <memory>
#include <vector>

#include "app/radio_backups.h"
#include "image/document_lifecycle.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "platform/center_dialog.h"
#include "resources/backup_compare_controls.h"

namespace {
using Ids = OpenBackupIds;

// The rows of the open dialog; they live only while it is open.
std::vector<BackupEntry> gListedBackups;

void LoadBackupRows(Dialog& dlg) {
  CenterDialog(dlg);
  for (const BackupEntry& entry : gListedBackups) dlg.AddItem(Ids::kList, BackupEntryText(entry));
  dlg.SetSelection(Ids::kList, 0);
  dlg.SetFocus(Ids::kList);
}

// A backup that cannot be read has been reported by the reader; the dialog stays open and the
// document is as it was.
void OpenChosenBackup(Dialog& dlg) {
  const int row = dlg.Selection(Ids::kList);
  if (row < 0 || row >= static_cast<int>(gListedBackups.size())) return;
  if (OpenBackupDocument(dlg.Window(), gListedBackups[row].path)) dlg.End(0);
}

bool OnBackupListCommand(Dialog& dlg, const Message& msg, void (*choose)(Dialog& dlg)) {
  switch (msg.id) {
    case kIdOk: choose(dlg); return true;
    case kIdCancel: dlg.End(-1); return true;
    case Ids::kList:
      if (msg.notify == kListDblClk) choose(dlg);
      return true;
    default: return false;
  }
}

}  // namespace

bool BackupListDialog(Dialog& dlg, const Message& msg, void (*load)(Dialog& dlg),
                      void (*choose)(Dialog& dlg)) {
  switch (msg.kind) {
    case Message::Init: load(dlg); return true;
    case Message::Command: return OnBackupListCommand(dlg, msg, choose);
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

bool DLGPROCOPENBACKUP(Dialog& dlg, const Message& msg) {
  return BackupListDialog(dlg, msg, LoadBackupRows, OpenChosenBackup);
}

bool OpenBackupDocument(WindowId owner, const std::string& path) {
  auto read = std::make_unique<DocumentData>();
  if (!ReadRadioDataFile(owner, *read, path)) return false;
  gDocument.contents = *read;
  gDocument.documentName = kNewDocumentName;
  gDocument.documentPath.clear();
  gDocument.untitled = true;
  // The backup itself still holds these bytes: closing loses nothing.
  gDocument.changed = false;
  UpdateTitle();
  return true;
}

void OpenBackup(WindowId owner) {
  if (!ConfirmClose(owner)) return;
  gListedBackups = DescribeBackups(BackupFolder());
  if (gListedBackups.empty()) {
    ShowMessage(owner,
                "No radio has been read yet, so there is no backup to open.\n" + BackupFolder(),
                gProgram.title, MsgButtons::Ok, MsgIcon::Information);
    return;
  }
  Platform().DialogBoxParam(owner, "DlgOpenBackup", DLGPROCOPENBACKUP, 0);
  gListedBackups.clear();
}
