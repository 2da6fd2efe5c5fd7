// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh Qt back end installed for each test, the program's state as at start-up before and after
// it, and a dialog procedure that records every message and hands it to the test's own handler.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/program_reset.h"
#include "platform/platform.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_inspect.h"
#include "platform/qt/qt_printing.h"
#include "platform/qt/qt_windows.h"

class QtBackendTest : public ::testing::Test {
 protected:
  QtBackendTest() {
    // Printing through the code linked into the tests rather than the module beside a program.
    QtWindows& windows = backend.Windows();
    backend.SetPrinting(
        std::make_unique<QtPrinting>([&windows](WindowId id) { return windows.Widget(id); }));
    SetPlatform(&backend);
    ResetProgramState();
    messages().clear();
    handler() = nullptr;
  }
  ~QtBackendTest() override {
    ResetProgramState();
    SetPlatform(nullptr);
    handler() = nullptr;
  }

  // Every message the recording procedure received, in order.
  static std::vector<Message>& messages() {
    static std::vector<Message> log;
    return log;
  }
  static std::function<bool(Dialog&, const Message&)>& handler() {
    static std::function<bool(Dialog&, const Message&)> h;
    return h;
  }
  static bool RecordingProc(Dialog& dlg, const Message& msg) {
    messages().push_back(msg);
    return handler() ? handler()(dlg, msg) : false;
  }
  // The notification codes of the Command messages from one control, in order.
  static std::vector<int> Notifications(int id) {
    std::vector<int> codes;
    for (const Message& m : messages()) {
      if (m.kind == Message::Command && m.id == id) codes.push_back(m.notify);
    }
    return codes;
  }
  static int Count(Message::Kind kind) {
    int n = 0;
    for (const Message& m : messages()) n += m.kind == kind ? 1 : 0;
    return n;
  }

  // Builds each of the program's dialog templates in turn as a window of its own, hands it to
  // check, and destroys it again.
  void ForEveryDialogTemplate(
      const std::function<void(const DialogTemplate* tmpl, WindowId window)>& check) {
    const std::vector<const DialogTemplate*> templates = AllDialogTemplates();
    ASSERT_FALSE(templates.empty());
    for (const DialogTemplate* tmpl : templates) {
      SCOPED_TRACE("dialog template " + tmpl->name);
      const WindowId window = backend.CreateModeless(kNoWindow, tmpl->name, nullptr, 0);
      ASSERT_NE(window, kNoWindow);
      check(tmpl, window);
      backend.DestroyWindow(window);
    }
  }

  QtBackend backend;
};
