// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the radio ("Write FT-10"): the blocks on the wire, the read-back and the radio's answer,
// the template bytes, recovery mode, pacing, the completion dialog, and every failure.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "link_fixture.h"
#include "platform/profile.h"
#include "resources/main_menu.h"

namespace {

using Ev = TestLine::Event;
using Script = std::function<void(HeadlessDialog&)>;

// Each test hands the write dialog a script and calls WriteRadio, which runs that script inside
// the call and returns whether the write succeeded. The script plays the user by clicking, ticking
// the timer and pumping the line, while line logs what was sent and received holds the blocks the
// simulated radio took. Checks on a dialog still open belong in the script; checks on the outcome
// come after the call.
class WriteTest : public LinkFixture {
 protected:
  // The port is open before any script runs, so a script can click OK at once. The template is off
  // here, so a test that wants one turns it on in gProfile or clicks the box.
  void SetUp() override {
    LinkFixture::SetUp();
    OpenRadioPort();
    gProfile.useTemplate = false;
  }

  // Runs the write dialog with the script; a write that succeeds shows the completion dialog,
  // which the user closes with OK.
  bool Write(Script script, bool expectDone) {
    // Both scripts are registered before WriteRadio because the dialogs open and close within that
    // call.
    backend.OnDialog("DlgWriteFT10", std::move(script));
    // The completion dialog gets a script only when success is expected, so a completion dialog
    // after a failed write does not pass unnoticed.
    if (expectDone) {
      backend.OnDialog("DlgWriteFT10Done", [](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.Title(), "FT-10 Write Completed");
        // Help is clicked before OK so that the completion topic becomes the last entry in
        // HelpCalls, which the thirty-channel test reads back as context 104.
        dlg.Click(kIdLinkHelp);
        dlg.Click(kIdLinkOk);
      });
    }
    return WriteRadio(kNoWindow, source);
  }

  // OK, then the radio answers every block.
  Script SendAll() {
    // StartLoading comes before the click because the click already sends block 0, and the radio
    // must be there to answer it. Pump then carries the echo and the answers through the dialog
    // until the write finishes, so the dialog has to be over when Pump returns.
    return [this](HeadlessDialog& dlg) {
      StartLoading();
      dlg.Click(kIdLinkOk);
      line.Pump();
      EXPECT_TRUE(dlg.Ended());
    };
  }

  // Keeps one entry per write call instead of joining the bytes, so a test can see how a block was
  // split up as well as what it held. Waits and other events are dropped.
  std::vector<Bytes> Writes() const {
    std::vector<Bytes> writes;
    for (const Ev& e : line.Events()) {
      if (e.kind == Ev::Write) writes.push_back(e.bytes);
    }
    return writes;
  }

  // The default "unset" tells a key that was never stored from one stored as "0" or as an empty
  // text.
  std::string Profile(const char* key) { return GetProfileString(gProgram.title, key, "unset"); }

  // Forty ticks pass quietly; the forty-first resets the write with the time-out message.
  void ExpectTimeoutOnTheFortyFirstTick(HeadlessDialog& dlg) {
    // TickTimes answers how many ticks it delivered, so a result of 40 also shows that the timer
    // was still running throughout.
    EXPECT_EQ(TickTimes(dlg, 40), 40);
    EXPECT_TRUE(backend.Boxes().empty());
    dlg.Tick(kTransferTimer);
    // The size is asserted because the next lines index the first box. A failed ASSERT leaves only
    // this helper, so the calling script still goes on to close its dialog.
    ASSERT_EQ(backend.Boxes().size(), 1u);
    EXPECT_EQ(backend.Boxes()[0].text, "Timeout waiting for FT-10 response");
    EXPECT_EQ(backend.Boxes()[0].buttons, MsgButtons::Ok);
    // A time-out returns the write to Ready and leaves the dialog open, which is why the callers
    // still have to click Cancel.
    EXPECT_EQ(gWriteState.phase, WritePhase::Ready);
  }

  // The default image has 30 channels and goes out as one block; tests that need three blocks
  // assign RadioMemory(true). WriteRadio works on this object directly, so template bytes and a
  // recovery keypad can be checked in it afterwards.
  RadioImage source = RadioMemory(false);
};

TEST_F(WriteTest, TheDialogShowsTheLoadModeStepsTheTemplateAndArmsThePort) {
  gProfile.templateFile = "/home/ham/radio/club.rdf";
  gProfile.useTemplate = true;
  EXPECT_FALSE(Write(
      [this](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.Title(), "Write FT-10");
        EXPECT_EQ(dlg.Text(kIdTemplateName), "club.rdf");
        EXPECT_TRUE(dlg.IsChecked(kIdUseTemplate));
        EXPECT_EQ(dlg.TimerPeriod(kTransferTimer), 250);
        EXPECT_EQ(line.NotifyTarget(), &dlg);
        // The dialog opens with the range of a three-block write although this image has 30
        // channels. Sending narrows it to 503 when only one block is due.
        EXPECT_EQ(gProgressBar.range, 1453);
        dlg.Click(kIdLinkHelp);
        dlg.CloseFrame();
        // Closing must withdraw the dialog as the port's notification target, or later bytes would
        // be reported to a dialog that is gone.
        EXPECT_EQ(line.NotifyTarget(), nullptr);
      },
      false));
  ASSERT_EQ(backend.HelpCalls().size(), 1u);
  EXPECT_EQ(backend.HelpCalls()[0].context, 103);
  // Opening the dialog and arming the port put no bytes on the wire; only OK does.
  EXPECT_TRUE(line.Written().empty());
}

// The FT-40 edition names its own radio wherever the write dialogs and their messages name one.
TEST_F(WriteTest, TheFt40EditionsWriteDialogsNameTheFt40) {
  SetEdition(Edition::Ft40);
  // Both editions open the dialogs under the same resource names, so the scripts are still
  // registered for "DlgWriteFT10" and only the visible texts differ.
  backend.OnDialog("DlgWriteFT10", [this](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Title(), "Write FT-40");
    EXPECT_EQ(dlg.Text(kIdWriteStartLine), "Start the FT-40 \"LOAD\" mode:");
    // Text returns the label as stored, so the ampersand is still doubled here, the usual way to
    // write a literal one in a dialog label.
    EXPECT_EQ(dlg.Text(kIdWritePowerOnLine), "3. Turn on FT-40 while pressing Knob && PTT.");
    EXPECT_EQ(dlg.Text(kIdWriteDisplayLine), "4. Verify the FT-40 display shows \"CLON\".");
    EXPECT_EQ(dlg.Text(kIdWriteKeyLine), "5. Press the FT-40 Monitor/T.Call key.");
    StartLoading();
    dlg.Click(kIdLinkOk);
    line.Pump();
  });
  backend.OnDialog("DlgWriteFT10Done", [](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Title(), "FT-40 Write Completed");
    EXPECT_EQ(dlg.Text(kIdWriteDoneReturnLine),
              "If the FT-40 automatically returned to normal mode");
    EXPECT_EQ(dlg.Text(kIdWriteDoneErrLine), "shows \"Err\" , then the FT-40 memory was not");
    dlg.Click(kIdLinkOk);
  });
  EXPECT_TRUE(WriteRadio(kNoWindow, source));

  backend.OnDialog("DlgWriteFT10", [this](HeadlessDialog& dlg) {
    line.SetPeer({});  // read back, never answered
    dlg.Click(kIdLinkOk);
    line.Pump();
    TickTimes(dlg, 41);
    // The back end is not reset between the two writes, so exactly one box also proves that the
    // first, successful write showed none. The forty-first tick is the one that raises it.
    ASSERT_EQ(backend.Boxes().size(), 1u);
    EXPECT_EQ(backend.Boxes()[0].text, "Timeout waiting for FT-40 response");
    dlg.CloseFrame();
  });
  EXPECT_FALSE(WriteRadio(kNoWindow, source));
}

TEST_F(WriteTest, TheTemplateNameIsTheLastPartOfItsPath) {
  struct Case {
    const char* path;
    const char* shown;
  };
  // Both kinds of slash end a folder part. What remains is cut to its last 30 characters: the long
  // name has 46, so its first 16 are dropped and the text starts at "ny-folder". An empty path
  // gives an empty text.
  const Case cases[] = {
      {"/home/ham/radio/club.rdf", "club.rdf"},
      {"club.rdf", "club.rdf"},
      {"a-name-without-any-folder-that-is-too-long.rdf", "ny-folder-that-is-too-long.rdf"},
      {"C:\\RADIO\\CLUB.RDF", "CLUB.RDF"},
      {"", ""},
  };
  for (const Case& c : cases) {
    gProfile.templateFile = c.path;
    EXPECT_FALSE(Write(
        [&c](HeadlessDialog& dlg) {
          EXPECT_EQ(dlg.Text(kIdTemplateName), c.shown) << c.path;
          dlg.Click(kIdLinkCancel);
        },
        false));
  }
}

TEST_F(WriteTest, AThirtyChannelImageGoesAsOneBlockOf503Bytes) {
  const DocumentData before = gDocument.contents;
  EXPECT_TRUE(Write(SendAll(), true));
  const std::uint8_t type = source[kRadioTypeByteOffset];
  // Guards the premise of the test: with the 99-channel bit set the image would need three blocks,
  // and the sizes below would not apply.
  ASSERT_EQ(type & kNinetyNineChannelBit, 0);
  const Bytes wire = WireBlock(source, type, 0);
  // The 503 bytes are 4 of header, 498 of data and 1 of checksum.
  ASSERT_EQ(wire.size(), 503u);
  // Header, data and checksum in three writes.
  EXPECT_EQ(Writes(),
            (std::vector<Bytes>{Bytes(wire.begin(), wire.begin() + 4),
                                Bytes(wire.begin() + 4, wire.end() - 1), Bytes{wire.back()}}));
  EXPECT_EQ(gProgressBar.range, 503);
  EXPECT_EQ(gProgressBar.position, 503);
  EXPECT_EQ(gProgressBar.percent, 100);
  // The image sent is the one passed in, so a write from here must leave the open document as it
  // was.
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_EQ(backend.HelpCalls().back().context, 104);
}

TEST_F(WriteTest, ANinetyNineChannelImageGoesAsThreeBlocksWithTwoMillisecondsBetween) {
  source = RadioMemory(true);
  EXPECT_TRUE(Write(SendAll(), true));
  const std::uint8_t t = source[kRadioTypeByteOffset];
  ASSERT_EQ(received.size(), 3u);
  // Bytes 1 and 2 of the header hold a length, high byte first, that is 3 less than the block's
  // size on the wire; byte 3 is the block number. So 0x01F4 = 500 goes with 503 bytes, 0x01EC =
  // 492 with 495 and 0x01C4 = 452 with 455, together the 1453 of the progress range.
  const Bytes headers[] = {{t, 0x01, 0xF4, 0x00}, {t, 0x01, 0xEC, 0x01}, {t, 0x01, 0xC4, 0x02}};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(received[n], WireBlock(source, t, n));
    EXPECT_EQ(Bytes(received[n].begin(), received[n].begin() + 4), headers[n]);
  }
  EXPECT_EQ(gProgressBar.range, 1453);
  EXPECT_EQ(gProgressBar.position, 1453);
  // Three blocks have two gaps, so two waits are expected: none before the first block and none
  // after the last.
  std::vector<int> waits;
  for (const Ev& e : line.Events()) {
    if (e.kind == Ev::Wait) waits.push_back(e.ms);
  }
  EXPECT_EQ(waits, (std::vector<int>{2, 2}));
}

TEST_F(WriteTest, RecoveryModeSetsBitsZeroAndThreeInEveryHeaderAndSendsAllBlocks) {
  struct Case {
    std::uint8_t type;
    std::uint8_t sent;
    int range;
  };
  // The sent type is the image's type with 0x09 added: 0x22 becomes 0x2B and 0x20 becomes 0x29.
  // The second case keeps the range of a 30-channel image, 503, although all three blocks, 1453
  // bytes, go out.
  for (const Case c : {Case{0x22, 0x2B, 1453}, Case{0x20, 0x29, 503}}) {
    SCOPED_TRACE(c.type);
    // Both rounds share one fixture, so the line, the port and the back end are set up afresh;
    // otherwise the events and scripts of the first round would carry over into the second.
    line.Reset();
    SetCommService(&line);
    OpenRadioPort();
    backend.Reset();
    source = RadioMemory(c.type & kNinetyNineChannelBit);
    source[kRadioTypeByteOffset] = c.type;
    // Holding Ctrl is what turns an ordinary write into a recovery write.
    backend.SetCtrlDown(true);
    backend.OnDialog("RecoveryMode", [](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Title(), "Recovery Mode");
      EXPECT_EQ(dlg.ItemTexts(kIdKeypadList),
                (std::vector<std::string>{"A06/A16: 30ch", "A16D/S: 99ch"}));
      dlg.Click(kIdLinkCancel);  // the write goes on all the same
    });
    EXPECT_TRUE(Write(SendAll(), true));
    ASSERT_EQ(received.size(), 3u);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(received[n], WireBlock(source, c.sent, n));
    // The two extra bits exist on the wire only; the image keeps its own type byte.
    EXPECT_EQ(source[kRadioTypeByteOffset], c.type);
    EXPECT_EQ(gProgressBar.range, c.range);
    EXPECT_EQ(gProgressBar.percent, 100);  // a 30-channel range stops at 100%
  }
}

TEST_F(WriteTest, TheRecoveryDialogSetsTheKeypadOfTheImageAboutToBeSent) {
  struct Case {
    bool ninetyNine;  // the image's keypad
    int shown;        // the row selected on opening
    int choice;       // -1 = Cancel
    std::uint8_t nibble;
    bool typeBit;
  };
  // Row 0 stands for 30 channels and row 1 for 99. Choosing row 1 stores nibble 0 and sets the
  // type bit; row 0 stores 0xF and clears it. The row selected on opening follows the image, and
  // closing the dialog without a choice leaves a 30-channel image at 0xF with the bit clear.
  const Case cases[] = {
      {.ninetyNine = false, .shown = 0, .choice = 1, .nibble = 0x0, .typeBit = true},
      {.ninetyNine = true, .shown = 1, .choice = 0, .nibble = 0xF, .typeBit = false},
      {.ninetyNine = false, .shown = 0, .choice = 0, .nibble = 0xF, .typeBit = false},
      {.ninetyNine = false, .shown = 0, .choice = -1, .nibble = 0xF, .typeBit = false},
  };
  for (const Case& c : cases) {
    line.Reset();
    SetCommService(&line);
    OpenRadioPort();
    backend.Reset();
    source = RadioMemory(c.ninetyNine);
    // The remaining bits of both bytes are saved first, so the checks after the write also prove
    // that the choice touches one nibble and one bit and nothing beside them.
    const std::uint8_t otherBits5 = source[kKeypadNibbleOffset] & 0xF0;
    const std::uint8_t otherBitsType = source[kRadioTypeByteOffset] & ~kNinetyNineChannelBit;
    backend.SetCtrlDown(true);
    backend.OnDialog("RecoveryMode", [&c](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Selection(kIdKeypadList), c.shown);
      if (c.choice < 0) {
        dlg.CloseFrame();
        return;
      }
      dlg.Choose(kIdKeypadList, c.choice);
      dlg.Click(kIdLinkOk);
    });
    // The write succeeds in the cancelled case too, since leaving the keypad dialog does not stop
    // it.
    EXPECT_TRUE(Write(SendAll(), true));
    EXPECT_EQ(source[kKeypadNibbleOffset], otherBits5 | c.nibble);
    EXPECT_EQ(source[kRadioTypeByteOffset],
              otherBitsType | (c.typeBit ? kNinetyNineChannelBit : 0));
  }
}

TEST_F(WriteTest, RecoveryModeWithAChangedDocumentClosesTheDialogWithoutSending) {
  // An unsaved document is enough to refuse a recovery write. The refusal comes before the keypad
  // dialog, for which no script is registered here, and before the first byte is sent.
  gDocument.changed = true;
  backend.SetCtrlDown(true);
  EXPECT_FALSE(Write(
      [](HeadlessDialog& dlg) {
        dlg.Click(kIdLinkOk);
        // Unlike a missing template, which leaves the dialog open for another try, this refusal
        // ends it.
        EXPECT_TRUE(dlg.Ended());
      },
      false));
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(backend.Boxes()[0].text,
            "Save current file and select\nFile|New to set for factory defaults.\n"
            "Set keypad to match radio.\n");
  EXPECT_EQ(backend.Boxes()[0].caption, "FT-10 Tavrix");
  EXPECT_TRUE(line.Written().empty());
}

TEST_F(WriteTest, UseTemplateWithoutATemplateSaysSoAndSendsNothing) {
  EXPECT_FALSE(Write(
      [this](HeadlessDialog& dlg) {
        // SetUp left the box off, so this click turns it on.
        dlg.Click(kIdUseTemplate);
        EXPECT_EQ(Profile("UseTemplate"), "unset");  // the box reaches the profile on OK only
        dlg.Click(kIdLinkOk);
        EXPECT_FALSE(dlg.Ended());
        EXPECT_TRUE(dlg.IsEnabled(kIdLinkOk));
        EXPECT_EQ(gWriteState.phase, WritePhase::Ready);
        dlg.Click(kIdLinkCancel);
      },
      false));
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(backend.Boxes()[0].text,
            "No template file specified.\nUse Browse Template to select one\n"
            "or Help for create instructions.\n");
  EXPECT_EQ(backend.Boxes()[0].caption, "FT-10 Tavrix");
  EXPECT_TRUE(line.Written().empty());
  // OK stores the box before it looks for a template, so the new value stays in the profile
  // although nothing was sent and the dialog was then cancelled.
  EXPECT_EQ(Profile("UseTemplate"), "1");
  EXPECT_TRUE(gProfile.useTemplate);
}

TEST_F(WriteTest, TheUseTemplateBoxIsStoredOnlyWhenItChanged) {
  gProfile.useTemplate = false;
  EXPECT_TRUE(Write(SendAll(), true));
  // An unchanged box is not stored at all, not even as "0", which is what "unset" shows.
  EXPECT_EQ(Profile("UseTemplate"), "unset");
}

TEST_F(WriteTest, ATemplateGivesBytesFourFiveAndTheTypeByteAndNothingElse) {
  DocumentData templ;
  // The template is a 99-channel document while source has 30 channels, so taking its type byte
  // turns a one-block write into one of three blocks.
  MakeNewDocumentContents(templ, Edition::Ft10, true);
  templ.image[kRadioByteOffset] = 0x5A;
  templ.image[0x100] ^= 0xFF;  // not taken
  const std::string path = folder.PathOf("template.rdf");
  ASSERT_EQ(WriteRadioDataFile(path, templ), WriteResult::Ok);
  gProfile.templateFile = path;
  gProfile.useTemplate = true;
  // The expectation is copied before the write because WriteRadio puts the template's bytes into
  // source itself. Comparing the whole image afterwards catches any byte taken beyond the three.
  RadioImage expected = source;
  for (int offset : {kRadioByteOffset, kKeypadNibbleOffset, kRadioTypeByteOffset})
    expected[offset] = templ.image[offset];

  EXPECT_TRUE(Write(SendAll(), true));
  EXPECT_TRUE(source.bytes == expected.bytes);
  EXPECT_EQ(received.size(), 3u);  // the template's type byte asks for three blocks
  EXPECT_EQ(gProgressBar.range, 1453);
}

TEST_F(WriteTest, AnUnreadableTemplateKeepsTheDialogReady) {
  gProfile.templateFile = folder.PathOf("missing.rdf");
  gProfile.useTemplate = true;
  EXPECT_FALSE(Write(
      [](HeadlessDialog& dlg) {
        dlg.Click(kIdLinkOk);
        EXPECT_FALSE(dlg.Ended());
        dlg.Click(kIdLinkCancel);
      },
      false));
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(backend.Boxes()[0].caption, "FT-10 Tavrix");
  EXPECT_TRUE(line.Written().empty());
}

TEST_F(WriteTest, ANegativeAnswerResetsTheWriteAndOkStartsAgainFromBlockZero) {
  source = RadioMemory(true);
  EXPECT_TRUE(Write(
      [this](HeadlessDialog& dlg) {
        // The radio accepts block 0 and answers block 1 with 0x15, the ASCII negative acknowledge,
        // so two blocks have been received when the write resets.
        StartLoading({{1, 0x15}});
        dlg.Click(kIdLinkOk);
        EXPECT_FALSE(dlg.IsEnabled(kIdUseTemplate));
        EXPECT_FALSE(dlg.IsEnabled(kIdBrowseTemplate));
        EXPECT_FALSE(dlg.IsEnabled(kIdLinkOk));
        line.Pump();
        EXPECT_FALSE(dlg.Ended());
        ASSERT_EQ(backend.Boxes().size(), 1u);
        EXPECT_EQ(backend.Boxes()[0].text, "FT-10 response was Negative Acknowledge");
        EXPECT_EQ(backend.Boxes()[0].caption, "Communications Error");
        EXPECT_EQ(backend.Boxes()[0].buttons, MsgButtons::Ok);
        EXPECT_TRUE(dlg.IsEnabled(kIdUseTemplate));
        EXPECT_TRUE(dlg.IsEnabled(kIdBrowseTemplate));
        EXPECT_TRUE(dlg.IsEnabled(kIdLinkOk));
        EXPECT_EQ(gProgressBar.position, 0);
        // The timer outlives the reset, since the next try needs it for its own time-out.
        EXPECT_TRUE(dlg.TimerRunning(kTransferTimer));
        EXPECT_EQ(received.size(), 2u);

        StartLoading();
        dlg.Click(kIdLinkOk);
        line.Pump();
      },
      true));
  // The count is 3 and not 5 because StartLoading also starts the list of received blocks afresh;
  // the second try sent everything again from block 0.
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0], WireBlock(source, source[kRadioTypeByteOffset], 0));
}

TEST_F(WriteTest, ABlockNotAnsweredWithinFortyOneTicksTimesOut) {
  EXPECT_FALSE(Write(
      [this](HeadlessDialog& dlg) {
        line.SetPeer({});  // read back, never answered
        dlg.Click(kIdLinkOk);
        line.Pump();
        // The echo has been read back in full by now, so the time-out that follows is for the
        // missing answer and not for the echo.
        EXPECT_EQ(gWriteState.phase, WritePhase::Answer);
        ExpectTimeoutOnTheFortyFirstTick(dlg);
        dlg.Click(kIdLinkCancel);
      },
      false));
}

TEST_F(WriteTest, EachBlockHasFortyOneTicksFromBeingSentWhateverBytesArriveMeanwhile) {
  // A slow echo: ten bytes a tick keep coming, but only sending a block restarts the count.
  EXPECT_FALSE(Write(
      [this](HeadlessDialog& dlg) {
        // With the automatic echo off, the test supplies the returning bytes itself at the pace it
        // wants.
        line.SetEcho(false);
        dlg.Click(kIdLinkOk);
        for (int tick = 0; tick < 40; ++tick) {
          line.Arrive(Bytes(10, 0x00));
          ASSERT_TRUE(dlg.Tick(kTransferTimer));
        }
        // Forty ticks of ten bytes make 400, short of the 503 of the block, so the write is still
        // reading back when its time runs out.
        EXPECT_EQ(gWriteState.echoed, 400);
        EXPECT_TRUE(backend.Boxes().empty());
        line.Arrive(Bytes(10, 0x00));
        dlg.Tick(kTransferTimer);
        ASSERT_EQ(backend.Boxes().size(), 1u);
        EXPECT_EQ(backend.Boxes()[0].text, "Timeout waiting for FT-10 response");
        EXPECT_EQ(gWriteState.phase, WritePhase::Ready);
        dlg.Click(kIdLinkCancel);
      },
      false));

  // Block 1 gets its own forty-one ticks, however long block 0 waited for its answer.
  backend.Reset();
  source = RadioMemory(true);
  EXPECT_FALSE(Write(
      [this](HeadlessDialog& dlg) {
        line.SetEcho(true);
        line.SetPeer({});
        dlg.Click(kIdLinkOk);
        line.Pump();
        // Block 0 uses up 30 ticks before its answer. Were the count carried over, block 1 would
        // time out after 11 more ticks instead of 41.
        EXPECT_EQ(TickTimes(dlg, 30), 30);
        line.Arrive({kCloneAck});
        line.Pump();
        EXPECT_EQ(gWriteState.blockNumber, 1);
        EXPECT_EQ(gWriteState.phase, WritePhase::Answer);
        ExpectTimeoutOnTheFortyFirstTick(dlg);
        dlg.Click(kIdLinkCancel);
      },
      false));
}

TEST_F(WriteTest, TheReadBackTakesAtMostTwentyBytesAStepAndLeavesTheRadiosAnswer) {
  EXPECT_TRUE(Write(
      [this](HeadlessDialog& dlg) {
        line.SetPeer({});
        dlg.Click(kIdLinkOk);  // the 503 bytes of the block come back
        // The answer is queued right behind the echo, so a step that read too far would swallow
        // it.
        line.Arrive({kCloneAck});
        std::vector<int> steps;
        // The limit of 100 steps keeps a read-back that never finishes from hanging the test.
        while (gWriteState.phase == WritePhase::ReadingBack && steps.size() < 100) {
          const size_t before = line.Waiting();
          dlg.Deliver({Message::CommNotify, 0, 0, kCommReceive, nullptr});
          steps.push_back(static_cast<int>(before - line.Waiting()));
          if (steps.size() == 1) {
            EXPECT_EQ(gProgressBar.position, 20);
          }
        }
        // 25 steps of 20 bytes and one of 3 make 503. The last step asks only for what is left of
        // the block, although a further byte is waiting.
        std::vector<int> expected(25, 20);
        expected.push_back(3);
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(line.Waiting(), 1u);  // the answer is the next step's
        dlg.Deliver({Message::CommNotify, 0, 0, kCommReceive, nullptr});
        EXPECT_TRUE(dlg.Ended());
      },
      true));
}

TEST_F(WriteTest, InRecoveryModeATemplateOverridesTheKeypadChosen) {
  DocumentData templ;
  MakeNewDocumentContents(templ, Edition::Ft10, true);
  templ.image[kRadioByteOffset] = 0x5A;
  const std::string path = folder.PathOf("template.rdf");
  ASSERT_EQ(WriteRadioDataFile(path, templ), WriteResult::Ok);
  gProfile.templateFile = path;
  gProfile.useTemplate = true;
  // The image, the keypad choice and the template disagree on purpose: 99 channels, then 30, then
  // 99 again. Three blocks and the template's bytes at the end show that the template is applied
  // after the choice.
  source = RadioMemory(true);
  backend.SetCtrlDown(true);
  backend.OnDialog("RecoveryMode", [](HeadlessDialog& dlg) {
    dlg.Choose(kIdKeypadList, 0);  // 30 channels, which the template's bytes then replace
    dlg.Click(kIdLinkOk);
  });
  EXPECT_TRUE(Write(SendAll(), true));
  for (int offset : {kRadioByteOffset, kKeypadNibbleOffset, kRadioTypeByteOffset}) {
    EXPECT_EQ(source[offset], templ.image[offset]) << offset;
  }
  // The recovery bits are added to the template's type byte, since that is the one in the image by
  // the time the headers are built.
  const std::uint8_t sent = templ.image[kRadioTypeByteOffset] | 0x09;
  ASSERT_EQ(received.size(), 3u);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(received[n], WireBlock(source, sent, n));
  EXPECT_EQ(gProgressBar.range, 1453);
}

TEST_F(WriteTest, OkWhileAWriteRunsHasNoEffect) {
  EXPECT_TRUE(Write(
      [this](HeadlessDialog& dlg) {
        StartLoading();
        // Taking the peer away again leaves block 0 without an answer, so the write is still
        // running when the second OK arrives.
        line.SetPeer({});
        dlg.Click(kIdLinkOk);
        const size_t writes = Writes().size();
        // The command is delivered directly because the OK button is disabled during a write; the
        // handler itself has to ignore it.
        dlg.Deliver({Message::Command, kIdLinkOk, kClicked, 0, nullptr});
        EXPECT_EQ(Writes().size(), writes);
        StartLoading();
        line.Arrive({kCloneAck});
        line.Pump();
      },
      true));
}

TEST_F(WriteTest, WithPacingEveryByteIsQueuedAloneAndFollowedByThePause) {
  source = RadioMemory(true);
  gProgram.writePacing = 5;
  EXPECT_TRUE(Write(SendAll(), true));
  int bytes = 0, pauses = 0, betweenBlocks = 0;
  // lastWasByte pairs each write with the wait behind it. After the last byte of a block the log
  // reads byte, 5, 2: the 5 counts as its pause and clears the flag, so the 2 counts as the gap
  // between blocks. Two writes in a row would mean a missing pause.
  bool lastWasByte = false;
  for (const Ev& e : line.Events()) {
    if (e.kind == Ev::Write) {
      EXPECT_EQ(e.bytes.size(), 1u);
      EXPECT_FALSE(lastWasByte) << "byte " << bytes << " without its pause";
      ++bytes;
      lastWasByte = true;
    } else if (e.kind == Ev::Wait) {
      if (lastWasByte && e.ms == 5) {
        ++pauses;
      } else {
        EXPECT_EQ(e.ms, 2);
        ++betweenBlocks;
      }
      lastWasByte = false;
    }
  }
  EXPECT_EQ(bytes, 1453);
  EXPECT_EQ(pauses, 1453);
  EXPECT_EQ(betweenBlocks, 2);
}

TEST_F(WriteTest, BrowseTemplateStoresTheChosenFileAndShowsItsName) {
  gProfile.dataDir = "/home/ham/radio";
  // The answers are used up in order: the first Browse gets a file, the second a cancel.
  backend.QueueFileAnswer(std::string("/home/ham/radio/club.rdf"));
  backend.QueueFileAnswer(std::nullopt);
  EXPECT_FALSE(Write(
      [](HeadlessDialog& dlg) {
        dlg.Click(kIdBrowseTemplate);
        EXPECT_EQ(dlg.Text(kIdTemplateName), "club.rdf");
        dlg.Click(kIdBrowseTemplate);  // cancelled: nothing changes
        EXPECT_EQ(dlg.Text(kIdTemplateName), "club.rdf");
        dlg.Click(kIdLinkCancel);
      },
      false));
  // Browsing stores the file at once, so it survives the Cancel that closes the write dialog.
  EXPECT_EQ(Profile("TemplateFile"), "/home/ham/radio/club.rdf");
  EXPECT_EQ(gProfile.templateFile, "/home/ham/radio/club.rdf");
  ASSERT_EQ(backend.FileRequests().size(), 2u);
  const FileDialogRequest& request = backend.FileRequests()[0].request;
  EXPECT_FALSE(backend.FileRequests()[0].save);
  EXPECT_EQ(request.title, "Select Radio Template File");
  EXPECT_EQ(request.filters, (std::vector<std::pair<std::string, std::string>>{
                                 {"Radio Files (*.rdf)", "*.rdf"}, {"All files (*.*)", "*.*"}}));
  EXPECT_EQ(request.initialDir, "/home/ham/radio");
  EXPECT_EQ(request.defaultExt, "rdf");
  EXPECT_TRUE(request.fileMustExist);
  EXPECT_TRUE(request.pathMustExist);
  EXPECT_TRUE(request.hideReadOnly);
}

TEST_F(WriteTest, ALineErrorEventIsTakenAndTheWriteGoesOn) {
  EXPECT_TRUE(Write(
      [this](HeadlessDialog& dlg) {
        StartLoading();
        dlg.Click(kIdLinkOk);
        // The error is injected after OK and before Pump, so it is waiting when the dialog first
        // handles the line.
        line.InjectLineError();
        line.Pump();
        EXPECT_FALSE(line.TakeLineEvent(PortDeviceId()));  // the dialog took it
      },
      true));
}

TEST_F(WriteTest, WhenThePortCannotBeArmedTheWriteFails) {
  line.RefuseNotifications(true);
  EXPECT_FALSE(WriteRadio(kNoWindow, source));
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(backend.Boxes()[0].text, "Cannot access communications port");

  // Also after a reset: the dialog then ends.
  line.RefuseNotifications(false);
  backend.Reset();
  EXPECT_FALSE(Write(
      [this](HeadlessDialog& dlg) {
        StartLoading({{0, 0x15}});
        dlg.Click(kIdLinkOk);
        // The port is armed once on opening and again after a reset. Refusing from here on lets
        // the write start, and the negative answer to block 0 then leads to the second arming,
        // which fails.
        line.RefuseNotifications(true);
        line.Pump();
        EXPECT_TRUE(dlg.Ended());
      },
      false));
  EXPECT_EQ(CaptionsAndTexts(), (std::vector<std::string>{
                                    "Communications Error: FT-10 response was Negative Acknowledge",
                                    "Error: Cannot access communications port"}));
}

// ---- Send data from the main window, with the real link.

TEST_F(WriteTest, SendDataNeverChangesTheDocumentEvenWithTemplateBytes) {
  StartProgram();
  DocumentData templ;
  MakeNewDocumentContents(templ, Edition::Ft10, true);
  const std::string path = folder.PathOf("template.rdf");
  ASSERT_EQ(WriteRadioDataFile(path, templ), WriteResult::Ok);
  gProfile.templateFile = path;
  gProfile.useTemplate = true;
  const DocumentData before = gDocument.contents;
  // Registered directly and not through Write, because here the menu command starts the write.
  backend.OnDialog("DlgWriteFT10", SendAll());
  backend.OnDialog("DlgWriteFT10Done", [](HeadlessDialog& dlg) { dlg.Click(kIdLinkOk); });
  backend.SendCommand(gProgram.mainWindow, kCmdSendData);
  EXPECT_EQ(received.size(), 3u);
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_FALSE(gDocument.changed);
  // The command sends from a scratch copy, and that is where the template's bytes end up.
  EXPECT_EQ(gScratchDocument.image[kRadioTypeByteOffset], templ.image[kRadioTypeByteOffset]);
}

}  // namespace
