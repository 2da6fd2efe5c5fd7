// SPDX-License-Identifier: GPL-3.0-or-later
// The commit rule of every editing dialog: the dialog edits the scratch copy, and the command
// replaces the live document with it only when some byte differs.
#pragma once

#include "image/radio_document.h"

// Copies the live document's 6603 bytes into the scratch copy.
void LoadScratchDocument();

// A repair the commit makes on the scratch copy before the copy replaces the document; the
// channels' ValidateCurrentChannels wherever channels or banks may have moved. Its answer is not
// used.
using ScratchRepair = bool (*)(DocumentData& doc);

// When any of the 6603 bytes of the scratch copy differs from the live document: runs the repair
// on the copy first (when one is given), copies it over the live document and marks the document
// changed. Answers whether it copied.
bool CommitScratchDocument(ScratchRepair repair = nullptr);
