// SPDX-License-Identifier: GPL-3.0-or-later
// ft10-tavrix (and ft40-tavrix beside it): the desktop program. Starts the toolkit, installs the
// Qt back end and its comm service and hands over to the program's start-up. Told to end (SIGINT,
// SIGTERM, SIGHUP), it quits through its event loop, so the port and its lock are released as on
// File Exit.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/program_info.h"
#include "app/startup.h"
#include "platform/ending_signals.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_modules.h"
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

// A signal handler may do next to nothing: it notes the signal and wakes the event loop through
// a pipe, and the loop quits.
int gEndingPipe[2] = {-1, -1};
volatile std::sig_atomic_t gEndingSignal = 0;

void OnEndingSignal(int signalNumber) {
  gEndingSignal = signalNumber;
  const char wake = 0;
  (void)!write(gEndingPipe[1], &wake, 1);
}

void QuitOnEndingSignals(QObject* owner) {
  if (pipe2(gEndingPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(gEndingPipe[0], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
    char wake = 0;
    while (read(gEndingPipe[0], &wake, 1) > 0) {
    }
    // Every loop ends, an open dialog's too (it counts as cancelled), and start-up closes the
    // port on its way out.
    Platform().PostQuit(128 + gEndingSignal);
  });
  CatchEndingSignals(OnEndingSignal, SA_RESTART);
}

int RunDesktop(int argc, char** argv, const std::string& exePath) {
  QApplication app(argc, argv);  // takes the toolkit's own options out of argv
  QApplication::setApplicationName(QStringLiteral("Tavrix"));
  QuitOnEndingSignals(&app);
  InstallFirstPaintProbe();
  QtBackend backend;
  SetPlatform(&backend);
  // The serial port library is loaded with its module when the port is first used, after the
  // window is on the screen.
  CommOnFirstUse comm(ProgramModulePath(kSerialModuleFile));
  SetCommService(&comm);
  std::vector<std::string> args(argv + 1, argv + argc);  // bytes as given: file names stay valid
  const int result = TavrixMain(args, exePath);
  SetCommService(nullptr);
  SetPlatform(nullptr);
  return result;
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
  // A save past the file-size limit then fails with its message and the edits stay open,
  // instead of the program ending part way through the save.
  std::signal(SIGXFSZ, SIG_IGN);
  const int result = RunDesktop(argc, argv, exePath);
  if (gEndingSignal != 0) {
    // Ended in order; the parent still learns which signal ended it.
    std::signal(gEndingSignal, SIG_DFL);
    std::raise(gEndingSignal);
  }
  return result;
}
