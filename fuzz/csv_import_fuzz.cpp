// SPDX-License-Identifier: GPL-3.0-or-later
// Importing any bytes as a CSV channel list through File > Import CSV, into a document with any
// programmed channels, with the "Import CSV Channels" dialog's choices (by Location or from a
// start channel, overwrite) set any way and its questions answered either way. The reader takes
// every row or refuses it with a line of the file; the texts it keeps fit the radio's slots. A
// file without channels is answered by one box and changes nothing; so is one with refused rows
// whose rest the user does not take, and so is a placement that does not fit. A placement changes
// only the channels it places (from the start channel on, or at the rows' Locations) and the
// current-channel bytes the repair may move; a channel that was empty holds its row's record, and
// without overwrite no programmed channel is touched.
#include <algorithm>

#include "channels/channel_ops.h"
#include "fuzz_document.h"
#include "fuzz_program.h"
#include "fuzz_target.h"
#include "image/program_state.h"
#include "image/radio_text.h"
#include "merge_print/csv_commands.h"
#include "merge_print/csv_exchange.h"
#include "merge_print/merge_print_controls.h"

namespace {
using Ids = CsvImportIds;

constexpr std::size_t kAlphaChars = 4;
constexpr std::size_t kCommentChars = 31;

struct Choices {
  bool overwrite = false;
  bool takeRest = false;    // Yes to "Import the rows that fit and leave these out?"
  bool inSequence = false;  // a list with Locations placed from the start channel instead
  bool typeStart = false;
  std::string start;  // typed into the start channel field
};

Choices ReadChoices(FuzzReader& in) {
  Choices c;
  c.overwrite = in.Bool();
  switch (in.Pick(0, 2)) {
    case 0: break;  // the proposed start channel
    case 1:
      c.typeStart = true;
      c.start = std::to_string(in.Byte() % 110);
      break;
    default:
      c.typeStart = true;
      c.start = in.Text(8);
      break;
  }
  const std::uint8_t more = in.Byte();
  c.takeRest = (more & 1) != 0;
  c.inSequence = (more & 2) != 0;
  return c;
}

// What the reader answers, checked against the file it read.
void ExpectReaderKeepsItsWord(const CsvChannelList& list, std::string_view text) {
  // A line ends in LF, CR LF or CR: counting both characters bounds the last line's number.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n') +
                                     std::count(text.begin(), text.end(), '\r')) +
                    1;
  const auto onALine = [lines](int line) { return line >= 1 && line <= lines; };
  for (const CsvChannel& channel : list.channels) {
    FUZZ_EXPECT_MSG(onALine(channel.line), "channel from line " + std::to_string(channel.line));
    FUZZ_EXPECT(channel.alphaText.size() <= kAlphaChars);
    FUZZ_EXPECT(channel.comment.size() <= kCommentChars);
  }
  for (const std::vector<CsvMessage>* messages : {&list.refused, &list.notes}) {
    for (const CsvMessage& message : *messages) {
      FUZZ_EXPECT_MSG(onALine(message.line), "message for line " + std::to_string(message.line));
      FUZZ_EXPECT(!message.text.empty());
    }
  }
}

struct Seen {
  bool opened = false;
  bool byLocation = false;
  std::string count;  // the dialog's channel count
  std::string start;  // the start channel field when OK was pressed
  bool stayedOpen = false;
};

void Run(FuzzInput input) {
  FuzzReader in(input);
  HeadlessBackend& backend = FreshProgramWithChannels(in);
  const Choices choices = ReadChoices(in);
  const FuzzBytes file = in.Rest();
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());

  // The reader's answer, checked here, says what the import must do with it.
  const CsvChannelList list =
      ReadChannelsCsv(text, gProgram.edition, {gProgram.lowLimit, gProgram.highLimit});
  ExpectReaderKeepsItsWord(list, text);

  const DocumentData before = gDocument.contents;
  const int answer = choices.takeRest ? kIdYes : kIdNo;
  Seen seen;
  backend.OnDialog("DlgImportCsv", [&](HeadlessDialog& dlg) {
    seen.opened = true;
    seen.count = dlg.Text(Ids::kCount);
    if (dlg.IsChecked(Ids::kOverwrite) != choices.overwrite) dlg.Click(Ids::kOverwrite);
    if (dlg.IsChecked(Ids::kByLocation) && choices.inSequence) dlg.Click(Ids::kByLocation);
    seen.byLocation = dlg.IsChecked(Ids::kByLocation);
    if (choices.typeStart && dlg.IsEnabled(Ids::kStart)) dlg.Type(Ids::kStart, choices.start);
    seen.start = dlg.Text(Ids::kStart);
    backend.QueueAnswer(answer);  // for the question about rows that cannot go to their Location
    dlg.Click(kIdOk);
    if (dlg.Ended()) return;
    seen.stayedOpen = true;  // the start or the room was refused, or the rest not taken
    dlg.Click(kIdCancel);
  });
  const bool tooBig = file.size() > kMaxCsvFileSize;
  const bool asked = !tooBig && !list.refused.empty() && !list.channels.empty();
  if (asked) backend.QueueAnswer(answer);
  if (tooBig) {
    // Refused by File > Import CSV before any reading.
    MemoryFile source(file);
    backend.QueueFileAnswer(source.Path());
    ImportCsvChannels();
  } else {
    // What the command does once it has read the file with this same reader: the list read
    // above goes straight to the placement, which spares reading every input twice.
    ImportCsvList(list, "input.csv");
  }

  const bool noDialog = tooBig || list.channels.empty() || (asked && !choices.takeRest);
  FUZZ_EXPECT(seen.opened == !noDialog);
  if (noDialog) {
    // One box, no dialog, nothing changed.
    FUZZ_EXPECT(backend.UnusedScripts().size() == 1);
    FUZZ_EXPECT(backend.Boxes().size() == 1);
    FUZZ_EXPECT(backend.Boxes().front().icon ==
                (tooBig || !list.refused.empty() ? MsgIcon::Stop : MsgIcon::Information));
    FUZZ_EXPECT(gDocument.contents == before && !gDocument.changed);
    return;
  }
  ExpectBackendClean(backend);
  const std::size_t boxesBefore = asked ? 1 : 0;
  FUZZ_EXPECT(seen.count == std::to_string(list.channels.size()));
  FUZZ_EXPECT(!seen.byLocation || list.hasLocation);

  if (seen.stayedOpen) {
    FUZZ_EXPECT(backend.Boxes().size() == boxesBefore + 1);  // why nothing was placed
    FUZZ_EXPECT(gDocument.contents == before && !gDocument.changed);
    return;
  }
  FUZZ_EXPECT(gDocument.changed);
  FUZZ_EXPECT(backend.Boxes().size() >= boxesBefore);
  const DocumentData& after = gDocument.contents;
  const int count = ChannelCount(before);
  // Where each row went, or -1 for a row left out at its Location.
  std::vector<int> where(list.channels.size(), -1);
  if (seen.byLocation) {
    const std::vector<CsvMessage> leftOut =
        CheckCsvLocations(before, list.channels, choices.overwrite);
    FUZZ_EXPECT(leftOut.size() < list.channels.size());
    for (std::size_t i = 0; i < list.channels.size(); ++i) {
      const CsvChannel& row = list.channels[i];
      const bool out = std::any_of(leftOut.begin(), leftOut.end(),
                                   [&](const CsvMessage& m) { return m.line == row.line; });
      if (!out) where[i] = row.location - 1;
    }
  } else {
    const std::int64_t start = ReadDecimal(seen.start);
    const auto placed = static_cast<std::int64_t>(list.channels.size());
    FUZZ_EXPECT_MSG(start >= 1 && start + placed - 1 <= count, "placed from " + seen.start);
    for (std::size_t i = 0; i < list.channels.size(); ++i) {
      where[i] = static_cast<int>(start - 1) + static_cast<int>(i);
    }
  }
  std::vector<bool> placedAt(static_cast<std::size_t>(count), false);
  for (std::size_t i = 0; i < where.size(); ++i) {
    const int n = where[i];
    if (n < 0) continue;
    FUZZ_EXPECT_MSG(n < count, "row placed at channel " + std::to_string(n));
    placedAt[static_cast<std::size_t>(n)] = true;
    FUZZ_EXPECT(IsChannelProgrammed(after, n));
    if (!IsChannelProgrammed(before, n)) {
      FUZZ_EXPECT(ChannelRecordAt(after, n)->ToBytes() == list.channels[i].record);
    } else {
      FUZZ_EXPECT(choices.overwrite);
    }
  }
  ExpectOnlyChannelsPlaced(before, after, placedAt);
}

// Channel lists as this program writes them and as other programs and repeater directories do:
// with and without the columns beyond the frequency, quoted fields, Latin-1 and UTF-8 names, a
// row the reader refuses (its rest taken or not), a file of no channels, more channels than fit,
// rows whose Location is taken, and an illegal start.
std::vector<FuzzSeed> Seeds(const SeedSources&) {
  const std::string ours = std::string(kCsvHeader) +
                           "\r\n"
                           "1,RPT1,146.940000,-,0.600000,Tone,100.0,88.5,023,NN,FM,5.00,,club\r\n"
                           "2,SMPX,146.520000,,0.000000,,88.5,88.5,023,NN,FM,5.00,S,simplex\r\n"
                           "3,\"A,B\",147.000000,+,0.600000,TSQL,123.0,123.0,023,NN,FM,15.00,,"
                           "\"say \"\"hi\"\"\"\r\n";
  const std::string directory =
      "Frequency,Name,Offset,Duplex,rToneFreq,Tone\n"
      "145.230,NORTH,0.6,-,110.9,Tone\n"
      "145.310,Caf\xC3\xA9 net,0.6,-,,\n"
      "144.390,APRS,,,,\n";
  const std::string latin1 = "Name,Frequency\nCaf\xE9,146.580\n";
  const std::string refused = "Frequency,Name\n146.52,ok\nnot a number,bad\n";
  const std::string empty = "Location,Name,Frequency\n";
  const std::string uhf = "Frequency,Name,Duplex,Offset\n446.000,PMR1,,\n442.100,RPT,+,5.0\n";
  std::string many = "Frequency\n";  // 40 channels, 146.400 to 147.180 MHz
  for (int i = 0; i < 40; ++i) {
    const int khz = 146400 + 20 * i;
    many += std::to_string(khz / 1000) + "." + std::to_string(khz % 1000) + "\n";
  }

  struct Case {
    const char* name;
    const std::string& text;
    bool ft40, keypad99;
    std::uint8_t programmed;
    bool overwrite;
    int start;          // -1: the proposed channel
    std::uint8_t more;  // 1: take the rows that fit; 2: a list with Locations placed in sequence
  };
  const Case cases[] = {
      {"ours", ours, false, true, 0x00, false, -1, 0},
      {"ours-over-programmed", ours, false, true, 0x0F, true, 2, 2},
      {"ours-some-locations-taken", ours, false, true, 0x01, false, -1, 1},
      {"directory", directory, false, false, 0x00, false, 5, 0},
      {"uhf-ft40", uhf, true, true, 0x00, false, -1, 0},
      {"latin1", latin1, false, false, 0x01, false, -1, 0},
      {"refused-row", refused, false, true, 0x00, false, -1, 0},
      {"refused-row-rest-taken", refused, false, true, 0x00, false, -1, 1},
      {"no-channels", empty, false, true, 0x00, false, -1, 0},
      {"too-many-for-30", many, false, false, 0x00, false, 1, 0},
      {"no-room", ours, false, true, 0xFF, false, 1, 0},
      {"start-0", ours, false, true, 0x00, true, 0, 2},
  };
  std::vector<FuzzSeed> seeds;
  for (const Case& c : cases) {
    FuzzWriter w;
    WriteProgramWithChannels(w, c.ft40, c.keypad99, c.programmed);
    w.Bool(c.overwrite);
    if (c.start < 0) {
      w.Pick(0, 0);
    } else {
      w.Pick(0, 1).Byte(static_cast<std::uint8_t>(c.start));
    }
    w.Byte(c.more);
    w.Bytes(FuzzBytes(c.text.begin(), c.text.end()));
    seeds.push_back({c.name, w.Take()});
  }
  return seeds;
}

}  // namespace

const FuzzTarget kCsvImportTarget{"csv_import", Run, Seeds};
