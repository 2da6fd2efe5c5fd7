// SPDX-License-Identifier: GPL-3.0-or-later
// The program's dialog templates and its menu as data: each addressable control and each menu
// command has an id of its own, so an id added to a dialog's list can never land on another
// control's number unnoticed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/platform.h"
#include "resources/main_menu.h"

namespace {

TEST(DialogTemplates, EveryAddressedControlOfADialogHasAnIdOfItsOwn) {
  const std::vector<const DialogTemplate*> templates = AllDialogTemplates();
  ASSERT_FALSE(templates.empty());
  for (const DialogTemplate* tmpl : templates) {
    SCOPED_TRACE(tmpl->name);
    std::set<int> seen;
    for (const ControlTemplate& control : tmpl->controls) {
      if (control.id == -1) continue;  // a label nobody addresses
      EXPECT_TRUE(seen.insert(control.id).second)
          << "id " << control.id << " (\"" << control.text << "\") is used twice";
    }
  }
}

TEST(DialogTemplates, EveryMenuCommandHasAnIdOfItsOwn) {
  std::set<int> seen;
  for (const MenuPopup& popup : kMainMenu.popups) {
    for (const MenuItem& item : popup.items) {
      if (item.text.empty()) continue;  // a separator
      EXPECT_TRUE(seen.insert(item.id).second) << item.text << ": id " << item.id;
    }
  }
  // The debug items and the recent files are inserted later; their ids are taken by no item.
  for (int id : {kCmdReferenceCopy, kCmdListDocument, kCmdReferenceCompare, kCmdDebugEdit,
                 kCmdRecentFile1}) {
    EXPECT_EQ(seen.count(id), 0u) << id;
  }
}

}  // namespace
