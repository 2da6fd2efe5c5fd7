// SPDX-License-Identifier: GPL-3.0-or-later
// File | "Compare with...": the document against a file or a backup of a radio read, shown in a
// read-only window that can be saved or printed; the write's first dialog opens the same window
// on what the write will change.
#pragma once

#include <string>
#include <vector>

#include "image/radio_document.h"
#include "link/clone_write.h"
#include "platform/platform.h"

void CompareWith(WindowId owner);
bool DLGPROCCOMPAREWITH(Dialog& dlg, const Message& msg);

// The comparison window over these lines, titled "Compare with <name>".
void ShowComparison(WindowId owner, const std::string& name, std::vector<std::string> lines);
bool DLGPROCCOMPARE(Dialog& dlg, const Message& msg);

// What the write of toWrite will change against the newest readable backup of a read of the
// program's edition, for the write's first dialog; nothing when there is no such backup. Its
// button opens the comparison; the note stays valid until the next call.
const WriteChangesNote* WriteChangesAgainstLastRead(const DocumentData& toWrite);
