// SPDX-License-Identifier: GPL-3.0-or-later
// The "Channels Per Bank" dialog.
#pragma once

#include "platform/platform.h"

// The "&Bank Allocation..." command: edits the nine bank counts on a copy of the document and
// commits the copy when it changed. Answers the dialog's result (0 OK, -1 Cancel or close).
int ShowBankAllocation(WindowId owner);

bool DLGPROCBANKALLOC(Dialog& dlg, const Message& msg);
