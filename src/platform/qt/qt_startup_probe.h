// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up benchmark's probe (scripts/startup-benchmark): with TAVRIX_FIRST_PAINT_PROBE set,
// the program prints the monotonic clock's time when its first window has been painted and ends
// there, so the time from exec to a painted window can be measured from outside. Without the
// variable it does nothing. Plain C++: called from the programs' main before the loop runs.
#pragma once

void InstallFirstPaintProbe();
