// SPDX-License-Identifier: GPL-3.0-or-later
// The "Channels Per Bank" dialog: the nine bank counts in two rows with their bank numbers above
// them, the read-only count of unallocated channels after bank 9, and the buttons at the right.
#include "platform/platform.h"

namespace {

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

constexpr unsigned kLabelStyle = kAlignCenter;
constexpr unsigned kFieldStyle = kAlignRight;

const DialogTemplate kDlgBankAlloc = {
    .name = "DlgBankAlloc",
    .caption = "Channels Per Bank",
    .cx = 218,
    .cy = 63,
    .controls =
        {
            {-1, ControlKind::Static, "1", LabelX(0), kRow1Label, kLabelWidth, 8, kLabelStyle},
            {500, ControlKind::Edit, "", FieldX(0), kRow1Field, kFieldWidth, 12, kFieldStyle},
            {-1, ControlKind::Static, "2", LabelX(1), kRow1Label, kLabelWidth, 8, kLabelStyle},
            {501, ControlKind::Edit, "", FieldX(1), kRow1Field, kFieldWidth, 12, kFieldStyle},
            {-1, ControlKind::Static, "3", LabelX(2), kRow1Label, kLabelWidth, 8, kLabelStyle},
            {502, ControlKind::Edit, "", FieldX(2), kRow1Field, kFieldWidth, 12, kFieldStyle},
            {-1, ControlKind::Static, "4", LabelX(3), kRow1Label, kLabelWidth, 8, kLabelStyle},
            {503, ControlKind::Edit, "", FieldX(3), kRow1Field, kFieldWidth, 12, kFieldStyle},
            {-1, ControlKind::Static, "5", LabelX(4), kRow1Label, kLabelWidth, 8, kLabelStyle},
            {504, ControlKind::Edit, "", FieldX(4), kRow1Field, kFieldWidth, 12, kFieldStyle},
            {-1, ControlKind::Static, "6", LabelX(0), kRow2Label, kLabelWidth, 8, kLabelStyle},
            {505, ControlKind::Edit, "", FieldX(0), kRow2Field, kFieldWidth, 12, kFieldStyle},
            {-1, ControlKind::Static, "7", LabelX(1), kRow2Label, kLabelWidth, 8, kLabelStyle},
            {506, ControlKind::Edit, "", FieldX(1), kRow2Field, kFieldWidth, 12, kFieldStyle},
            {-1, ControlKind::Static, "8", LabelX(2), kRow2Label, kLabelWidth, 8, kLabelStyle},
            {507, ControlKind::Edit, "", FieldX(2), kRow2Field, kFieldWidth, 12, kFieldStyle},
            {-1, ControlKind::Static, "9", LabelX(3), kRow2Label, kLabelWidth, 8, kLabelStyle},
            {508, ControlKind::Edit, "", FieldX(3), kRow2Field, kFieldWidth, 12, kFieldStyle},
            {-1, ControlKind::Static, "Unused", LabelX(4), kRow2Label, kLabelWidth, 8, kLabelStyle},
            {110, ControlKind::Edit, "", FieldX(4), kRow2Field, kFieldWidth, 12, kFieldStyle},
            {1, ControlKind::DefPushButton, "OK", 162, 6, 50, 14},
            {2, ControlKind::PushButton, "Cancel", 162, 24, 50, 14},
            {998, ControlKind::PushButton, "Help", 162, 42, 50, 14},
        },
};

}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgBankAllocTemplate() {
  return kDlgBankAlloc;
}
