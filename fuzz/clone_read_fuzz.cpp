// SPDX-License-Identifier: GPL-3.0-or-later
// The clone read's receive state machine fed anything a line can bring: bytes, timer ticks, line
// errors, deliveries, and Retry or Cancel on every box. It never stores outside the block it is
// in: after each delivery or tick the image bytes that changed lie in the blocks the read was in
// before and after it (a new transfer only clears the others); the bytes between and after the
// blocks stay zero (the type byte aside, stored when the last block is accepted); the document
// and the rest of the scratch copy never change. A read that succeeds holds nothing past its
// blocks, not even from a spoilt transfer before a Retry.
#include <algorithm>
#include <cstring>

#include "fuzz_line.h"
#include "fuzz_program.h"
#include "image/new_document.h"
#include "image/radio_document.h"

namespace {

struct Snapshot {
  RadioImage image;
  int block;
};

// A set of clone blocks, one bit each.
using BlockSet = unsigned;
constexpr BlockSet kEveryBlock = (1u << kCloneBlockCount) - 1;

BlockSet BlocksBetween(int from, int to) {
  const auto upTo = [](int n) { return (2u << n) - 1; };  // blocks 0..n
  if (from <= to) return upTo(to) & ~(upTo(from) >> 1);
  // A new transfer began: the rest of the old one, then the new one from block 0.
  return (kEveryBlock & ~(upTo(from) >> 1)) | upTo(to);
}

bool InBlocks(int offset, BlockSet blocks) {
  for (int n = 0; n < kCloneBlockCount; ++n) {
    if ((blocks >> n & 1) && offset >= kCloneBlocks[n].offset && offset < kCloneBlocks[n].End()) {
      return true;
    }
  }
  return false;
}

void ExpectStoredInside(const Snapshot& before, const RadioImage& now, int blockNow) {
  const BlockSet blocks = BlocksBetween(before.block, blockNow);
  // The image in stretches: each block and the gap after it (and before the first block). A
  // block the read was in may change at will; any other stretch is compared whole, and byte by
  // byte only when it changed.
  const auto expectUnchanged = [&](int start, int end) {
    if (start >= end || std::memcmp(before.image.bytes.data() + start, now.bytes.data() + start,
                                    static_cast<std::size_t>(end - start)) == 0) {
      return;
    }
    for (int offset = start; offset < end; ++offset) {
      if (before.image[offset] == now[offset] || offset == kRadioTypeByteOffset) continue;
      if (now[offset] == 0 && InBlocks(offset, kEveryBlock)) continue;  // a new transfer clears
      FUZZ_EXPECT_MSG(InBlocks(offset, blocks),
                      "image offset " + std::to_string(offset) + " changed in block " +
                          std::to_string(before.block) + ".." + std::to_string(blockNow));
    }
  };
  expectUnchanged(0, kCloneBlocks[0].offset);
  for (int n = 0; n < kCloneBlockCount; ++n) {
    if ((blocks >> n & 1) == 0) expectUnchanged(kCloneBlocks[n].offset, kCloneBlocks[n].End());
    const int end = n + 1 < kCloneBlockCount ? kCloneBlocks[n + 1].offset : kImageSize;
    expectUnchanged(kCloneBlocks[n].End(), end);
  }
  // Between and after the blocks: each gap checked whole, and byte by byte only to name the
  // offset that is not zero.
  for (int n = 0; n < kCloneBlockCount; ++n) {
    const int end = n + 1 < kCloneBlockCount ? kCloneBlocks[n + 1].offset : kImageSize;
    const int start = kCloneBlocks[n].End();
    const bool typeByteInside = start <= kRadioTypeByteOffset && kRadioTypeByteOffset < end;
    const bool zero = typeByteInside
                          ? AllZero(now.bytes.data() + start, kRadioTypeByteOffset - start) &&
                                AllZero(now.bytes.data() + kRadioTypeByteOffset + 1,
                                        end - kRadioTypeByteOffset - 1)
                          : AllZero(now.bytes.data() + start, end - start);
    if (zero) continue;
    for (int offset = start; offset < end; ++offset) {
      if (offset == kRadioTypeByteOffset) continue;
      FUZZ_EXPECT_MSG(now[offset] == 0, "image offset " + std::to_string(offset) + " outside");
    }
  }
}

void Run(FuzzInput input) {
  FuzzReader in(input);
  const Edition edition = in.Bool() ? Edition::Ft40 : Edition::Ft10;
  HeadlessBackend& backend = FreshProgram(edition, in.Bool());
  TestLine& line = FreshLine();
  QueueBoxAnswers(in, backend);
  RadioImage memory = gDocument.contents.image;  // what Block sends: a radio holding a new image
  for (int n = 0; n < kCloneBlockCount; ++n) {
    memory[kCloneBlocks[n].offset + 9] = static_cast<std::uint8_t>(0xC0 + n);
  }
  LoadScratchDocument();
  const RadioDocument document = gDocument;
  DocumentData rest = gScratchDocument;

  bool opened = false;
  backend.OnDialog("DlgReadFT10", [&](HeadlessDialog& dlg) {
    opened = true;
    RadioImage& target = gScratchDocument.image;
    // The line's deliveries one at a time, each checked: one delivery stays in its block or goes
    // on into the next one (or begins a new transfer at block 0).
    auto deliver = [&](int flags) {
      do {
        const Snapshot before{target, gReadState.blockNumber};
        const std::size_t waiting = line.Waiting();
        dlg.Notify(flags);
        ExpectStoredInside(before, target, gReadState.blockNumber);
        if (line.Waiting() == waiting) return;
        flags = kCommReceive;
      } while (!dlg.Ended() && line.Waiting() > 0);
    };
    while (!in.Empty() && !dlg.Ended()) {
      switch (static_cast<LineOp>(in.Pick(0, static_cast<int>(LineOp::Count) - 1))) {
        case LineOp::Arrive: line.Arrive(in.Bytes(in.Pick(0, 63))); break;
        case LineOp::Block: {
          const int n = in.Pick(0, kCloneBlockCount - 1);
          const std::uint8_t type = in.Byte();
          FuzzBytes wire = FuzzWireBlock(memory, type, n);
          const int spoil = in.Byte();
          if (spoil < 64) wire[static_cast<std::size_t>(spoil) * wire.size() / 64] ^= 0x5A;
          line.Arrive(wire);
          deliver(kCommReceive);
          break;
        }
        case LineOp::Pump: deliver(kCommReceive); break;
        case LineOp::Tick: {  // one step, like one delivery
          const Snapshot before{target, gReadState.blockNumber};
          dlg.Tick(kTransferTimer);
          ExpectStoredInside(before, target, gReadState.blockNumber);
          break;
        }
        case LineOp::LineError:
          line.InjectLineError();
          deliver(kCommEvent);
          break;
        case LineOp::Echo: line.SetEcho(in.Bool()); break;
        case LineOp::Press: dlg.Click(kIdLinkCancel); break;
        case LineOp::Count: break;
      }
    }
    if (!dlg.Ended()) dlg.Click(kIdLinkCancel);
  });
  const bool read = ReadRadio(kNoWindow, gScratchDocument.image);
  FUZZ_EXPECT(opened);
  FUZZ_EXPECT(backend.Failures().empty());
  FUZZ_EXPECT(gDocument.contents == document.contents && gDocument.changed == document.changed);
  rest.image = gScratchDocument.image;
  FUZZ_EXPECT_MSG(gScratchDocument == rest, "the scratch copy changed outside its image");
  for (const auto& box : backend.Boxes()) {
    FUZZ_EXPECT(box.caption == "Communications Error" && box.buttons == MsgButtons::RetryCancel);
  }
  if (read) {
    const RadioImage& got = gScratchDocument.image;
    const int blocks = HasNinetyNineChannels(got) ? kCloneBlockCount : 1;
    for (int n = blocks; n < kCloneBlockCount; ++n) {
      const CloneBlock& b = kCloneBlocks[n];
      FUZZ_EXPECT_MSG(std::all_of(got.bytes.begin() + b.offset, got.bytes.begin() + b.End(),
                                  [](std::uint8_t v) { return v == 0; }),
                      "block " + std::to_string(n) + " stored by a one-block read");
    }
  }
  ClosePort();
  backend.Reset();
}

// Whole transfers of both kinds, one with a spoilt byte, one cut short and one with line noise.
std::vector<FuzzSeed> Seeds(const SeedSources&) {
  auto op = [](FuzzWriter& w, LineOp o) { w.Pick(0, static_cast<int>(o)); };
  auto block = [&](FuzzWriter& w, int n, std::uint8_t type, int spoil) {
    op(w, LineOp::Block);
    w.Pick(0, n).Byte(type).Byte(static_cast<std::uint8_t>(spoil));
  };
  std::vector<FuzzSeed> seeds;
  for (int answers : {0x00, 0xFF}) {
    const std::string a = answers ? "retry" : "cancel";
    FuzzWriter three;
    three.Bool(false).Bool(true).Byte(static_cast<std::uint8_t>(answers));
    for (int n = 0; n < 3; ++n) {
      block(three, n, kNinetyNineChannelBit, 200);
      op(three, LineOp::Pump);
    }
    seeds.push_back({"three-blocks-" + a, three.Take()});
    FuzzWriter one;
    one.Bool(true).Bool(false).Byte(static_cast<std::uint8_t>(answers));
    block(one, 0, 0x00, 200);
    op(one, LineOp::Pump);
    seeds.push_back({"one-block-" + a, one.Take()});
    FuzzWriter spoilt;
    spoilt.Bool(false).Bool(true).Byte(static_cast<std::uint8_t>(answers));
    block(spoilt, 0, kNinetyNineChannelBit, 200);
    block(spoilt, 1, kNinetyNineChannelBit, 1);
    block(spoilt, 1, kNinetyNineChannelBit, 63);
    block(spoilt, 2, kNinetyNineChannelBit, 0);
    seeds.push_back({"spoilt-" + a, spoilt.Take()});
    FuzzWriter cut;
    cut.Bool(false).Bool(true).Byte(static_cast<std::uint8_t>(answers));
    block(cut, 0, kNinetyNineChannelBit, 200);
    op(cut, LineOp::Arrive);
    cut.Pick(0, 8).Bytes({kNinetyNineChannelBit, 0x01, 0xEC, 0x01, 1, 2, 3, 4, 5});
    op(cut, LineOp::Pump);
    for (int t = 0; t < 22; ++t) op(cut, LineOp::Tick);
    block(cut, 0, kNinetyNineChannelBit, 200);
    seeds.push_back({"cut-short-" + a, cut.Take()});
    FuzzWriter noise;
    noise.Bool(false).Bool(true).Byte(static_cast<std::uint8_t>(answers));
    op(noise, LineOp::LineError);
    op(noise, LineOp::Pump);
    op(noise, LineOp::Arrive);
    noise.Pick(0, 3).Bytes({kNinetyNineChannelBit, 0x01, 0xF4});
    op(noise, LineOp::LineError);
    op(noise, LineOp::Pump);
    op(noise, LineOp::Echo);
    noise.Bool(false);
    block(noise, 0, kNinetyNineChannelBit, 200);
    op(noise, LineOp::Tick);
    seeds.push_back({"noise-" + a, noise.Take()});
  }
  return seeds;
}

}  // namespace

const FuzzTarget kCloneReadTarget{"clone_read", Run, Seeds};
