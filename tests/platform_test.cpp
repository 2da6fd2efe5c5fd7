// The template registry.
#include <gtest/gtest.h>

#include "platform/platform.h"

TEST(TemplateRegistry, UnknownNameIsNotFound) { EXPECT_EQ(FindDialogTemplate("NoSuchDialog"), nullptr); }
