// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window icon ("Ft10Icon"): a hand-held radio, drawn at the sizes desktops ask for.
#pragma once

#include <QIcon>

QIcon ProgramIcon();
