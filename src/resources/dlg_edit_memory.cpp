// SPDX-License-Identifier: GPL-3.0-or-later
// The "Edit Memory" dialog: every field of one channel record (memory channel, VFO A, VFO B or
// Home), grouped as the radio's manual groups them. "PLL Ref" and "Clock Shift" are hidden here
// and shown only in the debug mode. The controls are listed in the order Tab visits them: the
// groups as they are read, top to bottom and left to right, then the buttons.
#include "channels/channel_controls.h"
#include "platform/platform.h"

namespace {

using enum EditMemoryIds::Id;

constexpr unsigned kEditStyle = kAutoHScroll;

const DialogTemplate kDlgEditMemory = {
    .name = "DlgEditMemory",
    .caption = "Edit Memory",
    .cx = 269,
    .cy = 213,
    .controls =
        {
            {-1, ControlKind::GroupBox, " Frequency ", 6, 4, 130, 56},
            {-1, ControlKind::Static, "Receive", 12, 18, 32, 8},
            {kReceiveBox, ControlKind::Edit, "", 46, 16, 60, 12, kEditStyle},
            {-1, ControlKind::Static, "Transmit", 12, 32, 32, 8},
            {kTransmitBox, ControlKind::Edit, "", 46, 30, 60, 12, kEditStyle},
            {kMinusBox, ControlKind::CheckBox, "Minus", 12, 46, 34, 10},
            {kPlusBox, ControlKind::CheckBox, "Plus", 50, 46, 30, 10},
            {kSplitBox, ControlKind::CheckBox, "Split", 84, 46, 30, 10},

            {kTxShiftGroup, ControlKind::GroupBox, " TX Shift ", 142, 4, 58, 28},
            {kTxShiftBox, ControlKind::DropDown, "", 148, 14, 46, 12, kVScroll},

            {-1, ControlKind::GroupBox, " Step Size ", 205, 4, 58, 28},
            {kStepList, ControlKind::DropList, "", 211, 14, 46, 12, kVScroll},

            {kAlphaGroup, ControlKind::GroupBox, " Alpha Display ", 142, 34, 121, 26},
            {kAlphaBox, ControlKind::Edit, "", 148, 44, 32, 12, kEditStyle | kUpperCase},
            {kShowAlphaBox, ControlKind::CheckBox, "Show", 188, 45, 32, 10},

            {-1, ControlKind::GroupBox, " Subaudible Tone ", 6, 64, 257, 40},
            // The tone mode list is the widest: "Digital Code Squelch" must show whole.
            {-1, ControlKind::Static, "Mode", 12, 75, 87, 8},
            {kToneModeList, ControlKind::DropList, "", 12, 85, 87, 12, kVScroll},
            {-1, ControlKind::Static, "Auto Range Transpond", 102, 75, 76, 8},
            {kArtsList, ControlKind::DropList, "", 102, 85, 76, 12, kVScroll},
            {-1, ControlKind::Static, "CTCSS Tone", 181, 75, 40, 8},
            {kCtcssList, ControlKind::DropList, "", 181, 85, 40, 12, kVScroll},
            {-1, ControlKind::Static, "DCS Tone", 224, 75, 33, 8},
            {kDcsList, ControlKind::DropList, "", 224, 85, 33, 12, kVScroll},

            {-1, ControlKind::GroupBox, " TX Power ", 6, 108, 130, 44},
            {kHighPowerBox, ControlKind::CheckBox, "High", 12, 120, 40, 10},
            {-1, ControlKind::Static, "Low Power", 12, 136, 40, 8},
            {kLowPowerList, ControlKind::DropList, "", 56, 134, 74, 12, kVScroll},

            {-1, ControlKind::GroupBox, " DTMF Paging ", 142, 108, 121, 44},
            {-1, ControlKind::Static, "Mode", 148, 122, 46, 8},
            {kPagingModeList, ControlKind::DropList, "", 196, 120, 61, 12, kVScroll},
            {-1, ControlKind::Static, "Code Memory", 148, 136, 46, 8},
            {kCodeMemoryList, ControlKind::DropList, "", 196, 134, 61, 12, kVScroll},

            {-1, ControlKind::GroupBox, " Options ", 6, 156, 130, 28},
            {kSkipBox, ControlKind::CheckBox, "Skip on scan", 12, 168, 58, 10},
            {kMaskBox, ControlKind::CheckBox, "Mask memory", 72, 168, 60, 10},

            {kCommentGroup, ControlKind::GroupBox, " Comment ", 142, 156, 121, 28},
            {kCommentBox, ControlKind::Edit, "", 148, 167, 109, 12, kEditStyle},

            {kPllRefBox, ControlKind::CheckBox, "PLL Ref", 6, 196, 42, 10, kHidden | kDisabled},
            {kClockShiftBox, ControlKind::CheckBox, "Clock Shift", 52, 196, 50, 10,
             kHidden | kDisabled},

            {kOkButton, ControlKind::DefPushButton, "OK", 111, 192, 48, 14},
            {kCancelButton, ControlKind::PushButton, "Cancel", 163, 192, 48, 14},
            {kHelpButton, ControlKind::PushButton, "Help", 215, 192, 48, 14},
        },
};

}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgEditMemoryTemplate() {
  return kDlgEditMemory;
}
