// SPDX-License-Identifier: GPL-3.0-or-later
// CSV channel lists: the record splitter and joiner, the export of a document's channels, the
// reader that turns rows into this radio's channel records, and their placement.
#include "merge_print/csv_exchange.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "image/frequency_codec.h"
#include "image/radio_text.h"
#include "image/rdf_file.h"
#include "merge_print/merge.h"
#include "merge_print/summary_record.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Text

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

// The Latin-1 text of UTF-8 bytes, a character beyond Latin-1 as "?"; nothing when the bytes
// are not UTF-8 (they are then taken as Latin-1 as they are).
std::optional<std::string> Utf8ToLatin1(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    std::uint32_t code = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, code = lead & 0x07;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, code = lead & 0x0F;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, code = lead & 0x1F;
    } else if (lead >= 0x80) {
      return std::nullopt;
    }
    if (i + static_cast<std::size_t>(extra) >= bytes.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return std::nullopt;
    }
    text += code <= 0xFF ? static_cast<char>(code) : '?';
    i += static_cast<std::size_t>(extra) + 1;
  }
  return text;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string bytes;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      bytes += c;
    } else {
      bytes += static_cast<char>(0xC0 | (code >> 6));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return bytes;
}

// Text for a PC-side slot: control characters (a zero byte would end the slot) become spaces.
std::string SlotSafe(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return Trimmed(text);
}

// ---------------------------------------------------------------------------------------------
// Numbers

// Hertz as megahertz with six decimals: 146520000 -> "146.520000".
std::string Megahertz(std::int64_t hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(hz / 1000000),
                static_cast<long long>(hz % 1000000));
  return text;
}

// A plain decimal number ("146.52", "88.5", "5.00") as a count of 10^-decimals of its unit;
// nothing for anything else, or for non-zero digits past those decimals.
std::optional<std::int64_t> ReadFixedPoint(std::string_view text, int decimals) {
  const std::string t = Trimmed(text);
  std::int64_t whole = 0;
  std::size_t i = 0;
  int digits = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits) {
    if (digits >= 6) return std::nullopt;  // no frequency, tone or step has more
    whole = whole * 10 + (t[i] - '0');
  }
  std::int64_t fraction = 0;
  int fractionDigits = 0;
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
      if (fractionDigits < decimals) {
        fraction = fraction * 10 + (t[i] - '0');
        ++fractionDigits;
      } else if (t[i] != '0') {
        return std::nullopt;
      }
      ++digits;
    }
  }
  if (digits == 0 || i != t.size()) return std::nullopt;
  for (; fractionDigits < decimals; ++fractionDigits) fraction *= 10;
  std::int64_t scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  return whole * scale + fraction;
}

std::string ToneText(int tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

int ToneAt(int ctcssIndex) {
  return CtcssTones[ctcssIndex < kCtcssToneCount ? ctcssIndex : 0];
}

std::string DcsText(int dcsIndex) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", DcsCodes[dcsIndex < kDcsCodeCount ? dcsIndex : 0]);
  return text;
}

// Kilohertz without trailing zeros, for messages: 5000 -> "5", 6250 -> "6.25".
std::string Kilohertz(std::int32_t hz) {
  std::string text = std::to_string(hz / 1000);
  if (hz % 1000 == 0) return text;
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, "%03d", hz % 1000);
  std::string digits = fraction;
  while (digits.back() == '0') digits.pop_back();
  return text + "." + digits;
}

// A step in the CSV's kilohertz with two decimals: 12500 -> "12.50".
std::string StepKilohertz(std::int32_t hz) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%02d", hz / 1000, (hz % 1000) / 10);
  return text;
}

// ---------------------------------------------------------------------------------------------
// Columns

enum Column {
  kLocation,
  kName,
  kFrequency,
  kDuplex,
  kOffset,
  kTone,
  kRToneFreq,
  kCToneFreq,
  kDtcsCode,
  kDtcsPolarity,
  kMode,
  kTStep,
  kSkip,
  kComment,
  kColumnCount
};

constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "Location",  "Name",     "Frequency",    "Duplex", "Offset", "Tone", "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "Mode",   "TStep",  "Skip", "Comment"};

// Where each known column is in the file's rows; -1 when the file has no such column.
struct ColumnMap {
  std::array<int, kColumnCount> at;
  const std::vector<std::string>* fields = nullptr;

  ColumnMap() { at.fill(-1); }
  std::string Field(Column column) const {
    const int i = at[column];
    if (i < 0 || static_cast<std::size_t>(i) >= fields->size()) return {};
    return (*fields)[static_cast<std::size_t>(i)];
  }
  std::string Value(Column column) const { return Trimmed(Field(column)); }
};

ColumnMap MapColumns(const std::vector<std::string>& header) {
  ColumnMap map;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string name = Trimmed(header[i]);
    for (int c = 0; c < kColumnCount; ++c) {
      if (map.at[c] < 0 && SameWord(name, kColumnNames[c])) map.at[c] = static_cast<int>(i);
    }
  }
  return map;
}

// ---------------------------------------------------------------------------------------------
// Rows

std::string Quoted(std::string_view value) {
  return "\"" + std::string(value) + "\"";
}

// What one row asks for, checked against the radio; reason is empty when the row can be taken.
struct RowReader {
  Edition edition;
  CsvFrequencyRange range;
  std::string reason;

  bool Refuse(std::string text) {
    if (reason.empty()) reason = std::move(text);
    return false;
  }

  std::string RangeText() const {
    return FormatFrequency(range.low) + "-" + FormatFrequency(range.high) + " MHz";
  }

  std::optional<std::int64_t> Frequency(const std::string& text, std::string_view what) {
    const std::optional<std::int64_t> hz = ReadFixedPoint(text, 6);
    if (!hz) {
      Refuse(std::string(what) + " " + Quoted(text) + " is not a frequency in MHz");
      return std::nullopt;
    }
    if (*hz < range.low || *hz > range.high) {
      Refuse(std::string(what) + " " + Megahertz(*hz) + " MHz is outside " + RangeText());
      return std::nullopt;
    }
    return hz;
  }

  // The CTCSS tone of a column, or nothing (refused when required).
  std::optional<int> Tone(const ColumnMap& row, Column column, bool required) {
    const std::string text = row.Value(column);
    const std::optional<std::int64_t> tenths = ReadFixedPoint(text, 1);
    if (tenths && FindCtcssIndex(static_cast<int>(*tenths)) >= 0) return static_cast<int>(*tenths);
    if (required) {
      Refuse(std::string(kColumnNames[column]) + " " + Quoted(text) +
             " is not one of the radio's CTCSS tones");
    }
    return std::nullopt;
  }

  std::optional<int> DcsIndex(const ColumnMap& row, bool required) {
    const std::string text = row.Value(kDtcsCode);
    const std::optional<std::int64_t> code = ReadFixedPoint(text, 0);
    if (code) {
      const auto* found = std::find(DcsCodes.begin(), DcsCodes.end(), *code);
      if (found != DcsCodes.end()) return static_cast<int>(found - DcsCodes.begin());
    }
    if (required) Refuse("DtcsCode " + Quoted(text) + " is not one of the radio's DCS codes");
    return std::nullopt;
  }

  // The step whose unit family carries rx: the row's TStep when it is one of this radio's steps
  // and fits, else the step a merge gives (the first step on the coarse unit, 12.5 kHz on the
  // fine one). Nothing when rx lies on neither unit.
  std::optional<int> StepIndex(std::int64_t rx, const std::string& tstep) {
    const std::span<const StepChoice> steps = StepTable(edition);
    if (const std::optional<std::int64_t> wanted = ReadFixedPoint(tstep, 3)) {
      for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].hz == *wanted &&
            OnUnitGrid(rx, EditionFrequencyUnit(edition, steps[i].fineUnit))) {
          return static_cast<int>(i);
        }
      }
    }
    if (const std::optional<int> family = UnitFamilyFor(rx, edition)) {
      return FirstStepOnUnit(edition, *family);
    }
    const FrequencyUnits units = EditionUnits(edition);
    Refuse("receive frequency " + Megahertz(rx) + " MHz is not a multiple of " +
           Kilohertz(units.normal) + " or " + Kilohertz(units.fine) + " kHz");
    return std::nullopt;
  }

  std::optional<CsvChannel> Read(const ColumnMap& row, int line, std::vector<CsvMessage>& notes);
};

// The shift a row states, 50 kHz units, kept in every duplex mode (a simplex channel keeps it for
// when it is switched to a repeater); without one the band's standard shift, as a merge gives.
// Nothing (refused) when the radio cannot hold it.
std::optional<int> ShiftUnits(RowReader& reader, const std::string& text) {
  if (text.empty()) return DefaultShiftUnits(reader.edition);
  const std::optional<std::int64_t> hz = ReadFixedPoint(text, 6);
  if (!hz) {
    reader.Refuse("Offset " + Quoted(text) + " is not a frequency in MHz");
    return std::nullopt;
  }
  const UnitCount shift = HertzToShiftUnits(*hz);
  if (shift.fit == UnitFit::kOutOfRange) {
    reader.Refuse("offset " + Megahertz(*hz) + " MHz is more than 9.95 MHz");
    return std::nullopt;
  }
  if (shift.fit == UnitFit::kOffGrid) {
    reader.Refuse("offset " + Megahertz(*hz) + " MHz is not a multiple of 50 kHz");
    return std::nullopt;
  }
  return shift.units;
}

std::optional<CsvChannel> RowReader::Read(const ColumnMap& row, int line,
                                          std::vector<CsvMessage>& notes) {
  SummaryEntry entry;
  entry.inUse = true;

  const std::string frequency = row.Value(kFrequency);
  if (frequency.empty()) {
    Refuse("no Frequency");
    return std::nullopt;
  }
  const std::optional<std::int64_t> rx = Frequency(frequency, "Frequency");
  if (!rx) return std::nullopt;
  const std::optional<int> stepIndex = StepIndex(*rx, row.Value(kTStep));
  if (!stepIndex) return std::nullopt;
  const int fineUnit = StepFineUnit(edition, *stepIndex);
  const std::int32_t unit = EditionFrequencyUnit(edition, fineUnit);
  entry.rx = static_cast<std::int32_t>(*rx / 10);

  const std::string duplex = row.Value(kDuplex);
  if (duplex.empty()) {
    entry.shiftMode = kShiftSimplex;
  } else if (duplex == "-") {
    entry.shiftMode = kShiftMinus;
  } else if (duplex == "+") {
    entry.shiftMode = kShiftPlus;
  } else if (SameWord(duplex, "split")) {
    entry.shiftMode = kShiftSplit;
  } else {
    Refuse("Duplex " + Quoted(duplex) + " is not empty, +, - or split");
    return std::nullopt;
  }
  std::optional<int> shiftUnits;
  std::int64_t tx = 0;
  if (entry.shiftMode == kShiftSplit) {
    const std::optional<std::int64_t> split =
        Frequency(row.Value(kOffset), "transmit frequency (Offset)");
    if (!split) return std::nullopt;
    if (!OnUnitGrid(*split, unit)) {
      Refuse("transmit frequency " + Megahertz(*split) + " MHz is not a multiple of " +
             Kilohertz(unit) + " kHz");
      return std::nullopt;
    }
    tx = *split;
    entry.tx = static_cast<std::int32_t>(tx / 10);
  } else {
    shiftUnits = ShiftUnits(*this, row.Value(kOffset));
    if (!shiftUnits) return std::nullopt;
    entry.tx = entry.rx;
  }

  const std::string tone = row.Value(kTone);
  std::optional<int> dcsIndex;
  bool dcs = false;
  if (tone.empty()) {
    entry.tone = Tone(row, kRToneFreq, false).value_or(0);
    dcsIndex = DcsIndex(row, false);
  } else if (SameWord(tone, "Tone")) {
    entry.toneEncode = true;
    const std::optional<int> tenths = Tone(row, kRToneFreq, true);
    if (!tenths) return std::nullopt;
    entry.tone = *tenths;
    dcsIndex = DcsIndex(row, false);
  } else if (SameWord(tone, "TSQL")) {
    entry.toneEncode = entry.toneSquelch = true;
    const Column column = row.Value(kCToneFreq).empty() ? kRToneFreq : kCToneFreq;
    const std::optional<int> tenths = Tone(row, column, true);
    if (!tenths) return std::nullopt;
    entry.tone = *tenths;
    dcsIndex = DcsIndex(row, false);
  } else if (SameWord(tone, "DTCS")) {
    dcs = true;
    dcsIndex = DcsIndex(row, true);
    if (!dcsIndex) return std::nullopt;
    const std::string polarity = row.Value(kDtcsPolarity);
    if (!polarity.empty() && !SameWord(polarity, "NN")) {
      Refuse("DtcsPolarity " + Quoted(polarity) + ": the radio has normal polarity (NN) only");
      return std::nullopt;
    }
    entry.tone = Tone(row, kRToneFreq, false).value_or(0);
  } else {
    Refuse("Tone " + Quoted(tone) + " is not empty, Tone, TSQL or DTCS");
    return std::nullopt;
  }

  const std::string mode = row.Value(kMode);
  if (!mode.empty() && !SameWord(mode, "FM")) {
    Refuse("Mode " + Quoted(mode) + ": the radio has FM only");
    return std::nullopt;
  }
  const std::string skip = row.Value(kSkip);
  if (!skip.empty() && !SameWord(skip, "S")) {
    Refuse("Skip " + Quoted(skip) + " is not empty or S");
    return std::nullopt;
  }
  entry.skip = !skip.empty();

  // The merge's record, then what the row says beyond a summary entry.
  CsvChannel channel;
  channel.line = line;
  channel.record = RecordFromSummary(entry, edition);
  const ChannelRecord rec(channel.record);
  rec.setStepIndex(*stepIndex);
  rec.setFineUnit(fineUnit);
  rec.setRxUnits(HertzToUnits(*rx, unit).units);
  if (entry.shiftMode == kShiftSplit) {
    rec.setTxField(HertzToUnits(tx, unit).units);
  } else {
    rec.setShiftUnits(*shiftUnits);
  }
  if (dcsIndex) rec.setDcsIndex(*dcsIndex);
  if (dcs) rec.setToneMode(kToneDcs);

  std::string name = SlotSafe(row.Field(kName));
  if (name == "----") name.clear();
  if (name.size() > kAlphaTextMaxLength) {
    notes.push_back(
        {line, "name " + Quoted(name) + " cut to " + Quoted(name.substr(0, kAlphaTextMaxLength))});
    name.resize(kAlphaTextMaxLength);
    name = Trimmed(name);
  }
  channel.alphaText = name;
  if (!name.empty()) EncodeAlphaTag(rec, name);

  std::string comment = SlotSafe(row.Field(kComment));
  if (comment.size() > kCommentMaxLength) {
    notes.push_back({line, "comment cut to its first 31 characters"});
    comment.resize(kCommentMaxLength);
  }
  channel.comment = comment;
  return channel;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::vector<CsvRow> SplitCsv(std::string_view text) {
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string field;
  int line = 1;
  row.line = 1;
  bool quoted = false;    // inside a quoted part of a field
  bool anything = false;  // the record has a character or a separator
  auto endField = [&] {
    row.fields.push_back(std::move(field));
    field.clear();
  };
  auto endRecord = [&](int nextLine) {
    if (anything) {
      endField();
      rows.push_back(std::move(row));
    }
    row = CsvRow{};
    row.line = nextLine;
    field.clear();
    anything = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
      endRecord(line);
    } else if (c == ',') {
      anything = true;
      endField();
    } else if (c == '"' && Trimmed(field).empty()) {
      anything = true;
      quoted = true;
      field.clear();
    } else {
      anything = true;
      field += c;
    }
  }
  endRecord(line);
  // A record of separators and spaces only is an empty row of a spreadsheet.
  std::erase_if(rows, [](const CsvRow& r) {
    return std::all_of(r.fields.begin(), r.fields.end(),
                       [](const std::string& f) { return Trimmed(f).empty(); });
  });
  return rows;
}

std::string JoinCsvFields(const std::vector<std::string>& fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string& f = fields[i];
    if (i > 0) text += ',';
    const bool quote = f.find_first_of(",\"\r\n") != std::string::npos ||
                       (!f.empty() && (f.front() == ' ' || f.back() == ' '));
    if (!quote) {
      text += f;
      continue;
    }
    text += '"';
    for (char c : f) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += '"';
  }
  return text;
}

std::string ChannelsToCsv(const DocumentData& doc, Edition edition) {
  std::string text = std::string(kCsvHeader) + "\r\n";
  const std::span<const StepChoice> steps = StepTable(edition);
  for (int n = 0; n < ChannelCount(doc); ++n) {
    if (!IsChannelProgrammed(doc, n)) continue;
    const ConstChannelRecord rec = *ChannelRecordAt(doc, n);
    std::string name = DecodeAlphaTag(rec);
    TrimTrailingSpaces(name);
    if (name == "----") name.clear();
    const int shift = rec.shiftMode();
    static constexpr std::array<std::string_view, 4> kDuplexTexts = {"", "-", "+", "split"};
    static constexpr std::array<std::string_view, 4> kToneTexts = {"", "Tone", "TSQL", "DTCS"};
    const std::int64_t offset =
        shift == kShiftSplit ? TransmitFrequency(rec, edition) : ShiftFrequency(rec);
    const std::string tone = ToneText(ToneAt(rec.ctcssIndex()));
    const auto step = static_cast<std::size_t>(rec.stepIndex());
    std::vector<std::string> fields(kColumnCount);
    fields[kLocation] = std::to_string(n + 1);
    fields[kName] = Latin1ToUtf8(name);
    fields[kFrequency] = Megahertz(ReceiveFrequency(rec, edition));
    fields[kDuplex] = kDuplexTexts[static_cast<std::size_t>(shift)];
    fields[kOffset] = Megahertz(offset);
    fields[kTone] = kToneTexts[static_cast<std::size_t>(rec.toneMode())];
    fields[kRToneFreq] = tone;
    fields[kCToneFreq] = tone;
    fields[kDtcsCode] = DcsText(rec.dcsIndex());
    fields[kDtcsPolarity] = "NN";
    fields[kMode] = "FM";
    fields[kTStep] = step < steps.size() ? StepKilohertz(steps[step].hz) : "";
    fields[kSkip] = rec.skip() ? "S" : "";
    fields[kComment] = Latin1ToUtf8(ChannelComment(doc, n));
    text += JoinCsvFields(fields) + "\r\n";
  }
  return text;
}

CsvChannelList ReadChannelsCsv(std::string_view bytes, Edition edition, CsvFrequencyRange range) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const std::string text = Utf8ToLatin1(bytes).value_or(std::string(bytes));

  CsvChannelList list;
  const std::vector<CsvRow> rows = SplitCsv(text);
  if (rows.empty()) {
    list.refused.push_back({1, "no header line"});
    return list;
  }
  ColumnMap columns = MapColumns(rows.front().fields);
  if (columns.at[kFrequency] < 0) {
    list.refused.push_back({rows.front().line, "the header line names no Frequency column"});
    return list;
  }
  for (std::size_t r = 1; r < rows.size(); ++r) {
    columns.fields = &rows[r].fields;
    RowReader reader{edition, range, {}};
    if (std::optional<CsvChannel> channel = reader.Read(columns, rows[r].line, list.notes)) {
      list.channels.push_back(std::move(*channel));
    } else {
      list.refused.push_back({rows[r].line, reader.reason});
    }
  }
  return list;
}

std::string CsvMessageLine(std::string_view fileName, const CsvMessage& message) {
  return std::string(fileName) + ":" + std::to_string(message.line) + ": " + message.text;
}

CsvPlacement PlaceCsvChannels(DocumentData& doc, const std::vector<CsvChannel>& channels, int start,
                              bool overwrite) {
  const int count = ChannelCount(doc);
  if (start < 1 || start > count) return CsvPlacement::IllegalStart;
  const int room = overwrite ? count - start + 1 : EmptyRunLength(doc, start - 1);
  if (static_cast<int>(channels.size()) > room) {
    return CsvPlacement::NoRoom;
  }
  int j = start - 1;
  for (const CsvChannel& channel : channels) {
    const std::optional<ChannelRecord> rec = ChannelRecordAt(doc, j);
    if (!rec) break;
    rec->Assign(channel.record);
    SetChannelProgrammed(doc, j, true);
    SetChannelAlphaText(doc, j, channel.alphaText);
    SetChannelComment(doc, j, channel.comment);
    ++j;
  }
  ValidateCurrentChannels(doc);
  return CsvPlacement::Placed;
}

std::optional<std::string> ReadCsvFile(const std::string& path, std::string& problem) {
  std::vector<std::uint8_t> bytes;
  switch (ReadWholeFile(path, kMaxCsvFileSize, bytes)) {
    case ReadResult::Ok: return std::string(bytes.begin(), bytes.end());
    case ReadResult::CannotOpen: problem = "Cannot open file:\n" + path; break;
    case ReadResult::TooBig: problem = "File is too large for a channel list:\n" + path; break;
  }
  return std::nullopt;
}

bool WriteCsvFile(const std::string& path, std::string_view text, std::string& problem) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  switch (WriteWholeFile(path, std::span<const std::uint8_t>(data, text.size()))) {
    case WriteResult::Ok: return true;
    case WriteResult::CannotCreate: problem = "Cannot create file:\n" + path; break;
    case WriteResult::WriteFailed: problem = "Error writing file:\n" + path; break;
  }
  return false;
}
