// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the "Merge Memories" dialog: the source's radio type, its counts and the filters in
// " Merge From ", the start channel and overwriting in " Merge To ", then OK, Cancel and Help.
#include "merge_print/merge_print_controls.h"
#include "platform/platform.h"

namespace {
using Ids = MergeIds;

const DialogTemplate kDlgMergeMem{
    "DlgMergeMem",
    "Merge Memories",
    200,
    166,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {-1, ControlKind::GroupBox, " Merge From ", 6, 4, 188, 84},
        {Ids::kRadioType, ControlKind::Static, "Radio Type:", 12, 16, 176, 8, kAlignCenter},
        {-1, ControlKind::Static, "Available memories:", 12, 30, 70, 8},
        {Ids::kAvailable, ControlKind::Static, "0", 84, 30, 24, 8},
        {-1, ControlKind::Static, "Selected:", 116, 30, 36, 8},
        {Ids::kSelected, ControlKind::Static, "0", 154, 30, 32, 8},
        {-1, ControlKind::Static, "Comment key", 12, 48, 56, 8},
        {Ids::kKey, ControlKind::Edit, "", 70, 46, 116, 12, kAutoHScroll},
        {Ids::kUseKey, ControlKind::CheckBox, "Use Key", 12, 68, 50, 10},
        {Ids::kOnlyHam, ControlKind::CheckBox, "Only ham frequencies", 70, 68, 100, 10},

        {-1, ControlKind::GroupBox, " Merge To ", 6, 92, 188, 46},
        {-1, ControlKind::Static, "Starting memory channel", 12, 106, 90, 8},
        {Ids::kStart, ControlKind::Edit, "", 104, 104, 30, 12},
        {Ids::kOverwrite, ControlKind::CheckBox, "Overwrite existing memories", 12, 122, 120, 10},

        {kIdOk, ControlKind::DefPushButton, "OK", 22, 146, 50, 14},
        {kIdCancel, ControlKind::PushButton, "Cancel", 78, 146, 50, 14},
        {Ids::kHelp, ControlKind::PushButton, "Help", 134, 146, 50, 14},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgMergeMemTemplate() {
  return kDlgMergeMem;
}
