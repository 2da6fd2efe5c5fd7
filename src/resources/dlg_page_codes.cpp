// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the "DTMF Page Codes" dialog: the personal code on top, then page codes 1-4 and 5-8
// in two columns, each code with its Decode box.
#include "paging/paging_controls.h"
#include "platform/platform.h"

namespace {
using Ids = PageCodesIds;

// Describes the dialog as one fixed table and returns it by reference. Code n uses kFirstCode + n
// - 1 for its edit field and kFirstDecode + n - 1 for its check box, so both id ranges need eight
// consecutive values that overlap nothing else in the dialog. Rows are 16 apart and the second
// column repeats the first 100 further right: code 7 has offset 6, and its field is at x 22 + 100
// = 122, y 44 + 2 * 16 = 76. The Decode boxes have no text of their own, so the column heading is
// what names them.
const DialogTemplate kDlgPageCodes{
    "DlgPageCodes",
    "DTMF Page Codes",
    200,
    136,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {-1, ControlKind::Static, "Personal ID (P)", 8, 12, 60, 8},
        {Ids::kPersonal, ControlKind::Edit, "", 72, 10, 30, 12},

        {-1, ControlKind::Static, "Page Code", 22, 32, 40, 8},
        {-1, ControlKind::Static, "Decode", 64, 32, 30, 8, kAlignCenter},
        {-1, ControlKind::Static, "1", 8, 46, 10, 8},
        {Ids::kFirstCode + 0, ControlKind::Edit, "", 22, 44, 30, 12},
        {Ids::kFirstDecode + 0, ControlKind::CheckBox, "", 75, 45, 12, 10},
        {-1, ControlKind::Static, "2", 8, 62, 10, 8},
        {Ids::kFirstCode + 1, ControlKind::Edit, "", 22, 60, 30, 12},
        {Ids::kFirstDecode + 1, ControlKind::CheckBox, "", 75, 61, 12, 10},
        {-1, ControlKind::Static, "3", 8, 78, 10, 8},
        {Ids::kFirstCode + 2, ControlKind::Edit, "", 22, 76, 30, 12},
        {Ids::kFirstDecode + 2, ControlKind::CheckBox, "", 75, 77, 12, 10},
        {-1, ControlKind::Static, "4", 8, 94, 10, 8},
        {Ids::kFirstCode + 3, ControlKind::Edit, "", 22, 92, 30, 12},
        {Ids::kFirstDecode + 3, ControlKind::CheckBox, "", 75, 93, 12, 10},

        {-1, ControlKind::Static, "Page Code", 122, 32, 40, 8},
        {-1, ControlKind::Static, "Decode", 164, 32, 30, 8, kAlignCenter},
        {-1, ControlKind::Static, "5", 108, 46, 10, 8},
        {Ids::kFirstCode + 4, ControlKind::Edit, "", 122, 44, 30, 12},
        {Ids::kFirstDecode + 4, ControlKind::CheckBox, "", 175, 45, 12, 10},
        {-1, ControlKind::Static, "6", 108, 62, 10, 8},
        {Ids::kFirstCode + 5, ControlKind::Edit, "", 122, 60, 30, 12},
        {Ids::kFirstDecode + 5, ControlKind::CheckBox, "", 175, 61, 12, 10},
        {-1, ControlKind::Static, "7", 108, 78, 10, 8},
        {Ids::kFirstCode + 6, ControlKind::Edit, "", 122, 76, 30, 12},
        {Ids::kFirstDecode + 6, ControlKind::CheckBox, "", 175, 77, 12, 10},
        {-1, ControlKind::Static, "8", 108, 94, 10, 8},
        {Ids::kFirstCode + 7, ControlKind::Edit, "", 122, 92, 30, 12},
        {Ids::kFirstDecode + 7, ControlKind::CheckBox, "", 175, 93, 12, 10},

        {kIdOk, ControlKind::DefPushButton, "OK", 32, 116, 50, 14},
        {kIdCancel, ControlKind::PushButton, "Cancel", 88, 116, 50, 14},
        {Ids::kHelp, ControlKind::PushButton, "Help", 144, 116, 50, 14},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgPageCodesTemplate() {
  // Hands out the shared constant itself, so the table holds only the starting state; what the
  // user enters has to be kept elsewhere. The edit fields start empty and are filled by id.
  return kDlgPageCodes;
}
