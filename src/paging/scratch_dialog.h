// SPDX-License-Identifier: GPL-3.0-or-later
// Running an editing dialog on the scratch copy of the document: the copy is loaded before the
// dialog opens and committed only when the dialog ends with OK and some byte differs.
#pragma once

#include <string_view>

#include "platform/platform.h"

// Runs the dialog modally, owned by the main window; answers its result.
int RunScratchDialog(std::string_view templateName, DialogProc proc);
