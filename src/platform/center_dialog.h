// SPDX-License-Identifier: GPL-3.0-or-later
// Placing a dialog over the centre of its owner's client area.
#pragma once

#include "platform/platform.h"

void CenterDialog(Dialog& dlg);
