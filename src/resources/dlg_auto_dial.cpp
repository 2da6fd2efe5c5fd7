// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the "Auto Dial Memories" dialog: memories 0-4 and 5-9 in two columns, the display
// option below them.
#include "paging/paging_controls.h"
#include "platform/platform.h"

namespace {
using Ids = AutodialIds;

// Typed letters become capitals, and a number with separators may be wider than its box.
constexpr unsigned kNumberStyle = kUpperCase | kAutoHScroll;

// Rows are 16 units apart, and the right column repeats the left one 104 units further on. Memory
// n sits in row n % 5, its box at y = 20 + 16 * row and its digit 2 units lower to line up with
// the text: memory 7 is in row 2 of the right column, so its box is at (124, 52) and its digit at
// (112, 54). Box ids run on from kFirstNumber without gaps, so kFirstNumber + n finds memory n,
// and the ten ids must stay free of other controls. Plain labels share the id -1.
const DialogTemplate kDlgAutoDial{
    "DlgAutoDial",
    "Auto Dial Memories",
    216,
    140,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {-1, ControlKind::Static, "Number", 20, 8, 80, 8},
        {-1, ControlKind::Static, "0", 8, 22, 8, 8},
        {Ids::kFirstNumber + 0, ControlKind::Edit, "", 20, 20, 84, 12, kNumberStyle},
        {-1, ControlKind::Static, "1", 8, 38, 8, 8},
        {Ids::kFirstNumber + 1, ControlKind::Edit, "", 20, 36, 84, 12, kNumberStyle},
        {-1, ControlKind::Static, "2", 8, 54, 8, 8},
        {Ids::kFirstNumber + 2, ControlKind::Edit, "", 20, 52, 84, 12, kNumberStyle},
        {-1, ControlKind::Static, "3", 8, 70, 8, 8},
        {Ids::kFirstNumber + 3, ControlKind::Edit, "", 20, 68, 84, 12, kNumberStyle},
        {-1, ControlKind::Static, "4", 8, 86, 8, 8},
        {Ids::kFirstNumber + 4, ControlKind::Edit, "", 20, 84, 84, 12, kNumberStyle},

        {-1, ControlKind::Static, "Number", 124, 8, 80, 8},
        {-1, ControlKind::Static, "5", 112, 22, 8, 8},
        {Ids::kFirstNumber + 5, ControlKind::Edit, "", 124, 20, 84, 12, kNumberStyle},
        {-1, ControlKind::Static, "6", 112, 38, 8, 8},
        {Ids::kFirstNumber + 6, ControlKind::Edit, "", 124, 36, 84, 12, kNumberStyle},
        {-1, ControlKind::Static, "7", 112, 54, 8, 8},
        {Ids::kFirstNumber + 7, ControlKind::Edit, "", 124, 52, 84, 12, kNumberStyle},
        {-1, ControlKind::Static, "8", 112, 70, 8, 8},
        {Ids::kFirstNumber + 8, ControlKind::Edit, "", 124, 68, 84, 12, kNumberStyle},
        {-1, ControlKind::Static, "9", 112, 86, 8, 8},
        {Ids::kFirstNumber + 9, ControlKind::Edit, "", 124, 84, 84, 12, kNumberStyle},

        {Ids::kUseSymbols, ControlKind::CheckBox, "Use * for E and # for F", 8, 104, 120, 10},

        {kIdOk, ControlKind::DefPushButton, "OK", 48, 120, 50, 14},
        {kIdCancel, ControlKind::PushButton, "Cancel", 104, 120, 50, 14},
        {Ids::kHelp, ControlKind::PushButton, "Help", 160, 120, 50, 14},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgAutoDialTemplate() {
  // A reference is returned because ProgramDialogTemplates() keeps the template's address; the
  // object is a namespace-level constant, so that address holds until the program ends.
  return kDlgAutoDial;
}
