// SPDX-License-Identifier: GPL-3.0-or-later
// Catching and holding back the signals that ask a program to end.
#include "platform/ending_signals.h"

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t EndingSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signalNumber : kEndingSignals) sigaddset(&ending, signalNumber);
  return ending;
}

}  // namespace

void CatchEndingSignals(void (*handler)(int), int flags) {
  for (int signalNumber : kEndingSignals) {
    struct sigaction current {};
    // With no new action given, this call only reads the current one.
    sigaction(signalNumber, nullptr, &current);
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction caught {};
    caught.sa_handler = handler;
    // The mask holds all the ending signals, so a second one cannot interrupt the handler halfway
    // through its work.
    caught.sa_mask = EndingSignals();
    caught.sa_flags = flags;
    sigaction(signalNumber, &caught, nullptr);
  }
}

EndingSignalsHeldBack::EndingSignalsHeldBack() {
  const sigset_t ending = EndingSignals();
  sigprocmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeldBack::~EndingSignalsHeldBack() {
  // Puts the earlier mask back instead of unblocking, so an inner holder that goes leaves the
  // signals blocked for an outer one.
  sigprocmask(SIG_SETMASK, &before_, nullptr);
}
