// SPDX-License-Identifier: GPL-3.0-or-later
// The history of the document's changes, the Edit menu's texts and the title's changed mark.
#include "app/edit_history.h"

#include "app/settings_panel.h"
#include "image/document_lifecycle.h"
#include "image/program_state.h"
#include "resources/main_menu.h"

namespace {

constexpr std::string_view kPanelStep = "Settings";  // the name of the panel's edits as a step

// The saved document lies one way or the other of a new step; past the redo side it can no
// longer be reached once that side is dropped.
void Record(DocumentStep step) {
  EditHistoryState& h = gEditHistory;
  if (h.savedPosition && *h.savedPosition > h.position) h.savedPosition.reset();
  h.redo.clear();
  h.undo.push_back(std::move(step));
  ++h.position;
  if (h.undo.size() > kUndoDepth) h.undo.pop_front();
}

void StartAfresh() {
  gEditHistory = EditHistoryState{};
  if (gDocument.changed) gEditHistory.savedPosition.reset();
}

// After an undo or a redo: the document is unchanged exactly at the saved position.
void FollowSavedPosition() {
  gDocument.changed = gEditHistory.savedPosition != gEditHistory.position;
  ImageToPanel();
  ShowHistoryState();
}

}  // namespace

CommandStep::CommandStep(HistoryEffect effect, std::string what)
    : effect_(effect),
      what_(std::move(what)),
      before_(std::make_unique<DocumentData>(gDocument.contents)),
      path_(gDocument.documentPath),
      untitled_(gDocument.untitled) {}

CommandStep::~CommandStep() {
  switch (effect_) {
    case HistoryEffect::kRecord: {
      DocumentStep step = MakeDocumentStep(*before_, gDocument.contents, what_);
      if (!step.Empty()) Record(std::move(step));
      break;
    }
    case HistoryEffect::kNewDocument:
      if (!(*before_ == gDocument.contents) || path_ != gDocument.documentPath ||
          untitled_ != gDocument.untitled) {
        StartAfresh();
      }
      break;
    case HistoryEffect::kSave:
      if (!gDocument.changed) gEditHistory.savedPosition = gEditHistory.position;
      break;
    case HistoryEffect::kNone: break;
  }
  ShowHistoryState();
}

void PullPanelAsStep() {
  const CommandStep step(HistoryEffect::kRecord, std::string(kPanelStep));
  PanelToImage();
}

namespace {

// Undo (back) or Redo: the panel's pending edits first become a step of their own, then the
// newest step of one list is applied and kept on the other.
void StepAcross(bool back) {
  PullPanelAsStep();
  EditHistoryState& h = gEditHistory;
  std::deque<DocumentStep>& from = back ? h.undo : h.redo;
  std::deque<DocumentStep>& to = back ? h.redo : h.undo;
  if (from.empty()) return;
  if (back) {
    UndoDocumentStep(gDocument.contents, from.back());
  } else {
    RedoDocumentStep(gDocument.contents, from.back());
  }
  to.push_back(std::move(from.back()));
  from.pop_back();
  h.position += back ? -1 : 1;
  FollowSavedPosition();
}

}  // namespace

void UndoLastStep() {
  StepAcross(true);
}

void RedoLastStep() {
  StepAcross(false);
}

void ShowHistoryState() {
  if (gProgram.mainWindow == kNoWindow) return;
  const EditHistoryState& h = gEditHistory;
  // The panel's pending edits are the next step Undo takes back, and they leave nothing to redo.
  const bool panelEdited = PanelHoldsEdits();
  Platform().SetMenuItemText(gProgram.mainWindow, kCmdUndo,
                             panelEdited      ? "&Undo " + std::string(kPanelStep)
                             : h.undo.empty() ? std::string(kUndoItemText)
                                              : "&Undo " + h.undo.back().what);
  Platform().EnableMenuItem(gProgram.mainWindow, kCmdUndo, panelEdited || !h.undo.empty());
  Platform().SetMenuItemText(
      gProgram.mainWindow, kCmdRedo,
      h.redo.empty() || panelEdited ? std::string(kRedoItemText) : "&Redo " + h.redo.back().what);
  Platform().EnableMenuItem(gProgram.mainWindow, kCmdRedo, !panelEdited && !h.redo.empty());
  ShowChangedMark();
  // The panel's pending edits are unsaved changes too: closing now asks to save them.
  if (panelEdited) Platform().SetWindowModified(gProgram.mainWindow, true);
}
