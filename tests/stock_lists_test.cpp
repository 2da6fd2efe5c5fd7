// SPDX-License-Identifier: GPL-3.0-or-later
// File Import Stock List driven as a user drives it: the lists of each edition by title, each
// one imported into a 30- and a 99-channel document through the "Import CSV Channels" dialog,
// placing after programmed channels, Cancel and a missing list, and where the program finds the
// lists when built and when installed.
#include "merge_print/stock_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "image/radio_text.h"
#include "merge_print/csv_exchange.h"
#include "resources/main_menu.h"

namespace {

namespace fs = std::filesystem;
using ImportIds = CsvImportIds;
using Ids = StockListIds;

// What a list must hold, from the band plans rather than from the file: the calling channel
// first, then every frequency of each run, in order.
struct Run {
  std::int32_t first = 0, last = 0, spacing = 0;  // hertz
};
struct ExpectedList {
  Edition edition = Edition::Ft10;
  std::string title;
  std::int32_t calling = 0;  // named CALL; 0 for none
  std::vector<Run> runs;
  bool skip = false;
  // Names that are no frequency's last four digits, by frequency.
  std::vector<std::pair<std::int32_t, std::string>> names;
};

const std::vector<ExpectedList>& ExpectedLists() {
  static const std::vector<ExpectedList> lists{
      {.edition = Edition::Ft10,
       .title = "2 m calling and simplex",
       .calling = 146520000,
       .runs = {{146400000, 146580000, 15000}, {147420000, 147585000, 15000}},
       .skip = false,
       .names = {}},
      {.edition = Edition::Ft10,
       .title = "Weather broadcast channels",
       .calling = 0,
       .runs = {{162400000, 162550000, 25000}},
       .skip = true,
       .names = {{162400000, "WX2"},
                 {162425000, "WX4"},
                 {162450000, "WX5"},
                 {162475000, "WX3"},
                 {162500000, "WX6"},
                 {162525000, "WX7"},
                 {162550000, "WX1"}}},
      {.edition = Edition::Ft40,
       .title = "70 cm calling and simplex",
       .calling = 446000000,
       .runs = {{445950000, 446175000, 25000}},
       .skip = false,
       .names = {}},
  };
  return lists;
}

std::vector<std::int32_t> Frequencies(const ExpectedList& list) {
  std::vector<std::int32_t> hz;
  if (list.calling != 0) hz.push_back(list.calling);
  for (const Run& run : list.runs) {
    for (std::int32_t f = run.first; f <= run.last; f += run.spacing) {
      if (f != list.calling) hz.push_back(f);
    }
  }
  return hz;
}

std::string ExpectedName(const ExpectedList& list, std::int32_t hz) {
  if (hz == list.calling) return "CALL";
  for (const auto& [at, name] : list.names) {
    if (at == hz) return name;
  }
  // 146.415 MHz is "6415": the last four digits of the frequency in kilohertz.
  return std::to_string(hz / 1000 % 10000);
}

class StockListsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartIn(Edition::Ft10, false);
  }
  // A program of the edition just started, on a new document of the channel type.
  void StartIn(Edition edition, bool keypad99) {
    EXPECT_EQ(backend.UnusedScripts(), std::vector<std::string>{});
    ForgetUnusedScripts();
    ResetProgramState(edition);
    StartProgram();
    MakeNewDocumentContents(gDocument.contents, edition, keypad99);
    ShowDocumentInPanel();  // the command pulls the panel into the document first
    gDocument.changed = false;
    gProgram.helpPath = "/usr/share/tavrix/help/ft10";
    gProgram.stockPath = TAVRIX_STOCK_BUILD_DIR;
  }
  bool Command(int id) { return backend.SendCommand(gProgram.mainWindow, id); }
  static std::vector<std::string> TitlesOf(Edition edition) {
    std::vector<std::string> titles;
    for (const ExpectedList& list : ExpectedLists()) {
      if (list.edition == edition) titles.push_back(list.title);
    }
    return titles;
  }
  static int RowOf(const ExpectedList& list) {
    const std::vector<std::string> titles = TitlesOf(list.edition);
    return static_cast<int>(std::find(titles.begin(), titles.end(), list.title) - titles.begin());
  }
  // Chooses the list's row in "Import Stock List" and clicks OK.
  void QueueStockListChoice(const ExpectedList& list) {
    backend.OnDialog("DlgStockList", [&list](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Title(), "Import Stock List");
      EXPECT_EQ(dlg.ItemTexts(Ids::kList), TitlesOf(list.edition));
      dlg.Choose(Ids::kList, RowOf(list));
      dlg.Click(kIdOk);
    });
  }
  static void ExpectChannelsOf(const ExpectedList& list, int from) {
    const std::vector<std::int32_t> hz = Frequencies(list);
    for (std::size_t i = 0; i < hz.size(); ++i) {
      const int n = from + static_cast<int>(i);
      SCOPED_TRACE("channel " + std::to_string(n + 1));
      ASSERT_TRUE(IsChannelProgrammed(gDocument.contents, n));
      const ConstChannelRecord rec = *ChannelRecordAt(std::as_const(gDocument.contents), n);
      EXPECT_EQ(ReceiveFrequency(rec, list.edition), hz[i]);
      EXPECT_EQ(TransmitFrequency(rec, list.edition), hz[i]);
      EXPECT_EQ(rec.shiftMode(), kShiftSimplex);
      EXPECT_EQ(rec.skip(), list.skip);
      std::string name = DecodeAlphaTag(rec);
      TrimTrailingSpaces(name);
      EXPECT_EQ(name, ExpectedName(list, hz[i]));
      EXPECT_TRUE(rec.alphaShow());
      EXPECT_FALSE(ChannelComment(gDocument.contents, n).empty());
    }
  }
};

TEST_F(StockListsTest, EachListGoesIntoBothChannelTypesAtItsLocationsWithoutAChange) {
  for (const ExpectedList& list : ExpectedLists()) {
    for (const bool keypad99 : {false, true}) {
      SCOPED_TRACE(list.title + (keypad99 ? ", 99 channels" : ", 30 channels"));
      StartIn(list.edition, keypad99);
      const int count = static_cast<int>(Frequencies(list).size());
      QueueStockListChoice(list);
      backend.OnDialog("DlgImportCsv", [&](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.Text(ImportIds::kFile), list.title);
        EXPECT_EQ(dlg.Text(ImportIds::kCount), std::to_string(count));
        EXPECT_TRUE(dlg.IsChecked(ImportIds::kByLocation));
        dlg.Click(ImportIds::kOverwrite);  // a new document's channel 1 is programmed
        dlg.Click(kIdOk);
      });
      Command(kCmdImportStockList);
      // No refusal and no note: every row is what the radio stores.
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
      EXPECT_TRUE(gDocument.changed);
      EXPECT_EQ(ChannelCount(gDocument.contents), keypad99 ? 99 : 30);
      ExpectChannelsOf(list, 0);
      EXPECT_FALSE(IsChannelProgrammed(gDocument.contents, count));
      // The file is the generic CSV exactly as an export writes it: the channels go out again
      // as the same bytes.
      EXPECT_EQ(ChannelsToCsv(gDocument.contents, list.edition),
                TempFolder::ReadText(StockListPath(
                    StockListsOf(list.edition)[static_cast<std::size_t>(RowOf(list))])));
    }
  }
}

TEST_F(StockListsTest, AListGoesAfterProgrammedChannelsFromTheProposedStartWhenItFits) {
  const ExpectedList& simplex = ExpectedLists()[0];
  const ExpectedList& weather = ExpectedLists()[1];
  for (const bool keypad99 : {false, true}) {
    SCOPED_TRACE(keypad99 ? "99 channels" : "30 channels");
    StartIn(Edition::Ft10, keypad99);
    QueueStockListChoice(simplex);
    backend.OnDialog("DlgImportCsv", [](HeadlessDialog& dlg) {
      dlg.Click(ImportIds::kOverwrite);
      dlg.Click(kIdOk);
    });
    Command(kCmdImportStockList);
    const DocumentData afterFirst = gDocument.contents;

    // The weather channels from the first empty channel on: 26 to 32 need 99 channels.
    QueueStockListChoice(weather);
    backend.OnDialog("DlgImportCsv", [&](HeadlessDialog& dlg) {
      dlg.Click(ImportIds::kByLocation);
      EXPECT_EQ(dlg.Text(ImportIds::kStart), "26");
      EXPECT_TRUE(dlg.IsChecked(ImportIds::kOverwrite));  // the last import's choice is kept
      dlg.Click(kIdOk);
      if (!keypad99) {
        EXPECT_EQ(LastBox().text,
                  "Cannot fit selected memories.\nUse lower start channel, "
                  "and/or select overwrite.");
        dlg.Click(kIdCancel);
      }
    });
    Command(kCmdImportStockList);
    if (keypad99) {
      ExpectChannelsOf(simplex, 0);
      ExpectChannelsOf(weather, 25);
    } else {
      EXPECT_TRUE(gDocument.contents == afterFirst);
    }
  }
}

TEST_F(StockListsTest, CancelImportsNothingAndADoubleClickImportsTheListChosenLastTime) {
  const DocumentData before = gDocument.contents;
  backend.OnDialog("DlgStockList", [](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Selection(Ids::kList), 0);
    dlg.Click(Ids::kHelp);
    dlg.Choose(Ids::kList, 1);
    dlg.Click(kIdCancel);
  });
  Command(kCmdImportStockList);
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_FALSE(gDocument.changed);
  ASSERT_EQ(backend.HelpCalls().size(), 1u);
  EXPECT_EQ(backend.HelpCalls()[0].context, Ids::kHelpContext);

  // A double-click is OK; the list chosen is offered first the next time.
  backend.OnDialog("DlgStockList", [](HeadlessDialog& dlg) { dlg.DoubleClick(Ids::kList, 1); });
  backend.OnDialog("DlgImportCsv", [](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(ImportIds::kFile), "Weather broadcast channels");
    dlg.Click(kIdCancel);
  });
  Command(kCmdImportStockList);
  backend.OnDialog("DlgStockList", [](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Selection(Ids::kList), 1);
    dlg.PressEscape();
  });
  Command(kCmdImportStockList);
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(StockListsTest, AListThatIsNotInstalledIsNamedAndChangesNothing) {
  gProgram.stockPath = folder.PathOf("stock");
  const DocumentData before = gDocument.contents;
  backend.OnDialog("DlgStockList", [](HeadlessDialog& dlg) { dlg.Click(kIdOk); });
  Command(kCmdImportStockList);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot open file:\n" +
                                                 folder.PathOf("stock/ft10-2m-simplex.csv")});
  EXPECT_EQ(LastBox().icon, MsgIcon::Stop);
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(StockListsTest, TheListsAreFoundBesideTheProgramOrInstalled) {
  auto makeLists = [](const fs::path& dir) {
    fs::create_directories(dir);
    for (const Edition edition : {Edition::Ft10, Edition::Ft40}) {
      for (const StockList& list : StockListsOf(edition))
        std::ofstream(dir / list.file) << kCsvHeader;
    }
  };
  // Beside the program, as in the build tree.
  makeLists(folder.Path() / "build/stock");
  EXPECT_EQ(FindStockFolder(folder.PathOf("build/ft10-tavrix"), Edition::Ft10),
            folder.PathOf("build/stock"));
  // Installed: bin/ and share/tavrix/stock/.
  makeLists(folder.Path() / "usr/share/tavrix/stock");
  EXPECT_EQ(FindStockFolder(folder.PathOf("usr/bin/ft40-tavrix"), Edition::Ft40),
            folder.PathOf("usr/share/tavrix/stock"));
  // Neither: beside the program, so the message names where the list was looked for.
  EXPECT_EQ(FindStockFolder(folder.PathOf("elsewhere/ft10-tavrix"), Edition::Ft10),
            folder.PathOf("elsewhere/stock"));
}

// The Help button's page, in each edition's words, names every list that edition offers.
TEST_F(StockListsTest, EachEditionsHelpPageNamesItsLists) {
  for (const Edition edition : {Edition::Ft10, Edition::Ft40}) {
    const std::string page = TempFolder::ReadText(
        std::string(TAVRIX_HELP_BUILD_DIR) + (edition == Edition::Ft40 ? "/ft40" : "/ft10") +
        "/context-" + std::to_string(Ids::kHelpContext) + ".html");
    EXPECT_EQ(page.find('@'), std::string::npos) << "an edition word was left unfilled";
    for (const StockList& list : StockListsOf(edition)) {
      EXPECT_NE(page.find("<b>" + std::string(list.title) + "</b>"), std::string::npos)
          << list.title;
    }
  }
}

}  // namespace
