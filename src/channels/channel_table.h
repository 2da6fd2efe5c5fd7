// SPDX-License-Identifier: GPL-3.0-or-later
// Memory | Edit as Table: every memory channel as one row of a grid, its cells edited with the
// Edit Memory dialog's lists and texts and checked by the dialog's own check, all changed
// channels written at OK.
#pragma once

#include "platform/platform.h"

// Edits a copy of the document in the table and commits it after OK when a byte changed,
// repairing the current-channel bytes as after the channel list. Answers the dialog's result.
int ShowChannelTable(WindowId owner);

bool DLGPROCCHANNELTABLE(Dialog& dlg, const Message& msg);
