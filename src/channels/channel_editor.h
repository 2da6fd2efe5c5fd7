// SPDX-License-Identifier: GPL-3.0-or-later
// The "Edit Memory" dialog for memory channels, VFO A, VFO B and Home.
#pragma once

#include "channels/channel_record.h"
#include "platform/platform.h"

// What the dialog edits: a memory channel index 0..count-1, or one of the working channels.
enum EditTarget : int { kEditVfoA = -1, kEditVfoB = -2, kEditHome = -3 };

// The last record stored by the editor, kept for the whole run: an empty memory channel starts
// from it, and its byte 10 is the TX shift shown for a split channel. All zero at start.
inline ChannelRecordBytes gChannelTemplate{};

// Runs the editor on the scratch document, which the caller has loaded. Answers 0 after OK (the
// record is stored, or the memory channel was emptied) and -1 after Cancel, close, or a target
// without a record; the scratch document is then unchanged.
int EditChannelDialog(WindowId owner, int target);

// The "VFO &A...", "VFO &B..." and "&Home..." commands (target kEditVfoA, kEditVfoB, kEditHome):
// edits a copy of the document and commits it when it changed.
int EditVfoOrHome(WindowId owner, int target);

bool DLGPROCEDITMEMORY(Dialog& dlg, const Message& msg);
