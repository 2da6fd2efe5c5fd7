// SPDX-License-Identifier: GPL-3.0-or-later
// The "Channels Per Bank" dialog: the nine bank counts in two rows with their bank numbers above
// them, the read-only count of unallocated channels after bank 9, and the buttons at the right.
#include "channels/channel_controls.h"
#include "platform/platform.h"

namespace {

using enum BankAllocIds::Id;

// Column c of the two rows of count fields; labels are a little wider than their fields and
// centred over them.
constexpr int FieldX(int c) {
  return 8 + 30 * c;
}
constexpr int kFieldWidth = 24;
constexpr int LabelX(int c) {
  return FieldX(c) - 2;
}
constexpr int kLabelWidth = 28;
constexpr int kRow1Label = 6, kRow1Field = 15, kRow2Label = 32, kRow2Field = 41;

ControlTemplate Label(std::string text, int c, int y) {
  return {-1, ControlKind::Static, std::move(text), LabelX(c), y, kLabelWidth, 8, kAlignCenter};
}
ControlTemplate Field(int id, int c, int y) {
  return {id, ControlKind::Edit, "", FieldX(c), y, kFieldWidth, 12, kAlignRight};
}

const DialogTemplate kDlgBankAlloc = {
    .name = "DlgBankAlloc",
    .caption = "Channels Per Bank",
    .cx = 218,
    .cy = 63,
    .controls =
        {
            Label("1", 0, kRow1Label),
            Field(kFirstBankField + 0, 0, kRow1Field),
            Label("2", 1, kRow1Label),
            Field(kFirstBankField + 1, 1, kRow1Field),
            Label("3", 2, kRow1Label),
            Field(kFirstBankField + 2, 2, kRow1Field),
            Label("4", 3, kRow1Label),
            Field(kFirstBankField + 3, 3, kRow1Field),
            Label("5", 4, kRow1Label),
            Field(kFirstBankField + 4, 4, kRow1Field),
            Label("6", 0, kRow2Label),
            Field(kFirstBankField + 5, 0, kRow2Field),
            Label("7", 1, kRow2Label),
            Field(kFirstBankField + 6, 1, kRow2Field),
            Label("8", 2, kRow2Label),
            Field(kFirstBankField + 7, 2, kRow2Field),
            Label("9", 3, kRow2Label),
            Field(kFirstBankField + 8, 3, kRow2Field),
            Label("Unused", 4, kRow2Label),
            Field(kUnusedField, 4, kRow2Field),
            {kOkButton, ControlKind::DefPushButton, "OK", 162, 6, 50, 14},
            {kCancelButton, ControlKind::PushButton, "Cancel", 162, 24, 50, 14},
            {kHelpButton, ControlKind::PushButton, "Help", 162, 42, 50, 14},
        },
};

}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgBankAllocTemplate() {
  return kDlgBankAlloc;
}
