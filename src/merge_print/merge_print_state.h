// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide state of merging, printing and the CSV exchange: the choices kept for the
// whole run and what an open dialog or a running print job works on.
#pragma once

#include "merge_print/csv_commands.h"
#include "merge_print/merge.h"
#include "merge_print/print.h"

struct MergePrintState {
  MergeState merge;
  PrintState print;
  CsvImportState csvImport;
};
inline MergePrintState gMergePrint;

inline MergeState& gMerge = gMergePrint.merge;
inline PrintState& gPrint = gMergePrint.print;
inline CsvImportState& gCsvImport = gMergePrint.csvImport;
