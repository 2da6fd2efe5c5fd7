// SPDX-License-Identifier: GPL-3.0-or-later
// The state of merging and printing and the names its parts are reached by.
#include "merge_print/merge_print_state.h"

MergePrintState gMergePrint;

MergeState& gMerge = gMergePrint.merge;
PrintState& gPrint = gMergePrint.print;
CsvImportState& gCsvImport = gMergePrint.csvImport;
StockListState& gStockList = gMergePrint.stockList;
