// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the paging and autodial dialog tests: a clean headless back end with a main
// window, a new document of the edition under test, and the autodial display option at its
// start-up state. Helpers read the live document's image and compare it with a snapshot.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "image/radio_document.h"
#include "paging/paging_dialogs.h"

class PagingFixture : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    UseEdition(Edition::Ft10);
  }

  void UseEdition(Edition edition) {
    SetEdition(edition);
    gProgram.helpPath = "help/tavrix";
    gProgram.mainWindow =
        backend.CreateMainWindow({"FT10MainWin", gProgram.title, nullptr, "", nullptr});
    MakeNewDocumentContents(gDocument.contents, edition, false);
    gDocument.changed = false;
    gScratchDocument.Clear();
    gAutodial = {};
  }

  // The live document's image.
  static std::uint8_t& Image(int offset) { return gDocument.contents.image[offset]; }

  // Document offsets at which the live document differs from a snapshot.
  static std::vector<int> ChangedOffsets(const DocumentData& before) {
    std::vector<int> offsets;
    for (int i = 0; i < kDocumentSize; ++i) {
      if (gDocument.contents.at(i) != before.at(i)) offsets.push_back(i);
    }
    return offsets;
  }

  // Image offsets in the same form, for readable expectations.
  static std::vector<int> ImageOffsets(std::vector<int> imageOffsets) {
    for (int& offset : imageOffsets) offset += kImageOffset;
    return imageOffsets;
  }

  const HeadlessBackend::ShownBox& LastBox() const { return backend.Boxes().back(); }

  // One of the three commands, with the template its dialog is built from.
  struct Command {
    const char* templateName;
    int (*show)();
  };

  int Run(Command command, HeadlessBackend::DialogScript script) {
    backend.OnDialog(command.templateName, std::move(script));
    return command.show();
  }

  // After the edit, Cancel and (a second time) the frame's close box both answer -1 and leave
  // the document and its Changed flag as they were.
  void ExpectCancelKeepsDocument(Command command, std::function<void(HeadlessDialog&)> edit) {
    const DocumentData before = gDocument.contents;
    EXPECT_EQ(Run(command,
                  [&](HeadlessDialog& dlg) {
                    edit(dlg);
                    dlg.Click(kIdCancel);
                  }),
              -1);
    EXPECT_EQ(Run(command,
                  [&](HeadlessDialog& dlg) {
                    edit(dlg);
                    dlg.CloseFrame();
                  }),
              -1);
    EXPECT_TRUE(gDocument.contents == before);
    EXPECT_FALSE(gDocument.changed);
  }

  // Help opens the edition's help at the context and leaves the dialog open.
  void ExpectHelpTopic(Command command, int context) {
    EXPECT_EQ(Run(command,
                  [](HeadlessDialog& dlg) {
                    dlg.Click(kIdHelp);
                    EXPECT_FALSE(dlg.Ended());
                    dlg.Click(kIdCancel);
                  }),
              -1);
    ASSERT_EQ(backend.HelpCalls().size(), 1u);
    EXPECT_EQ(backend.HelpCalls()[0].command, HelpCommand::Context);
    EXPECT_EQ(backend.HelpCalls()[0].context, context);
    EXPECT_EQ(backend.HelpCalls()[0].helpBase, gProgram.helpPath);
  }
};
