// SPDX-License-Identifier: GPL-3.0-or-later
// The channel table. Each row holds a channel entry as the Edit Memory dialog would hold it for
// that channel; a cell the user changes updates the entry, the entry is checked at once by the
// dialog's check and a refusal marks the cell it is about. OK refuses while a changed row is
// refused, else stores every changed row as the dialog's OK stores it, in channel order.
#include "channels/channel_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_controls.h"
#include "channels/channel_editor.h"
#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "image/document_commit.h"
#include "image/program_state.h"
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
  ChannelEntry entry;
};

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
    row.started = IsChannelProgrammed(gScratchDocument, n);
    if (row.started) row.entry = ChannelEntryOf(gScratchDocument, n);
    ShowRow(dlg, n);
  }
  dlg.SetCurrentCell(kGrid, {0, kReceiveColumn});
  dlg.SetFocus(kGrid);
}

void OnCellChanged(Dialog& dlg) {
  const GridCell cell = dlg.CurrentCell(kGrid);
  if (cell.row < 0 || cell.row >= static_cast<int>(gTable.rows.size())) return;
  TableRow& row = gTable.rows[static_cast<std::size_t>(cell.row)];
  if (!row.started) {
    row.entry = ChannelEntryOf(gScratchDocument, cell.row);
    row.started = true;
  }
  row.changed = true;
  TakeCell(row.entry, cell.column, dlg.Cell(kGrid, cell.row, cell.column));
  ShowRow(dlg, cell.row);
  CheckRow(dlg, cell.row);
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
      if (notify == kGridCellChange) OnCellChanged(dlg);
      return true;
    default: return false;
  }
}

}  // namespace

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
