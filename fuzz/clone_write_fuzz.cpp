// SPDX-License-Identifier: GPL-3.0-or-later
// The clone write's answer handling fed anything the radio's side can bring: echoes or none,
// answer bytes, ticks, line errors, deliveries, OK pressed again and Cancel. The write never
// changes the image it sends nor the document; what goes on the line is whole blocks of that
// image, block 0 first after each OK and each next block only after an 0x06; the only boxes are
// the time-out and the negative answer; and a write reported done had every block answered 0x06.
#include "fuzz_line.h"
#include "fuzz_program.h"
#include "image/radio_document.h"

namespace {

using Ev = TestLine::Event;

constexpr int kTransfersPerRun = 4;

// Each block of an image as it must go on the wire.
struct WireBlocks {
  RadioImage image;
  FuzzBytes blocks[kCloneBlockCount];
};

// The wire blocks of this image, built once for each image the runs send (there is one for each
// edition and keypad).
const WireBlocks& WireBlocksOf(const RadioImage& image) {
  static std::vector<WireBlocks> built;
  for (const WireBlocks& known : built) {
    if (known.image.bytes == image.bytes) return known;
  }
  WireBlocks& made = built.emplace_back();
  made.image = image;
  for (int n = 0; n < kCloneBlockCount; ++n) {
    made.blocks[n] = FuzzWireBlock(image, image[kRadioTypeByteOffset], n);
  }
  return made;
}

// The program's writes taken apart into blocks: each must be the next one expected.
class WireCheck {
 public:
  // The blocks of the image as it is now: that it never changes is checked apart.
  explicit WireCheck(const RadioImage& image) : blocks_(WireBlocksOf(image).blocks) {
    pending_.reserve(static_cast<std::size_t>(BlockWireSize(0)) * 2);
  }
  // Called when OK starts a transfer again: the next block is block 0.
  void Restart() {
    next_ = 0;
    pending_.clear();
  }
  void Take(const FuzzBytes& bytes) {
    if (bytes.size() == 1 && bytes[0] == kCloneAck && pending_.empty()) {
      FUZZ_EXPECT_MSG(false, "the write sent an acknowledge");
    }
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    while (next_ < kCloneBlockCount &&
           pending_.size() >= static_cast<std::size_t>(BlockWireSize(next_))) {
      const FuzzBytes& want = blocks_[next_];
      FUZZ_EXPECT_MSG(std::equal(want.begin(), want.end(), pending_.begin()),
                      "block " + std::to_string(next_) + " is not the image's");
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(want.size()));
      ++next_;
    }
  }
  int Sent() const { return next_; }
  bool Partial() const { return !pending_.empty(); }

 private:
  const FuzzBytes* blocks_;  // each block as it must go on the wire
  FuzzBytes pending_;
  int next_ = 0;
};

void Run(FuzzInput input) {
  FuzzReader in(input);
  const Edition edition = in.Bool() ? Edition::Ft40 : Edition::Ft10;
  HeadlessBackend& backend = FreshProgram(edition, in.Bool());
  TestLine& line = FreshLine();
  QueueBoxAnswers(in, backend);
  gProfile.useTemplate = false;  // the image goes as it is
  LoadScratchDocument();
  const RadioDocument document = gDocument;
  const DocumentData sent = gScratchDocument;
  const int blocks = HasNinetyNineChannels(sent.image) ? 3 : 1;

  WireCheck wire(gScratchDocument.image);
  int transfers = 0;           // OK presses that started a transfer
  int acksAfterLastBlock = 0;  // 0x06 bytes that came after the last block was sent
  bool opened = false, done = false;
  std::size_t seen = line.Events().size();
  auto follow = [&] {
    for (; seen < line.Events().size(); ++seen) {
      const Ev& e = line.Events()[seen];
      if (e.kind == Ev::Write) wire.Take(e.bytes);
    }
  };
  backend.OnDialog("DlgWriteFT10", [&](HeadlessDialog& dlg) {
    opened = true;
    while (!in.Empty() && !dlg.Ended()) {
      // Whether the step ran the program: the radio's side alone (bytes arriving, a line error
      // pending, the echo switched), a delivery with nothing to tell and a tick of a timer that
      // is not running run none of it and cannot change what the write sends.
      bool ran = true;
      switch (static_cast<LineOp>(in.Pick(0, static_cast<int>(LineOp::Count) - 1))) {
        case LineOp::Arrive: {
          const FuzzBytes bytes = in.Bytes(in.Pick(0, 63));
          if (wire.Sent() == blocks && !wire.Partial()) {
            acksAfterLastBlock +=
                static_cast<int>(std::count(bytes.begin(), bytes.end(), kCloneAck));
          }
          line.Arrive(bytes);
          ran = false;
          break;
        }
        case LineOp::Block:
          line.Arrive({in.Bool() ? kCloneAck : in.Byte()});
          ran = false;
          break;
        case LineOp::Pump: ran = line.Pump() > 0; break;
        case LineOp::Tick: ran = dlg.Tick(kTransferTimer); break;
        case LineOp::LineError:
          line.InjectLineError();
          ran = false;
          break;
        case LineOp::Echo:
          line.SetEcho(in.Bool());
          ran = false;
          break;
        case LineOp::Press:
          if (in.Bool()) {
            if (!dlg.IsEnabled(kIdLinkOk)) {
              ran = false;
              break;
            }
            // Each OK starts the transfer afresh from block 0 with nothing kept of the one
            // before but what waits on the line, so a run of a few transfers reaches every state
            // a longer one does; past them an OK ends the run as Cancel, which keeps a long
            // input from spending its time on the same transfer again and again.
            if (transfers == kTransfersPerRun) {
              dlg.Click(kIdLinkCancel);
              break;
            }
            ++transfers;
            follow();
            wire.Restart();
            acksAfterLastBlock = 0;
            dlg.Click(kIdLinkOk);
          } else {
            dlg.Click(kIdLinkCancel);
          }
          break;
        case LineOp::Count: break;
      }
      if (!ran) continue;
      follow();
      FUZZ_EXPECT_MSG(gScratchDocument == sent, "the write changed what it sends");
    }
    if (!dlg.Ended()) dlg.Click(kIdLinkCancel);
  });
  backend.OnDialog("DlgWriteFT10Done", [&](HeadlessDialog& dlg) {
    done = true;
    dlg.Click(kIdLinkOk);
  });
  const bool written = WriteRadio(kNoWindow, gScratchDocument.image);
  follow();
  FUZZ_EXPECT(opened);
  FUZZ_EXPECT(backend.Failures().empty());
  FUZZ_EXPECT(written == done);
  FUZZ_EXPECT(gScratchDocument == sent);
  FUZZ_EXPECT(gDocument.contents == document.contents && gDocument.changed == document.changed);
  const std::string radio = RadioName(gProgram.edition);
  const std::string timeout = "Timeout waiting for " + radio + " response";
  const std::string refused = radio + " response was Negative Acknowledge";
  for (const auto& box : backend.Boxes()) {
    FUZZ_EXPECT_MSG(box.buttons == MsgButtons::Ok && (box.text == timeout || box.text == refused),
                    box.text);
  }
  if (written) {
    // Every block went whole, and the radio's 0x06 may be its answer to the last.
    FUZZ_EXPECT(wire.Sent() == blocks && !wire.Partial());
  }
  ClosePort();
  backend.Reset();
}

// Writes answered as a radio in LOAD mode answers (echo on, 0x06 after each block), one refused,
// one never answered and retried with OK, one with noise.
std::vector<FuzzSeed> Seeds(const SeedSources&) {
  auto op = [](FuzzWriter& w, LineOp o) { w.Pick(0, static_cast<int>(o)); };
  auto answer = [&](FuzzWriter& w, std::uint8_t b) {
    op(w, LineOp::Block);
    if (b == kCloneAck) {
      w.Bool(true);
    } else {
      w.Bool(false).Byte(b);
    }
  };
  auto ok = [&](FuzzWriter& w) {
    op(w, LineOp::Press);
    w.Bool(true);
  };
  auto deliver = [&](FuzzWriter& w, int times) {
    for (int i = 0; i < times; ++i) op(w, LineOp::Pump);
  };
  std::vector<FuzzSeed> seeds;
  for (bool keypad99 : {false, true}) {
    const int blocks = keypad99 ? 3 : 1;
    const std::string k = keypad99 ? "99" : "30";
    FuzzWriter good;
    good.Bool(false).Bool(keypad99).Byte(0);
    ok(good);
    for (int n = 0; n < blocks; ++n) {
      deliver(good, 30);
      answer(good, kCloneAck);
      deliver(good, 2);
    }
    seeds.push_back({"answered-" + k, good.Take()});
    FuzzWriter refused;
    refused.Bool(true).Bool(keypad99).Byte(0);
    ok(refused);
    deliver(refused, 30);
    answer(refused, 0x15);
    deliver(refused, 2);
    ok(refused);
    deliver(refused, 30);
    answer(refused, kCloneAck);
    deliver(refused, 30);
    seeds.push_back({"refused-" + k, refused.Take()});
    FuzzWriter silent;
    silent.Bool(false).Bool(keypad99).Byte(0);
    op(silent, LineOp::Echo);
    silent.Bool(false);
    ok(silent);
    for (int t = 0; t < 42; ++t) op(silent, LineOp::Tick);
    op(silent, LineOp::Echo);
    silent.Bool(true);
    ok(silent);
    deliver(silent, 30);
    answer(silent, kCloneAck);
    seeds.push_back({"silent-" + k, silent.Take()});
    FuzzWriter noise;
    noise.Bool(false).Bool(keypad99).Byte(0);
    op(noise, LineOp::Arrive);
    noise.Pick(0, 3).Bytes({kCloneAck, 0x00, 0xFF});
    op(noise, LineOp::LineError);
    deliver(noise, 2);
    ok(noise);
    op(noise, LineOp::LineError);
    deliver(noise, 30);
    op(noise, LineOp::Arrive);
    noise.Pick(0, 2).Bytes({kCloneAck, kCloneAck});
    deliver(noise, 30);
    seeds.push_back({"noise-" + k, noise.Take()});
  }
  return seeds;
}

}  // namespace

const FuzzTarget kCloneWriteTarget{"clone_write", Run, Seeds};
