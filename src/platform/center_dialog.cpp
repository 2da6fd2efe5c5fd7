// SPDX-License-Identifier: GPL-3.0-or-later
// Centring: over the owner's client area, clamped at the screen's top-left only, so a large
// dialog near the bottom-right may run past the screen edge as it always has.
#include "platform/center_dialog.h"

void CenterDialog(Dialog& dlg) {
  PlatformBackend& p = Platform();
  const Rect frame = dlg.WindowRect();
  const int w = frame.width();
  const int h = frame.height();
  const Rect client = p.ClientRect(dlg.Owner());
  const Point origin = p.ClientToScreen(dlg.Owner(), {client.left, client.top});
  const int cx = client.width() / 2 + origin.x;
  const int cy = client.height() / 2 + origin.y;
  int x = cx - w / 2;
  int y = cy - h / 2;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  dlg.MoveTo(x, y);
}
