// SPDX-License-Identifier: GPL-3.0-or-later
// The ids of the buttons most dialogs have. OK and Cancel carry the desktop's own numbers, which
// every back end knows (Escape arrives as kIdCancel); Help is this program's one number for the
// Help button of every dialog that has one.
#pragma once

#include "platform/platform.h"

inline constexpr int kIdHelp = 998;
