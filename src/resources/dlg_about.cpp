// SPDX-License-Identifier: GPL-3.0-or-later
// The About box "DlgAbout": product name, version and a few notices for the user, one box for
// both editions.
#include "platform/platform.h"

namespace {

constexpr int kWidth = 200;
constexpr int kLineX = 8;
constexpr int kLineW = kWidth - 16;

ControlTemplate Line(std::string text, int y) {
  return {-1, ControlKind::Static, std::move(text), kLineX, y, kLineW, 8, kAlignCenter};
}

const DialogTemplate kDlgAbout{
    "DlgAbout",
    "About Yaesu FT-10 Tavrix",
    kWidth,
    124,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        Line("Yaesu Ft-10 Tavrix", 8),
        Line("Version " TAVRIX_VERSION, 20),
        Line("Memory programming for the FT-10 and FT-40", 38),
        Line("hand-held radios over the clone cable.", 48),
        Line("Save a copy of your radio's memory before", 62),
        Line("you write anything back to it.", 72),
        Line("Tavrix is not a product of Yaesu.", 86),
        {kIdOk, ControlKind::DefPushButton, "OK", (kWidth - 50) / 2, 102, 50, 14},
    },
};

}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgAboutTemplate() {
  return kDlgAbout;
}
