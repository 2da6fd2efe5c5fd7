// SPDX-License-Identifier: GPL-3.0-or-later
// File Export CSV and Import CSV in the program, driven as a user drives them: the file dialogs,
// the "Import CSV Channels" dialog with the merge's start and room rules, and the messages.
#include "merge_print/csv_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "channels/channel_ops.h"
#include "csv_fixture.h"
#include "image/document_lifecycle.h"
#include "resources/main_menu.h"

namespace {

using Ids = CsvImportIds;

// Tests on this fixture queue the file dialog's answer, the replies to message boxes and the
// dialog handler before they send the menu command, because the whole exchange with the user runs
// inside that one Command call. The checks that follow read the boxes, file requests and help
// calls that the backend has recorded by then.
class CsvCommandsTest : public AppFixture {
 protected:
  // SetUp calls this once the derived fixture is fully constructed, so an override decides which
  // edition the program state is reset to before StartProgram runs.
  virtual Edition StartEdition() const { return Edition::Ft10; }
  void SetUp() override {
    AppFixture::SetUp();
    ResetProgramState(StartEdition());
    StartProgram();
    gProgram.helpPath = "/usr/share/tavrix/help/ft10";
  }
  bool Command(int id) { return backend.SendCommand(gProgram.mainWindow, id); }
  std::string WriteText(const std::string& name, const std::string& text) {
    return folder.Write(name, TempFolder::Bytes(text.begin(), text.end()));
  }
  // Out through the menu and back into a new document: the same memory, byte for byte. The rows
  // go to their Location; channel 1 of a new document is programmed, so the user overwrites.
  void ExpectTheMenuRoundTripGivesBackTheSameMemory() {
    // Read from the running program instead of being fixed, so the same body serves the fixtures
    // of both editions.
    const Edition edition = gProgram.edition;
    for (const bool keypad99 : {false, true}) {
      SCOPED_TRACE(keypad99 ? "99 channels" : "30 channels");
      const std::unique_ptr<DocumentData> source = CsvRoundTripDocument(edition, keypad99);
      // The document gets a copy. The source itself stays untouched as the reference for the
      // comparison after the import.
      gDocument.contents = *source;
      ShowDocumentInPanel();
      // Boxes pile up over the whole test, and the second pass starts with those of the first
      // import. Only a count taken here can show that the export added none.
      const std::size_t boxes = backend.Boxes().size();
      backend.QueueFileAnswer(folder.PathOf("round.csv"));
      Command(kCmdExportCsv);
      EXPECT_EQ(backend.Boxes().size(), boxes);

      MakeNewDocumentContents(gDocument.contents, edition, keypad99);
      ShowDocumentInPanel();
      // Cleared so that the check after the import proves that the import itself set the flag.
      gDocument.changed = false;
      // The choice outlives an import. Left set by the first pass, it would open the second dialog
      // with the box ticked, and the click on kOverwrite below would then untick it.
      gCsvImport.overwrite = false;  // as the first import of a run finds it
      backend.QueueFileAnswer(folder.PathOf("round.csv"));
      // The exported file has a Location column, so placing by location is offered and ticked, and
      // the start channel has no use and is disabled.
      backend.OnDialog("DlgImportCsv", [this](HeadlessDialog& dlg) {
        EXPECT_TRUE(dlg.IsChecked(Ids::kByLocation));
        EXPECT_TRUE(dlg.IsEnabled(Ids::kByLocation));
        EXPECT_FALSE(dlg.IsEnabled(Ids::kStart));
        dlg.Click(kIdOk);  // channel 1 is programmed: refused, and the dialog stays
        EXPECT_NE(LastBox().text.find("line 2: Location 1 is programmed already"),
                  std::string::npos)
            << LastBox().text;
        EXPECT_FALSE(dlg.Ended());
        dlg.Click(Ids::kOverwrite);
        dlg.Click(kIdOk);
      });
      // This No is used up by the box that the first OK raises. It leaves the dialog open, and the
      // second OK, now with overwrite ticked, places the rows without asking.
      backend.QueueAnswer(kIdNo);  // to importing all but the row for channel 1
      Command(kCmdImportCsv);
      EXPECT_TRUE(gDocument.changed);
      EXPECT_TRUE(SameChannelMemory(gDocument.contents, *source));
    }
  }
  // Channels 1..5 programmed (channel 1 is in every new document).
  void ProgramFirstFive() {
    // Indices count from 0, so this fills 1 to 4 from index 0 and leaves channel 6 as the first
    // empty one.
    for (int n = 1; n < 5; ++n) CopyChannel(gDocument.contents, n, 0);
  }
};

TEST_F(CsvCommandsTest, ExportWritesTheProgrammedChannelsToTheChosenFile) {
  // The comma forces the exporter to quote this field, which the search for the quoted text relies
  // on.
  SetChannelComment(gDocument.contents, 0, "home, sweet home");
  // The name is given without an extension, and the file is then looked for as list.csv, so the
  // default extension has to be added on the way.
  backend.QueueFileAnswer(folder.PathOf("list"));
  Command(kCmdExportCsv);
  ASSERT_EQ(backend.FileRequests().size(), 1u);
  const FileDialogRequest& asked = backend.FileRequests()[0].request;
  EXPECT_EQ(asked.title, "Export CSV Channel List");
  EXPECT_EQ(asked.fileName, "NONAME.csv");
  EXPECT_EQ(asked.defaultExt, "csv");
  EXPECT_TRUE(asked.overwritePrompt);
  EXPECT_EQ(asked.filters.front().second, "*.csv");
  // This compares with the converter's own output, so it proves only that the command writes that
  // text whole. The format itself is pinned down in the tests of the converter.
  EXPECT_EQ(TempFolder::ReadText(folder.PathOf("list.csv")),
            ChannelsToCsv(gDocument.contents, Edition::Ft10));
  EXPECT_NE(TempFolder::ReadText(folder.PathOf("list.csv")).find("\"home, sweet home\""),
            std::string::npos);
  EXPECT_FALSE(gDocument.changed);

  // The folder does not exist, so creating the file fails. Finding exactly one box afterwards also
  // shows that the successful export before it raised none.
  backend.QueueFileAnswer(folder.PathOf("missing/list.csv"));
  Command(kCmdExportCsv);
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(LastBox().text, "Cannot create file:\n" + folder.PathOf("missing/list.csv"));
  EXPECT_EQ(LastBox().caption, "FT-10 Tavrix");
}

TEST_F(CsvCommandsTest, ImportProposesTheLongestEmptyRunAndChangesTheDocumentAtOk) {
  ProgramFirstFive();
  const std::string csv =
      WriteText("club.csv", "Name,Frequency,Duplex,Comment\nRPT1,146.94,-,club\nSPL,146.52,,\n");
  backend.QueueFileAnswer(csv);
  backend.OnDialog("DlgImportCsv", [](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Title(), "Import CSV Channels");
    EXPECT_EQ(dlg.Text(Ids::kFile), "club.csv");
    EXPECT_EQ(dlg.Text(Ids::kCount), "2");
    // Channels 1 to 5 are taken, so the longest empty run starts at 6. The two rows then land at
    // indices 5 and 6, and index 7 stays empty.
    EXPECT_EQ(dlg.Text(Ids::kStart), "6");
    EXPECT_FALSE(dlg.IsChecked(Ids::kOverwrite));
    dlg.Click(kIdOk);
  });
  Command(kCmdImportCsv);
  EXPECT_TRUE(backend.Boxes().empty());
  EXPECT_TRUE(gDocument.changed);
  EXPECT_TRUE(IsChannelProgrammed(gDocument.contents, 5));
  EXPECT_TRUE(IsChannelProgrammed(gDocument.contents, 6));
  EXPECT_FALSE(IsChannelProgrammed(gDocument.contents, 7));
  EXPECT_EQ(ChannelAlphaText(gDocument.contents, 5), "RPT1");
  EXPECT_EQ(ChannelComment(gDocument.contents, 5), "club");
  EXPECT_EQ(backend.FileRequests()[0].request.title, "Import CSV Channel List");
}

TEST_F(CsvCommandsTest, ABadStartOrNoRoomKeepsTheDialogOpenAndCancelChangesNothing) {
  ProgramFirstFive();
  const std::string csv = WriteText("two.csv", "Frequency\n146.52\n146.54\n");
  // A full copy taken before the import, so that any change made before Cancel would show up in
  // the comparison.
  const RadioDocument before = gDocument;
  backend.QueueFileAnswer(csv);
  backend.OnDialog("DlgImportCsv", [&](HeadlessDialog& dlg) {
    // Channels count from 1, so 0 is below the range. The focus goes back to the field that has to
    // be corrected.
    dlg.Type(Ids::kStart, "0");
    dlg.Click(kIdOk);
    EXPECT_EQ(LastBox().text, "Illegal Start Channel");
    EXPECT_EQ(dlg.FocusedControl(), Ids::kStart);
    // Without overwrite the room ends at a programmed channel, so starting on one leaves no room
    // even for the first row.
    dlg.Type(Ids::kStart, "5");  // channel 5 is programmed
    dlg.Click(kIdOk);
    EXPECT_EQ(LastBox().text,
              "Cannot fit selected memories.\nUse lower start channel, and/or select overwrite.");
    EXPECT_EQ(LastBox().icon, MsgIcon::Stop);
    EXPECT_FALSE(dlg.Ended());
    dlg.Click(Ids::kHelp);
    dlg.Click(kIdCancel);
  });
  Command(kCmdImportCsv);
  EXPECT_TRUE(gDocument.contents == before.contents);
  EXPECT_FALSE(gDocument.changed);
  ASSERT_EQ(backend.HelpCalls().size(), 1u);
  EXPECT_EQ(backend.HelpCalls()[0].context, Ids::kHelpContext);

  // With overwrite the same start replaces channels 5 and 6, and the choice is remembered.
  backend.QueueFileAnswer(csv);
  backend.OnDialog("DlgImportCsv", [](HeadlessDialog& dlg) {
    // Start 4 puts the two rows into channels 4 and 5, both programmed. Index 4 therefore holds
    // the second row, 146.54 MHz.
    dlg.Type(Ids::kStart, "4");
    dlg.Click(Ids::kOverwrite);
    dlg.Click(kIdOk);
  });
  Command(kCmdImportCsv);
  EXPECT_TRUE(gDocument.changed);
  EXPECT_EQ(ReceiveFrequency(*ChannelRecordAt(std::as_const(gDocument.contents), 4), Edition::Ft10),
            146540000);
  EXPECT_TRUE(gCsvImport.overwrite);
}

TEST_F(CsvCommandsTest, RefusedRowsAreListedByLineAndNoDialogOpens) {
  std::string text = "Frequency,Skip\n146.52,\n999,\n";
  for (int i = 0; i < 14; ++i) text += "146.52,X\n";
  const std::string csv = WriteText("bad.csv", text);
  const RadioDocument before = gDocument;
  backend.QueueFileAnswer(csv);
  backend.QueueAnswer(kIdNo);  // to importing the one row that fits
  Command(kCmdImportCsv);
  ASSERT_EQ(backend.Boxes().size(), 1u);
  const std::string& shown = LastBox().text;
  EXPECT_EQ(shown.substr(0, shown.find("\nline 5")),
            "Cannot import bad.csv:\n"
            "line 3: Frequency 999.000000 MHz is outside 100.000-180.000 MHz\n"
            "line 4: Skip \"X\" is not empty or S");
  EXPECT_EQ(shown.substr(shown.find("\n(and")),
            "\n(and 3 more)\n\nImport the 1 row(s) that fit and leave these out?");
  EXPECT_EQ(LastBox().buttons, MsgButtons::YesNo);
  EXPECT_EQ(LastBox().icon, MsgIcon::Stop);
  EXPECT_TRUE(gDocument.contents == before.contents);

  // A list with only a header holds nothing to import.
  backend.QueueFileAnswer(WriteText("empty.csv", "Frequency,Name\n"));
  Command(kCmdImportCsv);
  EXPECT_EQ(LastBox().text, "No channels in empty.csv");
  EXPECT_EQ(LastBox().icon, MsgIcon::Information);
}

TEST_F(CsvCommandsTest, NamesCutToFitAreReportedAfterTheImport) {
  // A name holds four characters, so the eight of REPEATER are cut and the user is told. Channel 1
  // is already programmed in the new document, so the row goes to channel 2, index 1.
  backend.QueueFileAnswer(WriteText("long.csv", "Frequency,Name\n146.52,REPEATER\n"));
  backend.OnDialog("DlgImportCsv", [](HeadlessDialog& dlg) { dlg.Click(kIdOk); });
  Command(kCmdImportCsv);
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(LastBox().text,
            "Imported with these changes:\nline 2: name \"REPEATER\" cut to \"REPE\"");
  EXPECT_EQ(ChannelAlphaText(gDocument.contents, 1), "REPE");
}

TEST_F(CsvCommandsTest, ExportThenImportIntoANewDocumentGivesBackTheSameMemory) {
  ExpectTheMenuRoundTripGivesBackTheSameMemory();
}

// Runs the inherited round trip with the program started as the other edition; nothing else
// differs.
class CsvCommandsFt40Test : public CsvCommandsTest {
 protected:
  Edition StartEdition() const override { return Edition::Ft40; }
};

TEST_F(CsvCommandsFt40Test, ExportThenImportIntoANewDocumentGivesBackTheSameMemory) {
  ExpectTheMenuRoundTripGivesBackTheSameMemory();
}

TEST_F(CsvCommandsTest, RowsThatFitAreImportedWhenTheUserSaysSo) {
  ProgramFirstFive();
  const std::string csv = WriteText("some.csv",
                                    "Location,Frequency,Name\n"
                                    "7,146.52,SEVN\n"
                                    "8,999,BAD\n"     // refused by the reader
                                    "2,146.54,TWO\n"  // programmed: refused at OK
                                    "9,146.56,NINE\n");
  backend.QueueFileAnswer(csv);
  // Two Yes answers are needed, in this order: this one for the row the reader refuses before the
  // dialog opens, the later one for the row that cannot be placed at OK.
  backend.QueueAnswer(kIdYes);
  backend.OnDialog("DlgImportCsv", [this](HeadlessDialog& dlg) {
    // The count leaves out the row the reader refused but still includes the one for channel 2,
    // because that clash is found only at OK.
    EXPECT_EQ(dlg.Text(Ids::kCount), "3");
    dlg.Click(kIdOk);
    EXPECT_EQ(LastBox().text,
              "Cannot place these rows of some.csv:\n"
              "line 4: Location 2 is programmed already; overwriting replaces it\n\n"
              "Import the 2 row(s) that fit and leave these out?");
    EXPECT_EQ(LastBox().buttons, MsgButtons::YesNo);
  });
  backend.QueueAnswer(kIdYes);
  Command(kCmdImportCsv);
  ASSERT_GE(backend.Boxes().size(), 2u);
  EXPECT_EQ(backend.Boxes()[0].text,
            "Cannot import some.csv:\n"
            "line 3: Frequency 999.000000 MHz is outside 100.000-180.000 MHz\n\n"
            "Import the 3 row(s) that fit and leave these out?");
  EXPECT_TRUE(gDocument.changed);
  // Locations 7 and 9 are indices 6 and 8. Index 7 belongs to the refused row and must stay empty.
  EXPECT_EQ(ChannelAlphaText(gDocument.contents, 6), "SEVN");
  EXPECT_EQ(ChannelAlphaText(gDocument.contents, 8), "NINE");
  EXPECT_FALSE(IsChannelProgrammed(gDocument.contents, 7));
  EXPECT_NE(ChannelAlphaText(gDocument.contents, 1), "TWO");
  EXPECT_TRUE(ChannelRecordAt(std::as_const(gDocument.contents), 6)->alphaShow());

  // Unticking the Location box places the rows in sequence from the start channel.
  backend.QueueFileAnswer(csv);
  // One Yes is enough this time: channels 20 to 22 are empty, so nothing clashes at OK.
  backend.QueueAnswer(kIdYes);
  backend.OnDialog("DlgImportCsv", [](HeadlessDialog& dlg) {
    dlg.Click(Ids::kByLocation);
    EXPECT_TRUE(dlg.IsEnabled(Ids::kStart));
    dlg.Type(Ids::kStart, "20");
    dlg.Click(kIdOk);
  });
  Command(kCmdImportCsv);
  // The Location values are ignored here, so the row for channel 2 is placed as well, and the
  // refused row leaves no gap.
  EXPECT_EQ(ChannelAlphaText(gDocument.contents, 19), "SEVN");
  EXPECT_EQ(ChannelAlphaText(gDocument.contents, 20), "TWO");
  EXPECT_EQ(ChannelAlphaText(gDocument.contents, 21), "NINE");
}

// A row left out changed nothing: its notes do not appear among the changes made.
TEST_F(CsvCommandsTest, TheChangesShownAreThoseOfTheRowsPlaced) {
  ProgramFirstFive();
  const std::string csv = WriteText("dots.csv",
                                    "Location,Frequency,Name\n"
                                    "7,146.52,W1.A\n"   // placed
                                    "2,146.54,X.Y\n");  // channel 2 is programmed: left out
  backend.QueueFileAnswer(csv);
  backend.QueueAnswer(kIdYes);  // to importing the row that fits
  backend.OnDialog("DlgImportCsv", [](HeadlessDialog& dlg) { dlg.Click(kIdOk); });
  Command(kCmdImportCsv);
  EXPECT_EQ(LastBox().text,
            "Imported with these changes:\nline 2: name \"W1.A\" stored as "
            "\"W1 A\"");
  EXPECT_EQ(ChannelAlphaText(gDocument.contents, 6), "W1 A");
}

TEST_F(CsvCommandsTest, AnExportThatHadToChooseAStepSaysSo) {
  ChannelRecord rec = *ChannelRecordAt(gDocument.contents, 0);
  // The record object writes through to the document, so the export sees this index, which matches
  // none of the radio's steps.
  rec.setStepIndex(7);
  backend.QueueFileAnswer(folder.PathOf("odd.csv"));
  Command(kCmdExportCsv);
  ASSERT_EQ(backend.Boxes().size(), 1u);
  // Only the part before the first semicolon is compared; the wording of what was chosen instead
  // is left open.
  EXPECT_EQ(LastBox().text.substr(0, LastBox().text.find("; ")),
            "Exported with these changes:\nchannel 1: the record's step is none of the radio's "
            "steps");
  EXPECT_EQ(LastBox().icon, MsgIcon::Information);
}

}  // namespace
