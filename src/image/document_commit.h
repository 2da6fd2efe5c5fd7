// SPDX-License-Identifier: GPL-3.0-or-later
// The commit rule of every editing dialog: the dialog edits the scratch copy, and the command
// replaces the live document with it only when some byte differs.
#pragma once

// Copies the live document's 6603 bytes into the scratch copy.
void LoadScratchDocument();

// When any of the 6603 bytes of the scratch copy differs from the live document: repairs the
// radio's current-channel bytes on the copy first when asked (wherever channels or banks may have
// moved), copies it over the live document and marks the document changed. Answers whether it
// copied.
bool CommitScratchDocument(bool repairCurrentChannels);
