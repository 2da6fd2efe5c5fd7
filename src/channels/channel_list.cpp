// SPDX-License-Identifier: GPL-3.0-or-later
// The "Memory Channels" dialog: one row per memory channel of the working copy, the commands that
// edit, move, clear, delete and insert channels, and the commit at OK.
#include "channels/channel_list.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "channels/channel_controls.h"
#include "channels/channel_editor.h"
#include "channels/channel_line.h"
#include "channels/channel_ops.h"
#include "image/document_commit.h"
#include "image/program_state.h"
#include "platform/center_dialog.h"

namespace {

using enum ListMemoryIds::Id;

constexpr int kHelpContext = 106;

// Columns after the label: frequency, paging, tone, skip, mask, alpha (dialog units).
const std::vector<int> kTabStops = {18, 58, 72, 90, 102, 112};

void Refill(Dialog& dlg, int select) {
  RefillChannelList(dlg, kChannelList, gScratchDocument, select);
}

void UpdateRow(Dialog& dlg, int n) {
  UpdateChannelRow(dlg, kChannelList, gScratchDocument, n);
}

// The template's list shows a row per 8 dialog units, 24 of up to 99 channels; where the screen
// has room the dialog opens tall enough for all of them, and the user can make it taller still.
void OpenTallEnough(Dialog& dlg) {
  constexpr int kRowUnits = 8;
  const auto& controls = dlg.Template().controls;
  const auto list = std::find_if(controls.begin(), controls.end(),
                                 [](const ControlTemplate& c) { return c.id == kChannelList; });
  if (list == controls.end() || list->cy <= 0) return;
  const int shownRows = list->cy / kRowUnits;
  const int rows = ChannelCount(gDocument.contents);
  if (rows <= shownRows) return;
  const double pixelsPerUnit = static_cast<double>(dlg.ControlSize(kChannelList).y) / list->cy;
  const Rect frame = dlg.WindowRect();
  const int wanted =
      frame.height() + static_cast<int>((rows - shownRows) * kRowUnits * pixelsPerUnit);
  const int room = Platform().ScreenSize().y - Platform().CaptionHeight();
  const int height = std::min(wanted, room);
  if (height > frame.height()) dlg.Resize(frame.width(), height);
}

void LoadChannelList(Dialog& dlg) {
  OpenTallEnough(dlg);
  CenterDialog(dlg);
  LoadScratchDocument();
  dlg.SetTabStops(kChannelList, kTabStops);
  Refill(dlg, -1);
}

// The selected row when it names a channel, else -1.
int SelectedChannel(const Dialog& dlg) {
  const int sel = dlg.Selection(kChannelList);
  return sel >= 0 && sel < ChannelCount(gScratchDocument) ? sel : -1;
}

void EditSelected(Dialog& dlg, int sel) {
  if (EditChannelDialog(dlg.Window(), sel) < 0) return;
  UpdateRow(dlg, sel);
  dlg.SetSelection(kChannelList, sel);
}

// A move exchanges neighbours `upper` and upper + 1 and follows the moved channel to `select`.
void SwapRows(Dialog& dlg, int upper, int select) {
  SwapChannels(gScratchDocument, upper, upper + 1);
  dlg.SetRedraw(kChannelList, false);
  UpdateRow(dlg, upper);
  UpdateRow(dlg, upper + 1);
  dlg.SetSelection(kChannelList, select);
  dlg.SetRedraw(kChannelList, true);
}

// Delete and Insert Blank move many rows; the list is rebuilt, keeping its selection and scroll
// position.
void RefillKeepingTop(Dialog& dlg, int sel) {
  const int top = dlg.TopIndex(kChannelList);
  Refill(dlg, sel);
  dlg.SetTopIndex(kChannelList, top);
}

void DeleteChannel(Dialog& dlg, int sel) {
  const int count = ChannelCount(gScratchDocument);
  for (int i = sel; i <= count - 2; ++i) CopyChannel(gScratchDocument, i, i + 1);
  ClearChannel(gScratchDocument, count - 1);
  RefillKeepingTop(dlg, sel);
}

// Inserting pushes the last channel off the end; a programmed one is only dropped on Yes.
void InsertBlankChannel(Dialog& dlg, int sel) {
  const int last = ChannelCount(gScratchDocument) - 1;
  if (IsChannelProgrammed(gScratchDocument, last)) {
    char question[96];
    std::snprintf(question, sizeof question,
                  "Memory channel %s is active and will be deleted\nProceed?",
                  ChannelLabel(gScratchDocument, last).c_str());
    if (ShowMessage(dlg.Window(), question, gProgram.title, MsgButtons::YesNo, MsgIcon::Question) !=
        kIdYes) {
      return;
    }
  }
  for (int i = last; i >= sel + 1; --i) CopyChannel(gScratchDocument, i, i - 1);
  ClearChannel(gScratchDocument, sel);
  RefillKeepingTop(dlg, sel);
}

// The radio always needs its first memory channel; otherwise a changed copy replaces the live
// document.
void CloseWithOk(Dialog& dlg) {
  if (!IsChannelProgrammed(gScratchDocument, 0)) {
    ShowMessage(dlg.Window(), "Memory channel 1 must always be programmed", gProgram.title);
    dlg.SetSelection(kChannelList, 0);
    dlg.SetFocus(kChannelList);
    return;
  }
  CommitScratchDocument(ValidateCurrentChannels);
  dlg.End(0);
}

void CloseWithCancel(Dialog& dlg) {
  if (!(gScratchDocument == gDocument.contents) &&
      ShowMessage(dlg.Window(), "Cancel all changes to memory channels?", gProgram.title,
                  MsgButtons::YesNo, MsgIcon::Question) != kIdYes) {
    return;
  }
  dlg.End(-1);
}

// Each channel command needs a selected row it can act on; anything else only beeps.
void RunChannelCommand(Dialog& dlg, int id) {
  const int sel = SelectedChannel(dlg);
  const int count = ChannelCount(gScratchDocument);
  // Moving up needs a row above; moving down and deleting need a row below.
  const bool valid = sel >= 0 && (id != kMoveUpButton || sel > 0) &&
                     ((id != kMoveDownButton && id != kDeleteButton) || sel < count - 1);
  if (!valid) {
    Platform().Beep();
    return;
  }
  switch (id) {
    case kEditButton: EditSelected(dlg, sel); break;
    case kMoveUpButton: SwapRows(dlg, sel - 1, sel - 1); break;
    case kMoveDownButton: SwapRows(dlg, sel, sel + 1); break;
    case kClearButton:
      ClearChannel(gScratchDocument, sel);
      UpdateRow(dlg, sel);
      dlg.SetSelection(kChannelList, sel);
      break;
    case kDeleteButton: DeleteChannel(dlg, sel); break;
    case kInsertBlankButton: InsertBlankChannel(dlg, sel); break;
    default: break;
  }
}

bool OnListCommand(Dialog& dlg, int id, int notify) {
  switch (id) {
    case kChannelList:
      if (notify == kListDblClk) RunChannelCommand(dlg, kEditButton);
      return true;
    case kEditButton:
    case kMoveUpButton:
    case kMoveDownButton:
    case kClearButton:
    case kDeleteButton:
    case kInsertBlankButton: RunChannelCommand(dlg, id); return true;
    case kOkButton: CloseWithOk(dlg); return true;
    case kCancelButton: CloseWithCancel(dlg); return true;
    case kHelpButton:
      Platform().Help(dlg.Window(), gProgram.helpPath, HelpCommand::Context, kHelpContext);
      return true;
    default: return false;
  }
}

}  // namespace

void UpdateChannelRow(Dialog& dlg, int listId, const DocumentData& doc, int n) {
  dlg.DeleteItem(listId, n);
  dlg.InsertItem(listId, n, FormatChannelLine(doc, n, gProgram.edition));
}

void RefillChannelList(Dialog& dlg, int listId, const DocumentData& doc, int select) {
  dlg.SetRedraw(listId, false);
  dlg.ResetItems(listId);
  for (int n = 0; n < ChannelCount(doc); ++n) UpdateChannelRow(dlg, listId, doc, n);
  if (select >= 0) dlg.SetSelection(listId, select);
  dlg.SetRedraw(listId, true);
}

bool DLGPROCLISTMEMORY(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: LoadChannelList(dlg); return true;
    case Message::Command: return OnListCommand(dlg, msg.id, msg.notify);
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

int ShowChannelList(WindowId owner) {
  return Platform().DialogBoxParam(owner, "DlgListMemory", DLGPROCLISTMEMORY, 0);
}
