// SPDX-License-Identifier: GPL-3.0-or-later
// Backups of radio reads: where they go, their names, the newest 50 kept, and a Get data that
// leaves one behind holding exactly what the radio sent.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/radio_backups.h"
#include "channels/channel_ops.h"
#include "image/new_document.h"
#include "image/rdf_file.h"
#include "link_fixture.h"
#include "resources/main_menu.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Takes the date as people write it and converts to what std::tm stores: years since 1900 and
// months from 0, so 2026 and 12 become 126 and 11.
std::tm Local(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // A negative value makes mktime work out whether daylight saving applies on that date. The 0
  // left by the initialiser would claim standard time and could move the hour in some time zones.
  t.tm_isdst = -1;
  return t;
}

// Gives each test a temporary folder and puts XDG_DATA_HOME back afterwards, because the
// environment belongs to the whole process and a changed value would reach later tests. HOME is
// not covered here, so a test that changes it restores it itself.
class BackupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Valid());
    const char* old = std::getenv("XDG_DATA_HOME");
    // Unset and empty are kept apart, so that TearDown removes a variable that was not there
    // instead of leaving it empty.
    hadDataHome = old != nullptr;
    if (hadDataHome) oldDataHome = old;
  }
  void TearDown() override {
    if (hadDataHome) {
      ::setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }
  TempFolder folder;
  bool hadDataHome = false;
  std::string oldDataHome;
};

TEST_F(BackupsTest, TheFolderFollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
  // Copied into a string before setenv, which may invalidate the pointer getenv returned. The
  // checks below are EXPECTs, which do not leave the test, so the last line still puts HOME back.
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  ::setenv("HOME", "/home/ham", 1);
  ::setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(BackupFolder(), "/srv/data/tavrix/backups");
  // The XDG rules accept absolute paths only, so an empty or relative value counts as unset.
  for (const char* ignored : {"", "relative/data"}) {
    ::setenv("XDG_DATA_HOME", ignored, 1);
    EXPECT_EQ(BackupFolder(), "/home/ham/.local/share/tavrix/backups");
  }
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(BackupFolder(), "/home/ham/.local/share/tavrix/backups");
  ::setenv("HOME", home.c_str(), 1);
}

TEST_F(BackupsTest, NamesCarryTheLocalDateAndTimeAndTheEdition) {
  // The last argument counts the names already tried for that second: 0 gives no suffix and 2
  // gives "-3".
  EXPECT_EQ(BackupFileName(Local(2026, 12, 22, 3, 15, 7), Edition::Ft10, 0),
            "2026-12-22_031507_ft10.rdf");
  EXPECT_EQ(BackupFileName(Local(2027, 1, 2, 23, 59, 59), Edition::Ft40, 2),
            "2027-01-02_235959_ft40-3.rdf");
}

TEST_F(BackupsTest, EachReadIsANewFileAndOnlyTheNewestFiftyStay) {
  const std::string dir = folder.PathOf("data/tavrix/backups");
  DocumentData doc;
  MakeNewDocumentContents(doc, Edition::Ft10, true);
  // Files that are not backups stay, whatever their age.
  fs::create_directories(dir);
  // This name sorts before every backup, so pruning by name alone would delete it first. The next
  // file has a backup's name but another extension.
  const std::string mine = folder.Write("data/tavrix/backups/0000-my-notes.rdf", {1, 2, 3});
  const std::string odd = folder.Write("data/tavrix/backups/2000-01-01_000000_ft10.txt", {1});

  std::tm start = Local(2026, 12, 22, 10, 0, 0);
  const std::time_t base = std::mktime(&start);
  std::string problem;
  std::string first;
  // One read a minute from 10:00 to 10:52 makes 53 files. The repeat of 10:52 below makes 54, so
  // keeping 50 drops 10:00 to 10:03.
  for (int i = 0; i < 53; ++i) {
    const std::optional<std::string> path =
        WriteRadioBackup(dir, doc, Edition::Ft10, base + 60 * i, problem);
    ASSERT_TRUE(path) << problem;
    if (i == 0) first = *path;
  }
  // Two reads within one second get two files.
  const std::optional<std::string> again =
      WriteRadioBackup(dir, doc, Edition::Ft10, base + 60 * 52, problem);
  ASSERT_TRUE(again);
  EXPECT_EQ(fs::path(*again).filename(), "2026-12-22_105200_ft10-2.rdf");

  const std::vector<std::string> kept = ListBackups(dir);
  ASSERT_EQ(kept.size(), 50u);
  EXPECT_EQ(kept.front(), "2026-12-22_100400_ft10.rdf");  // the four oldest are gone
  // The plain name must come before its "-2" sibling. A bytewise sort would swap them, since '-'
  // is less than '.'.
  EXPECT_EQ(kept[kept.size() - 2], "2026-12-22_105200_ft10.rdf");
  EXPECT_EQ(kept.back(), "2026-12-22_105200_ft10-2.rdf");
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::exists(mine));
  EXPECT_TRUE(fs::exists(odd));

  // Each backup opens as the document it was made from.
  DocumentData opened;
  ASSERT_TRUE(ReadRadioDataFile(kNoWindow, opened, *again));
  EXPECT_TRUE(opened == doc);
}

TEST_F(BackupsTest, AFolderThatCannotBeMadeIsReported) {
  // A regular file as the parent makes creating the folder fail for any user, even one whom
  // permissions would not stop.
  const std::string file = folder.Write("plain-file", {0});
  DocumentData doc;
  MakeNewDocumentContents(doc, Edition::Ft10, false);
  std::string problem;
  EXPECT_FALSE(WriteRadioBackup(file + "/backups", doc, Edition::Ft10, 0, problem));
  EXPECT_EQ(problem, "Cannot create folder:\n" + file + "/backups");
}

// Get data in the program, over the test line.
class BackupOfAReadTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    StartProgram();
    OpenRadioPort();
  }
  // Plays the radio's side of one read. The dialog handler is registered before the command is
  // sent, since the command opens the dialog, and it holds its own copy of the image.
  void ReadFromRadio(const RadioImage& image) {
    backend.OnDialog("DlgReadFT10", [this, image](HeadlessDialog& dlg) {
      StartSending(image, image[kRadioTypeByteOffset]);
      line.Pump();
      EXPECT_TRUE(dlg.Ended());
    });
    backend.SendCommand(gProgram.mainWindow, kCmdGetData);
  }
};

TEST_F(BackupOfAReadTest, EveryReadLeavesABackupOfWhatTheRadioSent) {
  DocumentData radio;
  MakeNewDocumentContents(radio, Edition::Ft10, true);
  SetChannelProgrammed(radio, 3, true);
  EncodeAlphaTag(*ChannelRecordAt(radio, 3), "BAK1");
  ReadFromRadio(radio.image);
  ASSERT_TRUE(gDocument.changed);
  // What the read gave: the radio's clone blocks (the image's gaps travel in none).
  const RadioImage read = gDocument.contents.image;
  EXPECT_EQ(read[0x100], radio.image[0x100]);

  const std::string dir = BackupFolder();
  EXPECT_EQ(dir, profileFolder.PathOf("data") + "/tavrix/backups");
  const std::vector<std::string> backups = ListBackups(dir);
  ASSERT_EQ(backups.size(), 1u);
  DocumentData kept;
  ASSERT_TRUE(ReadRadioDataFile(kNoWindow, kept, dir + "/" + backups[0]));
  EXPECT_TRUE(kept.image.bytes == read.bytes);
  EXPECT_EQ(ChannelAlphaText(kept, 3), "BAK1");
  EXPECT_EQ(kept.summary[12 * 3] & 1, 1);  // the summary is built, as a save builds it
  EXPECT_TRUE(backend.Boxes().empty());
}

TEST_F(BackupOfAReadTest, ABackupThatCannotBeKeptIsReportedAndTheReadStands) {
  folder.Write("blocked", {0});
  ::setenv("XDG_DATA_HOME", folder.PathOf("blocked").c_str(), 1);
  DocumentData radio;
  MakeNewDocumentContents(radio, Edition::Ft10, false);
  ReadFromRadio(radio.image);
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(LastBox().text,
            "The radio's memory was read, but no backup of it could be kept.\nCannot create "
            "folder:\n" +
                folder.PathOf("blocked") + "/tavrix/backups");
  EXPECT_EQ(LastBox().icon, MsgIcon::Exclamation);
  EXPECT_TRUE(gDocument.changed);
  // Compares one channel's record, not the whole image, because the image's gaps are not
  // transmitted and may differ.
  EXPECT_TRUE(ChannelRecordAt(std::as_const(gDocument.contents), 0)->ToBytes() ==
              ChannelRecordAt(std::as_const(radio), 0)->ToBytes());
}

}  // namespace
