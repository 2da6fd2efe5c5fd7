// SPDX-License-Identifier: GPL-3.0-or-later
// Control ids and help topics of the paging and autodial dialogs, shared by their templates,
// procedures and tests. OK and Cancel are the platform's kIdOk and kIdCancel.
#pragma once

#include "platform/standard_buttons.h"

// "FT-10 Paging Options" (both editions), template "DlgPageOptions".
struct PageOptionsIds {
  static constexpr int kCallsign = 102;    // edit, disabled: shown and written back unchanged
  static constexpr int kRinger = 103;      // drop-down list
  static constexpr int kAutoVoice = 104;   // drop-down list
  static constexpr int kFastDtmf = 107;    // the image stores the inverse (1 = slow)
  static constexpr int kCwIdActive = 108;  // disabled
  static constexpr int kCtcssRinger = 110;
  static constexpr int kLongPtt = 111;
  static constexpr int kAnswerBack = 112;
  static constexpr int kHelp = kIdHelp;
  static constexpr int kHelpContext = 109;
};

// "DTMF Page Codes", template "DlgPageCodes".
struct PageCodesIds {
  static constexpr int kPersonal = 101;
  static constexpr int kFirstCode = 201;    // 201..208: page codes 1..8
  static constexpr int kFirstDecode = 301;  // 301..308: their Decode flags
  static constexpr int kHelp = kIdHelp;
  static constexpr int kHelpContext = 105;
};

// "Auto Dial Memories", template "DlgAutoDial".
struct AutodialIds {
  static constexpr int kFirstNumber = 301;  // 301..310: memories 0..9
  static constexpr int kUseSymbols = 101;   // "Use * for E and # for F"
  static constexpr int kHelp = kIdHelp;
  static constexpr int kHelpContext = 108;
};
