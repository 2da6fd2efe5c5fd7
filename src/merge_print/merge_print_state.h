// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide state of merging, printing and the CSV exchange, all in one structure: the
// choices kept for the whole run and what an open dialog or a running print job works on. Each
// part's header names its member (gMerge, gPrint, gCsvImport), so each command reaches its own
// part without knowing the whole.
#pragma once

#include "merge_print/csv_commands.h"
#include "merge_print/merge.h"
#include "merge_print/print.h"
#include "merge_print/stock_lists.h"

struct MergePrintState {
  MergeState merge;
  PrintState print;
  CsvImportState csvImport;
  StockListState stockList;
};
extern MergePrintState gMergePrint;
