// SPDX-License-Identifier: GPL-3.0-or-later
// Control ids of the debug tools' windows, shared by their templates, procedures and tests. OK
// and Cancel are the platform's kIdOk and kIdCancel.
#pragma once

// The output window, template "Debug": one list box of fixed-pitch lines filling the window.
struct DebugOutputIds {
  static constexpr int kLines = 1;
};

// The byte patch dialog "Debug", template "DlgDebugEdit".
struct DebugEditIds {
  static constexpr int kAddress = 101;  // image offset, hexadecimal
  static constexpr int kValue = 102;    // byte value, hexadecimal
  static constexpr int kAutoCompare = 103;
  static constexpr int kNoSavePrompt = 104;
};
