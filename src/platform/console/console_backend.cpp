// Message boxes of tavrix-cli.
#include "platform/console/console_backend.h"

#include <cstdio>

int ConsoleBackend::MessageBox(WindowId, std::string_view text, std::string_view caption,
                               MsgButtons buttons, MsgIcon) {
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
        return kIdRetry;
      }
      return kIdCancel;
  }
  return kIdCancel;
}
