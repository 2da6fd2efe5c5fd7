// SPDX-License-Identifier: GPL-3.0-or-later
// What a headless dialog and the headless printers ask of the back end that holds them, handed
// to them as plain functions when the back end builds them, so neither needs to know the back
// end itself.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

class HeadlessDialog;

struct HeadlessHost {
  // Records what went wrong, for the test to find among the back end's failures.
  std::function<void(std::string what)> addFailure;
  std::function<void()> beep;
  // A modeless dialog has ended: the back end forgets it.
  std::function<void(HeadlessDialog& dlg)> dialogEnded;
  // The screen position of a window's client area's top-left corner.
  std::function<Point(WindowId window)> clientOrigin;
};
