// SPDX-License-Identifier: GPL-3.0-or-later
// The program's list of dialog templates as the back ends register it: every template found by
// its own name, each name once, and a second back end leaving the registry as the first made it.
#include "resources/dialog_templates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"

TEST(DialogTemplates, EveryBackEndFindsEachProgramTemplateByItsNameOnceAndInTheListsOrder) {
  const HeadlessBackend first;
  const std::vector<const DialogTemplate*> registered = AllDialogTemplates();
  const HeadlessBackend second;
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
