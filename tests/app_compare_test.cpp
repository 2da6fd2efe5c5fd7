// SPDX-License-Identifier: GPL-3.0-or-later
// File | "Compare with...": the document against a backup or another file, in a read-only window
// that saves its text; nothing in it changes the document.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/radio_backups.h"
#include "app/settings_panel.h"
#include "app_fixture.h"
#include "image/image_layout.h"
#include "image/radio_settings.h"
#include "resources/backup_compare_controls.h"
#include "resources/main_menu.h"

namespace {

// Runs the Compare with command through its two dialogs: the first picks a backup or a file, the
// second shows the differences as lines of text. Both are scripted before Command, because they
// open inside that call, and the lines are copied out with Rows so that they can be checked after
// the window has closed. The document is compared with a copy taken before the command.
class CompareWithTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartProgram();
  }
  bool Command(int id) { return backend.SendCommand(gProgram.mainWindow, id); }
  static std::vector<std::string> Rows(HeadlessDialog& dlg, int id) {
    std::vector<std::string> rows;
    for (int i = 0; i < dlg.ItemCount(id); ++i) rows.push_back(dlg.ItemText(id, i));
    return rows;
  }
};

TEST_F(CompareWithTest, TheDocumentAgainstABackupShowsWhatChangedAndSavesTheText) {
  std::string problem;
  const auto backup =
      WriteRadioBackup(BackupFolder(), gDocument.contents, Edition::Ft10, 1'800'000'000, problem);
  ASSERT_TRUE(backup) << problem;
  Setting(SettingId::kKnobQuickSelect).Write(gDocument.contents.image, 4);
  // Without this the panel would still hold the old setting, and taking it in would overwrite the
  // 4 just written, leaving no difference to show.
  ImageToPanel();  // the command takes the panel in first
  const DocumentData before = gDocument.contents;
  const std::string saved = folder.PathOf("changes.txt");

  std::vector<std::string> shown;
  backend.OnDialog("DlgOpenBackup", [](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Title(), "Compare With");
    EXPECT_EQ(dlg.Text(OpenBackupIds::kHeading), "Compare the document with a file or a backup:");
    const std::vector<std::string> rows = Rows(dlg, OpenBackupIds::kList);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "A radio data file...");
    // Row 0 is the file entry, so the backups start at row 1.
    EXPECT_EQ(dlg.Selection(OpenBackupIds::kList), 1);  // the newest backup
    dlg.Click(kIdOk);
  });
  backend.OnDialog("DlgCompare", [&](HeadlessDialog& dlg) {
    EXPECT_TRUE(dlg.Title().starts_with("Compare with 20")) << dlg.Title();
    shown = Rows(dlg, CompareIds::kLines);
    // Queued before the click, because Save As asks for its file name while the click is being
    // handled.
    backend.QueueFileAnswer(saved);
    dlg.Click(CompareIds::kSaveAs);
    dlg.Click(kIdOk);
  });
  Command(kCmdCompareWith);
  EXPECT_TRUE(backend.UnusedScripts().empty());
  // Comparing the whole list also proves that no other line was reported: one setting was changed,
  // so one line is expected.
  EXPECT_EQ(shown, std::vector<std::string>{"Knob Quick Select: None -> Step size"});
  const std::string text = TempFolder::ReadText(saved);
  EXPECT_NE(text.find("Compare with 20"), std::string::npos) << text;
  // The line breaks on both sides make sure the difference stands on a line of its own in the
  // saved text.
  EXPECT_NE(text.find("\nKnob Quick Select: None -> Step size\n"), std::string::npos) << text;
  EXPECT_TRUE(gDocument.contents == before);
}

TEST_F(CompareWithTest, AnotherFileIsChosenInTheFileWindowAndTheSameImageHasNoDifferences) {
  // Built from the same defaults as the live document, in the same edition and with 30 channels,
  // so the two images match.
  const std::string path = WriteRadioFile("club.rdf");
  backend.OnDialog("DlgOpenBackup", [&](HeadlessDialog& dlg) {
    // With no backup kept, the file entry is the one row, and OK on it leads to the file window.
    EXPECT_EQ(Rows(dlg, OpenBackupIds::kList), std::vector<std::string>{"A radio data file..."});
    backend.QueueFileAnswer(path);
    dlg.Click(kIdOk);
  });
  std::vector<std::string> shown;
  backend.OnDialog("DlgCompare", [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Title(), "Compare with club.rdf");
    shown = Rows(dlg, CompareIds::kLines);
    dlg.Click(kIdOk);
  });
  Command(kCmdCompareWith);
  EXPECT_TRUE(backend.UnusedScripts().empty());
  EXPECT_EQ(shown, std::vector<std::string>{"No differences."});
}

}  // namespace
