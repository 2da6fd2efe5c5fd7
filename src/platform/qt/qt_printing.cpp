// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through Qt PrintSupport: the print dialog and a QPrinter job behind the platform's
// PrintJob.
#include "platform/qt/qt_printing.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/qt/qt_text.h"

namespace {

// The listing lines up its columns with spaces, as it did in a printer's own fixed-pitch font.
constexpr int kFontPoints = 10;
constexpr int kMaxCopies = 99;

class QtPrintJob : public PrintJob {
 public:
  explicit QtPrintJob(std::unique_ptr<QPrinter> printer) : QtPrintJob(printer.get()) {
    owned_ = std::move(printer);
  }
  // A job on a printer someone else owns, such as the print preview's.
  explicit QtPrintJob(QPrinter* printer)
      : printer_(printer), font_(QFontDatabase::systemFont(QFontDatabase::FixedFont)) {
    font_.setPointSize(kFontPoints);
    font_.setStyleHint(QFont::TypeWriter);
  }
  ~QtPrintJob() override {
    if (started_ && !ended_) Abort();
  }

  int DotsPerInchX() const override { return printer_->resolution(); }
  int DotsPerInchY() const override { return printer_->resolution(); }
  int PrintableHeight() const override { return printer_->height(); }
  std::optional<int> LineHeight() const override {
    const QFontMetrics metrics(font_, printer_);
    if (metrics.height() <= 0) return std::nullopt;
    return metrics.height() + std::max(0, metrics.leading());
  }

  bool SetAbortProc(PrintAbortProc proc) override {
    proc_ = proc;
    return true;
  }

  bool StartJob(std::string_view title) override {
    if (started_ || cancelled_) return false;
    printer_->setDocName(FromNamedText(title));  // the document's name
    // Beginning to paint on a printer starts the job and its first page.
    if (!painter_.begin(printer_)) return false;
    painter_.setFont(font_);
    started_ = true;
    return true;
  }

  bool StartPage() override {
    if (!Running() || pageOpen_) return false;
    if (pages_ > 0 && !printer_->newPage()) return false;
    ++pages_;
    pageOpen_ = true;
    return true;
  }

  bool TextOut(int x, int y, std::string_view text) override {
    if (!Running() || !pageOpen_) return false;
    // The position is the top of the text's cell; QPainter draws from the baseline. The title
    // line holds the document's file name.
    painter_.drawText(x, y + painter_.fontMetrics().ascent(), FromNamedText(text));
    return printer_->printerState() != QPrinter::Error;
  }

  bool EndPage() override {
    if (!Running() || !pageOpen_) return false;
    pageOpen_ = false;
    if (proc_ != nullptr && !proc_(*this, 0)) {
      Abort();
      return false;
    }
    return printer_->printerState() != QPrinter::Error;
  }

  bool EndJob() override {
    if (!Running() || pageOpen_) return false;
    ended_ = true;
    return painter_.end() && printer_->printerState() != QPrinter::Error;
  }

  // A printer drops the job; a PDF file, which cannot be dropped half written, is removed.
  void Abort() override {
    if (!started_ || ended_ || cancelled_) return;
    cancelled_ = true;
    pageOpen_ = false;
    printer_->abort();
    if (painter_.isActive()) painter_.end();
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
      QFile::remove(printer_->outputFileName());
    }
  }

 private:
  bool Running() const { return started_ && !ended_ && !cancelled_; }

  std::unique_ptr<QPrinter> owned_;
  QPrinter* printer_;
  QFont font_;
  QPainter painter_;
  PrintAbortProc proc_ = nullptr;
  bool started_ = false;
  bool ended_ = false;
  bool cancelled_ = false;
  bool pageOpen_ = false;
  int pages_ = 0;
};

// The print dialog for a listing that always prints whole. The toolkit's own dialog offers its
// "Pages from ... to" range whatever the options say, so that choice is taken away each time the
// dialog is shown; "Print all" stays chosen.
class WholeListingPrintDialog : public QPrintDialog {
 public:
  WholeListingPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
    // Copies and collation; no page range, selection or current page.
    setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
               QAbstractPrintDialog::PrintShowPageSize);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QPrintDialog::showEvent(event);
    for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"}) {
      if (auto* choice = findChild<QWidget*>(QLatin1String(name))) choice->setEnabled(false);
    }
  }
};

// A whole number 1..99 from the environment, else the fallback.
int CopiesFromEnvironment(int fallback) {
  const char* text = std::getenv("TAVRIX_PRINT_COPIES");
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long copies = std::strtol(text, &end, 10);
  return *end == '\0' && copies >= 1 && copies <= kMaxCopies ? static_cast<int>(copies) : fallback;
}

}  // namespace

std::unique_ptr<PrintJob> QtPrinting::PrintDialog(PrintRequest& request) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setCopyCount(request.copies);
  printer->setCollateCopies(request.collate);

  const char* pdf = std::getenv("TAVRIX_PRINT_TO_PDF");
  if (pdf != nullptr && *pdf != '\0') {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(FromPath(pdf));
    request.copies = CopiesFromEnvironment(request.copies);
    const char* collate = std::getenv("TAVRIX_PRINT_COLLATE");
    request.collate = collate == nullptr || std::string(collate) != "0";
  } else {
    WholeListingPrintDialog dialog(printer.get(), windowWidget_(request.owner));
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    request.copies = std::max(1, printer->copyCount());
    request.collate = printer->collateCopies();
  }
  // The program prints every copy itself, so the printer is asked for one of each page.
  printer->setCopyCount(1);
  return std::make_unique<QtPrintJob>(std::move(printer));
}

bool QtPrinting::PrintPreview(WindowId owner, const std::function<void(PrintJob& job)>& render) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog dialog(&printer, windowWidget_(owner));
  // The preview draws the pages, and so does its print button on the printer then chosen; the
  // printer makes the copies asked for there.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&render](QPrinter* target) {
    QtPrintJob job(target);
    render(job);
  });
  dialog.exec();
  return true;
}
