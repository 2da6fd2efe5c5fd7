// Debug tools until they land; the debug tools engineer deletes this file.
#include "app/program_state.h"
#include "diag/debug_tools.h"

void AddDebugMenuItems(WindowId) {}
void ListDocument() {}
void ReferenceCopy() {}
void ReferenceCompare() {}
void RunDebugEdit(WindowId) {}
void DestroyDebugOutputWindow() {}
