// SPDX-License-Identifier: GPL-3.0-or-later
// File | "Open backup...": the backups listed newest first, one opened as a new untitled
// document, and the backup file never written.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/radio_backups.h"
#include "app_fixture.h"
#include "channels/channel_ops.h"
#include "resources/backup_compare_controls.h"
#include "resources/main_menu.h"

namespace {

// Runs the Open backup command against backups that the tests write themselves. KeepBackup puts a
// new document into the backup folder under a given time; a scripted dialog then plays the user
// while Command runs. A script has to be registered before Command, since the dialog opens inside
// that call. The outcome is read from gDocument and the message boxes.
class OpenBackupTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartProgram();
  }
  bool Command(int id) { return backend.SendCommand(gProgram.mainWindow, id); }

  // A backup of a read made at when, with programmed extra channels after channel 1.
  std::string KeepBackup(std::time_t when, int programmed, bool keypad99) {
    auto document = std::make_unique<DocumentData>();
    MakeNewDocumentContents(*document, Edition::Ft10, keypad99);
    // Channel numbers count from 0 here and channel 1 is programmed already, so programmed = 2
    // sets numbers 1 and 2 and the list shows 3 programmed, while 0 leaves the 1 of a new
    // document.
    for (int n = 1; n <= programmed; ++n) SetChannelProgrammed(*document, n, true);
    std::string problem;
    const auto path = WriteRadioBackup(BackupFolder(), *document, Edition::Ft10, when, problem);
    EXPECT_TRUE(path) << problem;
    return path.value_or("");
  }
};

TEST_F(OpenBackupTest, TheChosenBackupOpensUntitledAndSavingItElsewhereLeavesTheBackupAsItWas) {
  const std::string older = KeepBackup(1'800'000'000, 2, true);
  // A hundred seconds later than the first, so this one heads the list and the older one is row 1.
  KeepBackup(1'800'000'100, 0, false);
  const std::vector<std::uint8_t> olderBytes = TempFolder::ReadBytes(older);
  std::vector<std::string> rows;
  backend.OnDialog("DlgOpenBackup", [&](HeadlessDialog& dlg) {
    for (int i = 0; i < dlg.ItemCount(OpenBackupIds::kList); ++i) {
      rows.push_back(dlg.ItemText(OpenBackupIds::kList, i));
    }
    EXPECT_EQ(dlg.Selection(OpenBackupIds::kList), 0);
    dlg.Choose(OpenBackupIds::kList, 1);
    dlg.Click(kIdOk);
  });
  Command(kCmdOpenBackup);
  // Fails if the dialog did not open, in which case none of the checks inside the script would
  // have run.
  EXPECT_TRUE(backend.UnusedScripts().empty());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].ends_with("  FT-10  30 channels  1 programmed")) << rows[0];
  EXPECT_TRUE(rows[1].ends_with("  FT-10  99 channels  3 programmed")) << rows[1];
  // The backup is a whole radio data file, so just its image part, from kImageOffset on, is
  // compared with the opened document.
  EXPECT_TRUE(std::equal(olderBytes.begin() + kImageOffset,
                         olderBytes.begin() + kImageOffset + kImageSize,
                         gDocument.contents.image.bytes.begin()));
  EXPECT_TRUE(gDocument.untitled);
  EXPECT_FALSE(gDocument.changed);
  EXPECT_EQ(gDocument.documentName, "NONAME.RDF");
  EXPECT_EQ(Title(), gProgram.title + " - NONAME.RDF");

  // Save goes through Save As, to a file of the user's choosing.
  const std::string elsewhere = folder.PathOf("mine.rdf");
  backend.QueueFileAnswer(elsewhere);
  Command(kCmdSave);
  EXPECT_EQ(TempFolder::ReadBytes(older), olderBytes);
  EXPECT_EQ(TempFolder::ReadBytes(elsewhere).size(), 6603u);
  EXPECT_EQ(ListBackups(BackupFolder()).size(), 2u);
}

TEST_F(OpenBackupTest, WithNoBackupItSaysSoAndAnUnreadableOneLeavesTheDocument) {
  const DocumentData before = gDocument.contents;
  Command(kCmdOpenBackup);
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_NE(LastBox().text.find("no backup to open"), std::string::npos) << LastBox().text;

  const std::string path = KeepBackup(1'800'000'000, 0, false);
  // 100 bytes that are no radio data file; the backup must still be listed, with a note in its
  // row.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(100, 'U');
  backend.OnDialog("DlgOpenBackup", [&](HeadlessDialog& dlg) {
    EXPECT_TRUE(dlg.ItemText(OpenBackupIds::kList, 0).ends_with("(not a radio data file)"));
    dlg.Click(kIdOk);  // the reader says why; the dialog stays
    EXPECT_FALSE(dlg.Ended());
    dlg.Click(kIdCancel);
  });
  Command(kCmdOpenBackup);
  // One box from the first command and one from the refused OK.
  EXPECT_EQ(backend.Boxes().size(), 2u);
  EXPECT_TRUE(gDocument.contents == before);
}

}  // namespace
