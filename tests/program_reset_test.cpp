// SPDX-License-Identifier: GPL-3.0-or-later
// The one reset: whatever a test leaves in any subsystem's state, the next one starts from the
// state the program has at start-up, with the application's hooks connected.
#include "app/program_reset.h"

#include <gtest/gtest.h>

#include "app/recent_files.h"
#include "app_fixture.h"
#include "channels/channel_editor.h"
#include "diag/debug_tools.h"
#include "image/document_lifecycle.h"
#include "image/program_state.h"
#include "link/link_state.h"
#include "merge_print/merge_print_state.h"
#include "paging/paging_dialogs.h"

namespace {

TEST(ProgramReset, LeavesNothingOfAnySubsystemBehind) {
  SetEdition(Edition::Ft40);
  gProgram.debugMode = true;
  gProfile.com = 3;
  gDocument.changed = true;
  gDocument.documentName = "CLUB.RDF";
  gScratchDocument.at(kImageOffset) = 0x5A;
  gDocumentFiles.lastFileTitle = "club.rdf";
  gChannelTemplate[0] = 0x80;
  gAutodial.useSymbols = false;
  gCommPort.deviceOverrides[1] = "/dev/ttyUSB0";
  gProgressBar.percent = 40;
  gReadState.blockNumber = 2;
  gWriteState.recovery = true;
  gMerge.settings.key = "CLUB";
  gPrint.abort = true;
  gCsvImport.overwrite = true;
  gDebug.autoCompare = true;
  gRecentFiles.paths = {"/home/ham/club.rdf"};

  ResetProgramState();

  EXPECT_EQ(gProgram.edition, Edition::Ft10);
  EXPECT_EQ(gProgram.title, "FT-10 Tavrix");
  EXPECT_EQ(gProgram.highLimit, 180000000);
  EXPECT_FALSE(gProgram.debugMode);
  EXPECT_EQ(gProfile.com, 0);
  EXPECT_FALSE(gDocument.changed);
  EXPECT_EQ(gDocument.documentName, "");
  EXPECT_EQ(gScratchDocument.at(kImageOffset), 0);
  EXPECT_EQ(gDocumentFiles.lastFileTitle, "");
  EXPECT_EQ(gChannelTemplate, ChannelRecordBytes{});
  EXPECT_TRUE(gAutodial.useSymbols);
  EXPECT_TRUE(gCommPort.deviceOverrides.empty());
  EXPECT_EQ(gProgressBar.percent, 0);
  EXPECT_EQ(gReadState.blockNumber, 0);
  EXPECT_FALSE(gWriteState.recovery);
  EXPECT_EQ(gMerge.settings.key, "");
  EXPECT_FALSE(gPrint.abort);
  EXPECT_FALSE(gCsvImport.overwrite);
  EXPECT_FALSE(gDebug.autoCompare);
  EXPECT_TRUE(gRecentFiles.paths.empty());
}

class ProgramResetHooks : public AppFixture {};

// The lifecycle below the application reaches the recent-files list only through the hooks the
// reset connects: a saved file goes to the top of the list.
TEST_F(ProgramResetHooks, ConnectTheLifecycleToTheApplication) {
  SetDocumentHooks({});
  ::ResetProgramState();
  NewDocument();
  gDocument.untitled = false;
  gDocument.documentPath = folder.PathOf("club.rdf");
  ASSERT_TRUE(SaveDocument());
  EXPECT_EQ(gRecentFiles.paths, std::vector<std::string>{folder.PathOf("club.rdf")});
}

}  // namespace
