// SPDX-License-Identifier: GPL-3.0-or-later
// File Import Stock List: the channel lists shipped with the program, CSV files in the generic
// column format, one table saying which lists each edition offers; the "Import Stock List"
// dialog that lists them by title, and the import of the chosen one through the CSV import.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "image/edition.h"
#include "platform/platform.h"

struct StockList {
  Edition edition = Edition::Ft10;
  std::string_view file;   // in the program's stock folder
  std::string_view title;  // as the dialog lists it and the messages name it
};
// The lists of an edition, in the order the dialog lists them.
std::vector<StockList> StockListsOf(Edition edition);
// Where the program finds a list: in gProgram.stockPath.
std::string StockListPath(const StockList& list);

struct StockListState {
  int chosen = 0;  // the edition's list chosen last, offered first at the next opening
};
extern StockListState& gStockList;  // one member of gMergePrint

// Runs the dialog; after OK the chosen list is imported as Import CSV imports a file, through
// the "Import CSV Channels" dialog with its placement and notes.
void ImportStockList();

bool DLGPROCSTOCKLIST(Dialog& dlg, const Message& msg);
