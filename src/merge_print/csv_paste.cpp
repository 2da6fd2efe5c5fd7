// SPDX-License-Identifier: GPL-3.0-or-later
// A spreadsheet copies its cells as lines of tab-separated fields; those become CSV records
// first, and a header line is put in front of rows that come without one, so that the CSV
// reader with all its checks and notes reads every paste.
#include "merge_print/csv_paste.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "image/program_state.h"
#include "merge_print/csv_exchange.h"

namespace {

// Each line split at its tabs into the fields of a CSV record.
std::string TabsToCsv(std::string_view text) {
  std::string csv;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', from);
      fields.emplace_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
    csv += line.empty() ? std::string() : JoinCsvFields(fields);
    csv += "\r\n";
    start = end + 1;
  }
  return csv;
}

bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// A header names the frequency column; a row of channels holds a frequency instead.
bool HasHeader(std::string_view csv) {
  const std::vector<CsvRow> rows = SplitCsv(csv);
  if (rows.empty()) return false;
  return std::any_of(rows.front().fields.begin(), rows.front().fields.end(),
                     [](const std::string& field) { return SameWord(field, "Frequency"); });
}

std::vector<std::string> Lines(const std::vector<CsvMessage>& messages, int shift) {
  std::vector<std::string> lines;
  for (const CsvMessage& m : messages) {
    lines.push_back("line " + std::to_string(m.line - shift) + ": " + m.text);
  }
  return lines;
}

}  // namespace

std::string CopyCsvChannels(const DocumentData& doc) {
  return ChannelsToCsv(doc, gProgram.edition);
}

TablePaste PasteCsvChannels(DocumentData& doc, int first, std::string_view text) {
  TablePaste paste;
  if (text.size() > kMaxCsvFileSize) {
    paste.refused.push_back("The text is too big for a channel list.");
    return paste;
  }
  std::string csv = text.find('\t') == std::string_view::npos ? std::string(text) : TabsToCsv(text);
  int shift = 0;
  if (!HasHeader(csv)) {
    csv = std::string(kCsvHeader) + "\r\n" + csv;
    shift = 1;
  }
  const CsvChannelList list =
      ReadChannelsCsv(csv, gProgram.edition, {gProgram.lowLimit, gProgram.highLimit});
  paste.refused = Lines(list.refused, shift);
  if (!paste.refused.empty()) return paste;
  const int count = static_cast<int>(list.channels.size());
  if (count == 0) {
    paste.refused.push_back("The text holds no channels.");
    return paste;
  }
  if (std::string room = NoRoomToPaste(doc, first, count); !room.empty()) {
    paste.refused.push_back(std::move(room));
    return paste;
  }
  for (int i = 0; i < count; ++i) {
    StoreCsvChannel(doc, first + i, list.channels[static_cast<std::size_t>(i)]);
  }
  paste.stored = count;
  paste.notes = Lines(NotesOfRowsTaken(list.notes, list.refused), shift);
  return paste;
}
