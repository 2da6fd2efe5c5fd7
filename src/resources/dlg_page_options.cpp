// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the paging options dialog (both editions share it and its caption).
#include "paging/paging_controls.h"
#include "platform/platform.h"

namespace {
using Ids = PageOptionsIds;

// Describes the dialog as one fixed table and returns it by reference, with values and list items
// left to be filled in by id. The whole CW Id group starts disabled except its frame, so code must
// enable it before the user can enter a callsign. That group's label has id -1, shared with other
// fixed texts, so the id cannot single it out. The second drop list's height reaches 94 + 100 =
// 194, past the dialog's 140, so it is not the space the closed field takes up.
const DialogTemplate kDlgPageOptions{
    "DlgPageOptions",
    "FT-10 Paging Options",
    190,
    140,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {-1, ControlKind::GroupBox, " Page ", 6, 4, 100, 110},
        {Ids::kAnswerBack, ControlKind::CheckBox, "Answer back", 13, 17, 86, 10},
        {Ids::kFastDtmf, ControlKind::CheckBox, "Fast DTMF speed", 13, 29, 86, 10},
        {Ids::kLongPtt, ControlKind::CheckBox, "Long PTT Delay", 13, 41, 86, 10},
        {-1, ControlKind::Static, "Ringer", 13, 56, 86, 8},
        {Ids::kRinger, ControlKind::DropList, "", 13, 66, 64, 48},
        {-1, ControlKind::Static, "Auto Voice Time", 13, 84, 86, 8},
        {Ids::kAutoVoice, ControlKind::DropList, "", 13, 94, 64, 100},

        {-1, ControlKind::GroupBox, " CW Id ", 112, 4, 72, 60},
        {Ids::kCwIdActive, ControlKind::CheckBox, "Active", 119, 17, 58, 10, kDisabled},
        {-1, ControlKind::Static, "Callsign", 119, 32, 58, 8, kDisabled},
        {Ids::kCallsign, ControlKind::Edit, "", 119, 42, 58, 12, kDisabled | kUpperCase},

        {-1, ControlKind::GroupBox, " CTCSS ", 112, 70, 72, 44},
        {Ids::kCtcssRinger, ControlKind::CheckBox, "Ringer", 119, 86, 58, 10},

        {kIdOk, ControlKind::DefPushButton, "OK", 24, 120, 50, 14},
        {kIdCancel, ControlKind::PushButton, "Cancel", 80, 120, 50, 14},
        {Ids::kHelp, ControlKind::PushButton, "Help", 134, 120, 50, 14},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgPageOptionsTemplate() {
  // The reference stays valid until the program ends.
  return kDlgPageOptions;
}
