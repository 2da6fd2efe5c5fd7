// SPDX-License-Identifier: GPL-3.0-or-later
// The INI profile: reading with defaults, and writing one key without disturbing the rest.
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_home.h"

namespace {

// Runs the profile functions against a real INI file in a scratch folder created for each test and
// removed afterwards. TAVRIX_PROFILE directs them to that file, so it must be set before the first
// profile call. Tests seed the file with raw text, call the API, then compare either the returned
// value or the exact bytes on disk.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run in parallel out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("tavrix-profile-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "win.ini").string();
    ::setenv("TAVRIX_PROFILE", path_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TAVRIX_PROFILE");
    std::filesystem::remove_all(dir_);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next profile call; earlier contents are replaced.
  void WriteFile(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string ReadFile() {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(GetProfileString("FT-10 Tavrix", "Com", "0"), "0");
  WriteFile("[Other]\nCom=3\n");
  EXPECT_EQ(GetProfileString("FT-10 Tavrix", "Com", "0"), "0");
  WriteFile("[FT-10 Tavrix]\nDataDir=/home/ham\n");
  EXPECT_EQ(GetProfileString("FT-10 Tavrix", "Com", "X"), "X");
  EXPECT_EQ(GetProfileString("FT-10 Tavrix", "DataDir", ""), "/home/ham");
}

TEST_F(ProfileTest, SectionsAreNamedExactlyAsTheProgramTitleAndNamesIgnoreCase) {
  // Spaces around the equals sign are not part of the value: "com = 2" reads back as "2".
  WriteFile("[FT-10 Tavrix]\ncom = 2\n[FT-40 Tavrix]\nCom=5\n");
  EXPECT_EQ(GetProfileString("FT-10 Tavrix", "Com", "0"), "2");
  EXPECT_EQ(GetProfileString("ft-40 tavrix", "COM", "0"), "5");
}

TEST_F(ProfileTest, WritingAKeyKeepsEveryOtherLine) {
  WriteFile("; my radios\n[FT-10 Tavrix]\nCom=1\nKeypad=0\n\n[Ports]\nCOM1=/dev/ttyUSB0\n");
  ASSERT_TRUE(WriteProfileString("FT-10 Tavrix", "Keypad", "1"));
  EXPECT_EQ(ReadFile(),
            "; my radios\n[FT-10 Tavrix]\nCom=1\nKeypad=1\n\n[Ports]\nCOM1=/dev/ttyUSB0\n");
  // A new key joins the end of its section, before the blank line that separates it from [Ports].
  ASSERT_TRUE(WriteProfileString("FT-10 Tavrix", "DataDir", "/home/ham/radio"));
  EXPECT_EQ(ReadFile(),
            "; my radios\n[FT-10 Tavrix]\nCom=1\nKeypad=1\nDataDir=/home/ham/radio\n\n[Ports]\n"
            "COM1=/dev/ttyUSB0\n");
  ASSERT_TRUE(WriteProfileString("FT-40 Tavrix", "Com", "2"));
  EXPECT_EQ(GetProfileString("FT-40 Tavrix", "Com", "0"), "2");
  EXPECT_EQ(GetProfileString("Ports", "COM1", ""), "/dev/ttyUSB0");
}

TEST_F(ProfileTest, WritingCreatesTheFolderAndFile) {
  // Neither "sub" nor the file exists yet; path_ changes too because ReadFile uses it.
  path_ = (dir_ / "sub" / "win.ini").string();
  ::setenv("TAVRIX_PROFILE", path_.c_str(), 1);
  ASSERT_TRUE(WriteProfileString("FT-10 Tavrix", "AllowAnyFrequency", "0"));
  EXPECT_EQ(ReadFile(), "[FT-10 Tavrix]\nAllowAnyFrequency=0\n");
}

TEST_F(ProfileTest, DefaultLocationFollowsXdgConfigHome) {
  ::unsetenv("TAVRIX_PROFILE");
  ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(ProfilePath(), "/tmp/xdg-test/tavrix/win.ini");
  PointXdgFoldersAtTestHome();
}

}  // namespace
