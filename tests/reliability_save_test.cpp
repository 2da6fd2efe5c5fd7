// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that fail: a folder the user cannot write into, a read-only file, a folder that went away
// after the file dialog, a disk that fills up part-way. Each shows its message, keeps the
// document as it was (still changed, same name), leaves the previous file byte for byte and no
// temporary file behind; at the close prompt a failed save keeps the program running. Also the
// saves that must not fail (a file whose folder is locked, one changed on disk meanwhile) and a
// FIFO offered to File Open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/main_window.h"
#include "app_fixture.h"
#include "file_size_limit.h"
#include "image/document_lifecycle.h"
#include "resources/main_menu.h"
#include "resources/settings_panel_controls.h"
#include "unprivileged.h"

namespace fs = std::filesystem;

namespace {

using enum SettingsPanelIds::Id;

class FailedSaveTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartProgram();
    // The user the unprivileged pieces run as must reach the test's folder.
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
  }

  // Opens a radio file made by the program and changes the document in the settings panel.
  std::string OpenChanged(const std::string& name) {
    const std::string path = WriteRadioFile(name, "as it was on disk");
    backend.QueueFileAnswer(path);
    OpenDocument();
    EXPECT_EQ(gDocument.documentPath, path);
    Panel().Type(kCommentEdit, "changed since");
    return path;
  }

  // The one box of a failed save, and the document still changed under its old name.
  static void ExpectRefusal(PieceReport& report, HeadlessBackend& shown, const std::string& text,
                            const std::string& name) {
    report.Expect(!shown.Boxes().empty(), "no message box");
    if (shown.Boxes().empty()) return;
    const HeadlessBackend::ShownBox& box = shown.Boxes().back();
    report.Expect(box.text == text, "message \"" + box.text + "\", expected \"" + text + "\"");
    report.Expect(box.caption == "FT-10 Tavrix", "caption " + box.caption);
    report.Expect(box.icon == MsgIcon::Stop, "not the stop icon");
    report.Expect(box.owner == gProgram.mainWindow, "not owned by the main window");
    report.Expect(gDocument.changed, "the document no longer counts as changed");
    report.Expect(!gDocument.untitled, "the document became untitled");
    report.Expect(gDocument.documentName == name,
                  "the document's name became " + gDocument.documentName);
    report.Expect(shown.WindowTitle(gProgram.mainWindow) == "FT-10 Tavrix - " + name,
                  "title " + shown.WindowTitle(gProgram.mainWindow));
  }

  static std::set<std::string> EntriesOf(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
  }

  // The texts of the boxes shown, for a report.
  static std::string BoxTextsOf(HeadlessBackend& backend) {
    std::string texts;
    for (const HeadlessBackend::ShownBox& box : backend.Boxes()) texts += box.text + "; ";
    return texts;
  }

  void Own(const fs::path& path, const UnprivilegedUser& user) {
    ASSERT_EQ(::chown(path.c_str(), user.uid, user.gid), 0) << path;
  }
};

// The file itself could be written, only the folder stands in the way; but the backups folder
// cannot be made either (the test's data folder is not the user's), so there is no place for
// the copy a rewrite in place needs: File Save refuses rather than risk the file. A new file in
// the folder cannot be made at all.
TEST_F(FailedSaveTest, AFolderTheUserCannotWriteIntoWithNoPlaceForACopyKeepsTheFile) {
  const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
  if (!user) GTEST_SKIP() << "running as root and there is no user nobody to drop to";
  const std::string path = OpenChanged("locked/club.rdf");
  const fs::path locked = folder.Path() / "locked";
  Own(path, *user);
  Own(locked, *user);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  const TempFolder::Bytes old = TempFolder::ReadBytes(path);

  const UnprivilegedResult result = RunUnprivileged([&] {
    PieceReport report;
    report.Expect(!SaveDocument(), "File Save answered true");
    ExpectRefusal(report, backend, "Cannot create file:\n" + path, "club.rdf");
    backend.QueueFileAnswer((locked / "other.rdf").string());
    report.Expect(!SaveDocumentAs(), "File Save As answered true");
    ExpectRefusal(report, backend, "Cannot create file:\n" + (locked / "other.rdf").string(),
                  "club.rdf");
    return report.Text();
  });
  fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
  ASSERT_TRUE(result.ran);
  EXPECT_EQ(result.problems, "");
  EXPECT_EQ(TempFolder::ReadBytes(path), old);
  EXPECT_EQ(EntriesOf(locked), std::set<std::string>{"club.rdf"});
}

TEST_F(FailedSaveTest, AReadOnlyFileStaysAsItWasAndReadOnly) {
  const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
  if (!user) GTEST_SKIP() << "running as root and there is no user nobody to drop to";
  const std::string path = OpenChanged("mine/club.rdf");
  const fs::path mine = folder.Path() / "mine";
  Own(mine, *user);
  Own(path, *user);
  ::chmod(path.c_str(), 0444);
  const TempFolder::Bytes old = TempFolder::ReadBytes(path);

  const UnprivilegedResult result = RunUnprivileged([&] {
    PieceReport report;
    report.Expect(!SaveDocument(), "File Save answered true");
    ExpectRefusal(report, backend, "Cannot create file:\n" + path, "club.rdf");
    return report.Text();
  });
  ASSERT_TRUE(result.ran);
  EXPECT_EQ(result.problems, "");
  EXPECT_EQ(TempFolder::ReadBytes(path), old);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
  EXPECT_EQ(EntriesOf(mine), std::set<std::string>{"club.rdf"});
}

TEST_F(FailedSaveTest, AFolderRemovedAfterTheDialogLeavesNothingBehind) {
  // The file was opened from a folder that is gone by the time of File Save (a stick pulled).
  const std::string path = OpenChanged("stick/club.rdf");
  fs::remove_all(folder.Path() / "stick");
  PieceReport report;
  EXPECT_FALSE(SaveDocument());
  ExpectRefusal(report, backend, "Cannot create file:\n" + path, "club.rdf");
  EXPECT_EQ(report.Text(), "");
  EXPECT_FALSE(fs::exists(folder.Path() / "stick"));

  // Save As: the folder existed when the dialog showed it, and not when the file is written.
  fs::create_directory(folder.Path() / "gone");
  const std::string chosen = folder.PathOf("gone/new.rdf");
  backend.QueueFileAnswer(chosen);
  fs::remove(folder.Path() / "gone");
  EXPECT_FALSE(SaveDocumentAs());
  ExpectRefusal(report, backend, "Cannot create file:\n" + chosen, "club.rdf");
  EXPECT_EQ(report.Text(), "");
  EXPECT_EQ(folder.Entries(), std::set<std::string>{});
}

TEST_F(FailedSaveTest, ADiskThatFillsUpOverAnotherFileKeepsThatFile) {
  const std::string path = OpenChanged("club.rdf");
  const std::string other = WriteRadioFile("other.rdf", "another document");
  const TempFolder::Bytes otherBefore = TempFolder::ReadBytes(other);
  backend.QueueFileAnswer(other);
  {
    FileSizeLimit limit(4096);
    EXPECT_FALSE(SaveDocumentAs());
  }
  PieceReport report;
  ExpectRefusal(report, backend, "Error writing file:\n" + other, "club.rdf");
  EXPECT_EQ(report.Text(), "");
  EXPECT_EQ(gDocument.documentPath, path);
  EXPECT_EQ(TempFolder::ReadBytes(other), otherBefore);
  EXPECT_EQ(folder.Entries(), (std::set<std::string>{"club.rdf", "other.rdf"}));
}

TEST_F(FailedSaveTest, AFailedSaveAtTheClosePromptKeepsTheProgramRunning) {
  const std::string path = OpenChanged("club.rdf");
  const TempFolder::Bytes old = TempFolder::ReadBytes(path);
  backend.QueueAnswer(kIdYes);
  {
    FileSizeLimit limit(4096);
    backend.SendCommand(gProgram.mainWindow, kCmdExit);
    backend.WhenIdle([this] {
      if (backend.WindowExists(gProgram.mainWindow)) backend.PostQuit(0);
    });
    backend.RunMessageLoop();
  }
  ASSERT_EQ(backend.Boxes().size(), 2u);
  EXPECT_EQ(backend.Boxes()[0].text, "club.rdf has been changed.\nSave file before closing?");
  PieceReport report;
  ExpectRefusal(report, backend, "Error writing file:\n" + path, "club.rdf");
  EXPECT_EQ(report.Text(), "");
  EXPECT_TRUE(backend.WindowExists(gProgram.mainWindow));
  EXPECT_EQ(TempFolder::ReadBytes(path), old);
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"club.rdf"});

  // File New after the same failure is abandoned: the changed document stays.
  backend.QueueAnswer(kIdYes);
  {
    FileSizeLimit limit(4096);
    backend.SendCommand(gProgram.mainWindow, kCmdNew);
  }
  EXPECT_EQ(backend.Boxes().back().text, "Error writing file:\n" + path);
  EXPECT_TRUE(gDocument.changed);
  EXPECT_EQ(gDocument.documentName, "club.rdf");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&gDocument.contents.at(kDocCommentOffset))),
            "changed since");
  EXPECT_EQ(TempFolder::ReadBytes(path), old);
}

// The file itself may be written though its folder may not: File Save rewrites it in place
// (keeping a copy of the old contents in the backups folder until the new ones are on disk);
// a new file in that folder still cannot be made.
TEST_F(FailedSaveTest, AWritableFileInAFolderTheUserCannotWriteIntoIsSavedInPlace) {
  const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
  if (!user) GTEST_SKIP() << "running as root and there is no user nobody to drop to";
  const std::string path = OpenChanged("locked/club.rdf");
  const fs::path locked = folder.Path() / "locked", data = folder.Path() / "data";
  fs::create_directory(data);
  Own(path, *user);
  Own(locked, *user);
  Own(data, *user);
  fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);

  const UnprivilegedResult result = RunUnprivileged([&] {
    PieceReport report;
    report.Expect(SaveDocument(), "File Save answered false");
    report.Expect(BoxTextsOf(backend).empty(), "a box was shown: " + BoxTextsOf(backend));
    report.Expect(!gDocument.changed, "the document still counts as changed");
    backend.QueueFileAnswer((locked / "other.rdf").string());
    report.Expect(!SaveDocumentAs(), "File Save As of a new file answered true");
    return report.Text();
  });
  fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
  ASSERT_TRUE(result.ran);
  EXPECT_EQ(result.problems, "");
  DocumentData saved;
  ASSERT_TRUE(ReadRadioDataFile(gProgram.mainWindow, saved, path));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&saved.at(kDocCommentOffset))),
            "changed since");
  EXPECT_EQ(EntriesOf(locked), std::set<std::string>{"club.rdf"});
  EXPECT_EQ(EntriesOf(data / "tavrix" / "backups"), std::set<std::string>{});
}

// Another program saved the file since it was opened: File Save asks before throwing that away.
// No keeps the other program's file and the document still changed; Yes saves over it.
TEST_F(FailedSaveTest, FileSaveAsksBeforeOverwritingAFileChangedOnDisk) {
  const std::string path = OpenChanged("club.rdf");
  const std::string question =
      "club.rdf has been changed on disk since it was opened or saved.\n"
      "Overwrite it with this document?";
  // Saved and changed again here: no question, the file is the program's own.
  EXPECT_TRUE(SaveDocument());
  EXPECT_TRUE(backend.Boxes().empty());
  Panel().Type(kCommentEdit, "mine");

  WriteRadioFile("club.rdf", "theirs");
  const TempFolder::Bytes theirs = TempFolder::ReadBytes(path);
  backend.QueueAnswer(kIdNo);
  EXPECT_FALSE(SaveDocument());
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(backend.Boxes()[0].text, question);
  EXPECT_EQ(backend.Boxes()[0].caption, "FT-10 Tavrix");
  EXPECT_EQ(backend.Boxes()[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(backend.Boxes()[0].icon, MsgIcon::Question);
  EXPECT_EQ(TempFolder::ReadBytes(path), theirs);
  EXPECT_TRUE(gDocument.changed);

  // The close prompt's Yes goes through the same question.
  backend.QueueAnswer(kIdYes);
  backend.QueueAnswer(kIdNo);
  EXPECT_FALSE(ConfirmClose(gProgram.mainWindow));
  EXPECT_EQ(backend.Boxes().back().text, question);
  EXPECT_EQ(TempFolder::ReadBytes(path), theirs);

  backend.QueueAnswer(kIdYes);
  EXPECT_TRUE(SaveDocument());
  EXPECT_EQ(backend.Boxes().back().text, question);
  EXPECT_FALSE(gDocument.changed);
  DocumentData saved;
  ASSERT_TRUE(ReadRadioDataFile(gProgram.mainWindow, saved, path));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&saved.at(kDocCommentOffset))), "mine");

  // A file that has gone loses nothing: it is written again without a question.
  const std::size_t boxes = backend.Boxes().size();
  fs::remove(path);
  Panel().Type(kCommentEdit, "again");
  EXPECT_TRUE(SaveDocument());
  EXPECT_EQ(backend.Boxes().size(), boxes);
  EXPECT_TRUE(fs::exists(path));
}

// A FIFO named like a radio data file, with a writer holding it open and a whole valid document
// waiting in it: File Open refuses it at once instead of reading from it (or, with nothing in
// it, waiting for ever), and the document stays as it was.
TEST_F(FailedSaveTest, FileOpenRefusesAFifo) {
  Panel().Type(kCommentEdit, "mine");
  const std::string valid = WriteRadioFile("valid.rdf", "from the pipe");
  const std::string fifo = folder.PathOf("pipe.rdf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FileHandle writer(::open(fifo.c_str(), O_RDWR | O_NONBLOCK));
  ASSERT_TRUE(writer.Valid());
  const TempFolder::Bytes document = TempFolder::ReadBytes(valid);
  ASSERT_EQ(::write(writer.Get(), document.data(), document.size()),
            static_cast<ssize_t>(document.size()));

  backend.QueueAnswer(kIdNo);  // the changed document is not saved first
  backend.QueueFileAnswer(fifo);
  OpenDocument();
  ASSERT_EQ(backend.Boxes().size(), 2u) << BoxTextsOf(backend);
  EXPECT_EQ(backend.Boxes()[1].text, "Cannot open file:\n" + fifo);
  EXPECT_EQ(backend.Boxes()[1].icon, MsgIcon::Stop);
  EXPECT_EQ(gDocument.documentName, kNewDocumentName);
  EXPECT_TRUE(gDocument.changed);
  EXPECT_EQ(Panel().Text(kCommentEdit), "mine");
}

}  // namespace
