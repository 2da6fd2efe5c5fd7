// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program icon: a hand-held radio with its antenna, display and keypad.
#include "platform/qt/qt_icon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap RadioPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);  // drawn on a 32 x 32 grid
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 40));
  p.drawRoundedRect(QRectF(19, 1, 4, 10), 1.5, 1.5);  // antenna
  p.setBrush(QColor(25, 55, 110));
  p.drawRoundedRect(QRectF(8, 8, 16, 23), 3, 3);  // body
  p.setBrush(QColor(170, 220, 160));
  p.drawRect(QRectF(10.5, 11, 11, 6));  // display
  p.setBrush(QColor(235, 235, 235));
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      p.drawRect(QRectF(11 + col * 3.7, 19.5 + row * 3.5, 2.6, 2.2));  // keypad
    }
  }
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(RadioPixmap(size));
  return icon;
}
