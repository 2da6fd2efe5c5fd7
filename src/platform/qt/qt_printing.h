// SPDX-License-Identifier: GPL-3.0-or-later
// The printing service of the Qt back end, built into a module of its own (qt_modules.h): the
// desktop's print dialog (any printer the system has, or "Print to File (PDF)"), and jobs that
// draw the program's text lines on QPrinter pages in a fixed-pitch font.
//
// For tests and scripts, TAVRIX_PRINT_TO_PDF=FILE skips the dialog and prints into that PDF
// file; TAVRIX_PRINT_COPIES=N (1..99) then chooses the copies and TAVRIX_PRINT_COLLATE=0 asks for
// them uncollated.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/printing.h"

class QWidget;

// The widget of a window id, for the dialogs' owners: the back end's windows answer it.
using QtWindowWidget = std::function<QWidget*(WindowId)>;

class QtPrinting : public PrintingService {
 public:
  explicit QtPrinting(QtWindowWidget windowWidget) : windowWidget_(std::move(windowWidget)) {}
  std::unique_ptr<PrintJob> PrintDialog(PrintRequest& request) override;
  // QPrintPreviewDialog: the pages at their size on the paper, with its own print button.
  bool PrintPreview(WindowId owner, const std::function<void(PrintJob& job)>& render) override;

 private:
  QtWindowWidget windowWidget_;
};
