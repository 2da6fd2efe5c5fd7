// SPDX-License-Identifier: GPL-3.0-or-later
// Control ids of the "Open Backup" dialog and the comparison window, shared by their templates,
// their procedures (in app/) and their tests.
#pragma once

struct OpenBackupIds {
  enum Id : int {
    kList = 101,  // one row a backup, newest first
    kHeading = 102,
  };
};

struct CompareIds {
  enum Id : int {
    kLines = 101,  // the differences, one a row
    kSaveAs = 102,
    kPrint = 103,
  };
};
