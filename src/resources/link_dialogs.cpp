// SPDX-License-Identifier: GPL-3.0-or-later
// Templates of the radio link's dialogs: "Setup Port", "Read FT-10", "Write FT-10",
// "Recovery Mode" and "FT-10 Write Completed".
#include "link/link_controls.h"
#include "platform/platform.h"

namespace {

using K = ControlKind;

// Holds the five dialogs as fixed tables, each returned by its own accessor. They share ids for
// OK, Cancel, Help and the progress bar, so an id identifies a control only together with its
// dialog. Texts with an id of their own can be replaced at run time, while those with -1 stay as
// written here. In this first dialog the list ends at 234, leaving 8 before the buttons, and the
// device line ends at 292, level with their right edge.
const DialogTemplate kDlgSetupPort{
    "DlgProcSetupPort",
    "Setup Port",
    300,
    72,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        // Wide enough for an item with its device and adapter, "COM1  /dev/ttyUSB0  FT232R USB
        // UART (FTDI)"; the line below has room for a long stable name and its description.
        {-1, K::Static, "Serial Port", 8, 10, 46, 10, kAlignRight},
        {kIdPortList, K::DropList, "", 58, 8, 176, 12},
        {kIdLinkOk, K::DefPushButton, "OK", 242, 6, 50, 14},
        {kIdLinkCancel, K::PushButton, "Cancel", 242, 24, 50, 14},
        {kIdPortDevice, K::Static, "", 8, 44, 284, 20, kSunken},
    },
};

// There is no OK button, so Cancel is the default one. The progress bar is an owner-drawn button:
// code must paint it, and being disabled it takes no clicks. A doubled ampersand shows as one,
// since a single one would mark a shortcut letter.
const DialogTemplate kDlgReadFt10{
    "DlgReadFT10",
    "Read FT-10",
    216,
    110,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {-1, K::Static, "Start the FT-10 \"SEND\" mode:", 8, 8, 200, 10},
        {-1, K::Static, "1. Insert clone cable in mic jack (with radio off).", 8, 20, 200, 10},
        {-1, K::Static, "2. Turn on FT-10 while pressing Knob && PTT.", 8, 30, 200, 10},
        {-1, K::Static, "3. Verify FT-10 display shows \"CLON\".", 8, 40, 200, 10},
        {-1, K::Static, "4. Press the FT-10 PTT key.", 8, 50, 200, 10},
        {kIdProgress, K::OwnerDrawButton, "", 8, 66, 200, 14, kDisabled},
        {kIdLinkCancel, K::DefPushButton, "Cancel", 48, 88, 50, 14},
        {kIdLinkHelp, K::PushButton, "Help", 118, 88, 50, 14},
    },
};

// Step numbers are part of the texts, so a replacement for a line with an id must repeat its
// number: the line at y 38 has to begin with "3.". The two change lines start empty and keep their
// space below the buttons, from 172 to 192, just above the Changes button at 196.
const DialogTemplate kDlgWriteFt10{
    "DlgWriteFT10",
    "Write FT-10",
    226,
    216,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {kIdWriteStartLine, K::Static, "Start the FT-10 \"LOAD\" mode:", 8, 8, 210, 10},
        {-1, K::Static, "1. Insert clone cable in mic jack (with radio off).", 8, 18, 210, 10},
        {-1, K::Static, "2. Make sure Squelch is less than 9.", 8, 28, 210, 10},
        {kIdWritePowerOnLine, K::Static, "3. Turn on FT-10 while pressing Knob && PTT.", 8, 38, 210,
         10},
        {kIdWriteDisplayLine, K::Static, "4. Verify the FT-10 display shows \"CLON\".", 8, 48, 210,
         10},
        {kIdWriteKeyLine, K::Static, "5. Press the FT-10 Monitor/T.Call key.", 8, 58, 210, 10},
        {-1, K::Static, "6. Set template fields to match radio.", 8, 68, 210, 10},
        {-1, K::Static, "7. Click the OK button.", 8, 78, 210, 10},
        {-1, K::Static, "Template:", 8, 94, 40, 10, kAlignRight},
        {kIdTemplateName, K::Static, "None", 52, 94, 166, 10},
        {kIdUseTemplate, K::CheckBox, "Use template file", 8, 108, 90, 12},
        {kIdBrowseTemplate, K::PushButton, "Browse Template", 148, 107, 70, 14},
        {kIdProgress, K::OwnerDrawButton, "", 8, 128, 210, 14, kDisabled},
        {kIdLinkOk, K::DefPushButton, "OK", 26, 150, 50, 14},
        {kIdLinkCancel, K::PushButton, "Cancel", 88, 150, 50, 14},
        {kIdLinkHelp, K::PushButton, "Help", 150, 150, 50, 14},
        {kIdChangesFirstLine, K::Static, "", 8, 172, 210, 10},
        {kIdChangesSecondLine, K::Static, "", 8, 182, 210, 10},
        {kIdShowChanges, K::PushButton, "Changes...", 88, 196, 50, 14},
    },
};

// The template's name has no "Dlg" prefix, unlike the other four, so a lookup by name must use
// "RecoveryMode" exactly.
const DialogTemplate kDlgRecoveryMode{
    "RecoveryMode",
    "Recovery Mode",
    170,
    68,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {-1, K::Static, "Set the Keypad to match the radio.", 8, 8, 154, 10},
        {-1, K::Static, "Keypad", 8, 26, 32, 10},
        {kIdKeypadList, K::DropList, "", 44, 24, 84, 12},
        {kIdLinkOk, K::DefPushButton, "OK", 28, 46, 50, 14},
        {kIdLinkCancel, K::PushButton, "Cancel", 92, 46, 50, 14},
    },
};

// One message runs across several 10-high lines, and just the first and third can be replaced. New
// wording for either must still read on into the fixed line below it and fit a width of 190.
const DialogTemplate kDlgWriteFt10Done{
    "DlgWriteFT10Done",
    "FT-10 Write Completed",
    206,
    86,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {kIdWriteDoneReturnLine, K::Static, "If the FT-10 automatically returned to normal mode", 8,
         8, 190, 10},
        {-1, K::Static, "the download was successful.  If the display", 8, 18, 190, 10},
        {kIdWriteDoneErrLine, K::Static, "shows \"Err\" , then the FT-10 memory was not", 8, 28,
         190, 10},
        {-1, K::Static, "changed and you should retry.", 8, 38, 190, 10},
        {-1, K::Static, "See Help for more information.", 8, 48, 190, 10},
        {kIdLinkOk, K::DefPushButton, "OK", 44, 66, 50, 14},
        {kIdLinkHelp, K::PushButton, "Help", 112, 66, 50, 14},
    },
};

}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgSetupPortTemplate() {
  return kDlgSetupPort;
}
const DialogTemplate& DlgReadFt10Template() {
  return kDlgReadFt10;
}
const DialogTemplate& DlgWriteFt10Template() {
  return kDlgWriteFt10;
}
const DialogTemplate& DlgRecoveryModeTemplate() {
  return kDlgRecoveryMode;
}
const DialogTemplate& DlgWriteFt10DoneTemplate() {
  // Returns the starting texts; lines replaced in an open dialog do not alter this constant.
  return kDlgWriteFt10Done;
}
