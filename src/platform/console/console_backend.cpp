// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes and dialogs of tavrix-cli.
#include "platform/console/console_backend.h"

#include <cstdio>

#include "platform/console/console_text.h"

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

bool ConsoleBackend::TakeRetry() {
  if (retriesLeft_ <= 0) return false;
  --retriesLeft_;
  EndConsoleBarLine();
  std::fputs("retrying\n", stderr);
  return true;
}

int ConsoleBackend::MessageBox(WindowId, std::string_view text, std::string_view caption,
                               MsgButtons buttons, MsgIcon) {
  EndConsoleBarLine();
  WriteLocaleText(stderr, std::string(caption) + ": " + std::string(text) + "\n");
  switch (buttons) {
    case MsgButtons::Ok: return kIdOk;
    case MsgButtons::OkCancel: return kIdCancel;
    case MsgButtons::YesNo: return kIdNo;
    case MsgButtons::YesNoCancel: return kIdCancel;
    case MsgButtons::RetryCancel:
      if (TakeRetry()) {
        // Like a person at the desk, answer once the radio has stopped sending, so that what it
        // still sent is discarded with the rest when the port is armed again.
        comm_.WaitUntilQuiet(kRetryQuietMs, kRetryQuietMaxMs);
        return kIdRetry;
      }
      return kIdCancel;
  }
  return kIdCancel;
}
