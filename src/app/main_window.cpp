// SPDX-License-Identifier: GPL-3.0-or-later
// The main window procedure and its commands. Editor commands pull the settings panel into the
// document before their dialog opens; the File commands and the debug listing and reference
// commands do it inside the operation they call; Print, port setup, help and About do not.
#include "app/main_window.h"

#include <optional>
#include <string>
#include <utility>

#include "app/center_dialog.h"
#include "app/program_state.h"
#include "app/radio_backups.h"
#include "app/recent_files.h"
#include "app/settings_panel.h"
#include "channels/bank_allocation.h"
#include "channels/channel_editor.h"
#include "channels/channel_list.h"
#include "channels/channel_ops.h"
#include "channels/channel_record.h"
#include "channels/document_commit.h"
#include "diag/debug_tools.h"
#include "image/document_lifecycle.h"
#include "link/clone_read.h"
#include "link/clone_write.h"
#include "link/comm_port.h"
#include "merge_print/csv_commands.h"
#include "merge_print/merge_print.h"
#include "paging/paging_dialogs.h"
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

void RunAbout(WindowId window) {
  Platform().DialogBoxParam(window, "DlgAbout", DLGPROCABOUT, 0);
}

void ShowHelp(WindowId window, HelpCommand command) {
  Platform().Help(window, gProgram.helpPath, command, 0);
}

bool OnCommand(WindowId window, int id) {
  switch (id) {
    case kCmdNew:
      if (ConfirmClose(window)) NewDocument();
      return true;
    case kCmdOpen: OpenDocument(); return true;
    case kCmdSave: SaveDocument(); return true;
    case kCmdSaveAs: SaveDocumentAs(); return true;
    case kCmdExportCsv: ExportCsvChannels(); return true;
    case kCmdImportCsv:
      PanelToImage();
      ImportCsvChannels();
      return true;
    case kCmdPrint: PrintChannelList(window); return true;
    case kCmdExit: Platform().PostClose(window); return true;
    case kCmdGetData: GetDataFromRadio(); return true;
    case kCmdSendData: SendDataToRadio(); return true;
    case kCmdPortSetup: RunPortSetup(window, kCloneLineSettings); return true;
    case kCmdViewMemory:
      PanelToImage();
      ShowChannelList(window);
      return true;
    case kCmdMerge:
      PanelToImage();
      ShowMergeMemories();
      return true;
    case kCmdVfoA:
      PanelToImage();
      EditVfoOrHome(window, kEditVfoA);
      return true;
    case kCmdVfoB:
      PanelToImage();
      EditVfoOrHome(window, kEditVfoB);
      return true;
    case kCmdHome:
      PanelToImage();
      EditVfoOrHome(window, kEditHome);
      return true;
    case kCmdBankAllocation:
      PanelToImage();
      ShowBankAllocation(window);
      return true;
    case kCmdPageCodes:
      PanelToImage();
      ShowPageCodes();
      return true;
    case kCmdPagingOptions:
      PanelToImage();
      ShowPagingOptions();
      return true;
    case kCmdAutodial:
      PanelToImage();
      ShowAutodial();
      return true;
    case kCmdHelpContents: ShowHelp(window, HelpCommand::Contents); return true;
    case kCmdHelpSearch: ShowHelp(window, HelpCommand::Search); return true;
    case kCmdHelpOnHelp: ShowHelp(window, HelpCommand::HelpOnHelp); return true;
    case kCmdAbout: RunAbout(window); return true;
    case kCmdReferenceCopy: ReferenceCopy(); return true;
    case kCmdListDocument: ListDocument(); return true;
    case kCmdReferenceCompare: ReferenceCompare(); return true;
    case kCmdDebugEdit:
      PanelToImage();
      RunDebugEdit(window);
      return true;
    default:
      if (id >= kCmdRecentFile1 && id < kCmdRecentFile1 + kRecentFileCount) {
        OpenRecentFile(id - kCmdRecentFile1);
        return true;
      }
      return false;
  }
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

void SendDataToRadio() {
  PanelToImage();
  LoadScratchDocument();
  if (!EnsurePortOpen()) return;
  WriteRadio(gProgram.mainWindow, gScratchDocument.image);
}

bool DLGPROCABOUT(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: CenterDialog(dlg); return true;
    case Message::Command:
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
