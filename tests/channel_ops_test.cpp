// SPDX-License-Identifier: GPL-3.0-or-later
// Memory channels of a document: slots, empty maps, banks and labels, text slots, the channel
// primitives, the current-channel repair and the channel summary table.
#include "channels/channel_ops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "channel_fixture.h"
#include "channels/channel_tables.h"
#include "image/new_document.h"

namespace {

// The distance from the start of the image to the slot's record. The slot must exist, because the
// result of ChannelRecordAt is dereferenced unchecked.
int RecordOffset(DocumentData& doc, int n) {
  return static_cast<int>(ChannelRecordAt(doc, n)->data() - doc.image.bytes.data());
}

bool ImageBit(const DocumentData& doc, int offset, int bit) {
  return (doc.image[offset] >> bit) & 1;
}

// Reads four bytes, lowest first. The top byte is widened to unsigned before the shift, so a value
// of 0x80 or more does not overflow a signed int.
std::int32_t Le32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 |
                                   static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

TEST(ChannelSlots, CountFollowsBitOneOfTheRadioTypeByte) {
  DocumentData doc = EmptyRadio(30);
  // 0xFD sets every bit except bit 1 and still gives 30, while bit 1 alone gives 99, so the other
  // bits have no say.
  doc.image[0x600] = 0xFD;
  EXPECT_EQ(ChannelCount(doc), 30);
  doc.image[0x600] = 0x02;
  EXPECT_EQ(ChannelCount(doc), 99);
}

TEST(ChannelSlots, RecordsLieInThreeRuns) {
  DocumentData doc = EmptyRadio(99);
  struct Case {
    int n;
    int offset;
  };
  // Records are 12 bytes apart within a run, and the cases sit on both sides of each break. Slot
  // 29 is at 0x08A + 29 * 12 = 0x1E6, but slot 30 jumps to 0x20A, and after slot 69 at 0x3DE slot
  // 70 jumps to 0x400.
  for (const Case& c : {Case{0, 0x08A}, Case{1, 0x096}, Case{29, 0x1E6}, Case{30, 0x20A},
                        Case{69, 0x3DE}, Case{70, 0x400}, Case{98, 0x550}}) {
    EXPECT_EQ(RecordOffset(doc, c.n), c.offset) << c.n;
    EXPECT_EQ(ChannelSlotOffset(c.n), c.offset) << c.n;
  }
  // The home and VFO records are three more 12-byte records directly before slot 0: 0x07E + 12 is
  // 0x08A.
  EXPECT_EQ(HomeRecord(doc).data() - doc.image.bytes.data(), 0x066);
  EXPECT_EQ(VfoARecord(doc).data() - doc.image.bytes.data(), 0x072);
  EXPECT_EQ(VfoBRecord(doc).data() - doc.image.bytes.data(), 0x07E);
}

TEST(ChannelSlots, SlotsBeyondTheCountDoNotExist) {
  DocumentData doc = EmptyRadio(30);
  EXPECT_TRUE(ChannelRecordAt(doc, 29));
  EXPECT_FALSE(ChannelRecordAt(doc, 30));
  EXPECT_FALSE(ChannelRecordAt(doc, -1));
  doc.image[0x200] = 0x00;  // map B says "programmed", but the slot does not exist
  EXPECT_FALSE(IsChannelProgrammed(doc, 30));
  EXPECT_EQ(ChannelLabel(doc, 30), "");
  EXPECT_EQ(ChannelLabel(doc, -1), "");

  DocumentData big = EmptyRadio(99);
  EXPECT_TRUE(ChannelRecordAt(big, 98));
  EXPECT_FALSE(ChannelRecordAt(big, 99));
  // as_const selects the overload for a constant document, which must keep the same upper bound.
  EXPECT_FALSE(ChannelRecordAt(std::as_const(big), 99));
}

// A set bit means empty and a clear bit means programmed. Map A counts from channel 0 at 0x006 and
// map B from channel 24 at 0x200, so channels 24 to 31 have a bit in both, and a read has to pick
// one of them.
TEST(ChannelEmptyMaps, ReadsUseMapAUpTo29AndMapBFrom30) {
  DocumentData doc = EmptyRadio(99);
  doc.image[0x009] = 0xDF;  // channel 29: map A byte 3 bit 5
  EXPECT_TRUE(IsChannelProgrammed(doc, 29));
  doc.image[0x009] = 0x9F;  // map A bit 30 clear, but channel 30 reads map B
  EXPECT_FALSE(IsChannelProgrammed(doc, 30));
  // 0xBF clears bit 6, and 24 + 6 is channel 30. In the same way channel 98 is bit 98 - 24 = 74,
  // which is byte 9, bit 2.
  doc.image[0x200] = 0xBF;  // channel 30: map B byte 0 bit 6
  EXPECT_TRUE(IsChannelProgrammed(doc, 30));
  doc.image[0x200] = 0xFB;  // map B bit 2 (channel 26) does not count for reading channel 26
  EXPECT_FALSE(IsChannelProgrammed(doc, 26));
  doc.image[0x209] = 0xFB;  // channel 98: map B bit 74
  EXPECT_TRUE(IsChannelProgrammed(doc, 98));
}

// Reads consult one map, but writes in the shared range must update both, or the two would
// disagree about the same channel.
TEST(ChannelEmptyMaps, WritesKeepTheOverlappingMapsInStepOnA99ChannelRadio) {
  DocumentData doc = EmptyRadio(99);
  SetChannelProgrammed(doc, 26, true);
  EXPECT_FALSE(ImageBit(doc, 0x009, 2));  // map A bit 26
  EXPECT_FALSE(ImageBit(doc, 0x200, 2));  // map B bit 2
  EXPECT_TRUE(IsChannelProgrammed(doc, 26));

  // With both maps zeroed every channel counts as programmed, so emptying channel 30 has to set
  // its bit in each of them.
  DocumentData programmed = EmptyRadio(99);
  std::memset(&programmed.image[0x006], 0, 4);
  std::memset(&programmed.image[0x200], 0, 10);
  SetChannelProgrammed(programmed, 30, false);
  EXPECT_TRUE(ImageBit(programmed, 0x009, 6));  // map A bit 30
  EXPECT_TRUE(ImageBit(programmed, 0x200, 6));  // map B bit 6
  EXPECT_FALSE(IsChannelProgrammed(programmed, 30));

  // Channels 24..31 change both maps; below 24 only A, from 32 only B.
  for (int n = 0; n < 99; ++n) {
    DocumentData d = EmptyRadio(99);
    SetChannelProgrammed(d, n, true);
    int clearedA = 0, clearedB = 0;
    // The complement turns cleared bits into ones to be counted. The mask is needed because the
    // byte is promoted to int first, and the complement would otherwise add the upper bits.
    for (int i = 0; i < 4; ++i) clearedA += __builtin_popcount(~d.image[0x006 + i] & 0xFF);
    for (int i = 0; i < 10; ++i) clearedB += __builtin_popcount(~d.image[0x200 + i] & 0xFF);
    EXPECT_EQ(clearedA, n < 32 ? 1 : 0) << n;
    EXPECT_EQ(clearedB, n >= 24 ? 1 : 0) << n;
    EXPECT_TRUE(IsChannelProgrammed(d, n)) << n;
  }
}

// Channels 24 to 29 exist on this radio and fall in the range the maps share, yet map B must keep
// its bytes when they are programmed or emptied. Writes to slots 30 and -1 leave the whole
// document as it was.
TEST(ChannelEmptyMaps, A30ChannelRadioNeverTouchesMapB) {
  DocumentData doc = EmptyRadio(30);
  const DocumentData before = doc;
  SetChannelProgrammed(doc, 30, true);
  EXPECT_EQ(doc, before);
  SetChannelProgrammed(doc, -1, true);
  EXPECT_EQ(doc, before);
  for (int n = 0; n < 30; ++n) SetChannelProgrammed(doc, n, true);
  EXPECT_EQ(std::memcmp(&doc.image[0x200], &before.image.bytes[0x200], 10), 0);
  EXPECT_EQ(doc.image[0x006], 0x00);
  EXPECT_EQ(doc.image[0x009], 0xC0);  // bits 30 and 31 of map A belong to no slot here
  SetChannelProgrammed(doc, 25, false);
  EXPECT_EQ(std::memcmp(&doc.image[0x200], &before.image.bytes[0x200], 10), 0);
  EXPECT_FALSE(IsChannelProgrammed(doc, 25));
}

TEST(ChannelBanks, LabelsFollowTheBankCounts) {
  // In a bank of three or more, the last two channels are PL and PU and the earlier ones are
  // numbered. Bank 2 has no channels and so uses up no slot. The unallocated slots start at 8,
  // which makes slot 98 number 98 - 8 + 1 = 91.
  DocumentData doc = EmptyRadio(99);
  SetBankCounts(doc, {5, 0, 3});
  const std::vector<std::string> labels = {"1-1", "1-2",  "1-3",  "1-PL", "1-PU",
                                           "3-1", "3-PL", "3-PU", "U-1",  "U-2"};
  for (int n = 0; n < static_cast<int>(labels.size()); ++n) {
    EXPECT_EQ(ChannelLabel(doc, n), labels[n]) << n;
  }
  EXPECT_EQ(ChannelLabel(doc, 98), "U-91");
}

TEST(ChannelBanks, OneAndTwoChannelBanks) {
  DocumentData doc = EmptyRadio(30);
  // A bank of two has just PL and PU, while a bank of one has a plain channel 1. The nine counts
  // add up to 4, so slot 4 is the first unallocated one.
  SetBankCounts(doc, {1, 2, 0, 0, 0, 0, 0, 0, 1});
  EXPECT_EQ(ChannelLabel(doc, 0), "1-1");
  EXPECT_EQ(ChannelLabel(doc, 1), "2-PL");
  EXPECT_EQ(ChannelLabel(doc, 2), "2-PU");
  EXPECT_EQ(ChannelLabel(doc, 3), "9-1");
  EXPECT_EQ(ChannelLabel(doc, 4), "U-1");
}

TEST(ChannelBanks, IndexAndPositionArithmetic) {
  DocumentData doc = EmptyRadio(99);
  SetBankCounts(doc, {5, 0, 3});
  // Banks and positions count from 1 and slots from 0. Bank 3, position 2 is slot 5 + 0 + 2 - 1 =
  // 6. A bank outside 1 to 9 has a count of 0, and a position past the bank's size gives no index
  // rather than running into the next bank.
  EXPECT_EQ(BankChannelCount(doc, 1), 5);
  EXPECT_EQ(BankChannelCount(doc, 0), 0);
  EXPECT_EQ(BankChannelCount(doc, 10), 0);
  EXPECT_EQ(BankChannelIndex(doc, 1, 1), 0);
  EXPECT_EQ(BankChannelIndex(doc, 1, 5), 4);
  EXPECT_EQ(BankChannelIndex(doc, 1, 6), std::nullopt);
  EXPECT_EQ(BankChannelIndex(doc, 2, 1), std::nullopt);
  EXPECT_EQ(BankChannelIndex(doc, 3, 2), 6);
  EXPECT_EQ(BankChannelIndex(doc, 3, 0), std::nullopt);  // positions count from 1
  EXPECT_EQ(BankChannelIndex(doc, 0, 1), std::nullopt);
  EXPECT_EQ(BankChannelIndex(doc, 10, 1), std::nullopt);

  const auto inBank3 = ChannelBankPosition(doc, 6);
  ASSERT_TRUE(inBank3);
  EXPECT_EQ(inBank3->bank, 3);
  EXPECT_EQ(inBank3->position, 2);
  // Slot 9 belongs to no bank, so its position counts from the first unallocated slot, 8, and
  // agrees with the label U-2.
  const auto unallocated = ChannelBankPosition(doc, 9);
  ASSERT_TRUE(unallocated);
  EXPECT_EQ(unallocated->bank, kNoBank);
  EXPECT_EQ(unallocated->position, 2);
  EXPECT_FALSE(ChannelBankPosition(doc, 99));
}

TEST(ChannelTextSlots, ReadAndWriteAlphaTextAndComment) {
  DocumentData doc = EmptyRadio(30);
  SetChannelAlphaText(doc, 3, "RPT1X");  // cut to four characters
  EXPECT_EQ(ChannelAlphaText(doc, 3), "RPT1");
  // An alpha slot is five bytes, four characters and a terminator. Slot 3 starts at 3 * 5 = 15, so
  // this is its fifth byte, which the cut text must leave zero.
  EXPECT_EQ(doc.at(kAlphaTextOffset + 15 + 4), 0);
  SetChannelComment(doc, 98,
                    std::string(40, 'c'));  // slot 98 exists in the table whatever the count
  EXPECT_EQ(ChannelComment(doc, 98), std::string(31, 'c'));
  EXPECT_EQ(doc.at(kCommentOffset + 32 * 98 + 31), 0);
  SetChannelComment(doc, 98, "short");
  // "short" and its terminator fill bytes 0 to 5. Byte 6 still held a 'c' from the longer comment,
  // so a zero here shows that the whole slot was rewritten.
  EXPECT_EQ(doc.at(kCommentOffset + 32 * 98 + 6), 0);  // the rest of the slot is cleared
  EXPECT_EQ(ChannelComment(doc, 98), "short");

  // A slot from a file without its terminator is read up to its last character.
  std::memset(&doc.at(kAlphaTextOffset + 5 * 7), 'Z', 5);
  EXPECT_EQ(ChannelAlphaText(doc, 7), "ZZZZ");
  EXPECT_EQ(ChannelAlphaText(doc, 99), "");
  SetChannelComment(doc, 99, "ignored");
  SetChannelAlphaText(doc, -1, "ignored");
}

namespace {

// A document with channel 1 programmed, tagged and commented, and channel 2 empty with
// distinctive leftover record bytes.
DocumentData TwoChannels() {
  // The two slots differ in record, state, tag and comment, so an operation that forgets one of
  // the four leaves a visible mismatch.
  DocumentData doc = EmptyRadio(99);
  Program(doc, 1, {0x80, 0x02, 0x01, 0xA2, 0x8A, 0x28, 0x08, 0x00, 0x72, 0x78, 0x0C, 0x00});
  SetChannelAlphaText(doc, 1, "RPT1");
  SetChannelComment(doc, 1, "club repeater");
  ChannelRecordAt(doc, 2)->Assign({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  SetChannelAlphaText(doc, 2, "OLD");
  SetChannelComment(doc, 2, "old note");
  return doc;
}

}  // namespace

TEST(ChannelPrimitives, SwapMovesRecordStateAlphaAndComment) {
  DocumentData doc = TwoChannels();
  // Both records are copied out as bytes before the swap, since a record view would show the
  // slot's new contents afterwards.
  const ChannelRecordBytes one = ChannelRecordAt(doc, 1)->ToBytes();
  const ChannelRecordBytes two = ChannelRecordAt(doc, 2)->ToBytes();
  SwapChannels(doc, 1, 2);
  EXPECT_EQ(ChannelRecordAt(doc, 2)->ToBytes(), one);
  EXPECT_EQ(ChannelRecordAt(doc, 1)->ToBytes(), two);
  EXPECT_TRUE(IsChannelProgrammed(doc, 2));
  EXPECT_FALSE(IsChannelProgrammed(doc, 1));
  EXPECT_EQ(ChannelAlphaText(doc, 2), "RPT1");
  EXPECT_EQ(ChannelComment(doc, 2), "club repeater");
  EXPECT_EQ(ChannelAlphaText(doc, 1), "OLD");
  EXPECT_EQ(ChannelComment(doc, 1), "old note");
  // A second swap must undo the first. Comparing with a freshly built document also covers bytes
  // outside the two channels.
  SwapChannels(doc, 1, 2);
  EXPECT_EQ(doc, TwoChannels());
}

TEST(ChannelPrimitives, SwapAcrossTheMapsAndRunsOfA99ChannelRadio) {
  DocumentData doc = TwoChannels();
  // Slot 1 has its record in the first run and its state in map A; slot 75 has them in the third
  // run and map B. The swap must therefore go through slot lookups, not fixed distances.
  SwapChannels(doc, 1, 75);
  EXPECT_TRUE(IsChannelProgrammed(doc, 75));
  EXPECT_FALSE(IsChannelProgrammed(doc, 1));
  EXPECT_EQ(ChannelRecordAt(doc, 75)->byte(8), 0x72);
  EXPECT_EQ(ChannelAlphaText(doc, 75), "RPT1");
}

TEST(ChannelPrimitives, CopyLeavesTheSourceAndOverwritesTheDestination) {
  DocumentData doc = TwoChannels();
  // The destination comes first: this copies channel 1 over channel 2.
  CopyChannel(doc, 2, 1);
  EXPECT_EQ(ChannelRecordAt(doc, 2)->ToBytes(), ChannelRecordAt(doc, 1)->ToBytes());
  EXPECT_TRUE(IsChannelProgrammed(doc, 2));
  EXPECT_EQ(ChannelAlphaText(doc, 2), "RPT1");
  EXPECT_EQ(ChannelComment(doc, 2), "club repeater");
  EXPECT_TRUE(IsChannelProgrammed(doc, 1));

  DocumentData empty = TwoChannels();
  CopyChannel(empty, 1, 2);  // copying an empty channel empties the destination
  EXPECT_FALSE(IsChannelProgrammed(empty, 1));
  EXPECT_EQ(ChannelAlphaText(empty, 1), "OLD");
}

TEST(ChannelPrimitives, ClearEmptiesTextsButKeepsTheRecordBytes) {
  DocumentData doc = TwoChannels();
  const ChannelRecordBytes record = ChannelRecordAt(doc, 1)->ToBytes();
  ClearChannel(doc, 1);
  EXPECT_FALSE(IsChannelProgrammed(doc, 1));
  // Emptying a channel is a matter of its map bit and texts. The record bytes remain as leftovers,
  // which is why readers must ask IsChannelProgrammed before using a record.
  EXPECT_EQ(ChannelRecordAt(doc, 1)->ToBytes(), record);
  EXPECT_EQ(ChannelAlphaText(doc, 1), "");
  EXPECT_EQ(ChannelComment(doc, 1), "");
}

TEST(ChannelPrimitives, InvalidIndexesChangeNothing) {
  DocumentData small = TwoChannels();
  // Clearing the type byte shrinks the radio to 30 channels, so slot 30 is out of range. Each
  // operation must refuse before writing anything, whichever of its arguments is the bad one.
  small.image[0x600] = 0;  // now a 30-channel radio
  const DocumentData before = small;
  SwapChannels(small, 1, 30);
  CopyChannel(small, 30, 1);
  CopyChannel(small, 1, 30);
  ClearChannel(small, 30);
  ClearChannel(small, -1);
  SwapChannels(small, -1, 1);
  EXPECT_EQ(small, before);
}

TEST(ChannelCurrent, KeepsACurrentChannelThatIsProgrammed) {
  DocumentData doc = EmptyRadio(99);
  SetBankCounts(doc, {5, 0, 3});
  SetChannelProgrammed(doc, 6, true);  // 3-PL
  // The current bank and position are stored from zero: 2 and 1 stand for bank 3, position 2,
  // which is slot 6. The result is true when the current channel needed no repair.
  doc.image[0x00A] = 2;
  doc.image[0x00B] = 1;
  EXPECT_TRUE(ValidateCurrentChannels(doc));
  EXPECT_EQ(doc.image[0x00A], 2);
  EXPECT_EQ(doc.image[0x00B], 1);
}

TEST(ChannelCurrent, ResetsPointersThatNameEmptyChannels) {
  DocumentData doc = EmptyRadio(99);
  SetBankCounts(doc, {5, 0, 3});
  SetChannelProgrammed(doc, 0, true);
  SetChannelProgrammed(doc, 3, true);
  SetChannelProgrammed(doc, 7, true);
  doc.image[0x00A] = 0;
  doc.image[0x00B] = 2;  // 1-3 is empty
  // One remembered position per bank, also from zero. Bank 3's value 1 names slot 6, which is
  // empty, so it moves to 2, the programmed slot 7. Values for banks without channels, such as 7
  // and 9 here, go to 0.
  const std::uint8_t remembered[9] = {3, 4, 1, 7, 0, 0, 0, 0, 9};
  std::memcpy(&doc.image[0x00C], remembered, 9);
  EXPECT_FALSE(ValidateCurrentChannels(doc));
  EXPECT_EQ(doc.image[0x00A], 0);
  EXPECT_EQ(doc.image[0x00B], 0);
  EXPECT_EQ(doc.image[0x00C + 0], 3);  // 1-PL is programmed: kept
  EXPECT_EQ(doc.image[0x00C + 1], 0);  // bank 2 has no channels
  EXPECT_EQ(doc.image[0x00C + 2], 2);  // 3-PL empty: first programmed is 3-PU
  for (int b = 3; b < 9; ++b) EXPECT_EQ(doc.image[0x00C + b], 0) << "bank " << b + 1;
}

TEST(ChannelCurrent, ABankWithNoProgrammedChannelRemembersPositionZero) {
  DocumentData doc = EmptyRadio(30);
  SetBankCounts(doc, {2, 4});
  SetChannelProgrammed(doc, 0, true);
  // Bank 2 has four channels but none programmed, so there is no position to move to and 0 is
  // stored. The current channel falls back to bank 1, position 1.
  doc.image[0x00C + 1] = 3;
  doc.image[0x00A] = 1;  // current: bank 2, position 4, empty
  doc.image[0x00B] = 3;
  EXPECT_FALSE(ValidateCurrentChannels(doc));
  EXPECT_EQ(doc.image[0x00C + 1], 0);
  EXPECT_EQ(doc.image[0x00A], 0);
  EXPECT_EQ(doc.image[0x00B], 0);
  // One pass is enough: the repaired document is accepted on the second call.
  EXPECT_TRUE(ValidateCurrentChannels(doc));  // now 1-1, which is programmed
}

TEST(ChannelSummary, EntriesDescribeProgrammedChannels) {
  DocumentData doc = EmptyRadio(99);
  // 0: plus shift 600 kHz, tone squelch 88.5 Hz, skipped.
  Program(doc, 0, {0x80, 0x82, 0x01, 0, 0, 0, 8, 0, 0x72, 0x78, 12, 0});
  // 1: DCS, minus shift, CTCSS index 12 still gives its tone.
  Program(doc, 1, {0x80, 0xC1, 0x00, 0, 0, 0, 12, 5, 0x71, 0x48, 12, 0});
  // 2: split on the fine unit, tone encode, CTCSS index 40 names no tone.
  Program(doc, 2, {0x88, 0x43, 0x00, 0, 0, 0, 40, 0, 0x5B, 0x92, 0x5B, 0x98});
  // 80: simplex in the third run.
  Program(doc, 80, {0x80, 0x00, 0x00, 0, 0, 0, 0, 0, 0x71, 0x48, 0, 0});
  ChannelRecordAt(doc, 3)->setRxUnits(0x7148);  // empty: no entry
  // The table is filled with 0xEE first, so any zero found later was written by the build and not
  // left over.
  doc.summary.fill(0xEE);
  doc.header[56] = 0;

  EXPECT_EQ(BuildChannelSummary(doc, Edition::Ft10), 99);
  EXPECT_EQ(doc.at(56), 99);
  EXPECT_EQ(doc.at(57), 0);

  // Frequencies are in units of 10 Hz and tones in tenths of a hertz: 14652000 is 146.52 MHz and
  // 885 is 88.5 Hz.
  struct Expect {
    int n;
    std::uint8_t flags;
    std::int32_t rx;
    std::int32_t tx;
    int tone;
  };
  // Shift is held in two flag bits: minus 0x10, plus 0x20, split 0x30. Tone encode sets 0x02, and
  // DCS adds no flag. Channel 0 has units 0x7278 = 29304, times 5 kHz is 146.52 MHz, and its shift
  // of 12 steps of 50 kHz puts transmit at 147.12 MHz. In the split channel 2 the last two bytes
  // are transmit units instead: 0x5B98 = 23448, times 6.25 kHz is 146.55 MHz. Its tone index 40
  // falls back to 100.0 Hz.
  const Expect expected[] = {
      {.n = 0,
       .flags = 0x01 | 0x02 | 0x04 | 0x08 | 0x20,
       .rx = 14652000,
       .tx = 14712000,
       .tone = 885},
      {.n = 1, .flags = 0x01 | 0x10, .rx = 14500000, .tx = 14440000, .tone = 1000},
      {.n = 2, .flags = 0x01 | 0x02 | 0x30, .rx = 14651250, .tx = 14655000, .tone = 1000},
      {.n = 80, .flags = 0x01, .rx = 14500000, .tx = 14500000, .tone = 670},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.n);
    // An entry takes 12 bytes: flags, a zero byte, receive at 2, transmit at 6 and the tone at 10.
    // The numbers are read bytewise because they are stored lowest byte first.
    const std::uint8_t* entry = doc.summary.data() + 12 * e.n;
    EXPECT_EQ(entry[0], e.flags);
    EXPECT_EQ(entry[1], 0);
    EXPECT_EQ(Le32(entry + 2), e.rx);
    EXPECT_EQ(Le32(entry + 6), e.tx);
    EXPECT_EQ(entry[10] | entry[11] << 8, e.tone);
  }
  // Unprogrammed slots get zeroed entries, including channel 3, whose record does hold a
  // frequency.
  for (int n : {3, 4, 79, 98}) {
    for (int i = 0; i < 12; ++i) EXPECT_EQ(doc.summary[12 * n + i], 0) << n;
  }
}

TEST(ChannelSummary, FrequenciesFollowTheEdition) {
  DocumentData doc = EmptyRadio(30);
  Program(doc, 0, {0x88, 0x00, 0x00, 0, 0, 0, 0, 0, 0x87, 0x50, 0, 0});
  BuildChannelSummary(doc, Edition::Ft40);
  // 0x8750 is 34640 fine units. At the FT-40's 12.5 kHz that is 433 MHz; the FT-10's 6.25 kHz
  // would give half as much.
  EXPECT_EQ(Le32(doc.summary.data() + 2), 43300000);
}

TEST(ChannelSummary, A30ChannelDocumentWritesCount30AndNoEntryBeyond) {
  DocumentData doc = EmptyRadio(30);
  SetChannelProgrammed(doc, 29, true);
  std::memset(&doc.image[0x200], 0, 10);  // map B would say programmed, but slots 30+ don't exist
  doc.summary.fill(0xEE);
  EXPECT_EQ(BuildChannelSummary(doc, Edition::Ft10), 30);
  EXPECT_EQ(doc.at(56), 30);
  EXPECT_EQ(doc.at(57), 0);
  EXPECT_EQ(doc.summary[12 * 29], 0x01);
  // The build clears the table through entry 98 even when the radio has 30 channels, so no stale
  // entry survives past the count.
  for (int i = 12 * 30; i < 12 * 99; ++i) ASSERT_EQ(doc.summary[i], 0) << i;
}

TEST(ChannelSummary, ANewDocumentHasOneEntryInUse) {
  auto doc = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*doc, Edition::Ft10, true);
  EXPECT_EQ(BuildChannelSummary(*doc, Edition::Ft10), 99);
  EXPECT_EQ(doc->summary[0], 0x01);
  EXPECT_EQ(Le32(doc->summary.data() + 2), 14400000);
  EXPECT_EQ(doc->summary[10] | doc->summary[11] << 8, 885);  // the default record's index 8
  // Entry 0 takes bytes 0 to 11, so from byte 12 on the table must be zero.
  for (int i = 12; i < 12 * 99; ++i) ASSERT_EQ(doc->summary[i], 0) << i;
}
