// SPDX-License-Identifier: GPL-3.0-or-later
// Control ids of the settings panel "DlgMain", shared by its template, its procedure (in app/) and
// its tests. An enumeration, so that the procedure can name its controls unqualified
// (`using enum SettingsPanelIds::Id;`).
#pragma once

struct SettingsPanelIds {
  enum Id : int {
    // The lists on the left.
    kKeypadList = 101,
    kBatterySaverList = 102,  // "RX Battery Saver"
    kAutoPowerOffList = 103,
    kKnobQuickSelectList = 104,
    kScanResumeList = 105,
    kLampModeList = 106,
    kCommentEdit = 107,
    // " Lock Switch Controls "
    kLockedBox = 108,
    kPttLockBox = 109,
    kKeypadLockBox = 110,
    kDialLockBox = 111,
    // " TX Toggles "
    kTimeoutBox = 113,
    kHalfDeviationBox = 114,
    kTxBatterySaverBox = 115,
    kBusyLockoutBox = 116,
    // " Toggles "
    kAutoRepeaterShiftBox = 117,
    kKeypadBeepBox = 118,
    kGeneralCoverageBox = 119,  // shown, never edited here
    kSubDisplayBox = 120,
    kKeypadAutodialBox = 121,
    kBusyLedBox = 122,
    kArtsFastPollBox = 123,
    kArtsBeepBox = 124,
    kReversePrimaryBox = 125,
    kMonitorKeyBox = 126,
    kMemoryOnlyBox = 127,  // shown, never edited here
  };
};
