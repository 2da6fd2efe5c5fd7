// SPDX-License-Identifier: GPL-3.0-or-later
// Deciding a file's edition from its image: both editions' new documents, files with a few
// channels and files with none, 30- and 99-channel radios, and the bytes that decide only when the
// frequencies cannot.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "channel_fixture.h"
#include "image/frequency_codec.h"
#include "image/image_layout.h"
#include "image/new_document.h"

namespace {

struct Channel {
  int slot;
  std::int32_t hz;
  int fineUnit = 0;
  bool programmed = true;
};

struct Case {
  const char* what;
  // The start: a new document of an edition, or the all-empty image a fixture builds.
  std::optional<Edition> newDocumentOf = std::nullopt;
  bool keypad99 = false;
  std::vector<Channel> channels = {};  // encoded in the units of `radio`
  Edition radio = Edition::Ft10;
  std::vector<std::pair<int, std::uint8_t>> bytes = {};  // image offset and value, set last
  std::optional<Edition> expected;
};

DocumentData Build(const Case& c) {
  DocumentData doc = EmptyRadio(c.keypad99 ? 99 : 30);
  if (c.newDocumentOf) MakeNewDocumentContents(doc, *c.newDocumentOf, c.keypad99);
  for (const Channel& ch : c.channels) {
    // Written through the bytes, not the channel count: a slot beyond it keeps its record too.
    ChannelRecord rec(&doc.image[MemorySlotOffset(ch.slot)]);
    rec.setFineUnit(ch.fineUnit);
    rec.setRxUnits(ch.hz / EditionFrequencyUnit(c.radio, ch.fineUnit));
    if (!ch.programmed) continue;
    SetChannelProgrammed(doc, ch.slot, true);
    // A 30-channel radio never writes map B; the zeros a clone read leaves there mark it
    // programmed.
    const int bit = ch.slot - kEmptyMapBFirstSlot;
    if (ch.slot >= kSmallRadioChannels) {
      doc.image[kEmptyMapBOffset + bit / 8] &= static_cast<std::uint8_t>(~(1u << (bit % 8)));
    }
  }
  for (const auto& [offset, value] : c.bytes) doc.image[offset] = value;
  return doc;
}

TEST(ImageEdition, DecidedByTheStoredFrequenciesThenByTheEditionsDefaultBytes) {
  const Case cases[] = {
      {.what = "FT-10 new document", .newDocumentOf = Edition::Ft10, .expected = Edition::Ft10},
      {.what = "FT-10 new document, 99 channels",
       .newDocumentOf = Edition::Ft10,
       .keypad99 = true,
       .expected = Edition::Ft10},
      {.what = "FT-40 new document", .newDocumentOf = Edition::Ft40, .expected = Edition::Ft40},
      {.what = "FT-40 new document, 99 channels",
       .newDocumentOf = Edition::Ft40,
       .keypad99 = true,
       .expected = Edition::Ft40},
      {.what = "FT-10 file with a few channels",
       .newDocumentOf = Edition::Ft10,
       .channels = {{1, 146520000}, {2, 145012500, 1}, {3, 144800000}},
       .expected = Edition::Ft10},
      {.what = "FT-40 file with a few channels, one beyond 30",
       .newDocumentOf = Edition::Ft40,
       .keypad99 = true,
       .channels = {{1, 445000000}, {50, 433012500, 1}},
       .radio = Edition::Ft40,
       .expected = Edition::Ft40},
      {.what = "two FT-40 channels and nothing else",
       .channels = {{0, 439000000}, {7, 446500000}},
       .radio = Edition::Ft40,
       .expected = Edition::Ft40},
      {.what = "one FT-10 channel and nothing else",
       .channels = {{4, 146520000}},
       .expected = Edition::Ft10},
      {.what = "FT-40 channels outweigh FT-10 default bytes",
       .newDocumentOf = Edition::Ft10,
       .channels = {{0, 445000000}, {1, 446000000}, {2, 447000000}, {3, 438000000}},
       .radio = Edition::Ft40,
       .expected = Edition::Ft40},
      {.what = "no channel in either band: the FT-40 radio byte and type byte decide",
       .channels = {{0, 60000000}},
       .bytes = {{kRadioByteOffset, 0xBA}, {kRadioTypeByteOffset, 0x24}},
       .expected = Edition::Ft40},
      {.what = "no channel at all: the FT-10 radio byte decides",
       .bytes = {{kRadioByteOffset, 0xB9}, {kKeypadNibbleOffset, 0x7F}},
       .expected = Edition::Ft10},
      {.what = "nothing to go by",
       .bytes = {{kRadioByteOffset, 0xB9},
                 {kKeypadNibbleOffset, 0x7F},
                 {kRadioTypeByteOffset, 0x24}},
       .expected = std::nullopt},
      {.what = "empty slots do not vote",
       .newDocumentOf = Edition::Ft10,
       .channels = {{1, 445000000, 0, false},
                    {2, 446000000, 0, false},
                    {3, 447000000, 0, false},
                    {4, 448000000, 0, false}},
       .radio = Edition::Ft40,
       .expected = Edition::Ft10},
      {.what = "slots beyond a 30-channel radio's count do not vote",
       .channels = {{30, 445000000}, {40, 446000000}, {1, 146520000}},
       .expected = Edition::Ft10},
  };
  for (const Case& c : cases) {
    const DocumentData doc = Build(c);
    EXPECT_EQ(DetectImageEdition(doc.image), c.expected) << c.what;
  }
}

}  // namespace
