// SPDX-License-Identifier: GPL-3.0-or-later
// Control ids and help topics of the merge, CSV import, stock list and printing dialogs, shared by
// their templates, procedures and tests. OK and Cancel are the platform's kIdOk and kIdCancel.
#pragma once

#include "platform/standard_buttons.h"

// "Merge Memories", template "DlgMergeMem".
struct MergeIds {
  static constexpr int kRadioType = 101;
  static constexpr int kAvailable = 102;
  static constexpr int kSelected = 103;
  static constexpr int kKey = 104;
  static constexpr int kUseKey = 105;
  static constexpr int kOnlyHam = 106;
  static constexpr int kStart = 107;
  static constexpr int kOverwrite = 108;
  static constexpr int kHelp = kIdHelp;
  static constexpr int kHelpContext = 110;
  static constexpr int kKeyLength = 30;      // the key is the first 30 characters typed
  static constexpr int kKeyFieldLimit = 31;  // of the 31 the field accepts
};

// "Import CSV Channels", template "DlgImportCsv".
struct CsvImportIds {
  static constexpr int kFile = 101;
  static constexpr int kCount = 102;
  static constexpr int kStart = 107;
  static constexpr int kOverwrite = 108;
  static constexpr int kByLocation = 109;  // "Place each row at its Location"
  static constexpr int kHelp = kIdHelp;
  static constexpr int kHelpContext = 120;
};

// "Import Stock List", template "DlgStockList".
struct StockListIds {
  static constexpr int kList = 101;  // the edition's lists by title
  static constexpr int kHelp = kIdHelp;
  static constexpr int kHelpContext = 121;
};

// The modeless "Printing", template "DlgPrinting".
struct PrintingIds {
  static constexpr int kCancel = kIdCancel;
  static constexpr int kDocument = 101;  // "Printing %s"
  static constexpr int kPage = 102;      // "Page %d"
  static constexpr int kCopy = 103;      // "Copy %d of %d" when more than one copy is printed
};
