// SPDX-License-Identifier: GPL-3.0-or-later
// Building the printed channel listing and its fixed-column channel lines.
#include "merge_print/print_listing.h"

#include <array>
#include <cstdio>

#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "image/program_state.h"

namespace {

// Column texts indexed by the record field's value.
constexpr std::array<char, 4> kShiftMarks = {' ', '-', '+', '/'};
// The texts are padded to one width, three characters here and two in the paging marks, so the
// columns after them stay aligned.
constexpr std::array<std::string_view, 4> kToneTypes = {"   ", "E  ", "ED ", "DCS"};
constexpr std::array<std::string_view, 4> kPagingMarks = {"  ", "P ", "TP", "C "};

constexpr std::string_view kNoAlphaTag = "----";
const std::string kRule(74, '-');
// The headings sit over the columns PrintChannelLine builds, counted from 0: Pg at 31, S at 34, M
// at 36, A/N at 38 and Comment at 43. A changed column width there has to be matched here.
constexpr std::string_view kHeadings = " #    Rx      Tx      CTCSS    Pg S M A/N  Comment";

// Megahertz with four decimals when the frequency is not whole kilohertz, else with three and a
// trailing space, so that both forms are equally wide.
std::string ListingFrequency(std::int32_t hz) {
  char text[24];
  if (hz % 1000 != 0) {
    // Counting in 100 Hz steps leaves four decimals: 446512500 gives 4465125, printed as
    // "446.5125".
    const long g = hz / 100;
    std::snprintf(text, sizeof text, "%ld.%04ld", g / 10000, g % 10000);
  } else {
    // 146520000 gives 146520, printed as "146.520" plus the space.
    const long g = hz / 1000;
    std::snprintf(text, sizeof text, "%ld.%03ld ", g / 1000, g % 1000);
  }
  return text;
}

// A split channel shows only the transmit frequency's last digits below 10 MHz (446.5125 MHz
// as 6.5125), which is what fits the column.
std::string TransmitColumn(ConstChannelRecord rec, Edition edition) {
  // Six blanks match the width of a split channel's text: 446512500 leaves 6512500, printed as
  // "6.5125".
  if (rec.shiftMode() != kShiftSplit) return std::string(6, ' ');
  return ListingFrequency(TransmitFrequency(rec, edition) % 10000000);
}

std::string ToneColumn(ConstChannelRecord rec) {
  char text[16];
  const int mode = rec.toneMode();
  // The index is checked before the table is read; one past its end prints five blanks, though the
  // type column still shows the mode. 885 tenths print as " 88.5".
  if ((mode == kToneEncode || mode == kToneSquelch) && rec.ctcssIndex() < kCtcssToneCount) {
    const int tenths = CtcssTones[rec.ctcssIndex()];
    std::snprintf(text, sizeof text, "%3d.%01d", tenths / 10, tenths % 10);
  } else if (mode == kToneDcs && rec.dcsIndex() < kDcsCodeCount) {
    std::snprintf(text, sizeof text, "%03d  ", static_cast<int>(DcsCodes[rec.dcsIndex()]));
  } else {
    return std::string(5, ' ');
  }
  return text;
}

}  // namespace

bool PrintListing::Add(std::string line) {
  if (line.size() > kMaxLineLength) return false;
  const std::size_t needed = line.size() + 3;
  std::size_t capacity = capacity_;
  // Growth works on a local copy, so a refused line leaves the listing unchanged. Steps of 2500
  // from 5000 reach 57500, and the next, 60000, passes kMaxBytes, so 57500 is the real ceiling.
  while (usedBytes_ + needed > capacity) {
    capacity += kGrowBytes;
    if (capacity > kMaxBytes) return false;
  }
  capacity_ = capacity;
  usedBytes_ += needed;
  lines_.push_back(std::move(line));
  return true;
}

std::string PrintChannelLine(const DocumentData& doc, int n, Edition edition) {
  const ConstChannelRecord rec = *ChannelRecordAt(doc, n);
  char label[8];
  // Pads or cuts the label to exactly five characters, which fits the buffer with its terminator.
  std::snprintf(label, sizeof label, "%-5.5s", ChannelLabel(doc, n).c_str());
  std::string alphaTag = DecodeAlphaTag(rec);
  if (alphaTag == kNoAlphaTag) alphaTag = std::string(kNoAlphaTag.size(), ' ');

  std::string line = label;
  line += ListingFrequency(ReceiveFrequency(rec, edition));
  line += kShiftMarks[rec.shiftMode()];
  line += TransmitColumn(rec, edition);
  line += ' ';
  line += ToneColumn(rec);
  line += ' ';
  line += kToneTypes[rec.toneMode()];
  line += ' ';
  line += kPagingMarks[rec.pagingMode()];
  line += ' ';
  line += rec.skip() ? 'S' : ' ';
  line += ' ';
  line += rec.notMasked() ? ' ' : 'M';
  line += ' ';
  line += alphaTag;
  line += ' ';
  // The comment comes last because its length may vary without shifting another column.
  line += ChannelComment(doc, n);
  return line;
}

std::optional<std::vector<std::string>> BuildPrintListing(const DocumentData& doc,
                                                          std::string_view documentName,
                                                          Edition edition) {
  PrintListing listing;
  // The title spells the radio without its hyphen: "FT10 Tavrix file:", "FT40 Tavrix file:".
  std::string radio = RadioName(edition);
  std::erase(radio, '-');
  // The && chain stops at the first refused line, and the loop below then adds nothing.
  bool fits = listing.Add(radio + " Tavrix file: " + std::string(documentName)) &&
              listing.Add("") && listing.Add(kRule) && listing.Add(std::string(kHeadings)) &&
              listing.Add(kRule);
  const int count = ChannelCount(doc);
  for (int n = 0; fits && n < count; ++n) {
    if (IsChannelProgrammed(doc, n)) fits = listing.Add(PrintChannelLine(doc, n, edition));
  }
  // A partial listing is dropped, so the caller gets the whole listing or none. An overlong single
  // line ends here too.
  if (!fits) {
    ShowMessage(kNoWindow, "Out of memory", gProgram.title, MsgButtons::Ok, MsgIcon::Stop);
    return std::nullopt;
  }
  return listing.Lines();
}

std::optional<std::vector<std::string>> BuildPrintListing() {
  return BuildPrintListing(gDocument.contents, gDocument.documentName, gProgram.edition);
}
