// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer progress display: its arithmetic and its painting.
#include "link/progress_bar.h"

#include <algorithm>
#include <string>

namespace {

// Adding 50 before dividing rounds to the nearest pixel: 33% of a 198-pixel span is 6584 / 100 =
// 65.
int FilledWidth(int percent, int span) {
  return (percent * span + 50) / 100;
}

bool IsEmpty(const Rect& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

// A range of zero or less counts as complete, even at position 0. A position past the range also
// ends at 100.
int ProgressPercent(std::int32_t position, std::int32_t range) {
  if (range <= 0) return 100;
  if (position <= 0) return 0;
  // The product is widened to 64 bits because position * 1000 overflows 32 bits above 2147483.
  // With range 1439, position 8 gives 5 tenths, which rounds up to 1%.
  const std::int64_t tenths = std::int64_t{position} * 1000 / range;
  return tenths >= 995 ? 100 : static_cast<int>((tenths + 5) / 10);  // 99.5% and up is 100%
}

void ProgressInit(Dialog& dlg, int control, std::int32_t range) {
  ProgressRelease();
  ProgressBar& bar = gProgressBar;
  bar.dialog = &dlg;
  bar.control = control;
  bar.range = range;
  bar.position = 0;
  bar.percent = 0;
  bar.filled = 0;
  Point size = dlg.ControlSize(control);
  bar.innerWidth = size.x - 2;
  bar.innerHeight = size.y - 2;
  bar.span = bar.innerWidth;
  // The fifth point repeats the first, so the polyline closes the rectangle on the control's
  // outermost pixels.
  bar.frame = {Point{0, 0}, Point{size.x - 1, 0}, Point{size.x - 1, size.y - 1},
               Point{0, size.y - 1}, Point{0, 0}};
  bar.canCompose = bar.innerWidth > 0 && bar.innerHeight > 0;
}

void ProgressSetPosition(std::int32_t position) {
  ProgressBar& bar = gProgressBar;
  bar.position = position;
  int percent = ProgressPercent(position, bar.range);
  int filled = FilledWidth(percent, bar.span);
  // The new position is already stored here. With range 1439, positions 1 to 7 still round to 0%
  // and cause no repaint.
  if (percent == bar.percent && filled == bar.filled) return;
  bar.percent = percent;
  bar.filled = filled;
  if (bar.dialog != nullptr) bar.dialog->Invalidate(bar.control);
}

void ProgressDraw(DrawSurface& surface) {
  const ProgressBar& bar = gProgressBar;
  surface.Polyline({bar.frame.begin(), bar.frame.end()}, kProgressFrame);
  if (!bar.canCompose) return;

  // The inside starts one pixel in from the frame. The unfilled part is white with blue digits,
  // the filled part blue with white digits; digits that straddle the edge change colour at it.
  const int filled = std::clamp(bar.filled, 0, bar.innerWidth);
  // Right and bottom edges are exclusive, so fill and rest meet at 1 + filled without overlapping
  // or leaving a gap.
  const Rect fill{1, 1, 1 + filled, 1 + bar.innerHeight};
  const Rect rest{1 + filled, 1, 1 + bar.innerWidth, 1 + bar.innerHeight};
  if (!IsEmpty(rest)) surface.FillRect(rest, kProgressWhite);
  if (!IsEmpty(fill)) surface.FillRect(fill, kProgressBlue);

  const std::string text = std::to_string(bar.percent) + "%";
  const Point extent = surface.TextExtent(text);
  const int x = 1 + (bar.innerWidth - extent.x) / 2;
  const int y = 1 + (bar.innerHeight - extent.y) / 2;
  // Both passes draw the same text at the same origin, each limited to its own rectangle.
  if (!IsEmpty(rest)) surface.DrawText(x, y, text, kProgressBlue, rest);
  if (!IsEmpty(fill)) surface.DrawText(x, y, text, kProgressWhite, fill);
}

// Later position updates are still recorded but invalidate nothing, and a later draw paints only
// the frame.
void ProgressRelease() {
  gProgressBar.dialog = nullptr;
  gProgressBar.canCompose = false;
}
