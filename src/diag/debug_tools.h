// The debug tools of "/debug": hex listing, reference copy and compare, byte patch, and the
// debug output window.
#pragma once

#include "platform/platform.h"

struct DebugState {
  bool autoCompare = false;   // compare with the reference after every clone read
  bool noSavePrompt = false;  // Get data does not ask about unsaved changes
};
inline DebugState gDebug;

void AddDebugMenuItems(WindowId mainWindow);  // the four File items before "E&xit"
void ListDocument();
void ReferenceCopy();
void ReferenceCompare();
void RunDebugEdit(WindowId owner);
void DestroyDebugOutputWindow();
