// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the channel dialog tests: the headless back end, a fresh FT-10 or FT-40
// document with only channel 1 programmed, no editor template, and small helpers that program
// channels directly in the live document the way a read from the radio would leave them.
#pragma once

#include <cstdint>
#include <string>

#include "channels/channel_editor.h"
#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "headless_fixture.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "image/radio_document.h"

class ChannelDialogTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    gProgram.helpPath = "/help/ft10";
    StartDocument(Edition::Ft10, false);
  }

  // The document a user has right after start-up: factory defaults, unchanged, and the editor's
  // template as the program starts with it.
  static void StartDocument(Edition edition, bool keypad99) {
    SetEdition(edition);
    MakeNewDocumentContents(gDocument.contents, edition, keypad99);
    gDocument.changed = false;
    gScratchDocument = gDocument.contents;
    gChannelTemplate = {};
  }

  // Programs memory channel n of the live document: simplex on hz, normal unit, visible.
  static ChannelRecord Program(int n, std::int32_t hz) {
    ChannelRecord rec = *ChannelRecordAt(gDocument.contents, n);
    rec.Assign(ChannelRecordBytes{});
    rec.setNotMasked(true);
    rec.setRxUnits(hz / EditionFrequencyUnit(gProgram.edition, 0));
    EncodeAlphaTag(rec, "----");
    SetChannelProgrammed(gDocument.contents, n, true);
    return rec;
  }

  // Between the rounds of a table test: what went wrong so far is reported, then the back end
  // starts clean (no boxes, beeps or help calls).
  void ResetBackend() {
    for (const std::string& failure : backend.Failures()) ADD_FAILURE() << failure;
    backend.Reset();
  }
};
