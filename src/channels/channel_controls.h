// SPDX-License-Identifier: GPL-3.0-or-later
// Control ids of the channel dialogs, shared by their templates, their procedures and their
// tests. Each list is an enumeration so that a procedure can name its controls unqualified
// (`using enum EditMemoryIds::Id;`).
#pragma once

#include "platform/standard_buttons.h"

// "Edit Memory", template "DlgEditMemory".
struct EditMemoryIds {
  enum Id : int {
    kOkButton = kIdOk,
    kCancelButton = kIdCancel,
    kHelpButton = kIdHelp,
    kReceiveBox = 101,
    kTransmitBox = 102,  // typed only for a split channel, otherwise follows the receive box
    kMinusBox = 103,
    kPlusBox = 104,
    kSplitBox = 105,
    kToneModeList = 106,
    kArtsList = 107,
    kCtcssList = 108,
    kDcsList = 109,
    kCommentBox = 110,
    kHighPowerBox = 111,
    kLowPowerList = 112,
    kStepList = 113,
    kAlphaBox = 114,
    kShowAlphaBox = 115,
    kPagingModeList = 116,
    kCodeMemoryList = 117,
    kSkipBox = 119,
    kMaskBox = 120,
    kPllRefBox = 121,      // debug mode only
    kClockShiftBox = 122,  // debug mode only
    kTxShiftGroup = 123,
    kTxShiftBox = 124,
    kCommentGroup = 200,
    kAlphaGroup = 201,
  };
};

// The channel table, template "DlgChannelTable": one row per memory channel.
struct ChannelTableIds {
  enum Id : int {
    kOkButton = kIdOk,
    kCancelButton = kIdCancel,
    kHelpButton = kIdHelp,
    kGrid = 101,
    kMoveUpButton = 102,
    kMoveDownButton = 103,
    kSortFrequencyButton = 104,
    kSortNameButton = 105,
    kSortLabelButton = 106,
    kFillDownButton = 107,
  };
  static constexpr int kHelpContext = 122;
};

// "Memory Channels", template "DlgListMemory". The default button is Edit and carries the OK id,
// so Enter edits the selected channel; the dialog's own OK is another button.
struct ListMemoryIds {
  enum Id : int {
    kEditButton = kIdOk,
    kCancelButton = kIdCancel,
    kHelpButton = kIdHelp,
    kChannelList = 101,
    kDeleteButton = 102,
    kMoveUpButton = 103,
    kMoveDownButton = 104,
    kInsertBlankButton = 105,
    kOkButton = 106,
    kClearButton = 107,
  };
};

// "Channels Per Bank", template "DlgBankAlloc".
struct BankAllocIds {
  enum Id : int {
    kOkButton = kIdOk,
    kCancelButton = kIdCancel,
    kHelpButton = kIdHelp,
    kFirstBankField = 500,  // banks 1..9 are fields 500..508
    kUnusedField = 110,     // read-only: the channels after bank 9
  };
};
