// SPDX-License-Identifier: GPL-3.0-or-later
// The settings panel "DlgMain": the radio-wide settings and the document comment, shown as a
// captionless child that fills the main window. Lists on the left, the lock switch and transmit
// groups on the right, the general toggles in two columns along the bottom.
#include "platform/platform.h"
#include "resources/settings_panel_controls.h"

namespace {

using enum SettingsPanelIds::Id;

// Lays out the panel from a few shared measures and hands the result out by reference. The small
// helpers supply the position, size and style common to the controls they make, and Member turns a
// row number inside a frame into a y coordinate, so most table entries state just an id, a text, a
// column and a row. Frame heights, the comment row and the panel size are literals in the table,
// so they must be adjusted by hand when a pitch or a group position changes.
constexpr int kLabelX = 7;
constexpr int kLabelW = 68;
constexpr int kListX = 77;
constexpr int kListW = 66;
constexpr int kListH = 12;
constexpr int kRow = 15;  // pitch of the list rows
constexpr int kBoxH = 10;
constexpr int kBoxPitch = 11;

// Adding 3 to y lines the 8-high text up with the 12-high list beside it: row 2 has y 36, so its
// label starts at 39.
ControlTemplate Label(std::string text, int y) {
  return {-1, ControlKind::Static, std::move(text), kLabelX, y + 3, kLabelW, 8};
}
ControlTemplate List(int id, int y) {
  return {id, ControlKind::DropList, "", kListX, y, kListW, kListH, kVScroll};
}
ControlTemplate Box(int id, std::string text, int x, int y, int w) {
  return {id, ControlKind::CheckBox, std::move(text), x, y, w, kBoxH};
}

// Right-hand groups: 130 wide at x 150, members indented by 7.
constexpr int kGroupX = 150;
constexpr int kGroupW = 130;
constexpr int kMemberX = kGroupX + 7;
// Takes the indent of 7 off both sides: 157 + 116 = 273, which leaves 7 before the frame's edge at
// 280.
constexpr int kMemberW = kGroupW - 14;
constexpr int kLockY = 2;
// The lock frame spans 2 to 58, so a taller one must push this down.
constexpr int kTxY = 60;
// Bottom group: two columns of toggles.
constexpr int kTogglesY = 118;
constexpr int kColumn1X = 13;
constexpr int kColumn2X = 147;
constexpr int kColumnW = 128;

// Rows count from 0 and the 10 clears the frame's caption. Member(kTxY, 3) is 60 + 10 + 33 = 103,
// so that box ends at 113, inside the frame's 116; a fifth row would end at 124, outside it.
int Member(int groupY, int n) {
  return groupY + 10 + n * kBoxPitch;
}

// A label and its list must be given the same row expression to stay paired. The toggles frame
// ends at 198 and its sixth row at 193; a seventh would end at 204, below the panel's 202.
const DialogTemplate kDlgMain{
    "DlgMain",
    "",
    287,
    202,
    "MS Sans Serif",
    8,
    kDialogChild,
    {
        Label("Keypad", 6 + 0 * kRow),
        List(kKeypadList, 6 + 0 * kRow),
        Label("RX Battery Saver", 6 + 1 * kRow),
        List(kBatterySaverList, 6 + 1 * kRow),
        Label("Auto Power Off", 6 + 2 * kRow),
        List(kAutoPowerOffList, 6 + 2 * kRow),
        Label("Knob Quick Select", 6 + 3 * kRow),
        List(kKnobQuickSelectList, 6 + 3 * kRow),
        Label("Scan Resume", 6 + 4 * kRow),
        List(kScanResumeList, 6 + 4 * kRow),
        Label("Lamp Mode", 6 + 5 * kRow),
        List(kLampModeList, 6 + 5 * kRow),
        {-1, ControlKind::Static, "Comment", kLabelX, 103, 36, 8},
        {kCommentEdit, ControlKind::Edit, "", 45, 100, 98, 12, kAutoHScroll},

        {-1, ControlKind::GroupBox, " Lock Switch Controls ", kGroupX, kLockY, kGroupW, 56},
        Box(kLockedBox, "Locked", kMemberX, Member(kLockY, 0), kMemberW),
        Box(kPttLockBox, "PL - Push to talk", kMemberX, Member(kLockY, 1), kMemberW),
        Box(kKeypadLockBox, "KL - Keypad", kMemberX, Member(kLockY, 2), kMemberW),
        Box(kDialLockBox, "DL - Dial", kMemberX, Member(kLockY, 3), kMemberW),

        {-1, ControlKind::GroupBox, " TX Toggles ", kGroupX, kTxY, kGroupW, 56},
        Box(kHalfDeviationBox, "Half deviation", kMemberX, Member(kTxY, 0), kMemberW),
        Box(kTimeoutBox, "Timeout", kMemberX, Member(kTxY, 1), kMemberW),
        Box(kTxBatterySaverBox, "Battery saver", kMemberX, Member(kTxY, 2), kMemberW),
        Box(kBusyLockoutBox, "Busy chan lockout", kMemberX, Member(kTxY, 3), kMemberW),

        {-1, ControlKind::GroupBox, " Toggles ", kLabelX, kTogglesY, 273, 80},
        Box(kAutoRepeaterShiftBox, "Auto repeater shift", kColumn1X, Member(kTogglesY, 0),
            kColumnW),
        Box(kKeypadBeepBox, "Keypad beep", kColumn1X, Member(kTogglesY, 1), kColumnW),
        Box(kSubDisplayBox, "Sub display", kColumn1X, Member(kTogglesY, 2), kColumnW),
        Box(kKeypadAutodialBox, "Keypad autodial mode", kColumn1X, Member(kTogglesY, 3), kColumnW),
        Box(kBusyLedBox, "Busy LED", kColumn1X, Member(kTogglesY, 4), kColumnW),
        Box(kArtsFastPollBox, "ARTS fast poll", kColumn1X, Member(kTogglesY, 5), kColumnW),
        Box(kArtsBeepBox, "ARTS beep on poll", kColumn2X, Member(kTogglesY, 0), kColumnW),
        Box(kReversePrimaryBox, "Reverse primary on Hm/Rv", kColumn2X, Member(kTogglesY, 1),
            kColumnW),
        Box(kMonitorKeyBox, "Mon/T.Call is Monitor", kColumn2X, Member(kTogglesY, 2), kColumnW),
        Box(kGeneralCoverageBox, "General coverage receive", kColumn2X, Member(kTogglesY, 3),
            kColumnW),
        Box(kMemoryOnlyBox, "Memory only mode", kColumn2X, Member(kTogglesY, 4), kColumnW),
    },
};

}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgMainTemplate() {
  return kDlgMain;
}
