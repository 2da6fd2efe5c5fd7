// SPDX-License-Identifier: GPL-3.0-or-later
// The first-paint probe: an application-wide filter that sees the first paint of a top-level
// window and reports once that paint is on the screen.
#include "platform/qt/qt_startup_probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaintProbe : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || seen_ || !watched->isWidgetType()) return false;
    if (!static_cast<QWidget*>(watched)->isWindow()) return false;
    seen_ = true;
    // The whole window is painted and flushed in the pass this paint belongs to; the time is
    // taken when the loop comes back.
    QTimer::singleShot(0, [] {
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::printf("first-paint %lld\n",
                  static_cast<long long>(std::chrono::nanoseconds(now).count()));
      std::fflush(stdout);
      std::_Exit(0);  // a measurement, not a session: nothing to close or save
    });
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

void InstallFirstPaintProbe() {
  if (qEnvironmentVariableIsEmpty("TAVRIX_FIRST_PAINT_PROBE")) return;
  qApp->installEventFilter(new FirstPaintProbe);
}
