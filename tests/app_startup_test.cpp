// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the command line, the edition, the profile settings with their defaults, the help
// folder, the single-instance check, and a whole run of the program through the message loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "channels/channel_ops.h"
#include "image/image_layout.h"
#include "image/new_document.h"
#include "image/rdf_file.h"
#include "platform/headless/test_line.h"
#include "platform/profile.h"
#include "resources/main_menu.h"

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, SwitchesAreWholeArgumentsAndEverythingElseNamesAFile) {
  struct Case {
    Args args;
    bool ft40 = false, debug = false;
    int pacing = 0;
    std::string file = "";
  };
  const Case cases[] = {
      {.args = {}},
      {.args = {"/ft40", "/debug"}, .ft40 = true, .debug = true},
      {.args = {"club.rdf", "/ft40"}, .ft40 = true, .file = "club.rdf"},
      {.args = {"/s:5"}, .pacing = 5},
      {.args = {"/s:12"}, .pacing = 1},
      {.args = {"/s"}},
      {.args = {"/s:"}},
      {.args = {"/s:x"}},
      {.args = {"/s:7", "/s:3"}, .pacing = 7},
      // A colon elsewhere on the command line has nothing to do with the pacing.
      {.args = {"/home/ham/a:b.rdf", "/s:5"}, .pacing = 5, .file = "/home/ham/a:b.rdf"},
      // Absolute paths never turn on a switch, whatever they contain.
      {.args = {"/ft40x"}, .file = "/ft40x"},
      {.args = {"/home/ham/ft40/debug.rdf"}, .file = "/home/ham/ft40/debug.rdf"},
      {.args = {"/srv/radio"}, .file = "/srv/radio"},
      {.args = {"/FT40"}, .file = "/FT40"},
      // The first file is opened.
      {.args = {"a.rdf", "b.rdf"}, .file = "a.rdf"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.ft40, c.ft40);
    EXPECT_EQ(line.debug, c.debug);
    EXPECT_EQ(line.writePacing, c.pacing);
    EXPECT_EQ(line.file, c.file);
  }
}

TEST(CommandLine, TheEditionComesFromTheProgramsFileNameOrTheSwitch) {
  struct Case {
    std::string exe;
    Args args;
    Edition edition;
  };
  const Case cases[] = {
      {"/usr/bin/ft10-tavrix", {}, Edition::Ft10},
      {"/usr/bin/ft40-tavrix", {}, Edition::Ft40},
      {"ft40-tavrix", {}, Edition::Ft40},
      {"/home/ham/build4/ft10-tavrix", {}, Edition::Ft10},  // the folder does not count
      {"/usr/bin/ft10-tavrix", {"/ft40"}, Edition::Ft40},
      {"/usr/bin/tavrix", {"/home/ham/ft40.rdf"}, Edition::Ft10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EditionFor(c.exe, ParseCommandLine(c.args)), c.edition) << c.exe;
  }
}

class StartupTest : public AppFixture {
 protected:
  // Runs the program; `whileRunning` acts as the user once the message loop runs, then the
  // user chooses File Exit.
  int Run(
      const Args& args, const std::string& exe = "/usr/bin/ft10-tavrix",
      std::function<void()> whileRunning = [] {}) {
    backend.WhenIdle([this, whileRunning] {
      whileRunning();
      backend.SendCommand(backend.MainWindow(), kCmdExit);
    });
    return TavrixMain(args, exe);
  }
  void WithTemplate() {
    WriteProfile(
        "[FT-10 Tavrix]\nTemplateFile=/home/ham/t.rdf\n[FT-40 Tavrix]\n"
        "TemplateFile=/home/ham/t.rdf\n");
  }
};

TEST_F(StartupTest, AbsentKeysGetTheirDefaultsAndAllowAnyFrequencyIsWrittenAsZero) {
  LoadProfileSettings();
  EXPECT_EQ(gProfile.com, 0);
  EXPECT_EQ(gProfile.dataDir, "");
  EXPECT_EQ(gProfile.templateFile, "");
  EXPECT_FALSE(gProfile.keypad);
  EXPECT_TRUE(gProfile.useTemplate);
  EXPECT_FALSE(gProfile.allowAnyFrequency);
  EXPECT_EQ(GetProfileString("FT-10 Tavrix", "AllowAnyFrequency", ""), "0");
  EXPECT_EQ(gProgram.lowLimit, 100000000);
  EXPECT_EQ(gProgram.highLimit, 180000000);
}

TEST_F(StartupTest, ProfileValuesAreReadByTheirFirstCharacterOrAsANumber) {
  struct Case {
    std::string section;
    int com = 0;
    bool keypad = false, useTemplate = false, anyFrequency = false;
  };
  const Case cases[] = {
      {.section = "Com=3\nKeypad=1\nUseTemplate=0\nAllowAnyFrequency=1\n",
       .com = 3,
       .keypad = true,
       .anyFrequency = true},
      {.section = "Com=-2\nKeypad=0\nUseTemplate=1\nAllowAnyFrequency=0\n", .useTemplate = true},
      {.section = "Com=12\nKeypad=yes\nUseTemplate=no\nAllowAnyFrequency=yes\n",
       .com = 12,
       .keypad = true,
       .useTemplate = true},
      // An empty value is no "0": both flags are set.
      {.section = "Com=abc\nKeypad=\nUseTemplate=\nAllowAnyFrequency=\n",
       .keypad = true,
       .useTemplate = true},
      // The low 16 bits are the port number.
      {.section = "Com=65539\n", .com = 3, .useTemplate = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    WriteProfile("[FT-10 Tavrix]\nDataDir=/home/ham/radio\nTemplateFile=/home/ham/t.rdf\n" +
                 c.section);
    ResetProgramState(Edition::Ft10);
    LoadProfileSettings();
    EXPECT_EQ(gProfile.com, c.com);
    EXPECT_EQ(gProfile.dataDir, "/home/ham/radio");
    EXPECT_EQ(gProfile.templateFile, "/home/ham/t.rdf");
    EXPECT_EQ(gProfile.keypad, c.keypad);
    EXPECT_EQ(gProfile.useTemplate, c.useTemplate);
    EXPECT_EQ(gProfile.allowAnyFrequency, c.anyFrequency);
  }
}

TEST_F(StartupTest, AllowAnyFrequencyWidensTheLimitsOfBothEditions) {
  for (Edition edition : {Edition::Ft10, Edition::Ft40}) {
    ResetProgramState(edition);
    WriteProfile("[FT-10 Tavrix]\nAllowAnyFrequency=1\n[FT-40 Tavrix]\nAllowAnyFrequency=1\n");
    LoadProfileSettings();
    EXPECT_EQ(gProgram.lowLimit, 60000000);
    EXPECT_EQ(gProgram.highLimit, 999999999);
  }
  // An "X" value counts as absent: rewritten as "0", and the edition's limits stay.
  ResetProgramState(Edition::Ft40);
  WriteProfile("[FT-40 Tavrix]\nAllowAnyFrequency=Xyz\n");
  LoadProfileSettings();
  EXPECT_EQ(GetProfileString("FT-40 Tavrix", "AllowAnyFrequency", ""), "0");
  EXPECT_EQ(gProgram.lowLimit, 420000000);
  EXPECT_EQ(gProgram.highLimit, 470000000);
}

TEST_F(StartupTest, TheInstanceKeyNamesTheWindowClassTheUserAndTheProfile) {
  const std::string key = InstanceKey();
  EXPECT_EQ(key.rfind("FT10MainWin-", 0), 0u);
  EXPECT_EQ(key.find('/'), std::string::npos);
  const std::string other = profileFolder.PathOf("other.ini");
  ::setenv("TAVRIX_PROFILE", other.c_str(), 1);
  EXPECT_NE(InstanceKey(), key);
  ::setenv("TAVRIX_PROFILE", profilePath.c_str(), 1);
  EXPECT_EQ(InstanceKey(), key);
}

TEST_F(StartupTest, HelpPagesAreFoundBesideTheProgramOrInstalledAndNowhereElse) {
  auto makeHelp = [](const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "contents.html") << "<title>x</title>";
  };
  // Beside the program, as in the build tree.
  makeHelp(folder.Path() / "build/help/ft40");
  EXPECT_EQ(FindHelpFolder(folder.PathOf("build/ft40-tavrix"), Edition::Ft40),
            folder.PathOf("build/help/ft40"));
  // Installed: bin/ and share/tavrix/help/.
  makeHelp(folder.Path() / "usr/share/tavrix/help/ft10");
  EXPECT_EQ(FindHelpFolder(folder.PathOf("usr/bin/ft10-tavrix"), Edition::Ft10),
            folder.PathOf("usr/share/tavrix/help/ft10"));
  // Anywhere else the program looks beside itself: no folder of the build that made it is
  // compiled in, so the same source built anywhere gives the same program.
  EXPECT_EQ(FindHelpFolder(folder.PathOf("elsewhere/ft10-tavrix"), Edition::Ft10),
            folder.PathOf("elsewhere/help/ft10"));
}

TEST_F(StartupTest, EveryHelpPageOfBothEditionsExistsWithATitle) {
  for (const char* edition : {"ft10", "ft40"}) {
    const fs::path dir = fs::path(TAVRIX_HELP_BUILD_DIR) / edition;
    std::vector<fs::path> pages{dir / "contents.html", dir / ".." / "using-help.html"};
    for (int context = 102; context <= 113; ++context) {
      pages.push_back(dir / ("context-" + std::to_string(context) + ".html"));
    }
    for (const fs::path& page : pages) {
      SCOPED_TRACE(page.string());
      const std::string text = TempFolder::ReadText(page.string());
      const size_t open = text.find("<title>");
      const size_t close = text.find("</title>");
      ASSERT_NE(open, std::string::npos);
      ASSERT_NE(close, std::string::npos);
      EXPECT_GT(close, open + 7);
      EXPECT_EQ(text.find('@'), std::string::npos) << "an edition word was left unfilled";
      // Every link inside the help goes to a page that exists.
      for (size_t at = text.find("href=\""); at != std::string::npos;
           at = text.find("href=\"", at + 1)) {
        std::string target = text.substr(at + 6, text.find('"', at + 6) - at - 6);
        target = target.substr(0, target.find('#'));
        if (!target.empty()) {
          EXPECT_TRUE(fs::exists(dir / target)) << target;
        }
      }
    }
  }
  const std::string ft40 =
      TempFolder::ReadText(std::string(TAVRIX_HELP_BUILD_DIR) + "/ft40/context-107.html");
  EXPECT_NE(ft40.find("420.000 to 470.000 MHz"), std::string::npos);
}

// The bank page's examples name the labels the channel list really shows for those banks.
TEST_F(StartupTest, TheBankHelpPageQuotesTheLabelsTheProgramGivesItsExamples) {
  struct Case {
    std::vector<int> bankCounts;
    int first, last;  // 0-based channels of one bank quoted as "A to B, C and D"
  };
  const Case cases[] = {
      {{10, 5}, 0, 9},    // channels 1 to 10 in bank 1
      {{10, 5}, 10, 14},  // channels 11 to 15 in bank 2
      {{30}, 0, 29},      // a new document's bank 1
  };
  for (const char* edition : {"ft10", "ft40"}) {
    std::string page = TempFolder::ReadText(std::string(TAVRIX_HELP_BUILD_DIR) + "/" + edition +
                                            "/context-113.html");
    std::string words;  // the page with its line breaks and runs of spaces as single spaces
    for (char c : page) {
      const char w = (c == '\n' || c == '\t') ? ' ' : c;
      if (w != ' ' || words.empty() || words.back() != ' ') words += w;
    }
    for (const Case& c : cases) {
      DocumentData doc;
      MakeNewDocumentContents(doc, Edition::Ft10, true);
      for (int b = 0; b < kBankCount; ++b) {
        doc.image[kBankSizesOffset + b] = static_cast<std::uint8_t>(
            b < static_cast<int>(c.bankCounts.size()) ? c.bankCounts[static_cast<size_t>(b)] : 0);
      }
      const std::string quoted =
          ChannelLabel(doc, c.first) + " to " + ChannelLabel(doc, c.last - 2) + ", " +
          ChannelLabel(doc, c.last - 1) + " and " + ChannelLabel(doc, c.last);
      EXPECT_NE(words.find(quoted), std::string::npos) << edition << ": " << quoted;
    }
  }
}

TEST_F(StartupTest, ARunningCopyIsRaisedAndThisOneEndsAtOnce) {
  backend.SetRunningInstance(true);
  EXPECT_EQ(TavrixMain({}, "/usr/bin/ft10-tavrix"), -1);
  EXPECT_EQ(backend.MainWindow(), kNoWindow);
  ASSERT_EQ(backend.InstanceKeys().size(), 1u);
  EXPECT_EQ(backend.InstanceKeys()[0], InstanceKey());
  EXPECT_TRUE(backend.Boxes().empty());
}

// A file manager opening a second file starts a second copy: it hands the file, named as this
// start would have opened it, to the copy already running, and ends. Without a file it hands none.
TEST_F(StartupTest, ASecondStartHandsItsFileToTheRunningCopy) {
  backend.SetRunningInstance(true);
  EXPECT_EQ(TavrixMain({"/debug", folder.PathOf("radios/club")}, "/usr/bin/ft10-tavrix"), -1);
  EXPECT_EQ(backend.HandedFiles(), std::vector<std::string>{folder.PathOf("radios/club.rdf")});
  EXPECT_EQ(TavrixMain({}, "/usr/bin/ft10-tavrix"), -1);
  EXPECT_EQ(backend.HandedFiles().size(), 1u);
  EXPECT_EQ(backend.MainWindow(), kNoWindow);
  EXPECT_TRUE(backend.Boxes().empty());
}

// The running copy opens a handed file as File | Open would: a changed document is offered for
// saving first, and Cancel keeps it; a file that cannot be read leaves the document as it was.
TEST_F(StartupTest, AHandedFileOpensAfterTheSaveQuestionAsFileOpenWould) {
  WithTemplate();
  const std::string club = WriteRadioFile("radios/club.rdf");
  std::vector<std::string> titles;
  EXPECT_EQ(Run({}, "/usr/bin/ft10-tavrix",
                [&] {
                  gDocument.changed = true;
                  backend.QueueAnswer(kIdCancel);
                  backend.ReceiveHandedFile(club);
                  titles.push_back(Title());
                  backend.QueueAnswer(kIdNo);
                  backend.ReceiveHandedFile(club);
                  titles.push_back(Title());
                  backend.ReceiveHandedFile(folder.PathOf("radios/missing.rdf"));
                  titles.push_back(Title());
                }),
            0);
  EXPECT_EQ(titles,
            (std::vector<std::string>{"FT-10 Tavrix - NONAME.RDF", "FT-10 Tavrix - club.rdf",
                                      "FT-10 Tavrix - club.rdf"}));
  ASSERT_EQ(backend.Boxes().size(), 3u);
  EXPECT_EQ(backend.Boxes()[0].text, "NONAME.RDF has been changed.\nSave file before closing?");
  EXPECT_EQ(backend.Boxes()[1].text, backend.Boxes()[0].text);
  EXPECT_EQ(gDocument.documentPath, club);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(StartupTest, TheProgramStartsWithItsWindowPanelAndANewDocumentAndEndsOnExit) {
  WithTemplate();
  std::string title;
  WindowId window = kNoWindow;
  EXPECT_EQ(Run({}, "/usr/bin/ft10-tavrix",
                [&] {
                  window = backend.MainWindow();
                  title = backend.WindowTitle(window);
                  const MainWindowSpec* spec = backend.MainSpec(window);
                  ASSERT_NE(spec, nullptr);
                  EXPECT_EQ(spec->className, "FT10MainWin");
                  EXPECT_EQ(spec->iconName, "Ft10Icon");
                  EXPECT_EQ(spec->menu, &kMainMenu);
                  EXPECT_EQ(spec->proc, &WNDPROCMAIN);
                  EXPECT_NE(backend.FindModeless("DlgMain"), nullptr);
                }),
            0);
  EXPECT_EQ(title, "FT-10 Tavrix - NONAME.RDF");
  EXPECT_FALSE(backend.WindowExists(window));
  EXPECT_TRUE(backend.Boxes().empty());
  EXPECT_EQ(gProgram.helpPath.substr(gProgram.helpPath.size() - 5), "/ft10");
  EXPECT_EQ(gProgram.stockPath, FindStockFolder("/usr/bin/ft10-tavrix", Edition::Ft10));
  EXPECT_FALSE(gProgram.debugMode);
  EXPECT_EQ(gProgram.writePacing, 0);
  // Leaving asked the help window to go.
  ASSERT_FALSE(backend.HelpCalls().empty());
  EXPECT_EQ(backend.HelpCalls().back().command, HelpCommand::Quit);
}

TEST_F(StartupTest, TheFortyEditionStartsFromItsNameOrTheSwitch) {
  WithTemplate();
  for (const auto& [exe, args] : std::vector<std::pair<std::string, Args>>{
           {"/usr/bin/ft40-tavrix", {}}, {"/usr/bin/ft10-tavrix", {"/ft40"}}}) {
    ResetProgramState(Edition::Ft10);
    std::string title;
    EXPECT_EQ(Run(args, exe, [&] { title = backend.WindowTitle(backend.MainWindow()); }), 0);
    EXPECT_EQ(title, "FT-40 Tavrix - NONAME.RDF") << exe;
    EXPECT_EQ(gProgram.edition, Edition::Ft40);
    EXPECT_EQ(gProgram.lowLimit, 420000000);
    EXPECT_EQ(gProgram.helpPath.substr(gProgram.helpPath.size() - 5), "/ft40");
    // The FT-40's own factory image.
    DocumentData expected;
    MakeNewDocumentContents(expected, Edition::Ft40, false);
    EXPECT_TRUE(gDocument.contents == expected);
  }
}

TEST_F(StartupTest, SwitchesSetDebugModeAndPacingAndAFileIsOpened) {
  WithTemplate();
  const std::string path = WriteRadioFile("radios/club.rdf");
  std::string title;
  std::vector<MenuItem> fileMenu;
  EXPECT_EQ(Run({"/debug", folder.PathOf("radios/club"), "/s:5"}, "/usr/bin/ft10-tavrix",
                [&] {
                  title = backend.WindowTitle(backend.MainWindow());
                  fileMenu = backend.Menu(backend.MainWindow()).at(0).items;
                }),
            0);
  // The debug tools sit in the File menu just before "E&xit".
  std::vector<std::string> texts;
  for (const MenuItem& item : fileMenu) texts.push_back(item.text);
  // The file opened heads the recent files, after the debug tools, numbered on from theirs.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "&New", "&Open...", "Open &backup...", "Co&mpare with...", "&Save",
                       "Save &As...", "&Export CSV...", "&Import CSV...", "Import S&tock List",
                       "&Print", "Print Pre&view", "", "&1 List Doc", "&2 Reference Copy",
                       "&3 Reference Compare", "&4 Edit", "&5 " + path, "E&xit"}));
  EXPECT_TRUE(gProgram.debugMode);
  EXPECT_EQ(gProgram.writePacing, 5);
  EXPECT_EQ(title, "FT-10 Tavrix - club.rdf");
  EXPECT_EQ(gDocument.documentPath, path);
}

TEST_F(StartupTest, TheFirstRunHintAppearsWhileNoTemplateIsChosen) {
  struct Case {
    std::string profile;
    bool hint;
  };
  const Case cases[] = {
      {"", true},
      {"[FT-10 Tavrix]\nUseTemplate=1\n", true},
      {"[FT-10 Tavrix]\nUseTemplate=0\n", false},
      {"[FT-10 Tavrix]\nTemplateFile=/home/ham/t.rdf\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    backend.Reset();
    ResetProgramState(Edition::Ft10);
    WriteProfile(c.profile);
    EXPECT_EQ(Run({}), 0);
    ASSERT_EQ(backend.Boxes().size(), c.hint ? 1u : 0u);
    if (!c.hint) continue;
    EXPECT_EQ(LastBox().text,
              "One of the first things you should do\nis create a template file.\n"
              "Select Help|Contents for instructions.");
    EXPECT_EQ(LastBox().caption, "FT-10 Tavrix");
    EXPECT_EQ(LastBox().buttons, MsgButtons::Ok);
    EXPECT_NE(LastBox().owner, kNoWindow);
  }
  // Also when a file is named on the command line.
  backend.Reset();
  ResetProgramState(Edition::Ft10);
  WriteProfile("");
  const std::string path = WriteRadioFile("a.rdf");
  EXPECT_EQ(Run({path}), 0);
  EXPECT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(gDocument.documentPath, path);
}

// A file of the other edition named at start-up goes to that edition's program, and this copy
// ends without opening the port (it is the new copy's) or showing the first-run hint.
TEST_F(StartupTest, ACopyThatHandsItsFileToTheOtherEditionEndsWithoutThePortOrTheHint) {
  TestLine line;
  line.AddDevice({"/dev/ttyUSB0", "FT232R USB UART", true});
  SetCommService(&line);
  WriteProfile("[FT-10 Tavrix]\nCom=1\n");  // a port, and no template chosen yet
  DocumentData doc;
  MakeNewDocumentContents(doc, Edition::Ft40, false);
  const std::string path = folder.PathOf("uhf.rdf");
  ASSERT_EQ(WriteRadioDataFile(path, doc), WriteResult::Ok);
  backend.QueueAnswer(kIdYes);

  EXPECT_EQ(Run({path}), 0);
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"uhf.rdf is a file of the FT-40.\nOpen it in FT-40 Tavrix?"});
  ASSERT_EQ(backend.StartedPrograms().size(), 1u);
  EXPECT_TRUE(
      std::none_of(line.Events().begin(), line.Events().end(),
                   [](const TestLine::Event& e) { return e.kind == TestLine::Event::Open; }));
  SetCommService(nullptr);
}

}  // namespace
