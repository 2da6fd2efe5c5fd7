// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that ask a program to end (SIGINT, SIGTERM, SIGHUP), which both programs catch to
// give the serial port and its lock file back before they go.
#pragma once

#include <signal.h>

// Installs handler for each of them, with the others held back while it runs and these
// sigaction flags (SA_RESETHAND, SA_RESTART). One the program was started ignoring keeps being
// ignored: started with nohup, or in the background of a shell, the program is not to end on it.
void CatchEndingSignals(void (*handler)(int), int flags);

// Holds the ending signals back for as long as it lives; what arrives meanwhile is delivered
// after.
class EndingSignalsHeldBack {
 public:
  EndingSignalsHeldBack();
  ~EndingSignalsHeldBack();
  EndingSignalsHeldBack(const EndingSignalsHeldBack&) = delete;
  EndingSignalsHeldBack& operator=(const EndingSignalsHeldBack&) = delete;

 private:
  sigset_t before_{};
};
