// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the byte patch dialog of the debug tools: address and value side by side with
// their labels, the two debug options below, OK and Cancel on the right.
#include "diag/diag_controls.h"
#include "platform/platform.h"

namespace {
using Ids = DebugEditIds;

const DialogTemplate kDlgDebugEdit{
    "DlgDebugEdit",
    "Debug",
    150,
    74,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {-1, ControlKind::Static, "Address", 6, 10, 34, 8, kAlignRight},
        {Ids::kAddress, ControlKind::Edit, "", 44, 8, 46, 12, kAutoHScroll},
        {-1, ControlKind::Static, "Value", 6, 26, 34, 8, kAlignRight},
        {Ids::kValue, ControlKind::Edit, "", 44, 24, 46, 12, kAutoHScroll},
        {Ids::kAutoCompare, ControlKind::CheckBox, "Auto compare", 8, 44, 82, 10},
        {Ids::kNoSavePrompt, ControlKind::CheckBox, "No save prompt", 8, 58, 82, 10},
        {kIdOk, ControlKind::DefPushButton, "OK", 100, 8, 44, 14},
        {kIdCancel, ControlKind::PushButton, "Cancel", 100, 26, 44, 14},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgDebugEditTemplate() {
  return kDlgDebugEdit;
}
