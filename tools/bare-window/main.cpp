// SPDX-License-Identifier: GPL-3.0-or-later
// bare-window: the yardstick of scripts/startup-benchmark, a bare toolkit window showing one
// label, started and painted the way the desktop program starts and paints its main window.
#include <QApplication>
#include <QLabel>

#include "platform/qt/qt_startup_probe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallFirstPaintProbe();
  QLabel label(QStringLiteral("Tavrix"));
  label.move(0, 0);
  label.show();
  return QApplication::exec();
}
