// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli read keeps a backup as the desktop does, and tavrix-cli backups lists them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/radio_backups.h"
#include "channels/channel_ops.h"
#include "cli_fixture.h"
#include "image/new_document.h"
#include "test_home.h"
#include "virtual_radio_process.h"

namespace fs = std::filesystem;

namespace {

// Runs the command line program against a simulated radio and against backups written directly
// with WriteRadioBackup, then checks the backups folder and the printed listing. The fixture moves
// the data folder into the test's own temporary folder, so the child process and the test's direct
// calls meet at the same path. That redirect is process-wide, so it is undone when the test ends.
class CliBackupsTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ::setenv("XDG_DATA_HOME", PathOf("data").c_str(), 1);
    // Has to match where the program puts backups below XDG_DATA_HOME. The child sees that
    // variable because Run drops only locale entries from the environment.
    backups = PathOf("data/tavrix/backups");
  }
  void TearDown() override {
    PointXdgFoldersAtTestHome();
    CliTest::TearDown();
  }
  std::string NewFile(const std::string& name, const std::string& keypad) {
    const std::string path = PathOf(name);
    EXPECT_EQ(Run({"new", "--keypad", keypad, path}).status, 0);
    return path;
  }
  static std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string backups;
};

TEST_F(CliBackupsTest, AReadKeepsABackupOfWhatTheRadioSentUnlessToldNotTo) {
  const std::string memory = NewFile("memory.rdf", "99");
  {
    VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing"});
    // This read comes first, while no backup exists yet, so the empty list below shows the effect
    // of the flag alone.
    const CliRun run = Run({"read", "--port", radio.Device(), "--no-backup", PathOf("a.rdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(radio.Wait(), 0) << radio.Report();
  }
  EXPECT_TRUE(ListBackups(backups).empty());
  {
    VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing"});
    const CliRun run = Run({"read", "--port", radio.Device(), PathOf("b.rdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(radio.Wait(), 0) << radio.Report();
  }
  const std::vector<std::string> kept = ListBackups(backups);
  ASSERT_EQ(kept.size(), 1u);
  // The backup is the file the read saved, byte for byte.
  EXPECT_EQ(ReadBytes(backups + "/" + kept[0]), ReadBytes(PathOf("b.rdf")));
  EXPECT_EQ(Run({"diff", backups + "/" + kept[0], PathOf("b.rdf")}).status, 0);
}

TEST_F(CliBackupsTest, BackupsListsNewestFirstWithTimeEditionChannelsAndProgrammedCount) {
  auto document = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*document, Edition::Ft10, true);
  // A new document already has slot 0 programmed, so adding slots 1 to 4 gives the 5 that the
  // listing must show.
  for (int n = 1; n < 5; ++n) SetChannelProgrammed(*document, n, true);
  std::string problem;
  const std::time_t when = 1'800'000'000;  // any two times a minute apart
  const auto older = WriteRadioBackup(backups, *document, Edition::Ft10, when, problem);
  ASSERT_TRUE(older) << problem;
  // The first backup is already on disk, so the same buffer is refilled, back to a single
  // programmed channel.
  MakeNewDocumentContents(*document, Edition::Ft40, false);
  const auto newer = WriteRadioBackup(backups, *document, Edition::Ft40, when + 60, problem);
  ASSERT_TRUE(newer) << problem;
  // A file named as a backup that is none, and a file of another name, do not stop the listing.
  const std::string stray = fs::path(*newer).filename().string().replace(18, 4, "ft10-9");
  // The stray name keeps the first 18 characters of the newer backup's name and has ft10-9 in
  // place of the next four. Its ten bytes hold no document, so the FT-10 listed for it can only
  // come from the name.
  WriteFile("data/tavrix/backups/" + stray, Bytes(10, 0x41));
  WriteFile("data/tavrix/backups/notes.txt", Bytes(10, 0x41));

  const CliRun run = Run({"backups"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = LinesOf(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_NE(lines[0].find("  FT-10  (not a radio data file)  "), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("  FT-40  30 channels  1 programmed  " + *newer), std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("  FT-10  99 channels  5 programmed  " + *older), std::string::npos)
      << lines[2];
  // The time as people read it: "2027-01-15 08:00:00".
  EXPECT_EQ(lines[2][4], '-');
  // Only separators are compared, not digits, so the time zone of the machine does not matter.
  EXPECT_EQ(lines[2][10], ' ');
  EXPECT_EQ(lines[2][13], ':');
}

}  // namespace
