// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the "Open Backup" dialog: the backups of radio reads, newest first, with Open and
// Cancel.
#include "platform/platform.h"
#include "resources/backup_compare_controls.h"

namespace {
using Ids = OpenBackupIds;

const DialogTemplate kDlgOpenBackup{
    "DlgOpenBackup",
    "Open Backup",
    260,
    150,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {Ids::kHeading, ControlKind::Static, "Backups of radio reads, newest first:", 6, 6, 248, 8},
        {Ids::kList, ControlKind::ListBox, "", 6, 18, 248, 104, kVScroll | kFixedPitch | kNotify},
        {kIdOk, ControlKind::DefPushButton, "Open", 144, 130, 50, 14},
        {kIdCancel, ControlKind::PushButton, "Cancel", 204, 130, 50, 14},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgOpenBackupTemplate() {
  return kDlgOpenBackup;
}
