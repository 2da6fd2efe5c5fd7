// SPDX-License-Identifier: GPL-3.0-or-later
// The "Memory Channels" list dialog.
#pragma once

#include "image/radio_document.h"
#include "platform/platform.h"

// The "&View..." command of the "&Memory" menu: the list edits a copy of the document and
// commits it at its own OK. Answers 0 after OK, -1 after Cancel or close.
int ShowChannelList(WindowId owner);

bool DLGPROCLISTMEMORY(Dialog& dlg, const Message& msg);

// Row n of the list control `listId` gets the freshly formatted line of channel n.
void UpdateChannelRow(Dialog& dlg, int listId, const DocumentData& doc, int n);
// Rebuilds every row with redrawing off; selects `select` afterwards unless it is -1.
void RefillChannelList(Dialog& dlg, int listId, const DocumentData& doc, int select);
