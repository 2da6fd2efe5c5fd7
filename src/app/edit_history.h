// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and Redo: every change that reaches the document (a dialog's OK, the settings panel, a
// merge, a CSV import, a read from the radio, a debug patch) is one step of the history, taken
// around the main window's commands; the document's changed flag and the title's mark follow the
// step that was last saved.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "image/document_history.h"
#include "image/radio_document.h"
#include "platform/platform.h"

inline constexpr std::size_t kUndoDepth = 200;

struct EditHistoryState {
  std::deque<DocumentStep> undo;  // oldest first
  std::deque<DocumentStep> redo;  // the next to redo last
  // Steps applied since the history began, counting those dropped off its old end; the position
  // of the saved document, none once that state can no longer be reached.
  long position = 0;
  std::optional<long> savedPosition = 0;
};
inline EditHistoryState gEditHistory;

// Around a main window command: the document before it, and what the command does to the
// history. Commands that open another document start the history afresh; saves move the saved
// position; the others record what they changed as one step named what.
enum class HistoryEffect { kRecord, kNewDocument, kSave, kNone };
class CommandStep {
 public:
  CommandStep(HistoryEffect effect, std::string what);
  ~CommandStep();
  CommandStep(const CommandStep&) = delete;
  CommandStep& operator=(const CommandStep&) = delete;

 private:
  HistoryEffect effect_;
  std::string what_;
  std::unique_ptr<DocumentData> before_;
  std::string path_;
  bool untitled_;
};

// The settings panel's pending edits into the document, as a step of their own.
void PullPanelAsStep();

// Edit | Undo and Redo; each first takes the panel's pending edits in as a step.
void UndoLastStep();
void RedoLastStep();

// The Edit menu's item texts ("&Undo VFO A") and the title's changed mark, after any command.
void ShowHistoryState();
