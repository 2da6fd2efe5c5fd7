// The Qt tests' entry point: one QApplication for the whole run, on the off-screen platform unless
// QT_QPA_PLATFORM asks for another (QT_QPA_PLATFORM=xcb shows the windows while tests run).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
