// SPDX-License-Identifier: GPL-3.0-or-later
// The channel table. Each row holds a channel entry as the Edit Memory dialog would hold it for
// that channel; a cell the user changes updates the entry, the entry is checked at once by the
// dialog's check and a refusal marks the cell it is about. OK refuses while a changed row is
// refused, else stores every changed row as the dialog's OK stores it, in channel order.
//
// Row n of the table always stands on channel n of the scratch document: the channel's bytes
// there are what the row's entry was loaded from and is stored over. Moving, sorting and pasting
// rows move or write those bytes at once and the entries with them; cell edits, emptying and
// filling change entries only, as typing into the dialog does.
#include "channels/channel_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_controls.h"
#include "channels/channel_editor.h"
#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "image/document_commit.h"
#include "image/program_state.h"
#include "image/radio_text.h"
#include "platform/center_dialog.h"

namespace {

using enum ChannelTableIds::Id;
using ListIds = EditMemoryIds;

enum Column : int {
  kReceiveColumn,
  kShiftColumn,
  kOffsetColumn,  // the TX shift, or a split channel's transmit frequency
  kToneModeColumn,
  kCtcssColumn,
  kDcsColumn,
  kStepColumn,
  kPowerColumn,  // "High", or the low power level
  kNameColumn,
  kShowColumn,
  kSkipColumn,
  kMaskColumn,
  kArtsColumn,
  kPagingColumn,
  kCodeMemoryColumn,
  kCommentColumn,
  kColumnCount
};

constexpr std::array<std::string_view, kColumnCount> kHeadings = {
    "Receive", "Shift",       "Offset / TX", "Tone Mode", "CTCSS", "DCS",
    "Step",    "Power",       "Name",        "Show",      "Skip",  "Mask",
    "ARTS",    "Paging Mode", "Code Memory", "Comment"};
constexpr std::array<std::string_view, 4> kShiftTexts = {"Simplex", "Minus", "Plus", "Split"};
constexpr std::string_view kHighPower = "High";
constexpr std::array<std::string_view, 2> kNoYes = {"No", "Yes"};

struct TableRow {
  bool started = false;  // the entry holds the channel: programmed, or edited in the table
  bool changed = false;  // the user changed a cell of the row
  int origin = 0;        // the channel's row when the table opened, or where it was pasted
  ChannelEntry entry;
};

ChannelTableCsv gCsv;

// While the table is open: its rows and each list column's choices.
struct TableState {
  std::vector<TableRow> rows;
  std::array<std::vector<std::string>, kColumnCount> choices;
};
TableState gTable;

// The list of the Edit Memory dialog that a column chooses from; 0 for the typed columns and
// those with choices of their own.
int EditorList(int column) {
  switch (column) {
    case kToneModeColumn: return ListIds::kToneModeList;
    case kCtcssColumn: return ListIds::kCtcssList;
    case kDcsColumn: return ListIds::kDcsList;
    case kStepColumn: return ListIds::kStepList;
    case kArtsColumn: return ListIds::kArtsList;
    case kPagingColumn: return ListIds::kPagingModeList;
    case kCodeMemoryColumn: return ListIds::kCodeMemoryList;
    default: return 0;
  }
}

std::vector<std::string> ColumnChoices(int column) {
  if (const int list = EditorList(column)) return ChannelEditorItems(list);
  switch (column) {
    case kShiftColumn: return {kShiftTexts.begin(), kShiftTexts.end()};
    case kPowerColumn: {
      std::vector<std::string> choices{std::string(kHighPower)};
      for (const std::string& level : ChannelEditorItems(ListIds::kLowPowerList)) {
        choices.push_back(level);
      }
      return choices;
    }
    case kShowColumn:
    case kSkipColumn:
    case kMaskColumn: return {kNoYes.begin(), kNoYes.end()};
    default: return {};
  }
}

// The choice's text, empty for no choice.
std::string ChoiceText(int column, int index) {
  const std::vector<std::string>& choices = gTable.choices[static_cast<std::size_t>(column)];
  return index >= 0 && index < static_cast<int>(choices.size())
             ? choices[static_cast<std::size_t>(index)]
             : std::string();
}

// The text's index among the column's choices, -1 for none.
int ChoiceIndex(int column, const std::string& text) {
  const std::vector<std::string>& choices = gTable.choices[static_cast<std::size_t>(column)];
  const auto found = std::find(choices.begin(), choices.end(), text);
  return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

std::string CellText(const ChannelEntry& e, int column) {
  switch (column) {
    case kReceiveColumn: return e.receive;
    case kShiftColumn: return ChoiceText(column, e.shiftMode);
    case kOffsetColumn: return e.shiftMode == kShiftSplit ? e.transmit : e.txShift;
    case kToneModeColumn: return ChoiceText(column, e.toneMode);
    case kCtcssColumn: return ChoiceText(column, e.ctcss);
    case kDcsColumn: return ChoiceText(column, e.dcs);
    case kStepColumn: return ChoiceText(column, e.step);
    case kPowerColumn: return ChoiceText(column, e.highPower ? 0 : e.lowPowerLevel + 1);
    case kNameColumn: return e.alpha;
    case kShowColumn: return ChoiceText(column, e.showAlpha);
    case kSkipColumn: return ChoiceText(column, e.skip);
    case kMaskColumn: return ChoiceText(column, e.mask);
    case kArtsColumn: return ChoiceText(column, e.arts);
    case kPagingColumn: return ChoiceText(column, e.pagingMode);
    case kCodeMemoryColumn: return ChoiceText(column, e.codeMemory);
    case kCommentColumn: return e.comment;
    default: return {};
  }
}

// The cell's new text into the entry. The transmit frequency then follows as the dialog's
// transmit box follows the receive box, the shift and the TX shift.
void TakeCell(ChannelEntry& e, int column, const std::string& text) {
  const int index = ChoiceIndex(column, text);
  switch (column) {
    case kReceiveColumn: e.receive = text; break;
    case kShiftColumn: e.shiftMode = std::max(index, 0); break;
    case kOffsetColumn: (e.shiftMode == kShiftSplit ? e.transmit : e.txShift) = text; break;
    case kToneModeColumn: e.toneMode = index; break;
    case kCtcssColumn: e.ctcss = index; break;
    case kDcsColumn: e.dcs = index; break;
    case kStepColumn: e.step = index; break;
    case kPowerColumn:
      // High keeps the low power level the channel has for when it is switched to low.
      e.highPower = index <= 0;
      if (index > 0) e.lowPowerLevel = index - 1;
      break;
    case kNameColumn: e.alpha = text; break;
    case kShowColumn: e.showAlpha = index == 1; break;
    case kSkipColumn: e.skip = index == 1; break;
    case kMaskColumn: e.mask = index == 1; break;
    case kArtsColumn: e.arts = index; break;
    case kPagingColumn: e.pagingMode = index; break;
    case kCodeMemoryColumn: e.codeMemory = index; break;
    case kCommentColumn: e.comment = text; break;
    default: break;
  }
  e.transmit = FollowingTransmit(e.receive, e.transmit, e.shiftMode, e.txShift);
}

int FieldColumn(ChannelEntryField field) {
  switch (field) {
    case ChannelEntryField::Transmit:
    case ChannelEntryField::TxShift: return kOffsetColumn;
    case ChannelEntryField::Receive: break;
  }
  return kReceiveColumn;
}

void ShowRow(Dialog& dlg, int row) {
  const TableRow& r = gTable.rows[static_cast<std::size_t>(row)];
  for (int column = 0; column < kColumnCount; ++column) {
    dlg.SetCell(kGrid, row, column, r.started ? CellText(r.entry, column) : std::string());
  }
}

// Marks the row's refused cell with the dialog's message; answers the check.
ChannelCheck CheckRow(Dialog& dlg, int row) {
  const ChannelCheck check =
      CheckChannelEntry(gTable.rows[static_cast<std::size_t>(row)].entry, row);
  dlg.SetCellProblem(kGrid, row, kReceiveColumn, "");
  dlg.SetCellProblem(kGrid, row, kOffsetColumn, "");
  if (check.refusal != nullptr) {
    dlg.SetCellProblem(kGrid, row, FieldColumn(check.field), check.refusal);
  }
  return check;
}

void LoadTable(Dialog& dlg) {
  CenterDialog(dlg);
  gTable = {};
  const int count = ChannelCount(gScratchDocument);
  std::vector<std::string> labels;
  for (int n = 0; n < count; ++n) labels.push_back(ChannelLabel(gScratchDocument, n));
  dlg.SetGridShape(kGrid, {kHeadings.begin(), kHeadings.end()}, labels);
  for (int column = 0; column < kColumnCount; ++column) {
    gTable.choices[static_cast<std::size_t>(column)] = ColumnChoices(column);
    dlg.SetColumnChoices(kGrid, column, gTable.choices[static_cast<std::size_t>(column)]);
  }
  gTable.rows.resize(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) {
    TableRow& row = gTable.rows[static_cast<std::size_t>(n)];
    // An empty channel starts from the template only once the user edits it, as the dialog
    // does when it opens on one.
    row.origin = n;
    row.started = IsChannelProgrammed(gScratchDocument, n);
    if (row.started) row.entry = ChannelEntryOf(gScratchDocument, n);
    ShowRow(dlg, n);
  }
  dlg.SetCurrentCell(kGrid, {0, kReceiveColumn});
  dlg.SetFocus(kGrid);
}

// A cell's text taken into its row as a user's edit of that cell.
void EditRow(Dialog& dlg, int n, int column, const std::string& text) {
  TableRow& row = gTable.rows[static_cast<std::size_t>(n)];
  if (!row.started) {
    row.entry = ChannelEntryOf(gScratchDocument, n);
    row.started = true;
  }
  row.changed = true;
  TakeCell(row.entry, column, text);
  ShowRow(dlg, n);
  CheckRow(dlg, n);
}

void OnCellChanged(Dialog& dlg) {
  const GridCell cell = dlg.CurrentCell(kGrid);
  if (cell.row < 0 || cell.row >= static_cast<int>(gTable.rows.size())) return;
  EditRow(dlg, cell.row, cell.column, dlg.Cell(kGrid, cell.row, cell.column));
}

// The row shown again after its channel moved or was written: marks only on a changed row.
void RefreshRow(Dialog& dlg, int n) {
  ShowRow(dlg, n);
  if (gTable.rows[static_cast<std::size_t>(n)].changed) {
    CheckRow(dlg, n);
  } else {
    dlg.SetCellProblem(kGrid, n, kReceiveColumn, "");
    dlg.SetCellProblem(kGrid, n, kOffsetColumn, "");
  }
}

// The row loaded afresh from the channel the scratch document holds at n.
void ReloadRow(Dialog& dlg, int n, int origin) {
  TableRow& row = gTable.rows[static_cast<std::size_t>(n)];
  row = {};
  row.origin = origin;
  row.started = IsChannelProgrammed(gScratchDocument, n);
  if (row.started) row.entry = ChannelEntryOf(gScratchDocument, n);
  RefreshRow(dlg, n);
}

void SwapRows(Dialog& dlg, int a, int b) {
  SwapChannels(gScratchDocument, a, b);
  std::swap(gTable.rows[static_cast<std::size_t>(a)], gTable.rows[static_cast<std::size_t>(b)]);
  RefreshRow(dlg, a);
  RefreshRow(dlg, b);
}

// The first channel is never left empty, as the dialog refuses to empty it: when rows moved
// or pasted leave no channel on the first row, it is marked as emptied there, and OK refuses it
// until a channel is typed or moved back in.
void KeepFirstChannel(Dialog& dlg) {
  if (!gTable.rows.front().changed && !IsChannelProgrammed(gScratchDocument, 0)) {
    EditRow(dlg, 0, kReceiveColumn, "");
  }
}

// ---- Copy and paste

// The exact form: a first line naming the form and the edition, whose records it holds, then
// one line per channel with its record, programmed mark, alpha text and comment in hex.
constexpr std::string_view kExactMagic = "Tavrix channels 1 edition ";

std::string Hex(const std::uint8_t* bytes, std::size_t size) {
  std::string text;
  char pair[3];
  for (std::size_t i = 0; i < size; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    text += pair;
  }
  return text;
}

std::optional<std::string> Unhex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int value = 0;
    for (const char c : hex.substr(i, 2)) {
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    bytes += static_cast<char>(value);
  }
  return bytes;
}

struct ExactChannel {
  ChannelRecordBytes record{};
  bool programmed = false;
  std::string alpha;
  std::string comment;
};

std::string ExactForm(const DocumentData& doc, const std::vector<int>& rows) {
  std::string text = std::string(kExactMagic) + std::to_string(static_cast<int>(gProgram.edition));
  for (const int n : rows) {
    const ChannelRecordBytes record = ChannelRecordAt(doc, n)->ToBytes();
    const std::string alpha = ChannelAlphaText(doc, n);
    const std::string comment = ChannelComment(doc, n);
    text += "\n" + Hex(record.data(), record.size()) + " " +
            (IsChannelProgrammed(doc, n) ? "1" : "0") + " " +
            Hex(reinterpret_cast<const std::uint8_t*>(alpha.data()), alpha.size()) + " " +
            Hex(reinterpret_cast<const std::uint8_t*>(comment.data()), comment.size());
  }
  return text + "\n";
}

// The channels of an exact form of this edition; none for anything else, which is then pasted
// from the text every program reads.
std::optional<std::vector<ExactChannel>> ReadExactForm(const std::string& exact) {
  const std::string head =
      std::string(kExactMagic) + std::to_string(static_cast<int>(gProgram.edition)) + "\n";
  if (exact.compare(0, head.size(), head) != 0) return std::nullopt;
  std::vector<ExactChannel> channels;
  std::size_t start = head.size();
  while (start < exact.size()) {
    const std::size_t end = exact.find('\n', start);
    if (end == std::string::npos) return std::nullopt;
    std::vector<std::string> parts(1);
    for (const char c : std::string_view(exact).substr(start, end - start)) {
      if (c == ' ') {
        parts.emplace_back();
      } else {
        parts.back() += c;
      }
    }
    start = end + 1;
    if (parts.size() != 4 || (parts[1] != "0" && parts[1] != "1")) return std::nullopt;
    const std::optional<std::string> record = Unhex(parts[0]);
    std::optional<std::string> alpha = Unhex(parts[2]);
    std::optional<std::string> comment = Unhex(parts[3]);
    if (!record || record->size() != kChannelRecordSize || !alpha || !comment) return std::nullopt;
    ExactChannel channel;
    std::copy(record->begin(), record->end(), channel.record.begin());
    channel.programmed = parts[1] == "1";
    channel.alpha = *alpha;
    channel.comment = *comment;
    channels.push_back(std::move(channel));
  }
  if (channels.empty()) return std::nullopt;
  return channels;
}

void ShowLines(Dialog& dlg, std::string text, const std::vector<std::string>& lines, MsgIcon icon) {
  constexpr std::size_t kShown = 10;
  for (std::size_t i = 0; i < lines.size() && i < kShown; ++i) text += "\n" + lines[i];
  if (lines.size() > kShown) text += "\n(and " + std::to_string(lines.size() - kShown) + " more)";
  ShowMessage(dlg.Window(), text, gProgram.title, MsgButtons::Ok, icon);
}

// The selected rows as OK would store them, every other channel empty; none, with the dialog's
// message shown and its cell current, when a selected row is refused.
std::optional<DocumentData> SelectedAsStored(Dialog& dlg, const std::vector<int>& rows) {
  DocumentData doc = gScratchDocument;
  const ChannelRecordBytes keptTemplate = gChannelTemplate;
  for (const int n : rows) {
    if (!gTable.rows[static_cast<std::size_t>(n)].changed) continue;
    const ChannelCheck check = CheckRow(dlg, n);
    if (check.refusal != nullptr) {
      gChannelTemplate = keptTemplate;
      ShowMessage(dlg.Window(), check.refusal, gProgram.title);
      dlg.SetCurrentCell(kGrid, {n, FieldColumn(check.field)});
      return std::nullopt;
    }
    StoreChannelEntry(doc, n, gTable.rows[static_cast<std::size_t>(n)].entry, check);
  }
  gChannelTemplate = keptTemplate;  // a copy stores nothing
  for (int n = 0; n < ChannelCount(doc); ++n) {
    if (std::find(rows.begin(), rows.end(), n) == rows.end()) ClearChannel(doc, n);
  }
  return doc;
}

bool CopyRows(Dialog& dlg) {
  const std::vector<int> rows = dlg.SelectedRows(kGrid);
  if (rows.empty()) return false;
  const std::optional<DocumentData> doc = SelectedAsStored(dlg, rows);
  if (!doc) return false;
  ClipboardContent content;
  content.exact = ExactForm(*doc, rows);
  if (gCsv.copy != nullptr) content.text = gCsv.copy(*doc);
  Platform().SetClipboard(content);
  return true;
}

// Delete: each row holding a channel is emptied as emptying the dialog's receive box empties it.
void EmptyRows(Dialog& dlg) {
  for (const int n : dlg.SelectedRows(kGrid)) {
    if (gTable.rows[static_cast<std::size_t>(n)].started) EditRow(dlg, n, kReceiveColumn, "");
  }
}

void PasteRows(Dialog& dlg) {
  const std::vector<int> selected = dlg.SelectedRows(kGrid);
  const int first = selected.empty() ? 0 : selected.front();
  const ClipboardContent content = Platform().Clipboard();
  int stored = 0;
  if (const auto exact = ReadExactForm(content.exact)) {
    const int count = static_cast<int>(exact->size());
    if (const std::string room = NoRoomToPaste(gScratchDocument, first, count); !room.empty()) {
      ShowLines(dlg, "Nothing was pasted:", {room}, MsgIcon::Stop);
      return;
    }
    for (int i = 0; i < count; ++i) {
      const ExactChannel& channel = (*exact)[static_cast<std::size_t>(i)];
      ChannelRecordAt(gScratchDocument, first + i)->Assign(channel.record);
      SetChannelProgrammed(gScratchDocument, first + i, channel.programmed);
      SetChannelAlphaText(gScratchDocument, first + i, channel.alpha);
      SetChannelComment(gScratchDocument, first + i, channel.comment);
    }
    stored = count;
  } else {
    if (content.text.empty() || gCsv.paste == nullptr) {
      Platform().Beep();
      return;
    }
    DocumentData doc = gScratchDocument;
    const TablePaste paste = gCsv.paste(doc, first, content.text);
    if (!paste.refused.empty()) {
      ShowLines(dlg, "Nothing was pasted:", paste.refused, MsgIcon::Stop);
      return;
    }
    gScratchDocument = doc;
    stored = paste.stored;
    if (!paste.notes.empty()) {
      ShowLines(dlg, "Pasted with these changes:", paste.notes, MsgIcon::Information);
    }
  }
  for (int n = first; n < first + stored; ++n) ReloadRow(dlg, n, n);
  if (first == 0) KeepFirstChannel(dlg);
  dlg.SelectRows(kGrid, first, stored);
}

// ---- Moving, sorting and filling

// The selected block one row up (-1) or down (+1), the row it passes going round it.
void MoveRows(Dialog& dlg, int by) {
  const std::vector<int> rows = dlg.SelectedRows(kGrid);
  if (rows.empty()) return;
  const int first = rows.front();
  const int last = rows.back();
  if (first + by < 0 || last + by >= static_cast<int>(gTable.rows.size())) {
    Platform().Beep();
    return;
  }
  if (by < 0) {
    for (int n = first; n <= last; ++n) SwapRows(dlg, n - 1, n);
  } else {
    for (int n = last; n >= first; --n) SwapRows(dlg, n, n + 1);
  }
  if (first + by == 0 || first == 0) KeepFirstChannel(dlg);
  dlg.SelectRows(kGrid, first + by, last - first + 1);
}

enum class SortKey { Frequency, Name, Label };

// Rows without a channel sort after those with one (and, by name, unnamed after named ones);
// equal rows keep their order.
bool SortsBefore(SortKey key, const TableRow& a, const TableRow& b) {
  if (key == SortKey::Label) return a.origin < b.origin;
  const bool aHolds = a.started && !a.entry.receive.empty();
  const bool bHolds = b.started && !b.entry.receive.empty();
  if (aHolds != bHolds) return aHolds;
  if (!aHolds) return false;
  if (key == SortKey::Frequency) {
    return ParseFrequencyText(a.entry.receive) < ParseFrequencyText(b.entry.receive);
  }
  const bool aNamed = !a.entry.alpha.empty() && a.entry.alpha != kNoAlphaTag;
  const bool bNamed = !b.entry.alpha.empty() && b.entry.alpha != kNoAlphaTag;
  if (aNamed != bNamed) return aNamed;
  return aNamed && a.entry.alpha < b.entry.alpha;
}

// The selected rows, or every row when fewer than two are selected, in the key's order.
void SortRows(Dialog& dlg, SortKey key) {
  std::vector<int> rows = dlg.SelectedRows(kGrid);
  if (rows.size() < 2) {
    rows.resize(gTable.rows.size());
    std::iota(rows.begin(), rows.end(), 0);
  }
  const int first = rows.front();
  std::vector<int> order = rows;  // order[k]: the row that goes to first + k
  std::stable_sort(order.begin(), order.end(), [key](int a, int b) {
    return SortsBefore(key, gTable.rows[static_cast<std::size_t>(a)],
                       gTable.rows[static_cast<std::size_t>(b)]);
  });
  std::vector<int> at = rows;  // at[k]: the row now at first + k
  for (std::size_t k = 0; k < order.size(); ++k) {
    const auto now = std::find(at.begin() + static_cast<std::ptrdiff_t>(k), at.end(), order[k]);
    const auto from = static_cast<std::size_t>(now - at.begin());
    if (from != k) {
      SwapRows(dlg, first + static_cast<int>(k), first + static_cast<int>(from));
      std::swap(at[k], at[from]);
    }
  }
  if (first == 0) KeepFirstChannel(dlg);
  dlg.SelectRows(kGrid, first, static_cast<int>(rows.size()));
}

// The current column's cell of the first selected row into the same cell of every other
// selected row, each taken as typing it there is.
void FillDown(Dialog& dlg) {
  const std::vector<int> rows = dlg.SelectedRows(kGrid);
  const int column = dlg.CurrentCell(kGrid).column;
  if (rows.size() < 2 || column < 0 || !gTable.rows[static_cast<std::size_t>(rows[0])].started) {
    Platform().Beep();
    return;
  }
  const std::string text = dlg.Cell(kGrid, rows[0], column);
  for (std::size_t i = 1; i < rows.size(); ++i) EditRow(dlg, rows[i], column, text);
  dlg.SelectRows(kGrid, rows.front(), static_cast<int>(rows.size()));
  dlg.SetCurrentCell(kGrid, {rows.front(), column});
}

// OK: the first refused changed row keeps the table open with the dialog's message, its cell
// current; else every changed row is stored.
void OnTableOk(Dialog& dlg) {
  std::vector<ChannelCheck> checks(gTable.rows.size());
  for (std::size_t n = 0; n < gTable.rows.size(); ++n) {
    if (!gTable.rows[n].changed) continue;
    checks[n] = CheckRow(dlg, static_cast<int>(n));
    if (checks[n].refusal != nullptr) {
      ShowMessage(dlg.Window(), checks[n].refusal, gProgram.title);
      dlg.SetCurrentCell(kGrid, {static_cast<int>(n), FieldColumn(checks[n].field)});
      dlg.SetFocus(kGrid);
      return;
    }
  }
  for (std::size_t n = 0; n < gTable.rows.size(); ++n) {
    if (gTable.rows[n].changed) {
      StoreChannelEntry(gScratchDocument, static_cast<int>(n), gTable.rows[n].entry, checks[n]);
    }
  }
  dlg.End(0);
}

bool OnTableCommand(Dialog& dlg, int id, int notify) {
  switch (id) {
    case kOkButton: OnTableOk(dlg); return true;
    case kCancelButton: dlg.End(-1); return true;
    case kHelpButton:
      Platform().Help(dlg.Window(), gProgram.helpPath, HelpCommand::Context,
                      ChannelTableIds::kHelpContext);
      return true;
    case kGrid:
      switch (notify) {
        case kGridCellChange: OnCellChanged(dlg); break;
        case kGridCopy: CopyRows(dlg); break;
        case kGridCut:
          if (CopyRows(dlg)) EmptyRows(dlg);
          break;
        case kGridPaste: PasteRows(dlg); break;
        case kGridDelete: EmptyRows(dlg); break;
        default: break;
      }
      return true;
    case kMoveUpButton: MoveRows(dlg, -1); break;
    case kMoveDownButton: MoveRows(dlg, 1); break;
    case kSortFrequencyButton: SortRows(dlg, SortKey::Frequency); break;
    case kSortNameButton: SortRows(dlg, SortKey::Name); break;
    case kSortLabelButton: SortRows(dlg, SortKey::Label); break;
    case kFillDownButton: FillDown(dlg); break;
    default: return false;
  }
  dlg.SetFocus(kGrid);  // the buttons work on the grid's rows and hand the keys back to it
  return true;
}

}  // namespace

void SetChannelTableCsv(const ChannelTableCsv& csv) {
  gCsv = csv;
}

std::string NoRoomToPaste(const DocumentData& doc, int first, int count) {
  const int room = ChannelCount(doc) - first;
  if (count <= room) return {};
  return "There is room for " + std::to_string(room) + " of the " + std::to_string(count) +
         " channels from " + ChannelLabel(doc, first) + " on.";
}

bool DLGPROCCHANNELTABLE(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: LoadTable(dlg); return false;
    case Message::Command: return OnTableCommand(dlg, msg.id, msg.notify);
    case Message::Close: dlg.End(-1); return true;
    case Message::Destroy: gTable = {}; return true;
    default: return false;
  }
}

int ShowChannelTable(WindowId owner) {
  LoadScratchDocument();
  const int result = Platform().DialogBoxParam(owner, "DlgChannelTable", DLGPROCCHANNELTABLE, 0);
  if (result == 0) CommitScratchDocument(ValidateCurrentChannels);
  return result;
}
