// SPDX-License-Identifier: GPL-3.0-or-later
// The printing service of the headless back end: print dialogs answered from a queue, a printer
// of chosen resolution, page height and font, every job recorded page by page and line by line,
// and steps a test can make fail. Misuse of a job by the program (text outside a page, a page
// started inside another) is recorded as a failure of the back end.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/printing.h"

class HeadlessPrinting : public PrintingService {
 public:
  enum class Step { SetAbortProc, StartJob, StartPage, TextOut, EndPage, EndJob };

  struct Printer {
    int dotsPerInchX = 300;
    int dotsPerInchY = 300;
    int printableHeight = 3150;          // 10.5 inches
    std::optional<int> lineHeight = 50;  // nothing: the font's metrics cannot be read
  };
  // What the user picks in the print dialog.
  struct Choice {
    int copies = 1;
    bool collate = true;
  };

  struct Line {
    int x = 0, y = 0;
    std::string text;
  };
  struct Page {
    std::vector<Line> lines;
    bool ended = false;
  };
  struct Job {
    std::string title;
    bool started = false;
    bool ended = false;      // EndJob succeeded
    bool cancelled = false;  // by the abort check, Abort, or destroyed while running
    bool released = false;   // the job object is gone (the printer was released)
    bool preview = false;    // drawn for the print preview, not printed
    std::vector<Page> pages;
  };

  explicit HeadlessPrinting(HeadlessHost& host) : host_(host) {}

  // Back to one default printer, no answers, requests, failing steps or jobs.
  void Reset();

  // Answers for the next print dialogs in order; nullopt = Cancel. A print dialog with no answer
  // queued is a failure of the back end and answers Cancel.
  void QueueChoice(std::optional<Choice> choice) { choices_.push_back(choice); }
  // Every print dialog shown, as the program asked for it.
  const std::vector<PrintRequest>& Requests() const { return requests_; }

  void SetPrinter(const Printer& printer) { printer_ = printer; }
  // From now on every call of this step answers false (and does nothing).
  void FailStep(Step step) { failing_.insert(step); }

  const std::vector<Job>& Jobs() const { return jobs_; }

  std::unique_ptr<PrintJob> PrintDialog(PrintRequest& request) override;
  // The preview draws its pages once, into a job marked preview; nothing is printed.
  bool PrintPreview(WindowId owner, const std::function<void(PrintJob& job)>& render) override;

 private:
  class HeadlessJob;

  HeadlessHost& host_;
  Printer printer_;
  std::deque<std::optional<Choice>> choices_;
  std::vector<PrintRequest> requests_;
  std::set<Step> failing_;
  std::vector<Job> jobs_;
};
