// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the channel list: the listing's lines, its size limits, and the page loop with its
// copies, page breaks, Cancel and failures on the headless printer; tavrix-cli list.
#include "merge_print/print.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "channel_fixture.h"
#include "channels/channel_tables.h"
#include "cli_fixture.h"
#include "headless_fixture.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "merge_print/merge_print.h"
#include "merge_print/print_listing.h"

namespace {

using Choice = HeadlessPrinting::Choice;
using Step = HeadlessPrinting::Step;

// The parentheses matter: with braces the string would be the two characters 74 and '-'. The
// constant also has to stand before kHeadingLines, which copies it during start-up.
const std::string kRule(74, '-');
// Five lines head each listing, and the page counts in the tests below include them. The first
// fits only an FT-10 document named NONAME.RDF.
const std::vector<std::string> kHeadingLines = {
    "FT10 Tavrix file: NONAME.RDF", "", kRule, " #    Rx      Tx      CTCSS    Pg S M A/N  Comment",
    kRule};

// A visible simplex channel without tone, options or alpha tag, receiving on hz.
void ProgramChannel(DocumentData& doc, int n, std::int32_t hz, Edition edition,
                    const std::function<void(ChannelRecord)>& setUp = {}) {
  // The record is a view into the document: its setters write through to doc, so nothing is copied
  // back at the end. It can be handed to setUp by value for the same reason.
  ChannelRecord rec = *ChannelRecordAt(doc, n);
  // Zeroes the whole record first, so no field depends on what the slot held before.
  rec.Assign(ChannelRecordBytes{});
  rec.setNotMasked(true);
  // Four dashes stand for no tag; the listing leaves the column blank.
  EncodeAlphaTag(rec, "----");
  const FrequencyUnits units = EditionUnits(edition);
  // The coarse unit is used when it divides hz evenly, the fine one otherwise. The division below
  // drops any remainder, so hz must be a multiple of one of the two.
  const bool fine = hz % units.normal != 0;
  rec.setFineUnit(fine ? 1 : 0);
  rec.setRxUnits(hz / (fine ? units.fine : units.normal));
  // Runs after the defaults, so a case can override any of them, the mask and the unit included.
  if (setUp) setUp(rec);
  // The record's contents do not make a channel programmed; that is marked apart from it, and the
  // listing goes by the mark.
  SetChannelProgrammed(doc, n, true);
}

// A 99-channel document whose first bank holds channels 0..9 (labels 1-1 .. 1-PU).
DocumentData ListingDocument() {
  DocumentData doc = EmptyRadio(99);
  // The bank decides the label at the start of a line: channel 0 is printed as "1-1".
  SetBankCounts(doc, {10});
  return doc;
}

TEST(PrintListing, ChannelLinesInTheirColumns) {
  struct Case {
    const char* what;
    Edition edition;
    std::int32_t rx;
    std::function<void(ChannelRecord)> setUp = {};  // the record's other fields
    const char* comment = "";
    std::string line;
  };
  // Fields a case leaves out take their defaults, no setUp and an empty comment. The blanks at the
  // end of each expected line count, because the columns are padded even when nothing follows.
  const Case cases[] = {
      {.what = "146.520 simplex, nothing else: the last column is the empty comment",
       .edition = Edition::Ft10,
       .rx = 146520000,
       .line = "1-1  146.520                               "},
      {.what = "146.5125 with four decimals",
       .edition = Edition::Ft10,
       .rx = 146512500,
       .line = "1-1  146.5125                              "},
      {.what = "split to 446.000 shows 6.000 and a space",
       .edition = Edition::Ft40,
       .rx = 441000000,
       .setUp =
           [](ChannelRecord r) {
             r.setShiftMode(kShiftSplit);
             // 44600 steps of 10 kHz are 446.000 MHz. The listing leaves out the leading 44 and
             // prints "/6.000".
             r.setTxField(44600);
           },
       .line = "1-1  441.000 /6.000                        "},
      {.what = "split to 446.5125 shows 6.5125",
       .edition = Edition::Ft40,
       .rx = 441000000,
       .setUp =
           [](ChannelRecord r) {
             r.setShiftMode(kShiftSplit);
             // With the fine unit both frequencies count in 12.5 kHz steps, so the receive
             // frequency has to be stated anew: 35280 steps are 441.000 MHz and 35721 are
             // 446.5125.
             r.setFineUnit(1);
             r.setRxUnits(35280);
             r.setTxField(35721);
           },
       .line = "1-1  441.000 /6.5125                       "},
      {.what = "minus shift, 88.5 Hz tone squelch",
       .edition = Edition::Ft10,
       .rx = 146940000,
       .setUp =
           [](ChannelRecord r) {
             r.setShiftMode(kShiftMinus);
             // The size of the shift is stored but not listed; only its sign is printed. Tone
             // index 8 is 88.5 Hz, and tone squelch is marked "ED".
             r.setShiftUnits(12);
             r.setToneMode(kToneSquelch);
             r.setCtcssIndex(8);
           },
       .line = "1-1  146.940 -        88.5 ED              "},
      {.what = "plus shift, DCS 023",
       .edition = Edition::Ft10,
       .rx = 146940000,
       .setUp =
           [](ChannelRecord r) {
             r.setShiftMode(kShiftPlus);
             r.setToneMode(kToneDcs);
             // Index 0 is the first DCS code, printed with its leading zero as "023".
             r.setDcsIndex(0);
           },
       .line = "1-1  146.940 +       023   DCS             "},
      {.what = "a tone index past the table: no tone, still E",
       .edition = Edition::Ft10,
       .rx = 146940000,
       .setUp =
           [](ChannelRecord r) {
             r.setToneMode(kToneEncode);
             // The mark comes from the tone mode and the number from the index, so a bad index
             // blanks the number and keeps the "E".
             r.setCtcssIndex(40);
           },
       .line = "1-1  146.940               E               "},
      {.what = "a DCS index past the table: no code",
       .edition = Edition::Ft10,
       .rx = 146940000,
       .setUp =
           [](ChannelRecord r) {
             r.setToneMode(kToneDcs);
             // As with the tones, the mode alone still prints "DCS".
             r.setDcsIndex(104);
           },
       .line = "1-1  146.940               DCS             "},
      {.what = "trigger page, skipped, masked, tag and comment",
       .edition = Edition::Ft10,
       .rx = 146520000,
       .setUp =
           [](ChannelRecord r) {
             r.setPagingMode(kPagingTrigger);
             r.setSkip(true);
             // Undoes the visible state that ProgramChannel has just set; a masked channel is
             // still listed, with an "M".
             r.setNotMasked(false);
             EncodeAlphaTag(r, "RPT1");
           },
       .comment = "Club repeater",
       .line = "1-1  146.520                   TP S M RPT1 Club repeater"},
      {.what = "page and code squelch marks",
       .edition = Edition::Ft10,
       .rx = 146520000,
       .setUp = [](ChannelRecord r) { r.setPagingMode(kPagingPage); },
       .line = "1-1  146.520                   P           "},
      {.what = "code squelch",
       .edition = Edition::Ft10,
       .rx = 146520000,
       .setUp = [](ChannelRecord r) { r.setPagingMode(kPagingCodeSquelch); },
       .line = "1-1  146.520                   C           "},
      {.what = "below 100 MHz the columns move left",
       .edition = Edition::Ft10,
       .rx = 52525000,
       .line = "1-1  52.525                               "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new document for each case, so no tag, comment or option carries over.
    DocumentData doc = ListingDocument();
    ProgramChannel(doc, 0, c.rx, c.edition, c.setUp);
    SetChannelComment(doc, 0, c.comment);
    EXPECT_EQ(PrintChannelLine(doc, 0, c.edition), c.line);
  }
}

// Ties the tests to an FT-10 with an empty 99-channel document. SetUp can be called again in the
// middle of a test, which Fresh relies on.
class PrintFixture : public HeadlessFixture {
 protected:
  void SetUp() override {
    // The base goes first: the main window below is created on the back end that it prepares.
    HeadlessFixture::SetUp();
    SetEdition(Edition::Ft10);
    gProgram.mainWindow =
        backend.CreateMainWindow({"FT10MainWin", gProgram.title, nullptr, "", nullptr});
    gDocument.contents = ListingDocument();
    gDocument.documentName = "NONAME.RDF";
    gDocument.changed = false;
  }

  // A clean start for the next case of a table, keeping what went wrong so far.
  void Fresh() {
    // The failures have to be taken out before SetUp starts the back end over, or those of the
    // finished case would be lost.
    for (const std::string& failure : backend.TakeFailures()) ADD_FAILURE() << failure;
    SetUp();
  }

  HeadlessPrinting& Printers() { return backend.Printers(); }

  // Answers the print dialog: a Choice is the number of copies and whether they are collated, and
  // no value means the dialog was cancelled. The answer is queued first because PrintChannelList
  // asks for it before it returns.
  void Print(std::optional<Choice> choice) {
    Printers().QueueChoice(choice);
    PrintChannelList(gProgram.mainWindow);
  }

  // The lines of each printed page of a job.
  static std::vector<std::vector<std::string>> PageTexts(const HeadlessPrinting::Job& job) {
    // Keeps the text and drops the positions, so pages can be compared as plain lists of lines.
    std::vector<std::vector<std::string>> pages;
    for (const HeadlessPrinting::Page& page : job.pages) {
      pages.emplace_back();
      for (const HeadlessPrinting::Line& line : page.lines) pages.back().push_back(line.text);
    }
    return pages;
  }

  // Programs channels 0..count-1 on 146.000, 146.005, ... MHz.
  void ProgramChannels(int count) {
    for (int n = 0; n < count; ++n) {
      // Steps of 5 kHz give each channel a line of its own, so a missing or repeated line shows.
      ProgramChannel(gDocument.contents, n, 146000000 + 5000 * n, Edition::Ft10);
    }
  }

  // 100 dpi, 3 inches high, 50-dot lines: pages break once lines reach 200 dots, every 4 lines.
  void UseSmallPages() { Printers().SetPrinter({100, 100, 300, 50}); }

  // What the printing dialog and the main window show at each abort check (after each page).
  struct Seen {
    // The texts are copied while the dialog exists; it is gone by the time the test looks at them.
    std::string page, copy;
    bool mainEnabled;
  };
  // Queues one callback for each check, so checks should equal the pages expected. The callbacks
  // keep a reference to seen, which must outlive the print.
  void WatchPrinting(int checks, std::vector<Seen>& seen) {
    for (int i = 0; i < checks; ++i) {
      backend.WhenIdle([this, &seen] {
        HeadlessDialog* dlg = backend.FindModeless("DlgPrinting");
        // A failed assertion here leaves only the callback, not the test. That is why the callers
        // also check how many entries were gathered.
        ASSERT_NE(dlg, nullptr);
        seen.push_back({dlg->Text(PrintingIds::kPage), dlg->Text(PrintingIds::kCopy),
                        backend.IsWindowEnabled(gProgram.mainWindow)});
      });
    }
  }
};

TEST_F(PrintFixture, ListingOfADocumentWithoutChannelsIsItsHeadings) {
  // Without arguments the listing is built from gDocument and its name.
  const auto listing = BuildPrintListing();
  ASSERT_TRUE(listing);
  EXPECT_EQ(*listing, kHeadingLines);
}

TEST_F(PrintFixture, ListingTitleNamesTheEditionsRadio) {
  const struct {
    Edition edition;
    const char* title;
  } cases[] = {{.edition = Edition::Ft10, .title = "FT10 Tavrix file: club.rdf"},
               {.edition = Edition::Ft40, .title = "FT40 Tavrix file: club.rdf"}};
  for (const auto& c : cases) {
    const auto listing = BuildPrintListing(gDocument.contents, "club.rdf", c.edition);
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->front(), c.title);
  }
}

TEST_F(PrintFixture, ListingHasProgrammedChannelsInIndexOrderWithinTheChannelCount) {
  DocumentData& doc = gDocument.contents;
  // Programmed out of order on purpose: the listing must follow the channel index and not the
  // order of programming. 98 is the last slot of a 99-channel radio.
  for (int n : {98, 5, 0}) ProgramChannel(doc, n, 146520000, Edition::Ft10);
  std::vector<std::string> expected = kHeadingLines;
  for (int n : {0, 5, 98}) expected.push_back(PrintChannelLine(doc, n, Edition::Ft10));
  EXPECT_EQ(BuildPrintListing(), expected);

  // A 30-channel radio lists none of the slots beyond 29, whatever their map bits say.
  doc.image[0x600] = 0;
  // Slot 29 is the last one a 30-channel radio has. Channel 98 is still marked as programmed from
  // above and must now be left out.
  ProgramChannel(doc, 29, 146520000, Edition::Ft10);
  expected = kHeadingLines;
  for (int n : {0, 5, 29}) expected.push_back(PrintChannelLine(doc, n, Edition::Ft10));
  EXPECT_EQ(BuildPrintListing(), expected);
}

TEST_F(PrintFixture, ListingLimitsDiscardTheWholeListingWithOutOfMemory) {
  PrintListing lines;
  // 2496 characters is the longest line accepted; one more is refused. The refusal does not spoil
  // the listing, which goes on taking lines below.
  EXPECT_TRUE(lines.Add(std::string(2496, 'x')));
  EXPECT_FALSE(lines.Add(std::string(2497, 'x')));
  // Longest lines take 2499 bytes; the buffer grows in 2500-byte steps from 5000 up to 57500
  // (the next step would pass 59999), which holds 22 more beside the first and the end marker.
  for (int i = 0; i < 22; ++i) EXPECT_TRUE(lines.Add(std::string(2496, 'x'))) << i;
  // 23 lines take 23 * 2499 = 57477 bytes and fit in 57500 with the end marker. A 24th would need
  // 59976, and the buffer cannot grow that far.
  EXPECT_FALSE(lines.Add(std::string(2496, 'x')));
  EXPECT_EQ(lines.Lines().size(), 23u);

  // A title line that is too long: nothing is printed and no print dialog appears.
  gDocument.documentName = std::string(2496 - 18, 'N');
  // "FT10 Tavrix file: " is 18 characters, so this name makes a title of exactly 2496, which still
  // fits. The one added next makes it 2497.
  EXPECT_TRUE(BuildPrintListing());
  gDocument.documentName += 'N';
  PrintChannelList(gProgram.mainWindow);
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(backend.Boxes()[0].text, "Out of memory");
  EXPECT_EQ(backend.Boxes()[0].caption, "FT-10 Tavrix");
  EXPECT_EQ(backend.Boxes()[0].icon, MsgIcon::Stop);
  EXPECT_EQ(backend.Boxes()[0].owner, kNoWindow);
  // The listing is built before the user is asked for a printer, so a failure there leaves no
  // print request behind.
  EXPECT_TRUE(Printers().Requests().empty());
}

TEST_F(PrintFixture, OneCopyOnOnePageHalfAnInchIn) {
  ProgramChannels(2);
  const DocumentData before = gDocument.contents;
  std::vector<Seen> seen;
  // One page means one abort check, hence one watcher.
  WatchPrinting(1, seen);
  Print(Choice{1, true});

  ASSERT_EQ(Printers().Requests().size(), 1u);
  EXPECT_EQ(Printers().Requests()[0].owner, gProgram.mainWindow);
  // The print dialog opens with one copy and collating on, whatever is chosen in it later.
  EXPECT_EQ(Printers().Requests()[0].copies, 1);
  EXPECT_TRUE(Printers().Requests()[0].collate);

  ASSERT_EQ(Printers().Jobs().size(), 1u);
  const HeadlessPrinting::Job& job = Printers().Jobs()[0];
  EXPECT_EQ(job.title, "NONAME.RDF");
  // A job that went well is ended and not cancelled. Being released is checked apart from that,
  // since the printer has to be given back after a failure too.
  EXPECT_TRUE(job.ended);
  EXPECT_FALSE(job.cancelled);
  EXPECT_TRUE(job.released);
  ASSERT_EQ(job.pages.size(), 1u);
  const auto& lines = job.pages[0].lines;
  // Five heading lines and two channels.
  ASSERT_EQ(lines.size(), 7u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Half an inch at 300 dpi is 150 dots, for the left margin and for the first line alike.
    EXPECT_EQ(lines[i].x, 150);                             // 300 dpi
    EXPECT_EQ(lines[i].y, 150 + 50 * static_cast<int>(i));  // 50-dot lines
  }
  EXPECT_EQ(lines[0].text, "FT10 Tavrix file: NONAME.RDF");
  EXPECT_EQ(lines[6].text, PrintChannelLine(gDocument.contents, 1, Edition::Ft10));

  // While printing the main window is disabled and the dialog names the document and page.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].page, "Page 1");
  // The copy line stays empty when there is only one copy.
  EXPECT_EQ(seen[0].copy, "");
  EXPECT_FALSE(seen[0].mainEnabled);
  // The main window must be usable again and the dialog gone once printing is over; otherwise the
  // program could not be operated.
  EXPECT_TRUE(backend.IsWindowEnabled(gProgram.mainWindow));
  EXPECT_EQ(backend.FindModeless("DlgPrinting"), nullptr);
  EXPECT_TRUE(backend.Boxes().empty());
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(PrintFixture, PrintingDialogNamesTheDocumentAndCannotBeClosedFromItsFrame) {
  gDocument.documentName = "CLUB.RDF";
  // The dialog exists only while PrintChannelList runs, so it has to be examined from a callback
  // queued beforehand.
  backend.WhenIdle([this] {
    HeadlessDialog* dlg = backend.FindModeless("DlgPrinting");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Text(PrintingIds::kDocument), "Printing CLUB.RDF");
    EXPECT_EQ(dlg->Title(), "Printing");
    dlg->CloseFrame();
  });
  Print(Choice{1, true});
  ASSERT_EQ(Printers().Jobs().size(), 1u);
  // Closing the frame must not act as Cancel: the job still runs to its proper end.
  EXPECT_TRUE(Printers().Jobs()[0].ended);
}

TEST_F(PrintFixture, LongListingsBreakPagesWithoutRepeatingHeadings) {
  ProgramChannels(6);  // 11 lines: pages of 4, 4 and 3
  UseSmallPages();
  Print(Choice{1, true});
  const auto pages = PageTexts(Printers().Jobs().at(0));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], std::vector<std::string>(kHeadingLines.begin(), kHeadingLines.begin() + 4));
  // The headings are five lines and the first page takes four, so the closing rule starts page
  // two, followed by channels 0 to 2. Page three holds channels 3 to 5.
  EXPECT_EQ(pages[1][0], kRule);
  EXPECT_EQ(pages[1][1], PrintChannelLine(gDocument.contents, 0, Edition::Ft10));
  EXPECT_EQ(pages[2].size(), 3u);
  EXPECT_EQ(pages[2][2], PrintChannelLine(gDocument.contents, 5, Edition::Ft10));
  // Each page starts again half an inch from the top.
  EXPECT_EQ(Printers().Jobs()[0].pages[1].lines[0].y, 50);
}

TEST_F(PrintFixture, PageBreaksFollowThePrinterAndItsFont) {
  struct Case {
    const char* what;
    HeadlessPrinting::Printer printer;
    int channels;
    std::vector<std::size_t> linesPerPage;
  };
  // The room for lines is the page height less an inch. At 100 dpi, 300 dots leave 200, which four
  // 50-dot lines reach; 301 leave 201, so a fifth is taken. With 20-dot lines ten fit, and the 15
  // lines split into 10 and 5. A height of 90 leaves nothing, yet each page must take one line or
  // the loop would never finish.
  const Case cases[] = {
      {"a line height that reaches the break exactly", {100, 100, 300, 50}, 3, {4, 4}},
      {"one dot more room takes one more line", {100, 100, 301, 50}, 5, {5, 5}},
      {"unreadable font metrics give 20-dot lines", {100, 100, 300, std::nullopt}, 10, {10, 5}},
      {"a page no higher than an inch still takes a line", {100, 100, 90, 50}, 0, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the jobs of the case before, so that job 0 below is this case's. The printer is set
    // after it, on the fresh back end.
    Fresh();
    ProgramChannels(c.channels);
    Printers().SetPrinter(c.printer);
    Print(Choice{1, true});
    std::vector<std::size_t> sizes;
    for (const auto& page : Printers().Jobs().at(0).pages) sizes.push_back(page.lines.size());
    EXPECT_EQ(sizes, c.linesPerPage);
    if (!c.printer.lineHeight) {
      // The second line stands at the 50-dot margin plus the assumed 20-dot line height.
      EXPECT_EQ(Printers().Jobs()[0].pages[0].lines[1].y, 70);
    }
  }
}

TEST_F(PrintFixture, PreviewShowsExactlyThePagesThatPrintAndPrintsNothing) {
  ProgramChannels(6);
  // Small pages make the listing three pages long, so the page breaks are compared as well as the
  // lines.
  UseSmallPages();
  Print(Choice{1, true});
  const DocumentData before = gDocument.contents;
  PreviewChannelList(gProgram.mainWindow);
  // A preview is recorded as a job of its own, the second here, and told apart by its preview
  // flag.
  ASSERT_EQ(Printers().Jobs().size(), 2u);
  const HeadlessPrinting::Job& printed = Printers().Jobs()[0];
  const HeadlessPrinting::Job& preview = Printers().Jobs()[1];
  EXPECT_TRUE(preview.preview);
  EXPECT_TRUE(preview.ended);
  EXPECT_EQ(preview.title, printed.title);
  ASSERT_EQ(preview.pages.size(), printed.pages.size());
  for (std::size_t p = 0; p < printed.pages.size(); ++p) {
    ASSERT_EQ(preview.pages[p].lines.size(), printed.pages[p].lines.size());
    for (std::size_t i = 0; i < printed.pages[p].lines.size(); ++i) {
      const HeadlessPrinting::Line& a = printed.pages[p].lines[i];
      const HeadlessPrinting::Line& b = preview.pages[p].lines[i];
      // Position and text must both agree, or the preview would show a layout that does not print.
      EXPECT_EQ(std::tie(a.x, a.y, a.text), std::tie(b.x, b.y, b.text)) << p << ":" << i;
    }
  }
  // No print dialog, no "Printing" dialog, and the main window stays usable.
  EXPECT_EQ(Printers().Requests().size(), 1u);
  EXPECT_EQ(backend.FindModeless("DlgPrinting"), nullptr);
  EXPECT_TRUE(backend.IsWindowEnabled(gProgram.mainWindow));
  EXPECT_TRUE(gDocument.contents == before);
}

TEST_F(PrintFixture, CollatedCopiesEachRestartAtPageOne) {
  ProgramChannels(1);  // 6 lines: pages of 4 and 2
  UseSmallPages();
  std::vector<Seen> seen;
  // Three copies of two pages are six abort checks.
  WatchPrinting(6, seen);
  Print(Choice{3, true});

  const auto pages = PageTexts(Printers().Jobs().at(0));
  ASSERT_EQ(pages.size(), 6u);
  for (int copy = 0; copy < 3; ++copy) {
    // Collated copies run 1, 2, 1, 2, 1, 2, so each even index is a first page and each odd one a
    // second page.
    EXPECT_EQ(pages[2 * copy], pages[0]);
    EXPECT_EQ(pages[2 * copy + 1], pages[1]);
  }
  EXPECT_EQ(pages[0][0], "FT10 Tavrix file: NONAME.RDF");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Page 1", "Copy 1 of 3"}, {"Page 2", "Copy 1 of 3"}, {"Page 1", "Copy 2 of 3"},
      {"Page 2", "Copy 2 of 3"}, {"Page 1", "Copy 3 of 3"}, {"Page 2", "Copy 3 of 3"}};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].page, expected[i].first) << i;
    EXPECT_EQ(seen[i].copy, expected[i].second) << i;
  }
  EXPECT_TRUE(Printers().Jobs()[0].ended);
}

TEST_F(PrintFixture, UncollatedCopiesRepeatEachPage) {
  ProgramChannels(1);
  UseSmallPages();
  std::vector<Seen> seen;
  WatchPrinting(4, seen);
  Print(Choice{2, false});
  const auto pages = PageTexts(Printers().Jobs().at(0));
  ASSERT_EQ(pages.size(), 4u);
  // Uncollated copies run 1, 1, 2, 2. The comparison of pages 2 and 0 shows that the job does move
  // on and does not print the first page four times.
  EXPECT_EQ(pages[1], pages[0]);
  EXPECT_EQ(pages[3], pages[2]);
  EXPECT_NE(pages[2], pages[0]);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1].page, "Page 1");
  EXPECT_EQ(seen[1].copy, "Copy 2 of 2");
  EXPECT_EQ(seen[2].page, "Page 2");
  EXPECT_EQ(seen[2].copy, "Copy 1 of 2");
}

TEST_F(PrintFixture, CancelDuringTheFirstCopyStopsTheJobQuietly) {
  ProgramChannels(1);
  UseSmallPages();
  // The click happens at the abort check after the first page. The callback serves once, so the
  // second print in this test is not cancelled by it.
  backend.WhenIdle([this] { backend.FindModeless("DlgPrinting")->Click(PrintingIds::kCancel); });
  Print(Choice{3, true});

  const HeadlessPrinting::Job& job = Printers().Jobs().at(0);
  EXPECT_EQ(job.pages.size(), 1u);  // the page during which Cancel was pressed, then nothing
  EXPECT_TRUE(job.cancelled);
  EXPECT_FALSE(job.ended);
  EXPECT_TRUE(backend.Boxes().empty());
  EXPECT_TRUE(backend.IsWindowEnabled(gProgram.mainWindow));
  EXPECT_EQ(backend.FindModeless("DlgPrinting"), nullptr);

  // The next print starts afresh.
  Print(Choice{1, true});
  // Shows that the cancelled state is reset for each job; if it lingered, this print would stop as
  // well.
  EXPECT_TRUE(Printers().Jobs().at(1).ended);
}

TEST_F(PrintFixture, CancellingThePrintDialogPrintsNothing) {
  // No value stands for Cancel in the print dialog. No job may be started then, and the main
  // window must not be left disabled.
  Print(std::nullopt);
  EXPECT_TRUE(Printers().Jobs().empty());
  EXPECT_TRUE(backend.Boxes().empty());
  EXPECT_TRUE(backend.IsWindowEnabled(gProgram.mainWindow));
  EXPECT_EQ(backend.FindModeless("DlgPrinting"), nullptr);
}

TEST_F(PrintFixture, FailingStepsAreReportedAndCleanedUp) {
  struct Case {
    Step step;
    const char* message;
    std::size_t pages;  // pages that reached the printer
  };
  // The two copies are one page each on the default printer, so a full run has two pages. Only a
  // failing EndJob gets that far. A failing StartPage yields none, and a failing TextOut or
  // EndPage leaves the page already begun and stops before the second copy.
  const Case cases[] = {
      {Step::SetAbortProc, "Printing Failed (1).", 0},
      {Step::StartJob, "Printing Failed (2).", 0},
      {Step::EndJob, "Printing Failed (3)", 2},
      // A page the printer refuses leaves the job incomplete, which fails as a job that cannot
      // be ended, rather than passing for printed.
      {Step::StartPage, "Printing Failed (3)", 0},
      {Step::TextOut, "Printing Failed (3)", 1},
      {Step::EndPage, "Printing Failed (3)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Must come before FailStep, which sets up the fresh back end for this case alone.
    Fresh();
    ProgramChannels(1);
    Printers().FailStep(c.step);
    Print(Choice{2, true});
    ASSERT_EQ(backend.Boxes().size(), 1u);
    EXPECT_EQ(backend.Boxes()[0].text, c.message);
    EXPECT_EQ(backend.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(backend.Boxes()[0].icon, MsgIcon::Stop);
    EXPECT_EQ(backend.Boxes()[0].owner, kNoWindow);
    const HeadlessPrinting::Job& job = Printers().Jobs().at(0);
    EXPECT_EQ(job.pages.size(), c.pages);
    EXPECT_FALSE(job.ended);
    EXPECT_TRUE(job.released);
    // The first two steps fail before the job has started, so there is nothing to cancel. The
    // other four fail after that, and the job has to be cancelled because it cannot be ended.
    EXPECT_EQ(job.cancelled, job.started);  // a job once started is never left open
    EXPECT_TRUE(backend.IsWindowEnabled(gProgram.mainWindow));
    EXPECT_EQ(backend.FindModeless("DlgPrinting"), nullptr);
  }
}

// A newline at the end of the output adds no empty line to the result, while the blank line among
// the headings is kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CliListTest : public CliTest {};

TEST_F(CliListTest, PrintsTheListingOfAFile) {
  DocumentData doc = ListingDocument();
  WriteRdfHeaderConstants(doc);
  ProgramChannel(doc, 0, 146520000, Edition::Ft10, [](ChannelRecord r) {
    r.setToneMode(kToneEncode);
    r.setCtcssIndex(8);
  });
  // Stored in FT-40 units inside a file that is first listed as an FT-10's. The same bytes then
  // read as another frequency, which makes the effect of the --ft40 option visible.
  ProgramChannel(doc, 3, 441000000, Edition::Ft40);
  // The last letter is a single byte above 0x7F, which must pass through the file and the listing
  // unchanged.
  SetChannelComment(doc, 3, "Caf\xE9");
  const std::string path = WriteFile("club.rdf", Bytes(doc.data(), doc.data() + kDocumentSize));

  CliRun run = Run({"list", path});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> expected = {"FT10 Tavrix file: club.rdf"};
  // The title names the file given, so only the headings after it are taken from the constant.
  expected.insert(expected.end(), kHeadingLines.begin() + 1, kHeadingLines.end());
  expected.push_back(PrintChannelLine(doc, 0, Edition::Ft10));
  expected.push_back(PrintChannelLine(doc, 3, Edition::Ft10));
  EXPECT_EQ(Lines(run.out), expected);

  // The FT-40's units read the same bytes as other frequencies.
  run = Run({"list", "--ft40", path});
  ASSERT_EQ(run.status, 0) << run.err;
  // Channel 3 is the highest one programmed, so its line is the last.
  EXPECT_EQ(Lines(run.out).back(), PrintChannelLine(doc, 3, Edition::Ft40));

  run = Run({"list", PathOf("missing.rdf")});
  // A file that cannot be opened gives status 1 with a message; a command line without a file
  // gives status 2.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Cannot open file"), std::string::npos);
  EXPECT_EQ(Run({"list"}).status, 2);
}

}  // namespace
