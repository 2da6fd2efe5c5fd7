// SPDX-License-Identifier: GPL-3.0-or-later
// Memory | Edit as Table: every memory channel as one row of a grid, its cells edited with the
// Edit Memory dialog's lists and texts and checked by the dialog's own check, all changed
// channels written at OK. Rows are copied, cut and pasted through the clipboard, emptied, moved
// as a block, sorted, and a column is filled down.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "image/radio_document.h"
#include "platform/platform.h"

// Edits a copy of the document in the table and commits it after OK when a byte changed,
// repairing the current-channel bytes as after the channel list. Answers the dialog's result.
int ShowChannelTable(WindowId owner);

bool DLGPROCCHANNELTABLE(Dialog& dlg, const Message& msg);

// What a paste of text made of a document: the channels stored, or none and the rows that
// refused the whole paste; each message reads "line N: reason".
struct TablePaste {
  int stored = 0;
  std::vector<std::string> refused;
  std::vector<std::string> notes;  // rows taken with something the radio changed
};

// The generic CSV text behind copy and paste comes from the CSV exchange beside the channels;
// the application connects it.
struct ChannelTableCsv {
  // The programmed memory channels of doc as the CSV text every program reads (UTF-8).
  std::string (*copy)(const DocumentData& doc) = nullptr;
  // Stores the channels of a pasted text into doc from channel first on, one after another,
  // when every row can be taken and all fit; else changes nothing.
  TablePaste (*paste)(DocumentData& doc, int first, std::string_view text) = nullptr;
};
void SetChannelTableCsv(const ChannelTableCsv& csv);

// Why count channels pasted from channel first on do not fit in doc; empty when they fit.
std::string NoRoomToPaste(const DocumentData& doc, int first, int count);
