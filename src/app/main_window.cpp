// SPDX-License-Identifier: GPL-3.0-or-later
// The main window procedure and its command table, which says for each menu command whether the
// settings panel is pulled into the document before it runs.
#include "app/main_window.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/compare_window.h"
#include "app/edit_history.h"
#include "app/radio_backups.h"
#include "app/recent_files.h"
#include "app/settings_panel.h"
#include "channels/bank_allocation.h"
#include "channels/channel_editor.h"
#include "channels/channel_list.h"
#include "channels/channel_ops.h"
#include "channels/channel_record.h"
#include "channels/channel_table.h"
#include "diag/debug_tools.h"
#include "image/document_commit.h"
#include "image/document_lifecycle.h"
#include "image/program_state.h"
#include "link/clone_read.h"
#include "link/clone_write.h"
#include "link/comm_port.h"
#include "merge_print/csv_commands.h"
#include "merge_print/merge_print.h"
#include "merge_print/stock_lists.h"
#include "paging/paging_dialogs.h"
#include "platform/center_dialog.h"
#include "resources/main_menu.h"

namespace {

// The close box, File Exit and the panel's own close all end here.
void CloseMainWindow(WindowId window) {
  if (!ConfirmClose(window)) return;
  Platform().Help(window, gProgram.helpPath, HelpCommand::Quit, 0);
  Platform().DestroyWindow(window);
}

void OnDestroy() {
  gProgram.panel = kNoWindow;
  Platform().PostQuit(0);
}

bool EnsurePortOpen() {
  return IsPortOpen() || RunPortSetup(gProgram.mainWindow, kCloneLineSettings);
}

void NewDocumentAfterPrompt(WindowId window) {
  if (ConfirmClose(window)) NewDocument();
}

void RunAbout(WindowId window) {
  Platform().DialogBoxParam(window, "DlgAbout", DLGPROCABOUT, 0);
}

void ShowHelp(WindowId window, HelpCommand command) {
  Platform().Help(window, gProgram.helpPath, command, 0);
}

// What a menu command does with the settings panel's pending edits before it runs. Commands whose
// dialog reads or edits the document pull them in first; the File and Radio commands pull them
// inside the operation they call (with the save prompt or before the transfer), and Print, port
// setup, help, About and the debug listing and reference commands leave the panel as it is.
enum class Panel { Leave, PullFirst };

struct MainCommand {
  int id;
  Panel panel;
  void (*run)(WindowId window);
};

constexpr MainCommand kMainCommands[] = {
    {kCmdNew, Panel::Leave, [](WindowId w) { NewDocumentAfterPrompt(w); }},
    {kCmdOpen, Panel::Leave, [](WindowId) { OpenDocument(); }},
    {kCmdOpenBackup, Panel::Leave, [](WindowId w) { OpenBackup(w); }},
    {kCmdCompareWith, Panel::PullFirst, [](WindowId w) { CompareWith(w); }},
    {kCmdSave, Panel::Leave, [](WindowId) { SaveDocument(); }},
    {kCmdSaveAs, Panel::Leave, [](WindowId) { SaveDocumentAs(); }},
    {kCmdExportCsv, Panel::Leave, [](WindowId) { ExportCsvChannels(); }},
    {kCmdImportCsv, Panel::PullFirst, [](WindowId) { ImportCsvChannels(); }},
    {kCmdImportStockList, Panel::PullFirst, [](WindowId) { ImportStockList(); }},
    {kCmdPrint, Panel::Leave, [](WindowId w) { PrintChannelList(w); }},
    {kCmdPrintPreview, Panel::Leave, [](WindowId w) { PreviewChannelList(w); }},
    {kCmdExit, Panel::Leave, [](WindowId w) { Platform().PostClose(w); }},
    {kCmdGetData, Panel::Leave, [](WindowId) { GetDataFromRadio(); }},
    {kCmdSendData, Panel::Leave, [](WindowId) { SendDataToRadio(); }},
    {kCmdPortSetup, Panel::Leave, [](WindowId w) { RunPortSetup(w, kCloneLineSettings); }},
    {kCmdViewMemory, Panel::PullFirst, [](WindowId w) { ShowChannelList(w); }},
    {kCmdEditAsTable, Panel::PullFirst, [](WindowId w) { ShowChannelTable(w); }},
    {kCmdMerge, Panel::PullFirst, [](WindowId) { ShowMergeMemories(); }},
    {kCmdVfoA, Panel::PullFirst, [](WindowId w) { EditVfoOrHome(w, kEditVfoA); }},
    {kCmdVfoB, Panel::PullFirst, [](WindowId w) { EditVfoOrHome(w, kEditVfoB); }},
    {kCmdHome, Panel::PullFirst, [](WindowId w) { EditVfoOrHome(w, kEditHome); }},
    {kCmdBankAllocation, Panel::PullFirst, [](WindowId w) { ShowBankAllocation(w); }},
    {kCmdPageCodes, Panel::PullFirst, [](WindowId) { ShowPageCodes(); }},
    {kCmdPagingOptions, Panel::PullFirst, [](WindowId) { ShowPagingOptions(); }},
    {kCmdAutodial, Panel::PullFirst, [](WindowId) { ShowAutodial(); }},
    {kCmdHelpContents, Panel::Leave, [](WindowId w) { ShowHelp(w, HelpCommand::Contents); }},
    {kCmdHelpSearch, Panel::Leave, [](WindowId w) { ShowHelp(w, HelpCommand::Search); }},
    {kCmdHelpOnHelp, Panel::Leave, [](WindowId w) { ShowHelp(w, HelpCommand::HelpOnHelp); }},
    {kCmdAbout, Panel::Leave, [](WindowId w) { RunAbout(w); }},
    {kCmdReferenceCopy, Panel::Leave, [](WindowId) { ReferenceCopy(); }},
    {kCmdListDocument, Panel::Leave, [](WindowId) { ListDocument(); }},
    {kCmdReferenceCompare, Panel::Leave, [](WindowId) { ReferenceCompare(); }},
    {kCmdDebugEdit, Panel::PullFirst, [](WindowId w) { RunDebugEdit(w); }},
    {kCmdUndo, Panel::Leave, [](WindowId) { UndoLastStep(); }},
    {kCmdRedo, Panel::Leave, [](WindowId) { RedoLastStep(); }},
};

// What each command does to the Edit menu's history, and the name its step goes by ("&Undo VFO
// A"). A command not listed changes nothing that can be undone: what it changes in passing (the
// channel summary a save rebuilds) is not an edit of the user's.
struct CommandHistory {
  int id;
  HistoryEffect effect;
  std::string_view what;
};

constexpr CommandHistory kCommandHistory[] = {
    {kCmdNew, HistoryEffect::kNewDocument, ""},
    {kCmdOpen, HistoryEffect::kNewDocument, ""},
    {kCmdOpenBackup, HistoryEffect::kNewDocument, ""},
    {kCmdSave, HistoryEffect::kSave, ""},
    {kCmdSaveAs, HistoryEffect::kSave, ""},
    {kCmdImportCsv, HistoryEffect::kRecord, "CSV Import"},
    {kCmdImportStockList, HistoryEffect::kRecord, "Stock List"},
    {kCmdGetData, HistoryEffect::kRecord, "Get Data"},
    {kCmdViewMemory, HistoryEffect::kRecord, "Memory Channels"},
    {kCmdEditAsTable, HistoryEffect::kRecord, "Channel Table"},
    {kCmdMerge, HistoryEffect::kRecord, "Merge"},
    {kCmdVfoA, HistoryEffect::kRecord, "VFO A"},
    {kCmdVfoB, HistoryEffect::kRecord, "VFO B"},
    {kCmdHome, HistoryEffect::kRecord, "Home"},
    {kCmdBankAllocation, HistoryEffect::kRecord, "Bank Allocation"},
    {kCmdPageCodes, HistoryEffect::kRecord, "Page Codes"},
    {kCmdPagingOptions, HistoryEffect::kRecord, "Paging Options"},
    {kCmdAutodial, HistoryEffect::kRecord, "Autodial"},
    {kCmdDebugEdit, HistoryEffect::kRecord, "Debug Edit"},
};

CommandHistory HistoryOf(int id) {
  for (const CommandHistory& row : kCommandHistory) {
    if (row.id == id) return row;
  }
  return {id, HistoryEffect::kNone, ""};
}

// Saves and the write take the panel's edits in themselves; taken first, they are a step of
// their own that Undo can take back.
bool PullsPanelInside(int id) {
  return id == kCmdSave || id == kCmdSaveAs || id == kCmdSendData;
}

bool OnCommand(WindowId window, int id) {
  for (const MainCommand& command : kMainCommands) {
    if (command.id != id) continue;
    if (command.panel == Panel::PullFirst || PullsPanelInside(id)) PullPanelAsStep();
    const CommandHistory history = HistoryOf(id);
    const CommandStep step(history.effect, std::string(history.what));
    command.run(window);
    ShowChangedMark();
    return true;
  }
  if (id >= kCmdRecentFile1 && id < kCmdRecentFile1 + kRecentFileCount) {
    const CommandStep step(HistoryEffect::kNewDocument, "");
    OpenRecentFile(id - kCmdRecentFile1);
    ShowChangedMark();
    return true;
  }
  return false;
}

}  // namespace

bool WNDPROCMAIN(WindowId window, const Message& msg) {
  switch (msg.kind) {
    case Message::Command: return OnCommand(window, msg.id);
    case Message::Close: CloseMainWindow(window); return true;
    case Message::Destroy: OnDestroy(); return true;
    case Message::SetFocus: FocusPanel(); return true;
    default: return false;
  }
}

void GetDataFromRadio() {
  if (gDebug.noSavePrompt) gDocument.changed = false;
  if (!ConfirmClose(gProgram.mainWindow)) return;
  NewDocument();
  if (!EnsurePortOpen()) return;
  LoadScratchDocument();
  if (!ReadRadio(gProgram.mainWindow, gScratchDocument.image)) return;
  gDocument.contents = gScratchDocument;
  gDocument.changed = true;
  RefreshAlphaText(gDocument.contents);
  BackUpRadioRead(gDocument.contents);
  ImageToPanel();
  if (gDebug.autoCompare) ReferenceCompare();
}

void OpenHandedOverFile(const std::string& path) {
  if (gProgram.mainWindow == kNoWindow || path.empty()) return;
  if (!ConfirmClose(gProgram.mainWindow)) return;
  const int offset = DocumentFileNameOffset(path);
  OpenDocumentFile(path, path.substr(static_cast<std::size_t>(offset)), offset);
}

void SendDataToRadio() {
  PanelToImage();
  LoadScratchDocument();
  if (!EnsurePortOpen()) return;
  WriteRadio(gProgram.mainWindow, gScratchDocument.image,
             WriteChangesAgainstLastRead(gScratchDocument));
}

bool DLGPROCABOUT(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: CenterDialog(dlg); return true;
    case Message::Command:
      // Escape arrives as Cancel: the box has only OK, and Escape closes it as the close box does.
      if (msg.id == kIdCancel) {
        dlg.End(-1);
        return true;
      }
      if (msg.id != kIdOk) return false;
      dlg.End(0);
      return true;
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

void RefreshAlphaText(DocumentData& doc) {
  const int count = ChannelCount(doc);
  for (int n = 0; n < count; ++n) {
    const std::optional<ConstChannelRecord> record = ChannelRecordAt(std::as_const(doc), n);
    const bool programmed = record && IsChannelProgrammed(doc, n);
    SetChannelAlphaText(doc, n, programmed ? DecodeAlphaTag(*record) : std::string());
  }
}
