// SPDX-License-Identifier: GPL-3.0-or-later
// The program's dialog templates and its menu as data: the list the program registers (every
// template found by its own name, each name once, registering again leaving the registry as the
// first time made it), and each addressable control and menu command with an id of its own, so an
// id added to a dialog's list can never land on another control's number unnoticed.
#include "resources/dialog_templates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "resources/main_menu.h"

TEST(DialogTemplates, EachProgramTemplateIsFoundByItsNameOnceAndInTheListsOrder) {
  RegisterProgramDialogTemplates();
  const std::vector<const DialogTemplate*> registered = AllDialogTemplates();
  RegisterProgramDialogTemplates();  // again, as every reset does
  EXPECT_EQ(AllDialogTemplates(), registered);

  std::set<std::string> names;
  std::vector<const DialogTemplate*> inRegistryOrder;
  for (const DialogTemplate* tmpl : ProgramDialogTemplates()) {
    SCOPED_TRACE(tmpl->name);
    EXPECT_TRUE(names.insert(tmpl->name).second) << "two templates share the name";
    EXPECT_EQ(FindDialogTemplate(tmpl->name), tmpl);
  }
  for (const DialogTemplate* tmpl : registered) {
    if (names.contains(tmpl->name)) inRegistryOrder.push_back(tmpl);
  }
  EXPECT_EQ(inRegistryOrder, std::vector<const DialogTemplate*>(ProgramDialogTemplates().begin(),
                                                                ProgramDialogTemplates().end()));
}

TEST(DialogTemplates, RegisteringAgainPutsBackAProgramTemplateReplacedUnderItsName) {
  RegisterProgramDialogTemplates();
  const std::vector<const DialogTemplate*> registered = AllDialogTemplates();
  const DialogTemplate* program = ProgramDialogTemplates()[1];
  DialogTemplate own = *program;
  own.caption = "own";
  RegisterDialogTemplate(&own);
  ASSERT_EQ(FindDialogTemplate(program->name), &own);
  RegisterProgramDialogTemplates();
  EXPECT_EQ(FindDialogTemplate(program->name), program);
  EXPECT_EQ(AllDialogTemplates(), registered);
}

namespace {

TEST(DialogTemplates, EveryAddressedControlOfADialogHasAnIdOfItsOwn) {
  const auto& templates = ProgramDialogTemplates();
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
