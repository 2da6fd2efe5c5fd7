// SPDX-License-Identifier: GPL-3.0-or-later
// ft10-tavrix (and ft40-tavrix beside it): the desktop program. Starts the toolkit, installs the
// Qt back end and hands over to the program's start-up.
#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <string>
#include <vector>

#include "app/program_info.h"
#include "app/startup.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_comm.h"
#include "platform/qt/qt_startup_probe.h"

namespace {

// The program's file as it was started: the name decides the edition, so a link named
// ft40-tavrix is not resolved to the file it points to.
std::string StartedAs(const char* argv0) {
  QString path = QFile::decodeName(argv0);
  if (!path.contains(u'/')) {
    const QString found = QStandardPaths::findExecutable(path);
    if (!found.isEmpty()) path = found;
  }
  const QByteArray bytes = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string exePath = StartedAs(argc > 0 ? argv[0] : "ft10-tavrix");
  // --help and --version answer before the toolkit starts, so they need no display.
  const std::string info =
      DesktopInfoRequest(std::vector<std::string>(argv + 1, argv + argc), exePath);
  if (!info.empty()) {
    std::fputs(info.c_str(), stdout);
    return 0;
  }
  QApplication app(argc, argv);  // takes the toolkit's own options out of argv
  QApplication::setApplicationName(QStringLiteral("Tavrix"));
  InstallFirstPaintProbe();
  QtBackend backend;
  SetPlatform(&backend);
  QtComm comm;
  SetCommService(&comm);
  std::vector<std::string> args(argv + 1, argv + argc);  // bytes as given: file names stay valid
  const int result = TavrixMain(args, exePath);
  SetCommService(nullptr);
  SetPlatform(nullptr);
  return result;
}
