// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt tests' entry point: one QApplication for the whole run, on the off-screen platform unless
// QT_QPA_PLATFORM asks for another (QT_QPA_PLATFORM=xcb shows the windows while tests run).
#include <gtest/gtest.h>

#include <QApplication>
#include <string_view>

namespace {

QtMessageHandler gStandardHandler = nullptr;

// The off-screen platform notes whenever a window hints its size; nothing a test should show.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
  if (gStandardHandler != nullptr) gStandardHandler(type, context, text);
}

}  // namespace

// A copy of a program starting, for the single-instance tests (qt_services_test.cpp).
int RunInstanceCopy(int argc, char** argv);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  gStandardHandler = qInstallMessageHandler(QuietOffscreenNotes);
  QApplication app(argc, argv);
  if (argc >= 2 && std::string_view(argv[1]) == "--instance-copy") {
    return RunInstanceCopy(argc, argv);
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
