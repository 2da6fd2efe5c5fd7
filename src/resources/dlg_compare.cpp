// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the comparison window: the differences one a row, read-only, with Save As...,
// Print and Close.
#include "platform/platform.h"
#include "resources/backup_compare_controls.h"

namespace {
using Ids = CompareIds;

const DialogTemplate kDlgCompare{
    "DlgCompare",
    "Compare",
    420,
    220,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {Ids::kLines, ControlKind::ListBox, "", 6, 6, 408, 188,
         kVScroll | kAutoHScroll | kFixedPitch},
        {Ids::kSaveAs, ControlKind::PushButton, "Save As...", 244, 200, 50, 14},
        {Ids::kPrint, ControlKind::PushButton, "Print", 304, 200, 50, 14},
        {kIdOk, ControlKind::DefPushButton, "Close", 364, 200, 50, 14},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgCompareTemplate() {
  return kDlgCompare;
}
