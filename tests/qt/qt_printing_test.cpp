// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through the Qt back end: the channel listing into a PDF file with its pages and
// copies, Cancel while printing, the print preview, and the print dialog cancelled.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../channel_fixture.h"
#include "image/program_state.h"
#include "merge_print/merge_print.h"
#include "merge_print/print.h"
#include "merge_print/print_listing.h"
#include "qt_fixture.h"

namespace fs = std::filesystem;

namespace {

// What a program of poppler-utils prints for the file, or nothing when it cannot run.
std::string Poppler(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      out.append(buffer, got);
    }
    if (::pclose(pipe) != 0) out.clear();
  }
  return out;
}

// A field of pdfinfo's report, without the spaces that align it.
std::string InfoField(const std::string& info, const std::string& name) {
  const std::size_t at = info.find(name + ":");
  if (at == std::string::npos) return "";
  const std::size_t start = info.find_first_not_of(' ', at + name.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

class QtPrintingTest : public QtBackendTest {
 protected:
  QtPrintingTest() {
    pdf = (fs::temp_directory_path() / ("tavrix-print-" + std::to_string(::getpid()) + ".pdf"))
              .string();
    fs::remove(pdf);
    SetEdition(Edition::Ft10);
    gDocument.contents = EmptyRadio(99);
    SetBankCounts(gDocument.contents, {99});
    gDocument.documentName = "CLUB.RDF";
  }
  ~QtPrintingTest() override {
    ::unsetenv("TAVRIX_PRINT_TO_PDF");
    ::unsetenv("TAVRIX_PRINT_COPIES");
    fs::remove(pdf);
  }

  void PrintToPdf(int copies) {
    ::setenv("TAVRIX_PRINT_TO_PDF", pdf.c_str(), 1);
    ::setenv("TAVRIX_PRINT_COPIES", std::to_string(copies).c_str(), 1);
    PrintChannelList(kNoWindow);
  }

  std::string pdf;
};

TEST_F(QtPrintingTest, TheListingGoesIntoThePdfPageByPageAndCopyByCopy) {
  // 99 channels and the headings take two pages of a fixed-pitch 10-point font.
  for (int n = 0; n < 99; ++n) {
    Program(gDocument.contents, n, {0x80, 0, 0, 0xA2, 0x8A, 0x28, 0, 0, 0x71, 0x48, 0x0C, 0});
  }
  // The document's name is the file system's bytes (UTF-8 here), not Latin-1 text.
  const std::string name =
      "\xc3\x9c"
      "bung.rdf";  // Übung.rdf
  gDocument.documentName = name;
  PrintToPdf(2);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string info = Poppler("pdfinfo '" + pdf + "'");
  if (info.empty()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  EXPECT_EQ(InfoField(info, "Pages"), "4");
  EXPECT_EQ(InfoField(info, "Title"), name);

  const std::string text = Poppler("pdftotext -layout '" + pdf + "' -");
  EXPECT_EQ(Occurrences(text, "FT10 Tavrix file: " + name), 2u);  // once at each copy's top
  EXPECT_EQ(Occurrences(text, "145.000"), 2u * 99u);
  EXPECT_EQ(Occurrences(text, "\f"), 4u);  // four pages
  // The second page of a copy goes on with channels, without headings.
  const std::string secondPage = text.substr(text.find('\f') + 1, 200);
  EXPECT_EQ(secondPage.find("Rx"), std::string::npos) << secondPage;
  EXPECT_NE(secondPage.find("145.000"), std::string::npos) << secondPage;
}

TEST_F(QtPrintingTest, CancelWhilePrintingLeavesNoPdf) {
  for (int n = 0; n < 99; ++n) {
    Program(gDocument.contents, n, {0x80, 0, 0, 0xA2, 0x8A, 0x28, 0, 0, 0x71, 0x48, 0x0C, 0});
  }
  RunLater([this] {
    ASSERT_NE(gPrint.dialog, kNoWindow);
    EXPECT_EQ(ShownText(backend, gPrint.dialog, PrintingIds::kDocument), "Printing CLUB.RDF");
    UserClick(backend, gPrint.dialog, PrintingIds::kCancel);
  });
  PrintToPdf(3);
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_EQ(gPrint.dialog, kNoWindow);
}

TEST_F(QtPrintingTest, ThePreviewShowsThePagesOfOneCopyAndPrintsNothing) {
  // As printed: 99 channels and the headings take two pages.
  for (int n = 0; n < 99; ++n) {
    Program(gDocument.contents, n, {0x80, 0, 0, 0xA2, 0x8A, 0x28, 0, 0, 0x71, 0x48, 0x0C, 0});
  }
  int pages = -1;
  RunLater([&] { pages = UserClosePrintPreview(); }, 200);
  PreviewChannelList(kNoWindow);
  EXPECT_EQ(pages, 2);
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_EQ(gPrint.dialog, kNoWindow);
}

// The listing always prints whole: the print dialog lets the user choose printer and copies but
// offers no page range, current page or selection.
TEST_F(QtPrintingTest, ThePrintDialogOffersNoPageRangeAndCancellingItPrintsNothing) {
  bool cancelled = false;
  std::vector<std::string> choices;
  RunLater(
      [&] {
        choices = PrintDialogPageChoices();
        cancelled = UserCancelPrintDialog();
      },
      50);
  PrintChannelList(kNoWindow);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(choices, std::vector<std::string>{"Print all"});
  EXPECT_EQ(gPrint.dialog, kNoWindow);
}

}  // namespace
