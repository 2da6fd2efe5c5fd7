// SPDX-License-Identifier: GPL-3.0-or-later
// Template of the modeless "Printing" dialog: the document, the page and the copy being printed,
// and Cancel. Its frame cannot be closed.
#include "merge_print/merge_print_controls.h"
#include "platform/platform.h"

namespace {
using Ids = PrintingIds;

const DialogTemplate kDlgPrinting{
    "DlgPrinting",
    "Printing",
    160,
    72,
    "MS Sans Serif",
    8,
    kDialogNoClose,
    {
        {Ids::kDocument, ControlKind::Static, "Printing", 8, 8, 144, 8, kAlignCenter},
        {Ids::kPage, ControlKind::Static, "Page 1", 8, 20, 144, 8, kAlignCenter},
        {Ids::kCopy, ControlKind::Static, "", 8, 32, 144, 8, kAlignCenter},
        {Ids::kCancel, ControlKind::PushButton, "Cancel", 55, 50, 50, 14},
    },
};
}  // namespace

// Listed with every other template in resources/dialog_templates.cpp.
const DialogTemplate& DlgPrintingTemplate() {
  return kDlgPrinting;
}
