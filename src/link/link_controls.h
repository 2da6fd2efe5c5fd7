// SPDX-License-Identifier: GPL-3.0-or-later
// Control ids of the radio link's dialogs, shared by their templates and procedures.
#pragma once

#include "platform/standard_buttons.h"

enum : int {
  kIdLinkOk = kIdOk,
  kIdLinkCancel = kIdCancel,
  kIdLinkHelp = kIdHelp,

  // "Setup Port"
  kIdPortList = 101,
  kIdPortDevice = 102,  // the device behind the selected item, read-only

  // "Read FT-10" and "Write FT-10"
  kIdProgress = 101,
  kIdUseTemplate = 102,
  kIdBrowseTemplate = 103,
  kIdTemplateName = 104,
  // "Write FT-10": what the write changes against the last read's backup
  kIdChangesFirstLine = 105,
  kIdChangesSecondLine = 106,
  kIdShowChanges = 107,

  // "Recovery Mode"
  kIdKeypadList = 103,

  // The lines of "Write FT-10" and "FT-10 Write Completed" that name the radio: the FT-40
  // edition shows its own radio's name there.
  kIdWriteStartLine = 110,
  kIdWritePowerOnLine = 111,
  kIdWriteDisplayLine = 112,
  kIdWriteKeyLine = 113,
  kIdWriteDoneReturnLine = 110,
  kIdWriteDoneErrLine = 111,
};
