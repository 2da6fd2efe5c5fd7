// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the "Import Stock List" dialog: the channel lists shipped for this radio, by title,
// then OK, Cancel and Help.
#include "merge_print/merge_print_controls.h"
#include "platform/platform.h"

namespace {
using Ids = StockListIds;

const DialogTemplate kDlgStockList{
    "DlgStockList",
    "Import Stock List",
    170,
    110,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {-1, ControlKind::Static, "Channel lists shipped with the program:", 6, 6, 158, 8},
        {Ids::kList, ControlKind::ListBox, "", 6, 18, 158, 64, kNotify | kVScroll},

        {kIdOk, ControlKind::DefPushButton, "OK", 7, 90, 50, 14},
        {kIdCancel, ControlKind::PushButton, "Cancel", 60, 90, 50, 14},
        {Ids::kHelp, ControlKind::PushButton, "Help", 113, 90, 50, 14},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgStockListTemplate() {
  return kDlgStockList;
}
