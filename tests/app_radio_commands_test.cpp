// SPDX-License-Identifier: GPL-3.0-or-later
// Get data and Send data from the main window, end to end over the test line: what the document,
// its alpha texts, the panel and the title show after a read, the prompts before it, and that a
// write sends what the panel shows without changing the document.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "app/settings_panel.h"
#include "channels/channel_ops.h"
#include "image/radio_settings.h"
#include "link_fixture.h"
#include "resources/backup_compare_controls.h"
#include "resources/main_menu.h"
#include "resources/settings_panel_controls.h"

namespace {

using enum SettingsPanelIds::Id;

class RadioCommandsTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    StartProgram();
    OpenRadioPort();
  }

  // A 99-channel radio whose channel 2 is programmed with the tag "RPT1", lamp mode "Any key".
  static DocumentData RadioDocumentWithTag() {
    DocumentData doc;
    MakeNewDocumentContents(doc, Edition::Ft10, true);
    SetChannelProgrammed(doc, 1, true);
    EncodeAlphaTag(*ChannelRecordAt(doc, 1), "RPT1");
    doc.image[0x051] = static_cast<std::uint8_t>((doc.image[0x051] & 0xFC) | 2);
    return doc;
  }

  // Get data, with the radio sending this image once the read dialog is open.
  void ReadFromRadio(const RadioImage& image) {
    backend.OnDialog("DlgReadFT10", [this, image](HeadlessDialog& dlg) {
      StartSending(image, image[kRadioTypeByteOffset]);
      line.Pump();
      EXPECT_TRUE(dlg.Ended());
    });
    backend.SendCommand(gProgram.mainWindow, kCmdGetData);
  }
};

TEST_F(RadioCommandsTest, AReadGivesAChangedUntitledDocumentWithTheRadiosTagsAndSettings) {
  const DocumentData radio = RadioDocumentWithTag();
  ReadFromRadio(radio.image);

  EXPECT_TRUE(gDocument.changed);
  EXPECT_TRUE(gDocument.untitled);
  // The title marks the document changed.
  EXPECT_EQ(ShownTitle(), "FT-10 Tavrix - NONAME.RDF *");
  EXPECT_EQ(ChannelCount(gDocument.contents), 99);
  EXPECT_EQ(ChannelAlphaText(gDocument.contents, 0), DecodeAlphaTag(*ChannelRecordAt(radio, 0)));
  EXPECT_EQ(ChannelAlphaText(gDocument.contents, 1), "RPT1");
  EXPECT_EQ(ChannelAlphaText(gDocument.contents, 2), "");
  // The panel shows the radio's settings, and pulling it in changes nothing more.
  EXPECT_EQ(Panel().Selection(kLampModeList), 2);
  EXPECT_EQ(Panel().Selection(kKeypadList), 1);
  const DocumentData read = gDocument.contents;
  PanelToImage();
  EXPECT_TRUE(gDocument.contents == read);

  // Closing now asks, because what the radio sent is in no file yet.
  backend.QueueAnswer(kIdCancel);
  backend.SendCommand(gProgram.mainWindow, kCmdExit);
  backend.WhenIdle([this] { backend.PostQuit(0); });
  backend.RunMessageLoop();
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(LastBox().text, "NONAME.RDF has been changed.\nSave file before closing?");
  EXPECT_TRUE(backend.WindowExists(gProgram.mainWindow));
}

TEST_F(RadioCommandsTest, AReadAfterChangesAsksFirstAndCancelKeepsTheDocument) {
  Panel().Type(kCommentEdit, "my changes");
  backend.QueueAnswer(kIdCancel);
  backend.SendCommand(gProgram.mainWindow, kCmdGetData);
  EXPECT_EQ(Panel().Text(kCommentEdit), "my changes");
  EXPECT_TRUE(gDocument.changed);
  EXPECT_TRUE(line.Written().empty());
}

TEST_F(RadioCommandsTest, WithAutoCompareTheReadIsComparedWithTheReference) {
  gDebug.autoCompare = true;
  gDebug.reference = gDocument.contents;
  ReadFromRadio(RadioDocumentWithTag().image);
  HeadlessDialog* output = backend.FindModeless("Debug");
  ASSERT_NE(output, nullptr);
  const std::vector<std::string> lines = output->ItemTexts(DebugOutputIds::kLines);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Compare current (C) to reference (R):");
  EXPECT_GT(lines.size(), 1u);
}

TEST_F(RadioCommandsTest, AWriteSendsWhatThePanelShowsAndLeavesTheDocumentAlone) {
  gProfile.useTemplate = false;
  Panel().Choose(kLampModeList, 2);  // lamp mode "Any key", not yet in the document
  backend.OnDialog("DlgWriteFT10", [this](HeadlessDialog& dlg) {
    StartLoading();
    dlg.Click(kIdLinkOk);
    line.Pump();
    EXPECT_TRUE(dlg.Ended());
  });
  backend.OnDialog("DlgWriteFT10Done", [](HeadlessDialog& dlg) { dlg.Click(kIdLinkOk); });
  backend.SendCommand(gProgram.mainWindow, kCmdSendData);
  ASSERT_EQ(received.size(), 1u);  // a 30-channel document: one block
  const int lampByte = 4 + 0x051;  // after the block header
  EXPECT_EQ(received[0][lampByte] & 0x03, 2);
  // The panel's change reached the document before the write, and the write changed nothing.
  EXPECT_EQ(gDocument.contents.image[0x051] & 0x03, 2);
  EXPECT_TRUE(gDocument.changed);
  EXPECT_TRUE(gScratchDocument.image.bytes == gDocument.contents.image.bytes);
}

TEST_F(RadioCommandsTest, TheWriteSaysWhatItChangesAgainstTheLastReadAndShowsTheChanges) {
  gProfile.useTemplate = false;
  // With no read kept yet the write's dialog is as it always was.
  bool noteShown = true;
  backend.OnDialog("DlgWriteFT10", [&](HeadlessDialog& dlg) {
    noteShown = dlg.IsShown(kIdChangesFirstLine) || dlg.IsShown(kIdShowChanges);
    dlg.Click(kIdLinkCancel);
  });
  backend.SendCommand(gProgram.mainWindow, kCmdSendData);
  EXPECT_FALSE(noteShown);

  ReadFromRadio(RadioDocumentWithTag().image);  // keeps a backup
  SetChannelProgrammed(gDocument.contents, 5, true);
  Setting(SettingId::kKnobQuickSelect).Write(gDocument.contents.image, 4);
  ImageToPanel();
  const DocumentData before = gDocument.contents;
  const std::size_t written = line.Written().size();

  std::vector<std::string> note, shown;
  backend.OnDialog("DlgWriteFT10", [&](HeadlessDialog& dlg) {
    note = {dlg.Text(kIdChangesFirstLine), dlg.Text(kIdChangesSecondLine)};
    EXPECT_TRUE(dlg.IsShown(kIdShowChanges));
    backend.OnDialog("DlgCompare", [&](HeadlessDialog& compare) {
      EXPECT_TRUE(compare.Title().starts_with("Compare with the last read, 20")) << compare.Title();
      shown = compare.ItemTexts(CompareIds::kLines);
      compare.Click(kIdOk);
    });
    dlg.Click(kIdShowChanges);
    dlg.Click(kIdLinkCancel);
  });
  backend.SendCommand(gProgram.mainWindow, kCmdSendData);
  EXPECT_TRUE(backend.UnusedScripts().empty());
  ASSERT_EQ(note.size(), 2u);
  EXPECT_TRUE(note[0].starts_with("Against the last read, 20")) << note[0];
  EXPECT_EQ(note[1], "this write changes 1 channel and 1 setting.");
  ASSERT_EQ(shown.size(), 2u);
  // In image order: the radio-wide settings lie before the channels.
  EXPECT_EQ(shown[0], "Knob Quick Select: None -> Step size");
  EXPECT_TRUE(shown[1].starts_with("channel 6: added")) << shown[1];
  EXPECT_EQ(line.Written().size(), written);  // nothing sent
  EXPECT_TRUE(gDocument.contents == before);
}

}  // namespace

TEST_F(RadioCommandsTest, UndoTakesAReadBackToTheDocumentBeforeItAndRedoBringsItAgain) {
  gDocument.contents.image[kCallsignOffset] = 0x0A;  // an edit the read replaces
  const DocumentData before = gDocument.contents;
  const DocumentData radio = RadioDocumentWithTag();
  ReadFromRadio(radio.image);
  const DocumentData read = gDocument.contents;
  ASSERT_FALSE(read == before);

  backend.SendCommand(gProgram.mainWindow, kCmdUndo);
  EXPECT_TRUE(gDocument.contents == before);
  backend.SendCommand(gProgram.mainWindow, kCmdRedo);
  EXPECT_TRUE(gDocument.contents == read);
  EXPECT_TRUE(gDocument.changed);
}
