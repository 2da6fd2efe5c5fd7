// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of every test that drives dialogs: a headless back end installed and clean for
// each test, the program's state as at start-up before and after it, and at the end no failure
// recorded and no dialog script left unused.
#pragma once

#include <gtest/gtest.h>

#include "app/program_reset.h"
#include "platform/headless/headless_backend.h"

class HeadlessFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    backend.Reset();
    SetPlatform(&backend);
    ResetProgramState();
  }
  void TearDown() override {
    for (const std::string& failure : backend.Failures()) ADD_FAILURE() << failure;
    for (const std::string& name : backend.UnusedScripts()) {
      ADD_FAILURE() << "script for " << name << " never ran";
    }
    ResetProgramState();
    SetPlatform(nullptr);
  }
  HeadlessBackend backend;
};
