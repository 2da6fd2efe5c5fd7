// SPDX-License-Identifier: GPL-3.0-or-later
// The print command: listing, print dialog, the job with its copies and pages, the printing
// dialog and the abort check, and the clean-up that always follows.
#include "merge_print/print.h"

#include <memory>
#include <optional>

#include "image/program_state.h"
#include "merge_print/merge_print.h"
#include "merge_print/print_listing.h"

namespace {

// Used when the printer's font cannot be measured.
constexpr int kFallbackLineHeight = 20;

void PrintFailed(const char* text) {
  ShowMessage(kNoWindow, text, "ERROR", MsgButtons::Ok, MsgIcon::Stop);
}

void ShowInPrintingDialog(int id, const std::string& text) {
  if (Dialog* dlg = Platform().DialogFor(gPrint.dialog)) dlg->SetText(id, text);
}

bool PrintPage(PrintJob& job, const std::vector<std::string>& lines, PageRange page, int pageNumber,
               const PageLayout& layout) {
  ShowInPrintingDialog(PrintingIds::kPage, "Page " + std::to_string(pageNumber));
  if (!job.StartPage()) return false;
  int y = 0;
  for (std::size_t i = page.first; i < page.end; ++i) {
    if (!job.TextOut(layout.left, layout.top + y, lines[i])) return false;
    y += layout.lineHeight;
  }
  return job.EndPage();
}

void ShowCopy(int copy, int copies) {
  if (copies > 1) {
    ShowInPrintingDialog(PrintingIds::kCopy,
                         "Copy " + std::to_string(copy) + " of " + std::to_string(copies));
  }
}

// Runs the job from its start to its end. A cancelled job, or one whose pages failed, is
// cancelled rather than left open, so that nothing half printed comes out.
void RunPrintJob(PrintJob& job, const std::vector<std::string>& lines, const PrintRequest& choice) {
  if (!job.SetAbortProc(PRINTABORTPROC)) {
    PrintFailed("Printing Failed (1).");
    gPrint.abort = true;
  }
  // The job is started even when the abort check could not be registered, as it always was.
  const bool started = job.StartJob(gDocument.documentName);
  if (!started) {
    PrintFailed("Printing Failed (2).");
    gPrint.abort = true;
  }
  const bool printed = !gPrint.abort && PrintPages(job, lines, choice.copies, choice.collate);
  if (gPrint.abort) {
    if (started) job.Abort();
    return;
  }
  // A page the printer refused leaves the job incomplete: it fails as a job that cannot be ended.
  if (!printed) {
    job.Abort();
    PrintFailed("Printing Failed (3)");
    return;
  }
  if (!job.EndJob()) PrintFailed("Printing Failed (3)");
}

}  // namespace

PageLayout LayoutFor(const PrintJob& job) {
  PageLayout layout;
  layout.left = job.DotsPerInchX() / 2;
  layout.top = job.DotsPerInchY() / 2;
  const std::optional<int> height = job.LineHeight();
  layout.lineHeight = height && *height > 0 ? *height : kFallbackLineHeight;
  layout.pageBreak = job.PrintableHeight() - job.DotsPerInchY();
  return layout;
}

std::vector<PageRange> PaginateListing(std::size_t lineCount, const PageLayout& layout) {
  std::vector<PageRange> pages;
  std::size_t first = 0;
  while (first < lineCount) {
    std::size_t end = first;
    long long y = 0;
    do {
      ++end;
      y += layout.lineHeight;
    } while (end < lineCount && y < layout.pageBreak);
    pages.push_back({first, end});
    first = end;
  }
  return pages;
}

bool PrintPages(PrintJob& job, const std::vector<std::string>& lines, int copies, bool collate) {
  const PageLayout layout = LayoutFor(job);
  const std::vector<PageRange> pages = PaginateListing(lines.size(), layout);
  const int pageCount = static_cast<int>(pages.size());
  // Collated: copy by copy, each from page 1. Otherwise page by page, each copies times.
  const int outer = collate ? copies : pageCount;
  const int inner = collate ? pageCount : copies;
  for (int o = 0; o < outer; ++o) {
    for (int i = 0; i < inner; ++i) {
      const int copy = collate ? o : i;
      const int page = collate ? i : o;
      if (gPrint.abort) return false;
      ShowCopy(copy + 1, copies);
      if (!PrintPage(job, lines, pages[page], page + 1, layout)) return false;
    }
  }
  return true;
}

bool PRINTABORTPROC(PrintJob&, int) {
  if (!gPrint.abort) Platform().PumpMessages();
  return !gPrint.abort;
}

bool DLGPROCPRINTING(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init:
      dlg.SetText(PrintingIds::kDocument, "Printing " + gDocument.documentName);
      return true;
    // Cancel, and Escape or the frame (whose close item is greyed), stop the printing; the
    // command itself closes the dialog when the job is over.
    case Message::Command:
    case Message::Close: gPrint.abort = true; return true;
    default: return false;
  }
}

void PrintChannelList(WindowId mainWindow) {
  std::optional<std::vector<std::string>> listing = BuildPrintListing();
  if (!listing) return;
  PrintTextLines(mainWindow, *listing);
}

void PrintTextLines(WindowId mainWindow, const std::vector<std::string>& lines) {
  PrintingService* printing = Platform().Printing();
  if (printing == nullptr) return;  // a back end without printers offers no print dialog

  PrintRequest request;
  request.owner = mainWindow;
  std::unique_ptr<PrintJob> job = printing->PrintDialog(request);
  if (job == nullptr) return;

  gPrint.abort = false;
  Platform().EnableWindow(mainWindow, false);
  gPrint.dialog = Platform().CreateModeless(mainWindow, "DlgPrinting", DLGPROCPRINTING, 0);
  RunPrintJob(*job, lines, request);

  Platform().EnableWindow(mainWindow, true);
  if (gPrint.dialog != kNoWindow) Platform().DestroyWindow(gPrint.dialog);
  gPrint.dialog = kNoWindow;
  job.reset();
}

void PreviewChannelList(WindowId mainWindow) {
  const std::optional<std::vector<std::string>> listing = BuildPrintListing();
  if (!listing) return;
  PrintingService* printing = Platform().Printing();
  if (printing == nullptr) return;
  // The preview's pages come from the same page loop as the printed ones: one copy, no
  // "Printing" dialog, nothing to cancel.
  gPrint.abort = false;
  printing->PrintPreview(mainWindow, [&listing](PrintJob& job) {
    if (!job.StartJob(gDocument.documentName)) return;
    if (PrintPages(job, *listing, 1, true)) {
      job.EndJob();
    } else {
      job.Abort();
    }
  });
}
