// SPDX-License-Identifier: GPL-3.0-or-later
// Get data and Send data from the main window, end to end over the test line: what the document,
// its alpha texts, the panel and the title show after a read, the prompts before it, and that a
// write sends what the panel shows without changing the document.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "app/settings_panel.h"
#include "channels/channel_ops.h"
#include "link_fixture.h"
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
  EXPECT_EQ(Title(), "FT-10 Tavrix - NONAME.RDF *");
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
