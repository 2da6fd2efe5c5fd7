// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu "MainMenu" and the ids of its commands.
#pragma once

#include <string_view>

#include "platform/platform.h"

enum MainMenuCommand : int {
  kCmdAbout = 1,
  kCmdNew = 4,
  kCmdOpen = 5,
  kCmdSave = 6,
  kCmdSaveAs = 7,
  kCmdPrint = 8,
  kCmdExit = 101,
  kCmdHelpContents = 102,
  kCmdHelpSearch = 103,
  kCmdHelpOnHelp = 104,
  kCmdGetData = 105,
  kCmdSendData = 106,
  kCmdPortSetup = 107,
  kCmdVfoA = 108,
  kCmdVfoB = 109,
  kCmdViewMemory = 112,
  kCmdMerge = 113,
  kCmdPageCodes = 114,
  kCmdPagingOptions = 116,
  kCmdAutodial = 117,
  kCmdHome = 119,
  kCmdBankAllocation = 120,
  kCmdEditAsTable = 121,  // after "&View..."
  // Inserted before "E&xit" in debug mode.
  kCmdReferenceCopy = 901,
  kCmdListDocument = 902,
  kCmdReferenceCompare = 903,
  kCmdDebugEdit = 904,
  // CSV channel lists, after "Save &As...".
  kCmdExportCsv = 201,
  kCmdImportCsv = 202,
  // After "&Open...".
  kCmdOpenBackup = 203,
  // After "Open backup...".
  kCmdCompareWith = 206,
  // After "&Print".
  kCmdPrintPreview = 207,
  // "&Edit", after "&File".
  kCmdUndo = 204,
  kCmdRedo = 205,
  kCmdImportStockList = 208,  // after "&Import CSV..."
  // The recent files, numbered items just before "E&xit"; kCmdRecentFile1 + i for item i.
  kCmdRecentFile1 = 211,
};

extern const MenuTemplate kMainMenu;

// The Edit menu's items while there is nothing to undo or redo; with a step they name it.
inline constexpr std::string_view kUndoItemText = "&Undo";
inline constexpr std::string_view kRedoItemText = "&Redo";
