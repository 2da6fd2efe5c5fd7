// SPDX-License-Identifier: GPL-3.0-or-later
// The recent-files list of the File menu: what opening and saving put on it, the profile keys it
// lives in, opening an item through the save prompt, and an item whose file has gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/recent_files.h"
#include "app_fixture.h"
#include "platform/profile.h"
#include "resources/main_menu.h"

namespace {

class RecentFilesTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartProgram();
  }
  bool Command(int id) { return backend.SendCommand(gProgram.mainWindow, id); }
  void Open(const std::string& path) {
    backend.QueueFileAnswer(path);
    Command(kCmdOpen);
  }
  // The File menu's items from the separator after "&Print" on.
  std::vector<std::string> MenuTail() {
    std::vector<std::string> texts;
    bool tail = false;
    const std::vector<MenuPopup> menu = backend.Menu(gProgram.mainWindow);
    for (const MenuItem& item : menu.at(0).items) {
      if (item.text.empty()) tail = true;
      if (tail) texts.push_back(item.text);
    }
    return texts;
  }
  std::string Key(int n) {
    return GetProfileString("FT-10 Tavrix", "Recent" + std::to_string(n), "");
  }
};

TEST_F(RecentFilesTest, OpenedAndSavedFilesComeFirstFourAtMostEachOnce) {
  const std::string a = WriteRadioFile("a.rdf"), b = WriteRadioFile("b.rdf"),
                    c = WriteRadioFile("c.rdf"), d = WriteRadioFile("d.rdf");
  Open(a);
  Open(b);
  backend.QueueFileAnswer(folder.PathOf("saved.rdf"));
  Command(kCmdSaveAs);
  Open(c);
  Open(a);  // already listed: moves to the top
  EXPECT_EQ(MenuTail(),
            (std::vector<std::string>{"", "&1 " + a, "&2 " + c, "&3 " + folder.PathOf("saved.rdf"),
                                      "&4 " + b, "E&xit"}));
  Open(d);
  EXPECT_EQ(gRecentFiles.paths, (std::vector<std::string>{d, a, c, folder.PathOf("saved.rdf")}));
  EXPECT_EQ(Key(1), d);
  EXPECT_EQ(Key(2), a);
  EXPECT_EQ(Key(3), c);
  EXPECT_EQ(Key(4), folder.PathOf("saved.rdf"));

  // File Save of the document opened last keeps the list, and the profile, as they are.
  const std::string profile = ProfileText();
  ASSERT_TRUE(SaveDocument());
  EXPECT_EQ(ProfileText(), profile);
  EXPECT_TRUE(backend.Boxes().empty());
}

TEST_F(RecentFilesTest, StartUpShowsTheListKeptInTheProfile) {
  const std::string a = WriteRadioFile("a.rdf"), b = WriteRadioFile("R&D/b.rdf");
  WriteProfile("[FT-10 Tavrix]\nRecent1=" + a + "\nRecent2=" + a + "\nRecent3=\nRecent4=" + b +
               "\n[FT-40 Tavrix]\nRecent1=/elsewhere/x.rdf\n");
  LoadRecentFiles();
  EXPECT_EQ(gRecentFiles.paths, (std::vector<std::string>{a, b}));
  // An ampersand in a name shows as itself, not as a mnemonic.
  EXPECT_EQ(MenuTail(), (std::vector<std::string>{"", "&1 " + a,
                                                  "&2 " + folder.PathOf("R&&D/b.rdf"), "E&xit"}));
  EXPECT_EQ(RecentFileItemText(3, "/r/x.rdf"), "&4 /r/x.rdf");
  gProgram.debugMode = true;  // the debug items hold &1..&4
  EXPECT_EQ(RecentFileItemText(0, "/r/x.rdf"), "&5 /r/x.rdf");
  EXPECT_EQ(RecentFileItemText(3, "/r/x.rdf"), "&8 /r/x.rdf");
  gProgram.debugMode = false;
}

TEST_F(RecentFilesTest, AnItemOpensLikeFileOpenAfterTheSavePrompt) {
  const std::string a = WriteRadioFile("radios/a.rdf", "first");
  const std::string b = WriteRadioFile("b.rdf", "second");
  Open(a);
  Open(b);
  gDocument.changed = true;

  backend.QueueAnswer(kIdCancel);  // the save prompt: stay with the changed document
  Command(kCmdRecentFile1 + 1);
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(LastBox().text, "b.rdf has been changed.\nSave file before closing?");
  EXPECT_EQ(gDocument.documentPath, b);

  backend.QueueAnswer(kIdNo);
  Command(kCmdRecentFile1 + 1);
  EXPECT_EQ(gDocument.documentPath, a);
  EXPECT_EQ(Title(), "FT-10 Tavrix - a.rdf");
  EXPECT_FALSE(gDocument.changed);
  EXPECT_EQ(gProfile.dataDir, folder.PathOf("radios"));
  EXPECT_EQ(gRecentFiles.paths, (std::vector<std::string>{a, b}));
  EXPECT_TRUE(backend.FileRequests().size() == 2u);  // no file dialog for a recent file
}

TEST_F(RecentFilesTest, AFileThatHasGoneIsDroppedAfterTheReadersMessage) {
  const std::string a = WriteRadioFile("a.rdf"), b = WriteRadioFile("b.rdf"),
                    bad = WriteRadioFile("bad.rdf");
  Open(a);
  Open(bad);
  Open(b);
  std::filesystem::remove(a);
  std::filesystem::resize_file(bad, 1000);
  const RadioDocument before = gDocument;

  Command(kCmdRecentFile1 + 2);
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(LastBox().text, "Cannot open file:\n" + a);
  EXPECT_EQ(LastBox().icon, MsgIcon::Stop);
  EXPECT_EQ(gRecentFiles.paths, (std::vector<std::string>{b, bad}));
  EXPECT_EQ(Key(3), "");
  EXPECT_EQ(MenuTail(), (std::vector<std::string>{"", "&1 " + b, "&2 " + bad, "E&xit"}));

  // A file that is still there but cannot be read stays listed.
  Command(kCmdRecentFile1 + 1);
  EXPECT_EQ(LastBox().text, "Radio data file has invalid format");
  EXPECT_EQ(gRecentFiles.paths, (std::vector<std::string>{b, bad}));
  EXPECT_TRUE(gDocument.contents == before.contents);
  EXPECT_EQ(gDocument.documentPath, b);
}

}  // namespace
