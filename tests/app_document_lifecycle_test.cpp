// SPDX-License-Identifier: GPL-3.0-or-later
// The document's lifecycle: new documents, open, command-line open, save and save as, the save
// prompt, the title, and what the profile learns from them (DataDir, Keypad).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/settings_panel.h"
#include "app_fixture.h"
#include "channels/channel_ops.h"
#include "file_size_limit.h"
#include "image/document_lifecycle.h"
#include "image/image_layout.h"
#include "platform/profile.h"
#include "resources/settings_panel_controls.h"

namespace fs = std::filesystem;

namespace {

using enum SettingsPanelIds::Id;

// Drives new, open, save and close on the live document and checks the three places where they
// leave their mark: gDocument, the profile and the file on disk. Answers to file windows and
// message boxes are queued first and used up when the call under test asks. Edits are typed into
// the settings panel and reach gDocument when an operation pulls the panel in, so the order of
// typing, pulling and comparing matters in these tests.
class LifecycleTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartProgram();
  }
  // Needs at least one file window to have been asked for; on an empty list back() is undefined.
  const FileDialogRequest& LastFileRequest() const { return backend.FileRequests().back().request; }
  // Saves the live document through Save As into the test folder.
  void SaveAs(const std::string& name) {
    backend.QueueFileAnswer(folder.PathOf(name));
    // A failed ASSERT returns from this helper and not from the test, which goes on and reports
    // its own failures after it.
    ASSERT_TRUE(SaveDocumentAs());
  }
  void Open(const std::string& path) {
    backend.QueueFileAnswer(path);
    OpenDocument();
  }
  // Changes the panel alone; gDocument keeps its old comment and changed flag until the panel is
  // pulled in.
  void ChangePanelComment(const std::string& text) { Panel().Type(kCommentEdit, text); }
};

TEST_F(LifecycleTest, ANewDocumentIsTheEditionsDefaultsNamedNonameInTheDataFolder) {
  // Set after StartProgram has made its own new document, so the NewDocument below is the first to
  // see these values.
  gProfile.dataDir = "/home/ham/radio";
  gProfile.keypad = true;
  gDocument.changed = true;
  NewDocument();
  DocumentData expected;
  MakeNewDocumentContents(expected, Edition::Ft10, true);
  EXPECT_TRUE(gDocument.contents == expected);
  EXPECT_EQ(gDocument.documentName, "NONAME.RDF");
  EXPECT_EQ(gDocument.documentPath, "/home/ham/radio/NONAME.RDF");
  EXPECT_FALSE(gDocument.changed);
  EXPECT_TRUE(gDocument.untitled);
  EXPECT_EQ(Title(), "FT-10 Tavrix - NONAME.RDF");
  EXPECT_EQ(Panel().Selection(kKeypadList), 1);  // the panel shows the new document

  // The path is folder, slash and name, so an empty data folder leaves the slash in front.
  gProfile.dataDir.clear();
  NewDocument();
  EXPECT_EQ(gDocument.documentPath, "/NONAME.RDF");
}

TEST_F(LifecycleTest, SavingAnUntitledDocumentGoesThroughSaveAs) {
  ASSERT_TRUE(gDocument.untitled);
  backend.QueueFileAnswer(folder.PathOf("club.rdf"));
  EXPECT_TRUE(SaveDocument());
  ASSERT_EQ(backend.FileRequests().size(), 1u);
  EXPECT_TRUE(backend.FileRequests()[0].save);
  const FileDialogRequest& request = LastFileRequest();
  EXPECT_EQ(request.title, "Save Radio File");
  EXPECT_EQ(request.fileName, "");
  EXPECT_EQ(request.defaultExt, "rdf");
  EXPECT_TRUE(request.overwritePrompt);
  EXPECT_TRUE(request.pathMustExist);
  ASSERT_EQ(request.filters.size(), 2u);
  EXPECT_EQ(request.filters[0],
            (std::pair<std::string, std::string>{"Radio Files (*.rdf)", "*.rdf"}));
  EXPECT_EQ(request.filters[1], (std::pair<std::string, std::string>{"All files (*.*)", "*.*"}));

  EXPECT_EQ(TempFolder::ReadBytes(folder.PathOf("club.rdf")).size(), 6603u);
  EXPECT_EQ(gDocument.documentName, "club.rdf");
  EXPECT_EQ(gDocument.documentPath, folder.PathOf("club.rdf"));
  EXPECT_FALSE(gDocument.untitled);
  EXPECT_FALSE(gDocument.changed);
  EXPECT_EQ(Title(), "FT-10 Tavrix - club.rdf");
}

TEST_F(LifecycleTest, SaveWritesTheChannelSummaryAndTheDocumentAsItIs) {
  SaveAs("club.rdf");
  // This edit is still in the panel when SaveDocument is called, so finding it in the file proves
  // that saving pulls the panel in.
  ChangePanelComment("Repeaters");
  EXPECT_TRUE(SaveDocument());
  EXPECT_EQ(backend.FileRequests().size(), 1u);  // no second dialog
  EXPECT_FALSE(gDocument.changed);
  DocumentData read;
  ASSERT_TRUE(ReadRadioDataFile(gProgram.mainWindow, read, folder.PathOf("club.rdf")));
  EXPECT_TRUE(read == gDocument.contents);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.data() + kDocCommentOffset)),
            "Repeaters");
  // Building the summary once more on a copy must change nothing; if the save had skipped that
  // step, a stale summary would differ here.
  DocumentData summarised = gDocument.contents;
  BuildChannelSummary(summarised, Edition::Ft10);
  EXPECT_TRUE(read == summarised);
}

TEST_F(LifecycleTest, SaveAsOffersTheBareNameLastChosenInAnOpenOrSaveAsDialog) {
  SaveAs("first.rdf");
  SaveAs("second.rdf");
  // The request is recorded as the window opens, before its answer counts, so the second Save As
  // still offers the name chosen in the first.
  EXPECT_EQ(LastFileRequest().fileName, "first.rdf");

  const std::string other = WriteRadioFile("other/third.rdf");
  Open(other);
  SaveAs("fourth.rdf");
  // The name comes from the file opened in between, without its folder, and not from second.rdf.
  EXPECT_EQ(LastFileRequest().fileName, "third.rdf");

  // A cancelled Open leaves the name as it was.
  backend.QueueFileAnswer(std::nullopt);
  OpenDocument();
  backend.QueueFileAnswer(std::nullopt);
  EXPECT_FALSE(SaveDocumentAs());
  EXPECT_EQ(LastFileRequest().fileName, "fourth.rdf");
}

TEST_F(LifecycleTest, OpenReplacesTheDocumentAndNamesIt) {
  // The last argument asks for the 99-channel keypad, which the channel count below confirms,
  // while the profile still says 30.
  const std::string path = WriteRadioFile("radios/club.rdf", "Club", true);
  gDocument.changed = false;
  Open(path);
  const FileDialogRequest& request = LastFileRequest();
  EXPECT_FALSE(backend.FileRequests().back().save);
  EXPECT_EQ(request.title, "Open Radio File");
  EXPECT_TRUE(request.fileMustExist);
  EXPECT_TRUE(request.pathMustExist);
  EXPECT_TRUE(request.hideReadOnly);
  EXPECT_EQ(request.defaultExt, "rdf");
  EXPECT_EQ(request.fileName, "");

  EXPECT_EQ(gDocument.documentName, "club.rdf");
  EXPECT_EQ(gDocument.documentPath, path);
  EXPECT_FALSE(gDocument.changed);
  EXPECT_FALSE(gDocument.untitled);
  EXPECT_EQ(Title(), "FT-10 Tavrix - club.rdf");
  EXPECT_EQ(Panel().Text(kCommentEdit), "Club");
  EXPECT_EQ(ChannelCount(gDocument.contents), 99);
  // Opening does not touch the Keypad key.
  EXPECT_FALSE(gProfile.keypad);
  // "absent" is the fallback, so getting it back means that no Keypad key was written.
  EXPECT_EQ(GetProfileString("FT-10 Tavrix", "Keypad", "absent"), "absent");
}

TEST_F(LifecycleTest, AFileThatIsNoRadioDataFileLeavesTheDocumentAlone) {
  ChangePanelComment("mine");
  // Pulled in before the copy is taken; otherwise opening the file would pull the comment in
  // itself and the contents would differ from before.
  PanelToImage();
  const RadioDocument before = gDocument;
  const std::string path = folder.Write("junk.rdf", TempFolder::Bytes(100, 0x41));
  backend.QueueAnswer(kIdNo);  // do not save the changed document
  Open(path);
  // The save question comes first and the reader's error after it, so the last box is the error.
  ASSERT_GE(backend.Boxes().size(), 2u);
  EXPECT_EQ(LastBox().icon, MsgIcon::Stop);
  EXPECT_EQ(LastBox().caption, "FT-10 Tavrix");
  EXPECT_TRUE(gDocument.contents == before.contents);
  EXPECT_EQ(gDocument.documentName, before.documentName);
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(LifecycleTest, TheProfileLearnsTheDataFolderOnlyWhenItChanges) {
  const std::string dir = folder.PathOf("radios");
  const std::string path = WriteRadioFile("radios/a.rdf");
  WriteProfile("; mine\n[FT-10 Tavrix]\nDataDir=" + dir + "\n");
  // The value in memory has to match the file text, because the new folder is compared with it to
  // decide whether DataDir is written.
  gProfile.dataDir = dir;
  const std::string before = ProfileText();
  Open(path);
  // An exact match of the whole text: a DataDir line written again in another place or form would
  // show here.
  EXPECT_EQ(ProfileText(), before + "Recent1=" + path + "\n");  // only the recent-files list
  EXPECT_EQ(gProfile.dataDir, dir);
  EXPECT_EQ(LastFileRequest().initialDir, dir);

  const std::string elsewhere = WriteRadioFile("other/b.rdf");
  Open(elsewhere);
  EXPECT_EQ(gProfile.dataDir, folder.PathOf("other"));
  EXPECT_EQ(GetProfileString("FT-10 Tavrix", "DataDir", ""), folder.PathOf("other"));
  // The user's own comment line must survive the rewriting of a key.
  EXPECT_NE(ProfileText().find("; mine"), std::string::npos);

  SaveAs("c.rdf");
  // The window opened in the old folder; the folder of the chosen file becomes the data folder
  // after that, as the next check shows.
  EXPECT_EQ(LastFileRequest().initialDir, folder.PathOf("other"));
  EXPECT_EQ(GetProfileString("FT-10 Tavrix", "DataDir", ""), folder.Path().string());
  NewDocument();
  EXPECT_EQ(gDocument.documentPath, folder.PathOf("NONAME.RDF"));
}

TEST_F(LifecycleTest, SavingANinetyNineChannelDocumentRewritesTheKeypadKey) {
  WriteProfile("[FT-10 Tavrix]\nKeypad=0\n");
  gProfile.keypad = false;
  // Entry 1 of the list is the 99-channel keypad and entry 0 the 30-channel one; the choice waits
  // in the panel until the save.
  Panel().Choose(kKeypadList, 1);
  SaveAs("big.rdf");
  EXPECT_TRUE(gProfile.keypad);
  EXPECT_EQ(GetProfileString("FT-10 Tavrix", "Keypad", ""), "1");
  NewDocument();
  EXPECT_EQ(ChannelCount(gDocument.contents), 99);

  // Saving a 30-channel document writes "0"; saving it again writes nothing.
  Panel().Choose(kKeypadList, 0);
  // NewDocument made the document untitled again, so this save asks for a name. The second save
  // below has one and needs no answer.
  backend.QueueFileAnswer(folder.PathOf("small.rdf"));
  ASSERT_TRUE(SaveDocument());
  EXPECT_EQ(GetProfileString("FT-10 Tavrix", "Keypad", ""), "0");
  const std::string text = ProfileText();
  ASSERT_TRUE(SaveDocument());
  EXPECT_EQ(ProfileText(), text);
}

TEST_F(LifecycleTest, ThePanelIsPulledInBeforeTheSavePromptDecides) {
  // Nothing changed: no prompt.
  EXPECT_TRUE(ConfirmClose(gProgram.mainWindow));
  EXPECT_TRUE(backend.Boxes().empty());

  // Only the panel holds a change: the prompt appears.
  ChangePanelComment("new comment");
  backend.QueueAnswer(kIdCancel);
  EXPECT_FALSE(ConfirmClose(gProgram.mainWindow));
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(LastBox().text, "NONAME.RDF has been changed.\nSave file before closing?");
  EXPECT_EQ(LastBox().caption, "FT-10 Tavrix");
  EXPECT_EQ(LastBox().buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(LastBox().icon, MsgIcon::Question);
  EXPECT_EQ(LastBox().owner, gProgram.mainWindow);
  EXPECT_TRUE(gDocument.changed);

  // Answering No closes without saving and leaves the changed flag set, which is why the next two
  // calls ask again.
  backend.QueueAnswer(kIdNo);
  EXPECT_TRUE(ConfirmClose(gProgram.mainWindow));

  // Yes saves; a cancelled save answers false.
  backend.QueueAnswer(kIdYes);
  // Two queues are in play: kIdYes answers the message box, and the empty file answer cancels the
  // Save As that follows, as the document is untitled.
  backend.QueueFileAnswer(std::nullopt);
  EXPECT_FALSE(ConfirmClose(gProgram.mainWindow));
  backend.QueueAnswer(kIdYes);
  backend.QueueFileAnswer(folder.PathOf("kept.rdf"));
  EXPECT_TRUE(ConfirmClose(gProgram.mainWindow));
  EXPECT_FALSE(gDocument.changed);
  EXPECT_TRUE(fs::exists(folder.PathOf("kept.rdf")));
}

TEST_F(LifecycleTest, AFailedSaveKeepsTheOldFileAndTheDocumentsState) {
  SaveAs("club.rdf");
  const TempFolder::Bytes old = TempFolder::ReadBytes(folder.PathOf("club.rdf"));
  ChangePanelComment("will not fit");
  {
    // A radio data file takes 6603 bytes, so a limit of 4096 makes the write fail part way. The
    // inner braces end the limit before the checks that follow.
    FileSizeLimit limit(4096);
    EXPECT_FALSE(SaveDocument());
  }
  EXPECT_EQ(LastBox().text, "Error writing file:\n" + folder.PathOf("club.rdf"));
  EXPECT_EQ(LastBox().caption, "FT-10 Tavrix");
  EXPECT_EQ(LastBox().icon, MsgIcon::Stop);
  EXPECT_EQ(TempFolder::ReadBytes(folder.PathOf("club.rdf")), old);
  // The folder holds club.rdf and nothing else, so the failed write left no partial or temporary
  // file behind.
  EXPECT_EQ(folder.Entries(), (std::set<std::string>{"club.rdf"}));
  EXPECT_TRUE(gDocument.changed);
  EXPECT_FALSE(gDocument.untitled);

  // Save As into a folder that does not exist: the name and the flags stay.
  backend.QueueFileAnswer(folder.PathOf("missing/new.rdf"));
  EXPECT_FALSE(SaveDocumentAs());
  EXPECT_EQ(LastBox().text, "Cannot create file:\n" + folder.PathOf("missing/new.rdf"));
  EXPECT_EQ(gDocument.documentName, "club.rdf");
  EXPECT_TRUE(gDocument.changed);
  EXPECT_EQ(Title(), "FT-10 Tavrix - club.rdf");
}

TEST_F(LifecycleTest, ACommandLineNameGetsItsExtensionOnlyWithAFolderPart) {
  const std::string cwd = fs::current_path().string();
  struct Case {
    std::string argument, path;
  };
  // The extension is judged on the last part of the path: the dot in radio.d does not count as
  // one, while .bak is kept. A bare MyRadio stays as it is, but ./club has a folder part and
  // becomes club.rdf. Relative names are joined to the current folder, and the .. step is folded
  // away.
  const Case cases[] = {
      {"/home/ham/radio/MyRadio", "/home/ham/radio/MyRadio.rdf"},
      {"/home/ham/radio/MyRadio.bak", "/home/ham/radio/MyRadio.bak"},
      {"/home/ham/radio.d/MyRadio", "/home/ham/radio.d/MyRadio.rdf"},
      {"MyRadio", cwd + "/MyRadio"},
      {"radio/MyRadio", cwd + "/radio/MyRadio.rdf"},
      {"./club", cwd + "/club.rdf"},
      {"/home/ham/../ham/My Radio", "/home/ham/My Radio.rdf"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLineDocumentPath(c.argument), c.path) << c.argument;
}

TEST_F(LifecycleTest, OpeningFromTheCommandLineNamesTheDocumentAndItsFolder) {
  const std::string path = WriteRadioFile("radios/Club.rdf", "from the command line");
  // Given without its extension; radios/Club has a folder part, so .rdf is added and the file
  // written above is found.
  OpenFromCommandLine(folder.PathOf("radios/Club"));
  EXPECT_EQ(gDocument.documentPath, path);
  EXPECT_EQ(gDocument.documentName, "Club.rdf");
  EXPECT_FALSE(gDocument.untitled);
  EXPECT_FALSE(gDocument.changed);
  EXPECT_EQ(Title(), "FT-10 Tavrix - Club.rdf");
  EXPECT_EQ(Panel().Text(kCommentEdit), "from the command line");
  EXPECT_EQ(gProfile.dataDir, folder.PathOf("radios"));
  EXPECT_EQ(GetProfileString("FT-10 Tavrix", "DataDir", ""), folder.PathOf("radios"));

  // A relative name is taken from the current folder.
  const fs::path cwd = fs::current_path();
  fs::current_path(folder.Path());
  OpenFromCommandLine("radios/Club.rdf");
  // The current folder belongs to the whole process, so it is put back for the tests that run
  // after this one.
  fs::current_path(cwd);
  EXPECT_EQ(gDocument.documentPath, path);
}

TEST_F(LifecycleTest, ACommandLineFileThatCannotBeReadLeavesTheNewDocument) {
  OpenFromCommandLine(folder.PathOf("nothing/here"));
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(LastBox().icon, MsgIcon::Stop);
  // The message names the path with the added extension, the one that was really tried.
  EXPECT_NE(LastBox().text.find(folder.PathOf("nothing/here.rdf")), std::string::npos);
  EXPECT_EQ(gDocument.documentName, "NONAME.RDF");
  EXPECT_TRUE(gDocument.untitled);
  // A failed open must not teach the profile a folder.
  EXPECT_EQ(gProfile.dataDir, "");

  // No file named: nothing happens at all.
  OpenFromCommandLine("");
  // Still the one box from the failed open above.
  EXPECT_EQ(backend.Boxes().size(), 1u);
}

}  // namespace
