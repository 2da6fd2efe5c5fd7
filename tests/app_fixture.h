// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the desktop program's tests: a clean headless back end, a profile file of the
// test's own, a folder for radio files, and the program's state reset. StartProgram makes the
// main window and the settings panel as start-up does and a new document in them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "app/recent_files.h"
#include "app/startup.h"
#include "diag/debug_tools.h"
#include "headless_fixture.h"
#include "image/document_lifecycle.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "merge_print/csv_commands.h"
#include "temp_folder.h"
#include "test_home.h"

class AppFixture : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    ASSERT_TRUE(folder.Valid());
    // The profile lives apart from the radio files the tests look at.
    std::filesystem::create_directories(profileFolder.Path() / "tavrix");
    profilePath = profileFolder.PathOf("tavrix/win.ini");
    ::setenv("TAVRIX_PROFILE", profilePath.c_str(), 1);
    // Backups of radio reads go to a folder of the test's own.
    ::setenv("XDG_DATA_HOME", profileFolder.PathOf("data").c_str(), 1);
    ResetProgramState(Edition::Ft10);
  }
  void TearDown() override {
    ResetProgramState(Edition::Ft10);
    ::unsetenv("TAVRIX_PROFILE");
    PointXdgFoldersAtTestHome();
    HeadlessFixture::TearDown();
  }

  // The program's state as at start-up, in the edition.
  static void ResetProgramState(Edition edition) {
    ::ResetProgramState();
    SetEdition(edition);
  }

  // The main window, the panel and a new document, as start-up leaves them.
  void StartProgram() {
    ASSERT_TRUE(CreateMainWindowAndPanel());
    ASSERT_NE(gProgram.panel, kNoWindow);
    NewDocument();
  }

  HeadlessDialog& Panel() { return *backend.FindModeless("DlgMain"); }
  std::string Title() { return backend.WindowTitle(gProgram.mainWindow); }
  // The title as the desktop shows it, " *" marking unsaved changes.
  std::string ShownTitle() {
    return Title() + (backend.IsWindowModified(gProgram.mainWindow) ? " *" : "");
  }

  void WriteProfile(const std::string& text) { std::ofstream(profilePath) << text; }
  std::string ProfileText() const { return TempFolder::ReadText(profilePath); }

  // A radio data file of a new document of the edition, with a comment to tell files apart.
  std::string WriteRadioFile(const std::string& name, const std::string& comment = "",
                             bool keypad99 = false) {
    DocumentData doc;
    MakeNewDocumentContents(doc, gProgram.edition, keypad99);
    for (size_t i = 0; i < comment.size(); ++i)
      doc.at(kDocCommentOffset + static_cast<int>(i)) = static_cast<std::uint8_t>(comment[i]);
    const std::string path = folder.PathOf(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_EQ(WriteRadioDataFile(path, doc), WriteResult::Ok);
    return path;
  }

  // Forgets the dialog scripts that no dialog used, keeping every failure: a command whose
  // dialog comes from a subsystem still on its placeholder opens none. Windows go too.
  void ForgetUnusedScripts() {
    const std::vector<std::string> failures = backend.TakeFailures();
    backend.Reset();
    for (const std::string& failure : failures) backend.AddFailure(failure);
    gProgram.mainWindow = kNoWindow;
    gProgram.panel = kNoWindow;
  }

  const HeadlessBackend::ShownBox& LastBox() const { return backend.Boxes().back(); }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : backend.Boxes()) texts.push_back(box.text);
    return texts;
  }

  TempFolder folder;
  TempFolder profileFolder;
  std::string profilePath;
};
