// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's CSV commands: "Export CSV..." writes the document's programmed channels to a
// CSV channel list, "Import CSV..." reads one and places its channels through the "Import CSV
// Channels" dialog, changing the live document directly as a merge does. Rows that cannot be
// taken are listed, and the user may import the others.
#pragma once

#include <string>
#include <vector>

#include "merge_print/csv_exchange.h"
#include "merge_print/merge_print_controls.h"
#include "platform/platform.h"

struct CsvImportState {
  bool overwrite = false;  // kept in memory for the whole run, as the merge's choice is
  std::string fileName;    // while the dialog is open: the list's file name and its channels
  std::vector<CsvChannel> channels;
  bool hasLocation = false;         // the list names each row's channel
  std::vector<CsvMessage> leftOut;  // after OK: the rows not placed at their Location
};
extern CsvImportState& gCsvImport;  // one member of gMergePrint

void ExportCsvChannels();
void ImportCsvChannels();
// What Import CSV does once the file is chosen: reads it, lists the rows refused, and places the
// channels through the import dialog. listName is how the messages and the dialog name the list.
void ImportCsvFile(const std::string& path, const std::string& listName);
// The rest of it once the file is read: lists the rows refused and places the channels.
void ImportCsvList(CsvChannelList list, const std::string& listName);

bool DLGPROCIMPORTCSV(Dialog& dlg, const Message& msg);
