// SPDX-License-Identifier: GPL-3.0-or-later
// The template registry.
#include "platform/platform.h"

#include <gtest/gtest.h>

TEST(TemplateRegistry, UnknownNameIsNotFound) {
  EXPECT_EQ(FindDialogTemplate("NoSuchDialog"), nullptr);
}
