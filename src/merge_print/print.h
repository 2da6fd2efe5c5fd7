// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the channel list: the page loop with its copies, the modeless "Printing" dialog that
// shows the page and copy and offers Cancel, and the abort check that keeps that dialog working
// while pages go out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "merge_print/merge_print_controls.h"
#include "platform/platform.h"
#include "platform/printing.h"

// The state of the print command while it runs.
struct PrintState {
  bool abort = false;           // set by the printing dialog's Cancel
  WindowId dialog = kNoWindow;  // the printing dialog while it is open
};
extern PrintState& gPrint;  // one member of gMergePrint

// The abort check registered with the job: lets the program's windows work, then answers whether
// printing goes on.
bool PRINTABORTPROC(PrintJob& job, int code);
bool DLGPROCPRINTING(Dialog& dlg, const Message& msg);

// Where the listing's lines go on the paper, in the printer's dots.
struct PageLayout {
  int left = 0;  // half an inch in from the printable area's left edge
  int top = 0;   // and from its top edge
  int lineHeight = 0;
  int pageBreak = 0;  // a page ends once its lines reach this height (an inch above the bottom)
};
PageLayout LayoutFor(const PrintJob& job);

// The listing's lines page by page: [first, end) of each page. Every page holds at least one line.
struct PageRange {
  std::size_t first = 0;
  std::size_t end = 0;
};
std::vector<PageRange> PaginateListing(std::size_t lineCount, const PageLayout& layout);

// Prints the lines on the job, page by page, copies times (collated: whole copies one after
// another; otherwise each page copies times in a row), showing page and copy in the printing
// dialog. Answers false when a page could not be printed or printing was cancelled.
bool PrintPages(PrintJob& job, const std::vector<std::string>& lines, int copies, bool collate);
