// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the "Import CSV Channels" dialog: the list's file and channel count in
// " Import From ", placing by Location or from a start channel and overwriting in " Import To ",
// then OK, Cancel and Help.
#include "merge_print/merge_print_controls.h"
#include "platform/platform.h"

namespace {
using Ids = CsvImportIds;

const DialogTemplate kDlgImportCsv{
    "DlgImportCsv",
    "Import CSV Channels",
    200,
    134,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {-1, ControlKind::GroupBox, " Import From ", 6, 4, 188, 38},
        {Ids::kFile, ControlKind::Static, "", 12, 16, 176, 8, kAlignCenter},
        {-1, ControlKind::Static, "Channels in the list:", 12, 28, 76, 8},
        {Ids::kCount, ControlKind::Static, "0", 90, 28, 40, 8},

        {-1, ControlKind::GroupBox, " Import To ", 6, 46, 188, 60},
        {Ids::kByLocation, ControlKind::CheckBox, "Place each row at its Location", 12, 58, 150,
         10},
        {-1, ControlKind::Static, "Starting memory channel", 12, 74, 90, 8},
        {Ids::kStart, ControlKind::Edit, "", 104, 72, 30, 12},
        {Ids::kOverwrite, ControlKind::CheckBox, "Overwrite existing memories", 12, 90, 120, 10},

        {kIdOk, ControlKind::DefPushButton, "OK", 22, 114, 50, 14},
        {kIdCancel, ControlKind::PushButton, "Cancel", 78, 114, 50, 14},
        {Ids::kHelp, ControlKind::PushButton, "Help", 134, 114, 50, 14},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgImportCsvTemplate() {
  return kDlgImportCsv;
}
