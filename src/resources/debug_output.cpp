// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the debug output window: a resizable, minimizable window whose list box of
// fixed-pitch lines reaches every edge, so it always fills the client area. The window places
// and sizes itself from the screen when it opens.
#include "diag/diag_controls.h"
#include "platform/platform.h"

namespace {
const DialogTemplate kDebugOutput{
    "Debug",
    "Debug",
    200,
    100,
    "MS Sans Serif",
    8,
    kDialogResizable | kDialogMinimize,
    {
        {DebugOutputIds::kLines, ControlKind::ListBox, "", 0, 0, 200, 100, kVScroll | kFixedPitch},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DebugOutputTemplate() {
  return kDebugOutput;
}
