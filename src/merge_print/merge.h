// SPDX-License-Identifier: GPL-3.0-or-later
// Merging memory channels from another radio data file into the live document: the source file,
// which of its channels qualify, where they go, and the "Merge Memories" dialog.
#pragma once

#include <optional>
#include <string>

#include "image/edition.h"
#include "image/radio_document.h"
#include "merge_print/merge_print_controls.h"
#include "merge_print/merge_source.h"
#include "platform/platform.h"

// The user's choices, kept in memory for the whole run of the program.
struct MergeSettings {
  std::string key;       // the comment key as typed
  std::string upperKey;  // and with a-z upper-cased
  bool useKey = false;
  bool onlyHam = false;
  bool overwrite = false;
};

struct MergeState {
  MergeSettings settings;
  const MergeSource* source = nullptr;  // while the dialog is open
};
extern MergeState& gMerge;  // one member of gMergePrint

// Asks for the file and loads it; shows why when it cannot be merged from. Answers nothing then,
// or when the user cancelled.
std::optional<MergeSource> LoadMergeSource();
// Loads a file as a merge source; on failure has shown the reason.
std::optional<MergeSource> ReadMergeSource(const std::string& path);

// Channel k (1..N) is in use and receives inside the program's frequency limits.
bool Eligible(const MergeSource& source, int k);
// Eligible, and passes the band and key filters that are on.
bool Selected(const MergeSource& source, const MergeSettings& settings, int k);
int CountEligible(const MergeSource& source);
int CountSelected(const MergeSource& source, const MergeSettings& settings);

// The number of empty memory channels from the 0-based index on, up to the first programmed one
// or the end of the channel array.
int EmptyRunLength(const DocumentData& doc, int index);
// The 1-based first channel of the first longest run of empty channels; 1 when none is empty.
int DefaultStartChannel(const DocumentData& doc);

// Writes the selected channels into doc from the 1-based channel start on, in source order, until
// the channel array ends: records, programmed state, alpha texts and comments. Answers how many
// channels were written.
int PlaceMergedChannels(DocumentData& doc, int start, const MergeSource& source,
                        const MergeSettings& settings, Edition edition);

bool DLGPROCMERGEMEM(Dialog& dlg, const Message& msg);
