// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the channel table: OK, Cancel and Help above a grid of every memory channel that
// grows with the window.
#include "channels/channel_controls.h"
#include "platform/platform.h"

namespace {
using enum ChannelTableIds::Id;

const DialogTemplate kDlgChannelTable{
    "DlgChannelTable",
    "Memory Channel Table",
    480,
    260,
    "MS Sans Serif",
    8,
    kDialogModal | kDialogResizable,
    {
        {kOkButton, ControlKind::DefPushButton, "OK", 6, 4, 50, 14},
        {kCancelButton, ControlKind::PushButton, "Cancel", 60, 4, 50, 14},
        {kHelpButton, ControlKind::PushButton, "Help", 114, 4, 50, 14},
        {kGrid, ControlKind::Grid, "", 6, 22, 474, 238},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgChannelTableTemplate() {
  return kDlgChannelTable;
}
