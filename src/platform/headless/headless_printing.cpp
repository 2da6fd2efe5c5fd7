// SPDX-License-Identifier: GPL-3.0-or-later
// The headless printing service: the print dialog's answers, the recorded jobs and the failing
// steps.
#include "platform/headless/headless_printing.h"

// A job on the headless printer. It records into its entry of Jobs() by index, so the record
// outlives the job.
class HeadlessPrinting::HeadlessJob : public PrintJob {
 public:
  HeadlessJob(HeadlessPrinting& printing, std::size_t index)
      : printing_(printing), index_(index), printer_(printing.printer_) {}
  // A job started but never ended counts as cancelled; one never started is only marked released.
  // The entry must still exist here, so a job has to be destroyed before Reset empties the
  // records.
  ~HeadlessJob() override {
    Job& job = Record();
    if (job.started && !job.ended) job.cancelled = true;
    job.released = true;
  }

  int DotsPerInchX() const override { return printer_.dotsPerInchX; }
  int DotsPerInchY() const override { return printer_.dotsPerInchY; }
  int PrintableHeight() const override { return printer_.printableHeight; }
  std::optional<int> LineHeight() const override { return printer_.lineHeight; }

  bool SetAbortProc(PrintAbortProc proc) override {
    if (Fails(Step::SetAbortProc)) return false;
    proc_ = proc;
    return true;
  }

  bool StartJob(std::string_view title) override {
    Job& job = Record();
    // A step set to fail and a cancelled job both answer false without recording a failure; only
    // misuse is recorded. A job that has ended still has started set, so starting it again is
    // misuse.
    if (Fails(Step::StartJob) || job.cancelled) return false;
    if (job.started) return Misuse("a print job started twice");
    job.title = std::string(title);
    job.started = true;
    return true;
  }

  bool StartPage() override {
    Job& job = Record();
    if (Fails(Step::StartPage) || !Running()) return false;
    if (pageOpen_) return Misuse("a page started while another page is open");
    job.pages.emplace_back();
    pageOpen_ = true;
    return true;
  }

  bool TextOut(int x, int y, std::string_view text) override {
    if (Fails(Step::TextOut) || !Running()) return false;
    if (!pageOpen_) return Misuse("text printed outside a page");
    Record().pages.back().lines.push_back({x, y, std::string(text)});
    return true;
  }

  bool EndPage() override {
    if (Fails(Step::EndPage) || !Running()) return false;
    if (!pageOpen_) return Misuse("a page ended that was not started");
    Record().pages.back().ended = true;
    // The page is closed before the procedure is asked, so a refusal cancels the job but leaves
    // this page recorded as ended.
    pageOpen_ = false;
    // As a spooler does, the job asks whether to go on once the page is out.
    if (proc_ != nullptr && !proc_(*this, 0)) {
      Abort();
      return false;
    }
    return true;
  }

  bool EndJob() override {
    if (Fails(Step::EndJob) || !Running()) return false;
    if (pageOpen_) return Misuse("a print job ended with a page open");
    Record().ended = true;
    return true;
  }

  void Abort() override {
    Job& job = Record();
    // Before StartJob this leaves no mark and the job can still start; after EndJob the finished
    // record stays as it is.
    if (job.started && !job.ended) job.cancelled = true;
    pageOpen_ = false;
  }

 private:
  Job& Record() { return printing_.jobs_[index_]; }
  bool Fails(Step step) const { return printing_.failing_.count(step) != 0; }
  bool Running() {
    const Job& job = Record();
    return job.started && !job.ended && !job.cancelled;
  }
  bool Misuse(const std::string& what) {
    printing_.host_.addFailure("printing: " + what);
    return false;
  }

  HeadlessPrinting& printing_;
  std::size_t index_;
  // Copied when the job is built, so a later change to the printer's metrics does not reach a
  // running job.
  Printer printer_;
  PrintAbortProc proc_ = nullptr;
  bool pageOpen_ = false;
};

void HeadlessPrinting::Reset() {
  printer_ = Printer{};
  choices_.clear();
  requests_.clear();
  failing_.clear();
  jobs_.clear();
}

std::unique_ptr<PrintJob> HeadlessPrinting::PrintDialog(PrintRequest& request) {
  // Recorded before the choice overwrites copies and collate, so the entry shows what the caller
  // asked for.
  requests_.push_back(request);
  if (choices_.empty()) {
    host_.addFailure("print dialog with no choice queued");
    return nullptr;
  }
  const std::optional<Choice> choice = choices_.front();
  choices_.pop_front();
  // An empty choice is the user cancelling: no failure, no job, and the request stays unchanged.
  if (!choice) return nullptr;
  // At least one copy is reported: a queued 0 or -2 becomes 1, while 3 stays 3.
  request.copies = choice->copies < 1 ? 1 : choice->copies;
  request.collate = choice->collate;
  jobs_.emplace_back();
  return std::make_unique<HeadlessJob>(*this, jobs_.size() - 1);
}

bool HeadlessPrinting::PrintPreview(WindowId, const std::function<void(PrintJob& job)>& render) {
  jobs_.emplace_back();
  jobs_.back().preview = true;
  {
    // The inner block destroys the job before the function returns, so the record is already
    // released, and cancelled if render started it without ending it.
    HeadlessJob job(*this, jobs_.size() - 1);
    render(job);
  }
  return true;
}
