// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer progress display: an owner-drawn control painted as a black frame around a bar
// that fills in blue from the left, with the percentage written in its middle (blue on white in
// the unfilled part, white on blue in the filled part). The open transfer dialog owns it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

struct ProgressBar {
  Dialog* dialog = nullptr;  // the transfer dialog painting it
  int control = 0;
  std::int32_t range = 1;  // the count that means 100%
  std::int32_t position = 0;
  int percent = 0;  // 0..100
  int filled = 0;   // width in pixels of the filled part
  int innerWidth = 0, innerHeight = 0;
  int span = 0;  // the filled width at 100%
  std::array<Point, 5> frame{};
  // Whether the bar's inside can be composed; an empty inside cannot, and then only the frame is
  // painted.
  bool canCompose = false;
};
extern ProgressBar& gProgressBar;  // one member of the link's state, gLink

// Ranges of the transfers: data bytes of three blocks or one block plus one (read), bytes on the
// wire of three blocks or one block (write).
constexpr std::int32_t kReadRangeThreeBlocks = 1439;
constexpr std::int32_t kReadRangeOneBlock = 499;
constexpr std::int32_t kWriteRangeThreeBlocks = 1453;
constexpr std::int32_t kWriteRangeOneBlock = 503;

// Attaches to the control of dlg, position 0, and takes the sizes from the control's client
// size. Does not repaint.
void ProgressInit(Dialog& dlg, int control, std::int32_t range);
// Repaints only when the percentage or the filled width changes.
void ProgressSetPosition(std::int32_t position);
void ProgressDraw(DrawSurface& surface);
// Detaches from the dialog; called after a transfer dialog has ended.
void ProgressRelease();

// Rounded to the nearest percent, never above 100.
int ProgressPercent(std::int32_t position, std::int32_t range);

constexpr Rgb kProgressFrame{0, 0, 0};
constexpr Rgb kProgressBlue{0, 0, 255};
constexpr Rgb kProgressWhite{255, 255, 255};
