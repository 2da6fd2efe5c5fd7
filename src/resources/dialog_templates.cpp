// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the program's dialog templates. A new template is defined in its own file with an
// accessor beside it and gets one line here.
#include "resources/dialog_templates.h"

#include <array>

// Each accessor is defined beside its template.
const DialogTemplate& DebugOutputTemplate();
// These declarations are written by hand, so a name without a definition shows up only when the
// program is linked. Declaring an accessor does not register its template; it must also stand in
// the array below.
const DialogTemplate& DlgAboutTemplate();
const DialogTemplate& DlgAutoDialTemplate();
const DialogTemplate& DlgBankAllocTemplate();
const DialogTemplate& DlgDebugEditTemplate();
const DialogTemplate& DlgEditMemoryTemplate();
const DialogTemplate& DlgImportCsvTemplate();
const DialogTemplate& DlgListMemoryTemplate();
const DialogTemplate& DlgMainTemplate();
const DialogTemplate& DlgMergeMemTemplate();
const DialogTemplate& DlgOpenBackupTemplate();
const DialogTemplate& DlgCompareTemplate();
const DialogTemplate& DlgPageCodesTemplate();
const DialogTemplate& DlgPageOptionsTemplate();
const DialogTemplate& DlgPrintingTemplate();
const DialogTemplate& DlgSetupPortTemplate();
const DialogTemplate& DlgReadFt10Template();
const DialogTemplate& DlgWriteFt10Template();
const DialogTemplate& DlgRecoveryModeTemplate();
const DialogTemplate& DlgWriteFt10DoneTemplate();
const DialogTemplate& DlgStockListTemplate();
const DialogTemplate& DlgChannelTableTemplate();

// The span points into a static array that is built on the first call and lives until the program
// ends, so callers may keep it.
std::span<const DialogTemplate* const> ProgramDialogTemplates() {
  // The array's size is deduced from its entries, so a new line needs no count changed. Only
  // addresses are stored; no template is copied.
  static const std::array kTemplates{
      &DebugOutputTemplate(),     &DlgAboutTemplate(),        &DlgAutoDialTemplate(),
      &DlgBankAllocTemplate(),    &DlgDebugEditTemplate(),    &DlgEditMemoryTemplate(),
      &DlgImportCsvTemplate(),    &DlgListMemoryTemplate(),   &DlgMainTemplate(),
      &DlgMergeMemTemplate(),     &DlgPageCodesTemplate(),    &DlgPageOptionsTemplate(),
      &DlgPrintingTemplate(),     &DlgSetupPortTemplate(),    &DlgReadFt10Template(),
      &DlgWriteFt10Template(),    &DlgRecoveryModeTemplate(), &DlgWriteFt10DoneTemplate(),
      &DlgOpenBackupTemplate(),   &DlgCompareTemplate(),      &DlgStockListTemplate(),
      &DlgChannelTableTemplate(),
  };
  return kTemplates;
}

// This has to run before a dialog is opened by name, since the registry is where that name is
// looked up.
void RegisterProgramDialogTemplates() {
  RegisterDialogTemplates(ProgramDialogTemplates());
}
