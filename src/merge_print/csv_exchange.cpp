// SPDX-License-Identifier: GPL-3.0-or-later
// CSV channel lists: the record splitter and joiner, the export of a document's channels, the
// reader that turns rows into this radio's channel records, and their placement.
#include "merge_print/csv_exchange.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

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

// The text without the spaces and tabs at either end.
std::string_view TrimmedView(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string Trimmed(std::string_view text) {
  return std::string(TrimmedView(text));
}

// Cuts the spaces and tabs at either end of what text holds from `from` on, in place.
void TrimFrom(std::string& text, std::size_t from) {
  const std::string_view kept = TrimmedView(std::string_view(text).substr(from));
  const std::size_t start =
      kept.empty() ? text.size() : static_cast<std::size_t>(kept.data() - text.data());
  text.erase(start + kept.size());
  text.erase(from, start - from);
}

bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

// The Latin-1 text of UTF-8 bytes, a character beyond Latin-1 as replacement (counted in
// beyond); nothing when the bytes are not UTF-8 (they are then taken as Latin-1 as they are).
std::optional<std::string> Utf8ToLatin1(std::string_view bytes, char replacement = '?',
                                        int* beyond = nullptr) {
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
    if (code <= 0xFF) {
      text += static_cast<char>(code);
    } else {
      text += replacement;
      if (beyond) ++*beyond;
    }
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

// Control characters (a zero byte would end a slot, a line break has no place in one) as spaces;
// answers how many there were.
int ControlsToSpaces(std::string& text) {
  int count = 0;
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ', ++count;
  }
  return count;
}

bool InRadioAlphabet(char c) {
  const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return kRadioCharset.find(upper) != std::string_view::npos;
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
  const std::string_view t = TrimmedView(text);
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

// Where each known column is in the file's rows; -1 when the file has no such column. The rows
// are split from the file's bytes as they are; a field is turned into Latin-1 when it is read.
struct ColumnMap {
  std::array<int, kColumnCount> at;
  const std::vector<std::string>* fields = nullptr;
  bool utf8 = false;

  ColumnMap() { at.fill(-1); }
  bool Has(Column column) const { return at[column] >= 0; }
  // A character beyond Latin-1 becomes replacement and is counted in beyond.
  std::string Field(Column column, char replacement = '?', int* beyond = nullptr) const {
    const int i = at[column];
    if (i < 0 || static_cast<std::size_t>(i) >= fields->size()) return {};
    const std::string& raw = (*fields)[static_cast<std::size_t>(i)];
    if (!utf8) return raw;
    return Utf8ToLatin1(raw, replacement, beyond).value_or(raw);
  }
  std::string Value(Column column) const { return Trimmed(Field(column)); }
};

// The columns of the header; the first column named twice is duplicate.
ColumnMap MapColumns(const std::vector<std::string>& header, std::string& duplicate) {
  ColumnMap map;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string_view name = TrimmedView(header[i]);
    for (int c = 0; c < kColumnCount; ++c) {
      if (!SameWord(name, kColumnNames[c])) continue;
      if (map.at[c] >= 0 && duplicate.empty()) duplicate = kColumnNames[c];
      if (map.at[c] < 0) map.at[c] = static_cast<int>(i);
    }
  }
  return map;
}

// ---------------------------------------------------------------------------------------------
// Rows

std::string Quoted(std::string_view value) {
  return "\"" + std::string(value) + "\"";
}

std::string StepText(Edition edition, int stepIndex) {
  return std::string(StepTable(edition)[static_cast<std::size_t>(stepIndex)].text);
}

// What one row asks for, checked against the radio; reason is empty when the row can be taken.
// Notes are kept here until the row is taken: a refused row changes nothing to note.
struct RowReader {
  Edition edition;
  CsvFrequencyRange range;
  int line = 0;
  std::string reason;
  std::vector<CsvMessage> notes;

  bool Refuse(std::string text) {
    if (reason.empty()) reason = std::move(text);
    return false;
  }
  void Note(std::string text) { notes.push_back({line, std::move(text)}); }

  std::string RangeText() const {
    return FormatFrequency(range.low) + "-" + FormatFrequency(range.high) + " MHz";
  }
  bool InRange(std::int64_t hz) const { return hz >= range.low && hz <= range.high; }

  std::optional<std::int64_t> Frequency(const std::string& text, std::string_view what) {
    const std::optional<std::int64_t> hz = ReadFixedPoint(text, 6);
    if (!hz) {
      Refuse(std::string(what) + " " + Quoted(text) + " is not a frequency in MHz");
      return std::nullopt;
    }
    if (!InRange(*hz)) {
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

  // The step whose unit carries rx and, for a split row, its transmit frequency too: the row's
  // TStep when it is one of this radio's steps and fits, else the first step that fits, with a
  // note when the row asked for another. Nothing when no unit of the radio carries both.
  std::optional<int> StepIndex(std::int64_t rx, std::optional<std::int64_t> splitTx,
                               const std::string& tstep) {
    const std::span<const StepChoice> steps = StepTable(edition);
    // A unit fits when the record's 16-bit counts of it hold the frequencies exactly.
    auto fits = [&](int fineUnit) {
      const std::int32_t unit = EditionFrequencyUnit(edition, fineUnit);
      return HertzToUnits(rx, unit).fit == UnitFit::kFits &&
             (!splitTx || HertzToUnits(*splitTx, unit).fit == UnitFit::kFits);
    };
    const std::optional<std::int64_t> wanted = ReadFixedPoint(tstep, 3);
    bool known = false;
    int wantedIndex = 0;
    if (wanted) {
      for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].hz != *wanted) continue;
        known = true;
        wantedIndex = static_cast<int>(i);
        if (fits(steps[i].fineUnit)) return static_cast<int>(i);
      }
    }
    std::optional<int> chosen;
    for (const int fineUnit : {0, 1}) {
      if (!chosen && fits(fineUnit)) chosen = FirstStepOnUnit(edition, fineUnit);
    }
    if (!chosen) {
      const FrequencyUnits units = EditionUnits(edition);
      const std::optional<int> rxFamily = UnitFamilyFor(rx, edition);
      const auto beyond = [&](std::int64_t hz) {
        return HertzToUnits(hz, units.normal).fit != UnitFit::kFits &&
               HertzToUnits(hz, units.fine).fit != UnitFit::kFits &&
               (OnUnitGrid(hz, units.normal) || OnUnitGrid(hz, units.fine));
      };
      if (beyond(rx)) {
        Refuse("Frequency " + Megahertz(rx) + " MHz is beyond what a channel can hold");
      } else if (splitTx && beyond(*splitTx)) {
        Refuse("transmit frequency " + Megahertz(*splitTx) +
               " MHz is beyond what a channel can hold");
      } else if (!rxFamily) {
        Refuse("receive frequency " + Megahertz(rx) + " MHz is not a multiple of " +
               Kilohertz(units.normal) + " or " + Kilohertz(units.fine) + " kHz");
      } else {
        const bool both = OnUnitGrid(rx, units.fine) && *rxFamily == 0;
        Refuse("transmit frequency " + Megahertz(*splitTx) + " MHz is not a multiple of " +
               Kilohertz(EditionFrequencyUnit(edition, *rxFamily)) +
               (both ? " or " + Kilohertz(units.fine) : std::string()) + " kHz");
      }
      return std::nullopt;
    }
    const std::string instead = "; " + StepText(edition, *chosen) + " chosen";
    if (!wanted && !tstep.empty()) {
      Note("TStep " + Quoted(tstep) + " is not a step in kHz" + instead);
    } else if (wanted && !known) {
      Note("TStep " + Kilohertz(static_cast<std::int32_t>(*wanted)) +
           " kHz is not one of the radio's steps" + instead);
    } else if (wanted) {
      // The table holds each step size once: wantedIndex is the step the row asked for.
      const int wantedUnit = EditionFrequencyUnit(edition, StepFineUnit(edition, wantedIndex));
      const std::string misfit = HertzToUnits(rx, wantedUnit).fit == UnitFit::kFits
                                     ? "the transmit frequency " + Megahertz(*splitTx)
                                     : Megahertz(rx);
      Note("TStep " + Kilohertz(static_cast<std::int32_t>(*wanted)) + " kHz does not fit " +
           misfit + " MHz" + instead);
    }
    return chosen;
  }

  // The repeater shift of a + or - row in 50 kHz units; without one the band's standard shift,
  // as a merge gives. Nothing (refused) when the radio cannot hold it.
  std::optional<int> ShiftUnits(const std::string& text) {
    if (text.empty()) return DefaultShiftUnits(edition);
    const std::optional<std::int64_t> hz = ReadFixedPoint(text, 6);
    if (!hz) {
      Refuse("Offset " + Quoted(text) + " is not a frequency in MHz");
      return std::nullopt;
    }
    const UnitCount shift = HertzToShiftUnits(*hz);
    if (shift.fit == UnitFit::kOutOfRange) {
      Refuse("offset " + Megahertz(*hz) + " MHz is more than 9.95 MHz");
      return std::nullopt;
    }
    if (shift.fit == UnitFit::kOffGrid) {
      Refuse("offset " + Megahertz(*hz) + " MHz is not a multiple of 50 kHz");
      return std::nullopt;
    }
    return shift.units;
  }

  std::string Name(const ColumnMap& row);
  std::string Comment(const ColumnMap& row);
  std::optional<CsvChannel> Read(const ColumnMap& row);
};

// The alpha text as the radio holds it: four characters of its alphabet, in the case given (the
// tag itself is upper case). Spaces around the name are kept: inside quotes they are part of it.
std::string RowReader::Name(const ColumnMap& row) {
  // A character beyond Latin-1 is marked with a control character, so it goes the way of every
  // other character the radio lacks.
  std::string name = row.Field(kName, '\x01');
  if (name == "----") return {};
  std::string given = name;
  for (char& c : given) {
    if (c == '\x01') c = '?';
  }
  if (name.size() > kAlphaTextMaxLength &&
      name.find_first_not_of(' ', kAlphaTextMaxLength) != std::string::npos) {
    name.resize(kAlphaTextMaxLength);
    TrimTrailingSpaces(name);
    Note("name " + Quoted(given) + " cut to " + Quoted(given.substr(0, name.size())));
    given.resize(name.size());
  }
  name.resize(std::min<std::size_t>(name.size(), kAlphaTextMaxLength));
  ControlsToSpaces(name);
  bool replaced = false;
  for (char& c : name) {
    if (!InRadioAlphabet(c)) c = ' ', replaced = true;
  }
  if (replaced) Note("name " + Quoted(given) + " stored as " + Quoted(name));
  return name;
}

std::string RowReader::Comment(const ColumnMap& row) {
  int beyond = 0;
  std::string comment = row.Field(kComment, '?', &beyond);
  if (beyond > 0) Note("comment: a character outside Latin-1 stored as \"?\"");
  if (ControlsToSpaces(comment) > 0)
    Note("comment: a line break or control character stored as a space");
  if (comment.size() > kCommentMaxLength) {
    Note("comment cut to its first 31 characters");
    comment.resize(kCommentMaxLength);
  }
  return comment;
}

std::optional<CsvChannel> RowReader::Read(const ColumnMap& row) {
  SummaryEntry entry;
  entry.inUse = true;

  const std::string frequency = row.Value(kFrequency);
  if (frequency.empty()) {
    Refuse("no Frequency");
    return std::nullopt;
  }
  const std::optional<std::int64_t> rx = Frequency(frequency, "Frequency");
  if (!rx) return std::nullopt;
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
  // A split row's transmit frequency is held in the record's unit too, so it takes part in the
  // choice of the step.
  std::optional<std::int64_t> split;
  if (entry.shiftMode == kShiftSplit) {
    split = Frequency(row.Value(kOffset), "transmit frequency (Offset)");
    if (!split) return std::nullopt;
  }

  const std::optional<int> stepIndex = StepIndex(*rx, split, row.Value(kTStep));
  if (!stepIndex) return std::nullopt;
  const int fineUnit = StepFineUnit(edition, *stepIndex);
  const std::int32_t unit = EditionFrequencyUnit(edition, fineUnit);
  // The step's unit holds both frequencies.
  const UnitCount rxUnits = HertzToUnits(*rx, unit);
  entry.rx = static_cast<std::int32_t>(*rx / 10);

  // A simplex row's Offset means nothing (other programmers write one all the same): the channel
  // gets the band's standard shift, or keeps its own when it replaces one.
  int shiftUnits = DefaultShiftUnits(edition);
  std::int64_t tx = 0;
  if (split) {
    tx = *split;
    entry.tx = static_cast<std::int32_t>(tx / 10);
  } else if (entry.shiftMode != kShiftSimplex) {
    const std::optional<int> units = ShiftUnits(row.Value(kOffset));
    if (!units) return std::nullopt;
    shiftUnits = *units;
    const bool minus = entry.shiftMode == kShiftMinus;
    tx = *rx + (minus ? -1 : 1) * std::int64_t{ShiftUnitsToHertz(shiftUnits)};
    if (!InRange(tx)) {
      Refuse("transmit frequency " + Megahertz(tx) + " MHz (Frequency " + (minus ? "-" : "+") +
             " Offset) is outside " + RangeText());
      return std::nullopt;
    }
    entry.tx = entry.rx;
  } else {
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
  rec.setRxUnits(rxUnits.units);
  if (entry.shiftMode == kShiftSplit) {
    rec.setTxField(HertzToUnits(tx, unit).units);
  } else {
    rec.setShiftUnits(shiftUnits);
  }
  channel.statesShift = entry.shiftMode != kShiftSimplex;
  if (dcsIndex) rec.setDcsIndex(*dcsIndex);
  if (dcs) rec.setToneMode(kToneDcs);

  if (row.Has(kLocation)) {
    channel.locationText = row.Value(kLocation);
    const std::optional<std::int64_t> location = ReadFixedPoint(channel.locationText, 0);
    if (location && channel.locationText.find('.') == std::string::npos) {
      channel.location = static_cast<int>(*location);
    }
  }

  channel.alphaText = Name(row);
  if (!channel.alphaText.empty()) {
    EncodeAlphaTag(rec, channel.alphaText);
    rec.setAlphaShow(!IsBlankText(channel.alphaText));
  }
  channel.comment = Comment(row);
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
  // Spaces outside quotes are no part of a field (the joiner quotes a field that has them at an
  // end); quotedUpTo is where the field's quoted text ends, npos for a field without quotes.
  std::size_t quotedUpTo = std::string::npos;
  auto endField = [&] {
    // The quoted text stays as it is; what follows its closing quote is trimmed.
    TrimFrom(field, quotedUpTo == std::string::npos ? 0 : quotedUpTo);
    // A copy of the field's exact length; the field keeps its room for the next one.
    row.fields.push_back(field);
    field.clear();
    quotedUpTo = std::string::npos;
  };
  auto endRecord = [&](int nextLine) {
    // A record without a character or a separator has no fields to drop.
    if (anything) {
      endField();
      const std::size_t width = row.fields.size();
      rows.push_back(std::move(row));
      row = CsvRow{};
      row.fields.reserve(width);  // the records of a file mostly have as many fields
    }
    row.line = nextLine;
    field.clear();
    quotedUpTo = std::string::npos;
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
        quotedUpTo = field.size();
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
    } else if (c == '"' && quotedUpTo == std::string::npos && TrimmedView(field).empty()) {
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
                       [](const std::string& f) { return TrimmedView(f).empty(); });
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

namespace {

// The line numbers of messages, sorted, for a look-up that stays fast on a long list.
std::vector<int> LinesOf(const std::vector<CsvMessage>& messages) {
  std::vector<int> lines;
  lines.reserve(messages.size());
  for (const CsvMessage& message : messages) lines.push_back(message.line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The name a row carries: the channel's alpha text as it was typed when it spells the record's
// alpha tag (so spaces and case come back as they were), else the tag as the radio shows it.
std::string ExportName(const DocumentData& doc, int n, ConstChannelRecord rec) {
  const std::string slot = ChannelAlphaText(doc, n);
  ChannelRecordBytes probe = rec.ToBytes();
  EncodeAlphaTag(probe, slot);
  if (!slot.empty() && ConstChannelRecord(probe).alphaCodes() == rec.alphaCodes()) return slot;
  std::string name = DecodeAlphaTag(rec);
  TrimTrailingSpaces(name);
  return name == "----" ? std::string() : name;
}

}  // namespace

std::string ChannelsToCsv(const DocumentData& doc, Edition edition) {
  std::vector<std::string> notes;
  return ChannelsToCsv(doc, edition, notes);
}

std::string ChannelsToCsv(const DocumentData& doc, Edition edition,
                          std::vector<std::string>& notes) {
  std::string text = std::string(kCsvHeader) + "\r\n";
  const std::span<const StepChoice> steps = StepTable(edition);
  for (int n = 0; n < ChannelCount(doc); ++n) {
    if (!IsChannelProgrammed(doc, n)) continue;
    const ConstChannelRecord rec = *ChannelRecordAt(doc, n);
    const int shift = rec.shiftMode();
    static constexpr std::array<std::string_view, 4> kDuplexTexts = {"", "-", "+", "split"};
    static constexpr std::array<std::string_view, 4> kToneTexts = {"", "Tone", "TSQL", "DTCS"};
    // A simplex channel's stored shift is for a later switch to a repeater: no other reader
    // gives it a meaning, so it is written as none.
    const std::int64_t offset = shift == kShiftSplit     ? TransmitFrequency(rec, edition)
                                : shift == kShiftSimplex ? 0
                                                         : ShiftFrequency(rec);
    const std::string tone = ToneText(ToneAt(rec.ctcssIndex()));
    const std::int32_t rx = ReceiveFrequency(rec, edition);
    const std::string channel = "channel " + std::to_string(n + 1) + ": the record's ";
    auto step = static_cast<std::size_t>(rec.stepIndex());
    if (step >= steps.size()) {
      // Other readers drop a row without a step. The first step of the record's own unit fits
      // both of its frequencies, and a reader of this radio keeps that unit.
      step = static_cast<std::size_t>(FirstStepOnUnit(edition, rec.fineUnit()));
      notes.push_back(channel + "step is none of the radio's steps; written as " +
                      StepKilohertz(steps[step].hz));
    }
    // A tone or code index beyond its table is read as the table's first entry, as the editor
    // shows it.
    if (rec.ctcssIndex() >= kCtcssToneCount) {
      notes.push_back(channel + "CTCSS tone is none of the radio's tones; written as " + tone);
    }
    if (rec.dcsIndex() >= kDcsCodeCount) {
      notes.push_back(channel + "DCS code is none of the radio's codes; written as " +
                      DcsText(rec.dcsIndex()));
    }
    std::vector<std::string> fields(kColumnCount);
    fields[kLocation] = std::to_string(n + 1);
    fields[kName] = Latin1ToUtf8(ExportName(doc, n, rec));
    fields[kFrequency] = Megahertz(rx);
    fields[kDuplex] = kDuplexTexts[static_cast<std::size_t>(shift)];
    fields[kOffset] = Megahertz(offset);
    fields[kTone] = kToneTexts[static_cast<std::size_t>(rec.toneMode())];
    fields[kRToneFreq] = tone;
    fields[kCToneFreq] = tone;
    fields[kDtcsCode] = DcsText(rec.dcsIndex());
    fields[kDtcsPolarity] = "NN";
    fields[kMode] = "FM";
    fields[kTStep] = StepKilohertz(steps[step].hz);
    fields[kSkip] = rec.skip() ? "S" : "";
    fields[kComment] = Latin1ToUtf8(ChannelComment(doc, n));
    text += JoinCsvFields(fields) + "\r\n";
  }
  return text;
}

CsvChannelList ReadChannelsCsv(std::string_view bytes, Edition edition, CsvFrequencyRange range) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());

  CsvChannelList list;
  // The separators, quotes and line breaks are ASCII in UTF-8 and Latin-1 alike, so the bytes
  // split as they are and each field is read as text of the file's encoding.
  const std::vector<CsvRow> rows = SplitCsv(bytes);
  if (rows.empty()) {
    list.refused.push_back({1, "no header line"});
    return list;
  }
  std::string duplicate;
  ColumnMap columns = MapColumns(rows.front().fields, duplicate);
  columns.utf8 = Utf8ToLatin1(bytes).has_value();
  if (!duplicate.empty()) {
    list.refused.push_back({rows.front().line, "the header line names " + duplicate + " twice"});
    return list;
  }
  if (!columns.Has(kFrequency)) {
    list.refused.push_back({rows.front().line, "the header line names no Frequency column"});
    return list;
  }
  list.hasLocation = columns.Has(kLocation);
  for (std::size_t r = 1; r < rows.size(); ++r) {
    columns.fields = &rows[r].fields;
    RowReader reader{edition, range, rows[r].line, {}, {}};
    if (std::optional<CsvChannel> channel = reader.Read(columns)) {
      list.channels.push_back(std::move(*channel));
      list.notes.insert(list.notes.end(), std::make_move_iterator(reader.notes.begin()),
                        std::make_move_iterator(reader.notes.end()));
    } else {
      list.refused.push_back({rows[r].line, std::move(reader.reason)});
    }
  }
  return list;
}

std::string CsvMessageLine(std::string_view fileName, const CsvMessage& message) {
  return std::string(fileName) + ":" + std::to_string(message.line) + ": " + message.text;
}

std::vector<CsvMessage> NotesOfRowsTaken(const std::vector<CsvMessage>& notes,
                                         const std::vector<CsvMessage>& refused) {
  const std::vector<int> refusedLines = LinesOf(refused);
  std::vector<CsvMessage> taken;
  for (const CsvMessage& note : notes) {
    if (!std::binary_search(refusedLines.begin(), refusedLines.end(), note.line)) {
      taken.push_back(note);
    }
  }
  return taken;
}

std::vector<CsvMessage> CsvMessagesInLineOrder(const std::vector<CsvMessage>& refused,
                                               const std::vector<CsvMessage>& notes) {
  std::vector<CsvMessage> messages = refused;
  const std::vector<CsvMessage> taken = NotesOfRowsTaken(notes, refused);
  messages.insert(messages.end(), taken.begin(), taken.end());
  std::stable_sort(messages.begin(), messages.end(),
                   [](const CsvMessage& a, const CsvMessage& b) { return a.line < b.line; });
  return messages;
}

void StoreCsvChannel(DocumentData& doc, int n, const CsvChannel& channel) {
  const std::optional<ChannelRecord> rec = ChannelRecordAt(doc, n);
  if (!rec) return;
  if (!IsChannelProgrammed(doc, n)) {
    rec->Assign(channel.record);
  } else {
    const ConstChannelRecord row(channel.record);
    const bool sameTag = rec->alphaCodes() == row.alphaCodes();
    // Only a shift the record can hold is kept: a simplex record may carry anything there.
    const bool keepShift = !channel.statesShift && rec->shiftMode() != kShiftSplit &&
                           (rec->txField() & 0xFF) == 0 && rec->shiftUnits() <= kMaxShiftUnits;
    const int shiftField = rec->txField();
    rec->setStepIndex(row.stepIndex());
    rec->setFineUnit(row.fineUnit());
    rec->setShiftMode(row.shiftMode());
    rec->setToneMode(row.toneMode());
    rec->setSkip(row.skip());
    rec->setAlphaCodes(row.alphaCodes());
    if (!sameTag) rec->setAlphaShow(row.alphaShow());
    // The top bits of the tone and code bytes are no part of the index: they stay as well.
    for (const BitField field : {ChannelFields::kCtcssIndex, ChannelFields::kDcsIndex}) {
      rec->setByte(field.byte, static_cast<std::uint8_t>((rec->byte(field.byte) & 0x80) |
                                                         (row.byte(field.byte) & 0x7F)));
    }
    rec->setRxUnits(row.rxUnits());
    rec->setTxField(keepShift ? shiftField : row.txField());
  }
  SetChannelProgrammed(doc, n, true);
  SetChannelAlphaText(doc, n, channel.alphaText);
  SetChannelComment(doc, n, channel.comment);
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
  for (const CsvChannel& channel : channels) StoreCsvChannel(doc, j++, channel);
  ValidateCurrentChannels(doc);
  return CsvPlacement::Placed;
}

std::vector<CsvMessage> CheckCsvLocations(const DocumentData& doc,
                                          const std::vector<CsvChannel>& channels, bool overwrite) {
  const int count = ChannelCount(doc);
  std::vector<CsvMessage> refused;
  std::vector<int> takenBy(static_cast<std::size_t>(count), 0);
  for (const CsvChannel& channel : channels) {
    const int location = channel.location;
    if (location < 0) {
      refused.push_back(
          {channel.line, "Location " + Quoted(channel.locationText) + " is not a channel number"});
    } else if (location < 1 || location > count) {
      refused.push_back({channel.line, "Location " + std::to_string(location) +
                                           " is outside the radio's channels 1-" +
                                           std::to_string(count)});
    } else if (const int earlier = takenBy[static_cast<std::size_t>(location - 1)]) {
      refused.push_back({channel.line, "Location " + std::to_string(location) +
                                           " is taken by line " + std::to_string(earlier)});
    } else if (!overwrite && IsChannelProgrammed(doc, location - 1)) {
      refused.push_back({channel.line, "Location " + std::to_string(location) +
                                           " is programmed already; overwriting replaces it"});
    } else {
      takenBy[static_cast<std::size_t>(location - 1)] = channel.line;
    }
  }
  return refused;
}

int PlaceCsvChannelsAtLocations(DocumentData& doc, const std::vector<CsvChannel>& channels,
                                bool overwrite) {
  const std::vector<int> refusedLines = LinesOf(CheckCsvLocations(doc, channels, overwrite));
  int placed = 0;
  for (const CsvChannel& channel : channels) {
    if (std::binary_search(refusedLines.begin(), refusedLines.end(), channel.line)) continue;
    StoreCsvChannel(doc, channel.location - 1, channel);
    ++placed;
  }
  ValidateCurrentChannels(doc);
  return placed;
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
