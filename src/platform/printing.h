// SPDX-License-Identifier: GPL-3.0-or-later
// The printing service of the platform: the print dialog that picks a printer and the number of
// copies, and the print job that puts lines of text on pages. Plain C++; the Qt back end prints
// through the desktop's printers (or into a PDF file), the headless back end records what was
// printed for the tests. Text is Latin-1 and positions are the printer's device units.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/platform.h"

class PrintJob;

// Asked of the job while it prints (at the end of every page): answer true to go on printing,
// false to cancel the job. code is 0, or the back end's reason for asking (such as a full
// spool). The check is where the program lets its own windows work while printing.
using PrintAbortProc = bool (*)(PrintJob& job, int code);

// What the print dialog asks and what the user chose.
struct PrintRequest {
  WindowId owner = kNoWindow;
  int copies = 1;       // preset, and on return the copies chosen (at least 1)
  bool collate = true;  // preset, and on return whether copies are to be collated
};

// One printer chosen by the user, with a job on it. Every step answers false when it failed;
// once the job is cancelled (the abort check said so, or Abort) every later step answers false
// and prints nothing. Destroying the job releases the printer; a job started and neither ended
// nor cancelled is cancelled then.
class PrintJob {
 public:
  virtual ~PrintJob() = default;

  // The printer's resolution in dots per inch, and the height of its printable area in dots.
  virtual int DotsPerInchX() const = 0;
  virtual int DotsPerInchY() const = 0;
  virtual int PrintableHeight() const = 0;
  // The height of a text line in the printer's default font (the font's height plus its
  // external leading), or nothing when the font's metrics cannot be read.
  virtual std::optional<int> LineHeight() const = 0;

  virtual bool SetAbortProc(PrintAbortProc proc) = 0;
  virtual bool StartJob(std::string_view title) = 0;
  virtual bool StartPage() = 0;
  // x, y: the top-left corner of the text's cell, from the printable area's top-left corner.
  virtual bool TextOut(int x, int y, std::string_view text) = 0;
  // Ends the page, then asks the abort check; when it says stop, the job is cancelled and the
  // page answers false.
  virtual bool EndPage() = 0;
  virtual bool EndJob() = 0;
  // Cancels the job: what was printed so far is discarded.
  virtual void Abort() = 0;
};

class PrintingService {
 public:
  virtual ~PrintingService() = default;
  // Shows the print dialog (no page range, no selection). Answers the job on the chosen printer,
  // or nothing when the user cancelled.
  virtual std::unique_ptr<PrintJob> PrintDialog(PrintRequest& request) = 0;
  // Shows the pages that render puts on a fresh job (not yet started) exactly as they will
  // print, in the back end's print preview, whose print button prints them: render then runs
  // again on the printer the user chose. Answers false where the back end has no preview.
  virtual bool PrintPreview(WindowId owner, const std::function<void(PrintJob& job)>& render) {
    (void)owner;
    (void)render;
    return false;
  }
};
