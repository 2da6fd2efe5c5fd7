// SPDX-License-Identifier: GPL-3.0-or-later
// Resetting the process-wide state, one subsystem's structure at a time.
#include "app/program_reset.h"

#include "app/edit_history.h"
#include "app/edition_handover.h"
#include "app/recent_files.h"
#include "app/settings_panel.h"
#include "channels/channel_editor.h"
#include "channels/channel_ops.h"
#include "channels/channel_table.h"
#include "diag/debug_tools.h"
#include "image/document_lifecycle.h"
#include "image/program_state.h"
#include "link/link_state.h"
#include "merge_print/csv_paste.h"
#include "merge_print/merge_print_state.h"
#include "paging/paging_dialogs.h"
#include "resources/dialog_templates.h"

// Hands the lower layers the application's functions and puts the process-wide state back to its
// defaults. ResetProgramState ends by calling ConnectApplicationHooks, so a reset program is
// connected again without a separate call.
void ConnectApplicationHooks() {
  SetDocumentHooks({
      .pullPanel = PanelToImage,
      .showInPanel = ImageToPanel,
      .noteRecentFile = NoteRecentFile,
      .buildChannelSummary = BuildChannelSummary,
      .openInEdition = OpenInEdition,
  });
  SetChannelTableCsv({.copy = CopyCsvChannels, .paste = PasteCsvChannels});
}

// Each structure is replaced whole by a default one, so a field added to any of them is reset
// without a change here; a new state structure needs a line of its own.
void ResetProgramState() {
  gImage = ImageState{};
  gChannelTemplate = ChannelRecordBytes{};
  gAutodial = AutodialState{};
  gLink = LinkState{};
  gMergePrint = MergePrintState{};
  gDebug = DebugState{};
  gRecentFiles = RecentFilesState{};
  gEditHistory = EditHistoryState{};
  RegisterProgramDialogTemplates();
  ConnectApplicationHooks();
}
