// SPDX-License-Identifier: GPL-3.0-or-later
// The printing module (tavrix-qt-print.so): its one factory, for the back end's loader.
#include "platform/qt/qt_modules.h"
#include "platform/qt/qt_printing.h"

PrintingService* TavrixQtPrintingModule(const QtWindowWidget& windowWidget) {
  return new QtPrinting(windowWidget);
}
