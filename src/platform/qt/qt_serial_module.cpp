// SPDX-License-Identifier: GPL-3.0-or-later
// The serial port module (tavrix-qt-serial.so): its one factory, for the back end's loader.
#include "platform/qt/qt_comm.h"
#include "platform/qt/qt_modules.h"

CommService* TavrixQtSerialModule() {
  return new QtComm;
}
