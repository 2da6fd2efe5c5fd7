// SPDX-License-Identifier: GPL-3.0-or-later
// The owner of each document byte, and the check of a channel placement.
#include "fuzz_document.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "channels/channel_ops.h"
#include "fuzz_target.h"
#include "image/image_layout.h"
#include "image/program_state.h"

namespace {

// Works out which channel or bookkeeping area each document byte belongs to, and uses that to
// check that placing channels changed nothing else. ExpectOnlyChannelsPlaced lists the bytes that
// differ, asks OwnerOf about each one, then compares the unplaced channels whole through
// SameChannel. The last part builds the starting document for such a run from fuzz input, and
// writes seeds in the same byte order. Tables and ready-made documents are kept in static storage
// between runs.
constexpr int kMapA = 0x006;  // 4 bytes
constexpr int kMapB = 0x200;  // 10 bytes

bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, int size) {
  return std::memcmp(a, b, static_cast<std::size_t>(size)) == 0;
}

// The channel whose record holds each image byte (-1: none) in a document of count channels,
// made again only when the count changes.
const std::array<int, kImageSize>& SlotOwners(int count) {
  // Shared by all calls: a call with another count refills the array behind references returned
  // earlier, so read the entry before asking again.
  static std::array<int, kImageSize> owners;
  static int madeFor = -1;
  if (madeFor != count) {
    owners.fill(-1);
    for (int n = 0; n < count; ++n) {
      std::fill_n(owners.begin() + FuzzSlotOffset(n), kChannelRecordSize, n);
    }
    madeFor = count;
  }
  return owners;
}

}  // namespace

int FuzzSlotOffset(int n) {
  // The last run starting at or before n wins, which relies on kSlotRuns being in ascending order
  // of firstSlot.
  const SlotRun* run = &kSlotRuns[0];
  for (const SlotRun& r : kSlotRuns) {
    if (n >= r.firstSlot) run = &r;
  }
  return run->offset + kChannelRecordSize * (n - run->firstSlot);
}

DocumentOwner OwnerOf(int offset, int count) {
  if (offset >= kAlphaTextOffset &&
      offset < kAlphaTextOffset + kTableEntries * kAlphaTextEntrySize) {
    return {(offset - kAlphaTextOffset) / kAlphaTextEntrySize, false};
  }
  if (offset >= kCommentOffset && offset < kCommentOffset + kTableEntries * kCommentEntrySize) {
    return {(offset - kCommentOffset) / kCommentEntrySize, false};
  }
  // Neither a channel nor a map byte: the default owner makes any change here fail the placement
  // check.
  if (offset < kImageOffset || offset >= kImageOffset + kImageSize) return {};
  const int at = offset - kImageOffset;
  // Tested before the slot table, so these bytes count as map or current-channel bytes whatever it
  // says. The kMapB range is a map only at kMaxChannels; with fewer channels its bytes go by the
  // slot table.
  if ((at >= kMapA && at < kMapA + 4) ||
      (count == kMaxChannels && at >= kMapB && at < kMapB + 10) ||
      (at >= kFuzzCurrentOffset && at < kFuzzCurrentOffset + kFuzzCurrentCount)) {
    return {-1, true};
  }
  return {SlotOwners(count)[static_cast<std::size_t>(at)], false};
}

bool SameChannel(const DocumentData& a, const DocumentData& b, int n) {
  return IsChannelProgrammed(a, n) == IsChannelProgrammed(b, n) &&
         SameBytes(a.image.bytes.data() + FuzzSlotOffset(n),
                   b.image.bytes.data() + FuzzSlotOffset(n), kChannelRecordSize) &&
         SameBytes(a.alphaText.data() + kAlphaTextEntrySize * n,
                   b.alphaText.data() + kAlphaTextEntrySize * n, kAlphaTextEntrySize) &&
         SameBytes(a.comments.data() + kCommentEntrySize * n,
                   b.comments.data() + kCommentEntrySize * n, kCommentEntrySize);
}

void ExpectOnlyChannelsPlaced(const DocumentData& before, const DocumentData& after, int first,
                              int placed) {
  std::vector<bool> run(static_cast<std::size_t>(ChannelCount(before)), false);
  // Clips the range to existing channels: first -2 with placed 5 marks channels 0, 1 and 2.
  for (int n = std::max(first, 0); n < first + placed && n < ChannelCount(before); ++n) {
    run[static_cast<std::size_t>(n)] = true;
  }
  ExpectOnlyChannelsPlaced(before, after, run);
}

void ExpectOnlyChannelsPlaced(const DocumentData& before, const DocumentData& after,
                              const std::vector<bool>& placed) {
  const int count = ChannelCount(before);
  // An owner past the end of the vector counts as not placed, so a change in a text entry beyond
  // the marked channels is reported.
  const auto isPlaced = [&](int n) {
    return n >= 0 && static_cast<std::size_t>(n) < placed.size() &&
           placed[static_cast<std::size_t>(n)];
  };
  for (int offset : DifferingOffsets(before.data(), after.data(), kDocumentSize)) {
    const DocumentOwner owner = OwnerOf(offset, count);
    FUZZ_EXPECT_MSG(owner.channel >= 0 || owner.mapOrCurrent,
                    "document offset " + std::to_string(offset) + " changed");
    if (owner.channel >= 0) {
      FUZZ_EXPECT_MSG(isPlaced(owner.channel),
                      "channel " + std::to_string(owner.channel) + " changed, not placed");
    }
  }
  // The byte pass accepts any change to a map byte, without asking whose mark it holds. This pass
  // catches an unplaced channel whose programmed mark was altered.
  for (int n = 0; n < count; ++n) {
    if (!isPlaced(n)) {
      FUZZ_EXPECT_MSG(SameChannel(before, after, n),
                      "channel " + std::to_string(n) + " not placed");
    }
  }
  DocumentData repaired = after;
  ValidateCurrentChannels(repaired);
  FUZZ_EXPECT(repaired == after);
}

namespace {

// Channel n as a placement's document holds it when the input marks it: channel 0's record,
// recognisable alpha text and comment.
void ProgramChannel(DocumentData& doc, int n) {
  ChannelRecordAt(doc, n)->Assign(ChannelRecordAt(std::as_const(doc), 0)->ToBytes());
  SetChannelProgrammed(doc, n, true);
  SetChannelAlphaText(doc, n, "D" + std::to_string(n));
  SetChannelComment(doc, n, "destination channel " + std::to_string(n));
}

// A new document of this edition and keypad with every channel programmed so, made once for each
// of the four kinds: a run copies the channels its input marks instead of writing their texts.
const DocumentData& EveryChannelProgrammed(Edition edition, bool keypad99,
                                           const DocumentData& fresh) {
  static std::array<std::unique_ptr<DocumentData>, 4> made;
  // Index 0 to 3: Ft40 adds 2 and keypad99 adds 1, so Ft40 with keypad99 uses entry 3. fresh is
  // read only when the entry is first made, so it must still be unmarked then.
  std::unique_ptr<DocumentData>& doc = made[(edition == Edition::Ft40 ? 2 : 0) + keypad99];
  if (!doc) {
    doc = std::make_unique<DocumentData>(fresh);
    for (int n = 0; n < ChannelCount(*doc); ++n) ProgramChannel(*doc, n);
  }
  return *doc;
}

}  // namespace

HeadlessBackend& FreshProgramWithChannels(FuzzReader& in) {
  const Edition edition = in.Bool() ? Edition::Ft40 : Edition::Ft10;
  const bool keypad99 = in.Bool();
  HeadlessBackend& backend = FreshProgram(edition, keypad99);
  DocumentData& doc = gDocument.contents;
  const DocumentData& programmed = EveryChannelProgrammed(edition, keypad99, doc);
  // 13 bytes give 104 marks, enough only while ChannelCount stays within that. Input that runs out
  // reads as 0, leaving the remaining channels unmarked.
  const FuzzBytes marks = in.Bytes(13);
  for (int n = 0; n < ChannelCount(doc); ++n) {
    // Lowest bit first: channel 10 is bit 2 of byte 1.
    if ((marks[static_cast<std::size_t>(n / 8)] >> (n % 8) & 1) == 0) continue;
    const auto copy = [](auto& to, const auto& from, int offset, int size) {
      std::memcpy(to.data() + offset, from.data() + offset, static_cast<std::size_t>(size));
    };
    copy(doc.image.bytes, programmed.image.bytes, FuzzSlotOffset(n), kChannelRecordSize);
    copy(doc.alphaText, programmed.alphaText, kAlphaTextEntrySize * n, kAlphaTextEntrySize);
    copy(doc.comments, programmed.comments, kCommentEntrySize * n, kCommentEntrySize);
    // The mark is set separately because the map bytes of the source document have every channel
    // programmed and cannot be copied over.
    SetChannelProgrammed(doc, n, true);
  }
  // Values run from 0 to 11, so an input byte of 200 is stored as 8.
  for (int i = 0; i < kFuzzCurrentCount; ++i) doc.image[kFuzzCurrentOffset + i] = in.Byte() % 12;
  return backend;
}

// Must keep the order FreshProgramWithChannels reads: edition, keypad, channel marks, current
// bytes. A pattern of 0x05 marks channels 0, 2, 8, 10 and so on.
void WriteProgramWithChannels(FuzzWriter& out, bool ft40, bool keypad99, std::uint8_t pattern) {
  out.Bool(ft40).Bool(keypad99);
  out.Bytes(FuzzBytes(13, pattern));
  out.Bytes(FuzzBytes(kFuzzCurrentCount, 0));
}
