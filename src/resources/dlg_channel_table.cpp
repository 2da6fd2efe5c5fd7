// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the channel table: OK, Cancel, Help and the buttons that move, sort and fill the
// selected rows above a grid of every memory channel that grows with the window.
#include "channels/channel_controls.h"
#include "platform/platform.h"

namespace {
using enum ChannelTableIds::Id;

const DialogTemplate kDlgChannelTable{
    "DlgChannelTable",
    "Memory Channel Table",
    520,
    260,
    "MS Sans Serif",
    8,
    kDialogModal | kDialogResizable,
    {
        {kOkButton, ControlKind::DefPushButton, "OK", 6, 4, 50, 14},
        {kCancelButton, ControlKind::PushButton, "Cancel", 60, 4, 50, 14},
        {kHelpButton, ControlKind::PushButton, "Help", 114, 4, 50, 14},
        {kMoveUpButton, ControlKind::PushButton, "Move &Up", 172, 4, 44, 14},
        {kMoveDownButton, ControlKind::PushButton, "Move &Down", 220, 4, 44, 14},
        {kSortFrequencyButton, ControlKind::PushButton, "Sort by &Frequency", 272, 4, 66, 14},
        {kSortNameButton, ControlKind::PushButton, "Sort by &Name", 342, 4, 54, 14},
        {kSortLabelButton, ControlKind::PushButton, "Sort by &Label", 400, 4, 54, 14},
        {kFillDownButton, ControlKind::PushButton, "F&ill Down", 462, 4, 50, 14},
        {kGrid, ControlKind::Grid, "", 6, 22, 514, 238},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgChannelTableTemplate() {
  return kDlgChannelTable;
}
