// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes and dialogs of tavrix-cli.
#include "platform/console/console_backend.h"

#include <cstdio>

namespace {
constexpr int kRetryQuietMs = 250;
constexpr int kRetryQuietMaxMs = 3000;
}  // namespace

ConsoleBackend::ConsoleBackend() {
  SetCommService(&comm_);
}

ConsoleBackend::~ConsoleBackend() {
  if (&Comm() == &comm_) SetCommService(nullptr);
}

int ConsoleBackend::DialogBoxParam(WindowId owner, std::string_view templateName, DialogProc proc,
                                   std::intptr_t param) {
  const DialogTemplate* tmpl = FindDialogTemplate(templateName);
  ConsoleDialog dialog(nextWindow_++, owner, tmpl, proc, comm_);
  auto script = scripts_.find(std::string(templateName));
  return dialog.Run(param, script == scripts_.end() ? nullptr : &script->second);
}

int ConsoleBackend::MessageBox(WindowId, std::string_view text, std::string_view caption,
                               MsgButtons buttons, MsgIcon) {
  EndConsoleBarLine();
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  switch (buttons) {
    case MsgButtons::Ok: return kIdOk;
    case MsgButtons::OkCancel: return kIdCancel;
    case MsgButtons::YesNo: return kIdNo;
    case MsgButtons::YesNoCancel: return kIdCancel;
    case MsgButtons::RetryCancel:
      if (retriesLeft_ > 0) {
        --retriesLeft_;
        std::fputs("retrying\n", stderr);
        // Like a person at the desk, answer once the radio has stopped sending, so that what it
        // still sent is discarded with the rest when the port is armed again.
        comm_.WaitUntilQuiet(kRetryQuietMs, kRetryQuietMaxMs);
        return kIdRetry;
      }
      return kIdCancel;
  }
  return kIdCancel;
}
