// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the radio ("Read FT-10"): one block or three, the acknowledge and its echo, the
// progress, and every failure with its Retry and Cancel outcome; Get data from the main window.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "link_fixture.h"
#include "resources/main_menu.h"

namespace {

using Ev = TestLine::Event;
using Script = std::function<void(HeadlessDialog&)>;

// Plays the radio's side of a read against the real read dialog. A script puts bytes on the test
// line, pumps them through, ticks the timer or clicks buttons, and the test then looks at the
// target image, the boxes shown and what was written to the line.
class ReadTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    OpenRadioPort();
    // A filler that is not zero, so that any byte the read fails to clear or store shows up in the
    // comparison with Expected.
    target.bytes.fill(0x55);
  }

  // The script runs inside ReadRadio, while the dialog is open, so answers to message boxes must
  // be queued before the box comes up. The result is true only when the transfer was completed.
  bool Read(Script script) {
    backend.OnDialog("DlgReadFT10", std::move(script));
    return ReadRadio(kNoWindow, target);
  }

  static RadioImage Memory99() { return RadioMemory(true); }
  static RadioImage Memory30() { return RadioMemory(false); }
  static std::uint8_t TypeOf(const RadioImage& image) { return image[kRadioTypeByteOffset]; }

  // What the target holds after reading this memory: its blocks, the type byte, zeros elsewhere.
  static RadioImage Expected(const RadioImage& memory, int blocks) {
    RadioImage expected{};
    expected.bytes.fill(0);
    for (int n = 0; n < blocks; ++n) {
      const CloneBlock& b = kCloneBlocks[n];
      std::copy(memory.bytes.begin() + b.offset, memory.bytes.begin() + b.End(),
                expected.bytes.begin() + b.offset);
    }
    expected[kRadioTypeByteOffset] = memory[kRadioTypeByteOffset];
    return expected;
  }

  // Tells whether a refused block left any data behind. It works because the target is zeroed when
  // the dialog opens; the 0x55 filler would make it false.
  bool BlockIsZero(int n) const {
    const CloneBlock& b = kCloneBlocks[n];
    return std::all_of(target.bytes.begin() + b.offset, target.bytes.begin() + b.End(),
                       [](std::uint8_t v) { return v == 0; });
  }

  // The box just shown, checked as a transfer error question.
  void ExpectQuestion(const std::string& text) {
    // A failed ASSERT leaves only this helper, not the test that called it; here it keeps back()
    // from being used on an empty list.
    ASSERT_FALSE(backend.Boxes().empty());
    const auto& box = backend.Boxes().back();
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, "Communications Error");
    EXPECT_EQ(box.buttons, MsgButtons::RetryCancel);
  }

  RadioImage target{};
};

TEST_F(ReadTest, TheDialogShowsTheSendModeStepsAndArmsThePort) {
  EXPECT_FALSE(Read([this](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Title(), "Read FT-10");
    EXPECT_EQ(dlg.FocusedControl(), kIdLinkCancel);
    EXPECT_EQ(dlg.TimerPeriod(kTransferTimer), 250);
    EXPECT_EQ(line.NotifyTarget(), &dlg);
    EXPECT_FALSE(dlg.IsEnabled(kIdProgress));
    // Both queues emptied twice before the notifications start.
    std::vector<Ev::Kind> kinds;
    for (const Ev& e : line.Events()) kinds.push_back(e.kind);
    // Earlier events come from opening the port, so only the last four are compared.
    EXPECT_EQ(std::vector<Ev::Kind>(kinds.end() - 4, kinds.end()),
              (std::vector<Ev::Kind>{Ev::FlushTransmit, Ev::FlushReceive, Ev::FlushTransmit,
                                     Ev::FlushReceive}));
    // Help leaves the dialog open, which is why Cancel can still be clicked after it.
    dlg.Click(kIdLinkHelp);
    dlg.Click(kIdLinkCancel);
    EXPECT_FALSE(dlg.TimerRunning(kTransferTimer));
    EXPECT_EQ(line.NotifyTarget(), nullptr);
  }));
  ASSERT_EQ(backend.HelpCalls().size(), 1u);
  EXPECT_EQ(backend.HelpCalls()[0].context, 102);
  EXPECT_EQ(backend.HelpCalls()[0].command, HelpCommand::Context);
  // The target was zeroed when the dialog opened.
  EXPECT_TRUE(
      std::all_of(target.bytes.begin(), target.bytes.end(), [](std::uint8_t v) { return v == 0; }));
}

TEST_F(ReadTest, ThirtyAndNinetyNineChannelRadiosSendOneAndThreeBlocks) {
  struct Case {
    bool ninetyNine;
    int blocks;
    int range;
    int total;
  };
  // The range is one more than the data bytes, 499 for 498 and 1439 for 1438. The bar still ends
  // at 100 percent because 99.8 and 99.9 round up.
  for (const Case c : {Case{false, 1, 499, 498}, Case{true, 3, 1439, 1438}}) {
    SCOPED_TRACE(c.blocks);
    // Starts each radio with an empty event log, so the answers counted below belong to this
    // transfer alone.
    line.Reset();
    SetCommService(&line);
    OpenRadioPort();
    const RadioImage memory = RadioMemory(c.ninetyNine);
    EXPECT_TRUE(Read([&](HeadlessDialog& dlg) {
      StartSending(memory, TypeOf(memory));
      line.Pump();
      EXPECT_TRUE(dlg.Ended());
      EXPECT_EQ(gProgressBar.range, c.range);
      // The position counts data bytes only: block 0 is 503 bytes on the wire, of which 4 are
      // header and 1 is the checksum, leaving 498.
      EXPECT_EQ(gProgressBar.position, c.total);
      EXPECT_EQ(gProgressBar.percent, 100);
    }));
    EXPECT_TRUE(target.bytes == Expected(memory, c.blocks).bytes);
    // One acknowledge per block, each after a wait of 2 ms.
    std::vector<Ev> answers;
    for (const Ev& e : line.Events()) {
      if (e.kind == Ev::Write || e.kind == Ev::Wait) answers.push_back(e);
    }
    std::vector<Ev> expected;
    for (int n = 0; n < c.blocks; ++n) {
      expected.push_back({Ev::Wait, {}, 2, {}});
      expected.push_back({Ev::Write, {kCloneAck}, 0, {}});
    }
    EXPECT_EQ(answers, expected);
    EXPECT_TRUE(backend.Boxes().empty());
  }
}

TEST_F(ReadTest, BytesArrivingOneAtATimeMakeTheSameImage) {
  const RadioImage memory = Memory30();
  EXPECT_TRUE(Read([&](HeadlessDialog& dlg) {
    // Pumping after each byte makes the reader stop and go on at every point of the header, data
    // and checksum, so its place must be kept in gReadState between calls.
    for (std::uint8_t b : WireBlock(memory, TypeOf(memory), 0)) {
      line.Arrive({b});
      line.Pump();
    }
    EXPECT_TRUE(dlg.Ended());
  }));
  EXPECT_TRUE(target.bytes == Expected(memory, 1).bytes);
}

TEST_F(ReadTest, AStrayByteThenSilenceReturnsToWaitingWithoutAMessage) {
  const RadioImage memory = Memory99();
  EXPECT_TRUE(Read([&](HeadlessDialog& dlg) {
    // A lone type byte looks like the start of block 0's header, so the reader leaves its waiting
    // phase for Header. Without the silent timeout it would take the next transfer's first byte as
    // the second byte of this header.
    line.Arrive({TypeOf(memory)});
    line.Pump();
    EXPECT_EQ(TickTimes(dlg, 20), 20);
    EXPECT_EQ(gReadState.phase, ReadPhase::Header);
    dlg.Tick(kTransferTimer);  // the 21st silent tick
    EXPECT_EQ(gReadState.phase, ReadPhase::Transfer);
    EXPECT_TRUE(backend.Boxes().empty());
    // A real transfer afterwards goes through.
    StartSending(memory, TypeOf(memory));
    line.Pump();
  }));
  EXPECT_TRUE(target.bytes == Expected(memory, 3).bytes);
}

TEST_F(ReadTest, SilenceInsideATransferAsksReceiveTimeoutAndRetryWaitsForBlockZero) {
  const RadioImage memory = Memory99();
  backend.QueueAnswer(kIdRetry);
  EXPECT_TRUE(Read([&](HeadlessDialog& dlg) {
    Bytes wire = WireBlock(memory, TypeOf(memory), 0);
    // 100 bytes are the 4 of the header and 96 of data, so the transfer has truly begun and
    // silence is now worth a question.
    line.Arrive(Bytes(wire.begin(), wire.begin() + 100));
    line.Pump();
    // Every arrival restarts the count: twenty ticks pass, the twenty-first times out.
    EXPECT_EQ(TickTimes(dlg, 20), 20);
    EXPECT_TRUE(backend.Boxes().empty());
    dlg.Tick(kTransferTimer);
    ExpectQuestion("Receive Timeout");
    EXPECT_EQ(gReadState.phase, ReadPhase::Transfer);
    EXPECT_TRUE(dlg.TimerRunning(kTransferTimer));  // armed again
    // Retry drops the 96 data bytes already counted; the next transfer is counted from nothing.
    EXPECT_EQ(gProgressBar.position, 0);
    StartSending(memory, TypeOf(memory));
    line.Pump();
  }));
  EXPECT_TRUE(target.bytes == Expected(memory, 3).bytes);
}

// Walks the cut-off point through block 0, the echo and the start of block 1. Silence is forgiven
// only while block 0's header is incomplete, because until then the bytes may be mere noise.
TEST_F(ReadTest, SilenceAnywhereButInsideBlockZerosHeaderIsAReceiveTimeout) {
  struct Case {
    const char* what;
    size_t bytes;  // how much of block 0, the echo of its 0x06 and block 1 came
    bool silent;
  };
  const Case cases[] = {
      {"block 0's type byte", 1, true},
      {"three bytes of block 0's header", 3, true},
      {"block 0's header and some data", 100, false},
      {"all of block 0's data, no checksum", 502, false},
      {"block 0 whole, its 0x06 not back", 503, false},
      {"block 1's type byte", 505, false},
  };
  const RadioImage memory = Memory99();
  // The stream as the program would see it: 503 bytes of block 0, the echoed acknowledge as byte
  // 504, then block 1. 505 bytes therefore end with block 1's type byte.
  Bytes transfer = WireBlock(memory, TypeOf(memory), 0);
  transfer.push_back(kCloneAck);
  const Bytes block1 = WireBlock(memory, TypeOf(memory), 1);
  transfer.insert(transfer.end(), block1.begin(), block1.end());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backend.Reset();
    backend.QueueAnswer(kIdCancel);
    EXPECT_FALSE(Read([&](HeadlessDialog& dlg) {
      // The echo is part of the stream built above, so the line must not add its own; otherwise
      // the 503 case would not be left waiting for it.
      line.SetEcho(false);
      line.Arrive(Bytes(transfer.begin(), transfer.begin() + static_cast<long>(c.bytes)));
      line.Pump();
      EXPECT_EQ(TickTimes(dlg, 20), 20);
      EXPECT_TRUE(backend.Boxes().empty());
      dlg.Tick(kTransferTimer);
      EXPECT_EQ(dlg.Ended(), !c.silent);
      // A silent case is still waiting for a radio, so the script has to cancel to end the dialog.
      // In the other cases the queued Cancel answer has ended it already.
      if (c.silent) {
        EXPECT_TRUE(backend.Boxes().empty());
        EXPECT_EQ(gReadState.phase, ReadPhase::Transfer);
        dlg.Click(kIdLinkCancel);
      }
    }));
    line.SetEcho(true);
    if (!c.silent) ExpectQuestion("Receive Timeout");
  }
}

TEST_F(ReadTest, SilenceBeforeBlockOnesHeaderIsATimeoutAndCancelFailsTheRead) {
  const RadioImage memory = Memory99();
  backend.QueueAnswer(kIdCancel);
  EXPECT_FALSE(Read([&](HeadlessDialog& dlg) {
    StartSending(memory, TypeOf(memory));
    // Done after StartSending, so that nothing answers the acknowledge for block 0.
    line.SetPeer({});  // block 0 comes, then nothing
    line.Pump();
    // Block 0 is already taken and acknowledged. Silence before the first byte of block 1 is thus
    // an error, unlike the same silence before block 0.
    EXPECT_EQ(gReadState.blockNumber, 1);
    TickTimes(dlg, 21);
    EXPECT_TRUE(dlg.Ended());
  }));
  ExpectQuestion("Receive Timeout");
}

TEST_F(ReadTest, BadHeadersAreRefusedBeforeAnyDataIsStored) {
  struct Case {
    const char* what;
    int block;
    int position;
    std::uint8_t value;
  };
  // Each row spoils one header byte: 0 is the type, 2 belongs to the length and 3 is the block
  // number. Lengths are refused both above and below the table's, and a type byte must match the
  // one block 0 brought.
  const Case cases[] = {
      {"block 1 says it is block 2", 1, 3, 2},
      {"block 1 with another type byte", 1, 0, 0x00},
      {"block 0 longer than its table", 0, 2, 0xF5},
      {"block 2 shorter than its table", 2, 2, 0xC3},
  };
  const RadioImage memory = Memory99();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backend.Reset();
    // Spoils only the chosen block, so the blocks before it are received normally and the error
    // comes at the intended point.
    tamper = [&c](int n, Bytes& wire) {
      if (n == c.block) wire[c.position] = c.value;
    };
    backend.QueueAnswer(kIdCancel);
    EXPECT_FALSE(Read([&](HeadlessDialog& dlg) {
      StartSending(memory, TypeOf(memory));
      line.Pump();
      EXPECT_TRUE(dlg.Ended());
    }));
    ExpectQuestion("Bad Block Header Receive Data");
    // Only the refused block is checked; blocks received before it may hold data at this moment.
    EXPECT_TRUE(BlockIsZero(c.block));
  }
}

TEST_F(ReadTest, RetryAfterABadHeaderWaitsForTheTransferFromBlockZero) {
  const RadioImage memory = Memory99();
  tamper = [](int n, Bytes& wire) {
    if (n == 1) wire[3] = 2;
  };
  backend.QueueAnswer(kIdRetry);
  EXPECT_TRUE(Read([&](HeadlessDialog& dlg) {
    StartSending(memory, TypeOf(memory));
    line.Pump();
    EXPECT_FALSE(dlg.Ended());
    // The reader is back to waiting for block 0, not for the block that failed, so the whole
    // memory has to be sent again.
    EXPECT_EQ(gReadState.phase, ReadPhase::Transfer);
    // The tampering must be lifted before the second transfer, or block 1 would be refused again
    // with no answer queued.
    tamper = {};
    StartSending(memory, TypeOf(memory));
    line.Pump();
  }));
  ExpectQuestion("Bad Block Header Receive Data");
  EXPECT_TRUE(target.bytes == Expected(memory, 3).bytes);
}

// Each transfer starts from an empty image: after Retry, a one-block transfer keeps nothing of
// the blocks a spoilt three-block one had brought, whichever block it was spoilt in.
TEST_F(ReadTest, ATransferAfterRetryKeepsNothingOfTheSpoiltOne) {
  const RadioImage memory99 = Memory99();
  RadioImage memory30 = Memory30();
  // Makes block 0 of the two memories differ, so data left over from the first transfer's block 0
  // would be noticed as well.
  memory30[kCloneBlocks[0].offset + 40] = 0x77;
  // Spoiling block 1 leaves one good block stored, spoiling block 2 leaves two. Both must be gone
  // after the one-block transfer.
  for (int spoilt : {1, 2}) {
    SCOPED_TRACE(spoilt);
    backend.Reset();
    target.bytes.fill(0x55);
    tamper = [spoilt](int n, Bytes& wire) {
      if (n == spoilt) wire[3] = 7;
    };
    backend.QueueAnswer(kIdRetry);
    EXPECT_TRUE(Read([&](HeadlessDialog&) {
      StartSending(memory99, TypeOf(memory99));
      line.Pump();
      ASSERT_EQ(gReadState.phase, ReadPhase::Transfer);
      tamper = {};
      StartSending(memory30, TypeOf(memory30));
      line.Pump();
    }));
    ExpectQuestion("Bad Block Header Receive Data");
    EXPECT_TRUE(target.bytes == Expected(memory30, 1).bytes);
  }
}

// For a checksum error Retry means accept: the block is kept, acknowledged and followed by the
// next one, with no new start from block 0. Only the checksum byte was changed, so the image still
// equals the memory.
TEST_F(ReadTest, AWrongChecksumAnsweredRetryKeepsTheBlockAsItCame) {
  const RadioImage memory = Memory99();
  tamper = [](int n, Bytes& wire) {
    if (n == 1) wire.back() ^= 0xFF;
  };
  backend.QueueAnswer(kIdRetry);
  EXPECT_TRUE(Read([&](HeadlessDialog&) {
    StartSending(memory, TypeOf(memory));
    line.Pump();
  }));
  ExpectQuestion("Checksum Error");
  EXPECT_TRUE(target.bytes == Expected(memory, 3).bytes);
  // Three acknowledges prove that the doubtful block 1 was answered like the others.
  EXPECT_EQ(line.Written(), (Bytes{kCloneAck, kCloneAck, kCloneAck}));
}

TEST_F(ReadTest, AWrongChecksumAnsweredCancelFailsWithoutAcknowledging) {
  const RadioImage memory = Memory30();
  tamper = [](int, Bytes& wire) { wire.back() ^= 0x01; };
  backend.QueueAnswer(kIdCancel);
  EXPECT_FALSE(Read([&](HeadlessDialog&) {
    StartSending(memory, TypeOf(memory));
    line.Pump();
  }));
  ExpectQuestion("Checksum Error");
  // The question comes before the acknowledge, so Cancel leaves the radio without an answer to its
  // block.
  EXPECT_TRUE(line.Written().empty());
}

TEST_F(ReadTest, AnAcknowledgeThatDoesNotComeBackAsItWasSentIsAnAcknowledgeError) {
  const RadioImage memory = Memory99();
  for (int answer : {kIdRetry, kIdCancel}) {
    SCOPED_TRACE(answer);
    backend.Reset();
    backend.QueueAnswer(answer);
    const bool read = Read([&](HeadlessDialog& dlg) {
      StartSending(memory, TypeOf(memory));
      // The first acknowledge comes back garbled.
      line.SetEcho(false);
      // Replaces the peer after StartSending, so the radio's side answers the acknowledge with
      // 0x86, the 0x06 with its top bit set, and does not send block 1.
      line.SetPeer([](TestLine& l, const Bytes&) { l.Arrive({0x86}); });
      line.Pump();
      // With Cancel the dialog is finished here, and there is nothing left to send.
      if (dlg.Ended()) return;
      // Retry took the block: the radio goes on with block 1.
      EXPECT_EQ(gReadState.blockNumber, 1);
      line.SetEcho(true);
      // Sending resumes at block 1, because Retry keeps block 0 and moves on. This differs from
      // Retry after a timeout or a bad header.
      StartSending(memory, TypeOf(memory), 1);
      line.Pump();
    });
    line.SetEcho(true);
    ExpectQuestion("Acknowledge Error");
    EXPECT_EQ(read, answer == kIdRetry);
    if (read) {
      EXPECT_TRUE(target.bytes == Expected(memory, 3).bytes);
    }
  }
}

TEST_F(ReadTest, ALineErrorDuringATransferIsBadReceiveDataButWhileWaitingItIsNoise) {
  const RadioImage memory = Memory99();
  backend.QueueAnswer(kIdRetry);
  EXPECT_TRUE(Read([&](HeadlessDialog& dlg) {
    // Noise while waiting: cleared without a word.
    line.InjectLineError();
    // The waiting phase clears the error on a timer tick. Left standing, it would spoil the
    // transfer that follows.
    dlg.Tick(kTransferTimer);
    EXPECT_TRUE(backend.Boxes().empty());

    Bytes wire = WireBlock(memory, TypeOf(memory), 0);
    line.Arrive(Bytes(wire.begin(), wire.begin() + 40));
    line.Pump();
    // The error is raised with 40 bytes received, past the header, so it can no longer pass as
    // noise.
    line.InjectLineError();
    line.Arrive(Bytes(wire.begin() + 40, wire.begin() + 50));
    line.Pump();
    ExpectQuestion("Bad Receive Data");
    EXPECT_EQ(gReadState.phase, ReadPhase::Transfer);
    EXPECT_FALSE(dlg.Ended());

    StartSending(memory, TypeOf(memory));
    line.Pump();
  }));
  // One box in all: the error while waiting added none.
  EXPECT_EQ(backend.Boxes().size(), 1u);
  EXPECT_TRUE(target.bytes == Expected(memory, 3).bytes);
}

TEST_F(ReadTest, CancelDuringBlockOneFailsTheRead) {
  const RadioImage memory = Memory99();
  EXPECT_FALSE(Read([&](HeadlessDialog& dlg) {
    StartSending(memory, TypeOf(memory));
    // The peer is called when the acknowledge for block 0 is written and sends just 200 bytes of
    // block 1, which leaves the reader in the middle of it.
    line.SetPeer([&](TestLine& l, const Bytes&) {
      const Bytes wire = WireBlock(memory, TypeOf(memory), 1);
      l.Arrive(Bytes(wire.begin(), wire.begin() + 200));
    });
    line.Pump();
    EXPECT_EQ(gReadState.blockNumber, 1);
    dlg.Click(kIdLinkCancel);
  }));
  // Cancel in mid-transfer asks nothing, and the port is disarmed on this way out too.
  EXPECT_TRUE(backend.Boxes().empty());
  EXPECT_EQ(line.NotifyTarget(), nullptr);
}

TEST_F(ReadTest, WhenThePortCannotBeArmedTheReadFailsAtOnce) {
  line.RefuseNotifications(true);
  EXPECT_FALSE(ReadRadio(kNoWindow, target));  // ends while opening: no script runs
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(backend.Boxes()[0].text, "Cannot access communications port");
  EXPECT_EQ(backend.Boxes()[0].caption, "Error");
  EXPECT_EQ(backend.Boxes()[0].buttons, MsgButtons::Ok);
}

TEST_F(ReadTest, WhenRetryCannotArmThePortAgainTheReadFails) {
  const RadioImage memory = Memory30();
  tamper = [](int, Bytes& wire) { wire[3] = 1; };
  backend.QueueAnswer(kIdRetry);
  EXPECT_FALSE(Read([&](HeadlessDialog&) {
    // Refused only once the dialog is open, so the first arming succeeds and the one made by Retry
    // fails. The read then ends with a second box and no further question.
    line.RefuseNotifications(true);
    StartSending(memory, TypeOf(memory));
    line.Pump();
  }));
  EXPECT_EQ(CaptionsAndTexts(),
            (std::vector<std::string>{"Communications Error: Bad Block Header Receive Data",
                                      "Error: Cannot access communications port"}));
}

// ---- Get data from the main window, with the real link.

class GetDataTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    StartProgram();
    OpenRadioPort();
  }
};

TEST_F(GetDataTest, AReadReplacesTheDocumentAndAFailedOneLeavesANewDefaultDocument) {
  const RadioImage memory = RadioMemory(true);
  backend.OnDialog("DlgReadFT10", [&](HeadlessDialog&) {
    StartSending(memory, memory[kRadioTypeByteOffset]);
    line.Pump();
  });
  backend.SendCommand(gProgram.mainWindow, kCmdGetData);
  // Compares the three blocks only, since those are the parts of the image that come from the
  // radio's data.
  for (int n = 0; n < 3; ++n) {
    const CloneBlock& b = kCloneBlocks[n];
    EXPECT_TRUE(std::equal(memory.bytes.begin() + b.offset, memory.bytes.begin() + b.End(),
                           gDocument.contents.image.bytes.begin() + b.offset));
  }
  EXPECT_TRUE(gDocument.changed);

  // Answers are used in the order the questions come: first whether to save the changed document,
  // then the checksum error.
  backend.QueueAnswer(kIdNo);  // do not save the document just read
  backend.QueueAnswer(kIdCancel);
  backend.OnDialog("DlgReadFT10", [&](HeadlessDialog& dlg) {
    tamper = [](int, Bytes& wire) { wire.back() ^= 1; };
    StartSending(memory, memory[kRadioTypeByteOffset]);
    line.Pump();
    EXPECT_TRUE(dlg.Ended());
  });
  backend.SendCommand(gProgram.mainWindow, kCmdGetData);
  DocumentData fresh;
  MakeNewDocumentContents(fresh, Edition::Ft10, false);
  // The document from the first read is not brought back after the failure; the user is left with
  // an unchanged default one.
  EXPECT_TRUE(gDocument.contents == fresh);
  EXPECT_FALSE(gDocument.changed);
}

}  // namespace
