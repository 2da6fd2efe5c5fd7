// SPDX-License-Identifier: GPL-3.0-or-later
// The debug tools of "/debug": hex listing, reference copy and compare, byte patch, and the
// debug output window.
#pragma once

#include "diag/diag_controls.h"
#include "image/radio_document.h"
#include "platform/platform.h"

struct DebugState {
  bool autoCompare = false;   // compare with the reference after every clone read
  bool noSavePrompt = false;  // Get data does not ask about unsaved changes
  DocumentData reference{};   // the ReferenceImage: the whole document at the last ReferenceCopy
  WindowId outputWindow = kNoWindow;  // the debug output window while it exists
};
inline DebugState gDebug;

void ListDocument();
void ReferenceCopy();
void ReferenceCompare();
void RunDebugEdit(WindowId owner);
void DestroyDebugOutputWindow();

// Formats a line printf-style (at most 255 characters) and appends it to the debug output
// window, creating the window first when there is none. A line that finds no window is dropped.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The output window keeps the newest lines, at most this many.
inline constexpr int kDebugOutputMaxLines = 260;

// The byte patch dialog "Debug", template "DlgDebugEdit".
bool DLGPROCDEBUGEDIT(Dialog& dlg, const Message& msg);
