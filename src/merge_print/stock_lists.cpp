// SPDX-License-Identifier: GPL-3.0-or-later
// The stock channel lists and their dialog. The lists are written from the public band plans:
// the national simplex calling frequency and the common simplex channels of each band, and on
// the 2 m radio the seven weather broadcast channels, marked to be skipped on scan so a scan of
// the band does not stop on a broadcast that never pauses.
#include "merge_print/stock_lists.h"

#include <array>
#include <filesystem>

#include "image/program_state.h"
#include "merge_print/csv_commands.h"
#include "merge_print/merge_print_controls.h"
#include "platform/center_dialog.h"

namespace {

using Ids = StockListIds;

constexpr std::array<StockList, 3> kStockLists{{
    {Edition::Ft10, "ft10-2m-simplex.csv", "2 m calling and simplex"},
    {Edition::Ft10, "ft10-weather.csv", "Weather broadcast channels"},
    {Edition::Ft40, "ft40-70cm-simplex.csv", "70 cm calling and simplex"},
}};

void LoadStockListFields(Dialog& dlg) {
  CenterDialog(dlg);
  const std::vector<StockList> lists = StockListsOf(gProgram.edition);
  for (const StockList& list : lists) dlg.AddItem(Ids::kList, list.title);
  const int last = static_cast<int>(lists.size()) - 1;
  dlg.SetSelection(Ids::kList,
                   gStockList.chosen >= 0 && gStockList.chosen <= last ? gStockList.chosen : 0);
  dlg.SetFocus(Ids::kList);
}

void OnStockListOk(Dialog& dlg) {
  const int chosen = dlg.Selection(Ids::kList);
  if (chosen < 0) {
    ShowMessage(dlg.Window(), "Choose one of the lists.", gProgram.title, MsgButtons::Ok,
                MsgIcon::Stop);
    dlg.SetFocus(Ids::kList);
    return;
  }
  gStockList.chosen = chosen;
  dlg.End(0);
}

bool OnStockListCommand(Dialog& dlg, int id, int notify) {
  switch (id) {
    case kIdOk: OnStockListOk(dlg); return true;
    case kIdCancel: dlg.End(-1); return true;
    case Ids::kList:
      if (notify == kListDblClk) OnStockListOk(dlg);
      return true;
    case Ids::kHelp:
      Platform().Help(dlg.Window(), gProgram.helpPath, HelpCommand::Context, Ids::kHelpContext);
      return true;
    default: return false;
  }
}

}  // namespace

std::vector<StockList> StockListsOf(Edition edition) {
  std::vector<StockList> lists;
  for (const StockList& list : kStockLists) {
    if (list.edition == edition) lists.push_back(list);
  }
  return lists;
}

std::string StockListPath(const StockList& list) {
  return (std::filesystem::path(gProgram.stockPath) / list.file).string();
}

bool DLGPROCSTOCKLIST(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: LoadStockListFields(dlg); return true;
    case Message::Command: return OnStockListCommand(dlg, msg.id, msg.notify);
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

void ImportStockList() {
  if (Platform().DialogBoxParam(gProgram.mainWindow, "DlgStockList", DLGPROCSTOCKLIST, 0) != 0) {
    return;
  }
  const StockList list =
      StockListsOf(gProgram.edition).at(static_cast<std::size_t>(gStockList.chosen));
  ImportCsvFile(StockListPath(list), std::string(list.title));
}
