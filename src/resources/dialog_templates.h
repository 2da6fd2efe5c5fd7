// SPDX-License-Identifier: GPL-3.0-or-later
// The program's dialog templates as one list. A back end registers them when it is made, so every
// dialog procedure finds its template by name on the Qt, headless and console back ends alike.
#pragma once

#include <span>

#include "platform/platform.h"

// Every template of the program, in the order of their files in src/resources.
std::span<const DialogTemplate* const> ProgramDialogTemplates();

// Puts every template of ProgramDialogTemplates() into the registry the back ends open dialogs
// from; registering them again changes nothing.
void RegisterProgramDialogTemplates();
