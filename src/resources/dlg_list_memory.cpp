// SPDX-License-Identifier: GPL-3.0-or-later
// The "Memory Channels" dialog: one row per memory channel and the buttons that edit, move, clear,
// delete and insert channels, beside the list. It can be made taller: the list grows and the
// OK, Cancel and Help buttons stay at the bottom.
#include "channels/channel_controls.h"
#include "platform/platform.h"

namespace {

using enum ListMemoryIds::Id;

const DialogTemplate kDlgListMemory = {
    .name = "DlgListMemory",
    .caption = "Memory Channels",
    .cx = 230,
    .cy = 222,
    .style = kDialogResizable,
    .controls =
        {
            // The heading is spaced to sit over the list's tab stops.
            {-1, ControlKind::Static, "#     Frequency   Pg  PL    Sk  M  Alpha", 9, 6, 160, 8},
            {kChannelList, ControlKind::ListBox, "", 7, 16, 164, 199,
             kNotify | kTabStops | kVScroll | kGrowsDown},
            {kEditButton, ControlKind::DefPushButton, "Edit", 176, 16, 48, 14},
            {kMoveUpButton, ControlKind::PushButton, "Move &Up", 176, 36, 48, 14},
            {kMoveDownButton, ControlKind::PushButton, "Move &Down", 176, 52, 48, 14},
            {kClearButton, ControlKind::PushButton, "Clear", 176, 72, 48, 14},
            {kInsertBlankButton, ControlKind::PushButton, "Insert Blank", 176, 88, 48, 14},
            {kDeleteButton, ControlKind::PushButton, "Delete", 176, 104, 48, 14},
            {kOkButton, ControlKind::PushButton, "OK", 176, 165, 48, 14, kMovesDown},
            {kCancelButton, ControlKind::PushButton, "Cancel", 176, 183, 48, 14, kMovesDown},
            {kHelpButton, ControlKind::PushButton, "Help", 176, 201, 48, 14, kMovesDown},
        },
};

}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgListMemoryTemplate() {
  return kDlgListMemory;
}
