// SPDX-License-Identifier: GPL-3.0-or-later
// The radio link of a fuzz run: the test line installed as the comm service with a USB adapter
// on COM1, opened at the clone settings, waits noted instead of spent; and the operations the
// link targets take from their input: bytes from the radio, timer ticks, line errors, deliveries.
#pragma once

#include <algorithm>

#include "fuzz_program.h"
#include "fuzz_target.h"
#include "image/document_commit.h"
#include "image/image_layout.h"
#include "image/program_state.h"
#include "link/clone_block.h"
#include "link/clone_read.h"
#include "link/clone_write.h"
#include "link/comm_port.h"
#include "link/link_controls.h"
#include "link/progress_bar.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/test_line.h"

inline TestLine& FreshLine() {
  TestLine& line = FuzzTestLine();
  ClosePort();
  line.Reset();
  SetCommService(&line);
  SetWaitMillisecondsHook([](int) {});
  line.AddDevice({"/dev/ttyUSB0", "FT232R USB UART", true});
  // COM1 is the adapter, given by the program as the command line's --port gives it: the
  // transfers are what is fuzzed, and a port given by name is opened without reading the profile
  // (empty on every run) or the other ports' devices.
  gCommPort.deviceOverrides[1] = "/dev/ttyUSB0";
  gProfile.com = 1;
  FUZZ_EXPECT(OpenPort(kNoWindow, kCloneLineSettings));
  return line;
}

// Block n of this image on the wire as a radio sends it, built here from the block table.
inline FuzzBytes FuzzWireBlock(const RadioImage& image, std::uint8_t type, int n) {
  const CloneBlock& block = kCloneBlocks[n];
  const int field = block.length + 2;
  FuzzBytes wire;
  wire.reserve(static_cast<std::size_t>(block.length) + 5);
  for (int b : {int{type}, field / 256, field % 256, n})
    wire.push_back(static_cast<std::uint8_t>(b));
  wire.insert(wire.end(), image.bytes.begin() + block.offset, image.bytes.begin() + block.End());
  unsigned sum = 0;
  for (std::uint8_t b : wire) sum += b;
  wire.push_back(static_cast<std::uint8_t>(sum));
  return wire;
}

// One operation of a link run. Arrive: up to 64 bytes from the radio; Block: a whole block
// (number, type byte, and one byte that may be spoilt) so that runs reach every block; Press: the
// dialog's OK (the write starts) or Cancel.
enum class LineOp { Arrive, Block, Pump, Tick, LineError, Echo, Press, Count };

inline void QueueBoxAnswers(FuzzReader& in, HeadlessBackend& backend) {
  const std::uint8_t answers = in.Byte();  // Retry or Cancel for the first eight boxes
  for (int i = 0; i < 8; ++i) backend.QueueAnswer((answers >> i & 1) ? kIdRetry : kIdCancel);
}
