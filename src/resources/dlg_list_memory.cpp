// SPDX-License-Identifier: GPL-3.0-or-later
// The "Memory Channels" dialog: one row per memory channel and the buttons that edit, move, clear,
// delete and insert channels, beside the list.
#include "platform/platform.h"

namespace {

const DialogTemplate kDlgListMemory = {
    .name = "DlgListMemory",
    .caption = "Memory Channels",
    .cx = 230,
    .cy = 222,
    .controls =
        {
            // The heading is spaced to sit over the list's tab stops.
            {-1, ControlKind::Static, "#     Frequency   Pg  PL    Sk  M  Alpha", 9, 6, 160, 8},
            {101, ControlKind::ListBox, "", 7, 16, 164, 199, kNotify | kTabStops | kVScroll},
            {1, ControlKind::DefPushButton, "Edit", 176, 16, 48, 14},
            {103, ControlKind::PushButton, "Move &Up", 176, 36, 48, 14},
            {104, ControlKind::PushButton, "Move &Down", 176, 52, 48, 14},
            {107, ControlKind::PushButton, "Clear", 176, 72, 48, 14},
            {105, ControlKind::PushButton, "Insert Blank", 176, 88, 48, 14},
            {102, ControlKind::PushButton, "Delete", 176, 104, 48, 14},
            {106, ControlKind::PushButton, "OK", 176, 165, 48, 14},
            {2, ControlKind::PushButton, "Cancel", 176, 183, 48, 14},
            {998, ControlKind::PushButton, "Help", 176, 201, 48, 14},
        },
};

}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgListMemoryTemplate() {
  return kDlgListMemory;
}
