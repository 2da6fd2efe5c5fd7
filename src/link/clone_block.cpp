// SPDX-License-Identifier: GPL-3.0-or-later
// The clone block's header and checksum, and the busy wait used around acknowledgements.
#include "link/clone_block.h"

#include <chrono>
#include <numeric>

#include "image/image_layout.h"

namespace {

constexpr int kMinimumWaitMs = 1;  // the millisecond clock's minimum period

std::function<void(int)>& WaitHook() {
  static std::function<void(int)> hook;
  return hook;
}

bool IsBlockNumber(int n) {
  return n >= 0 && n < kCloneBlockCount;
}

}  // namespace

BlockHeader MakeBlockHeader(std::uint8_t typeByte, int blockNumber) {
  const int field = IsBlockNumber(blockNumber) ? kCloneBlocks[blockNumber].length + 2 : 0;
  return {typeByte, static_cast<std::uint8_t>(field >> 8), static_cast<std::uint8_t>(field & 0xFF),
          static_cast<std::uint8_t>(blockNumber)};
}

int BlockWireSize(int blockNumber) {
  return IsBlockNumber(blockNumber) ? kCloneBlocks[blockNumber].length + 5 : 0;
}

std::uint8_t BlockChecksum(const RadioImage& image, const BlockHeader& header, int blockNumber) {
  unsigned sum = std::accumulate(header.begin(), header.end(), 0u);
  if (IsBlockNumber(blockNumber)) {
    const CloneBlock& block = kCloneBlocks[blockNumber];
    const auto first = image.bytes.begin() + block.offset;
    sum = std::accumulate(first, first + block.length, sum);
  }
  return static_cast<std::uint8_t>(sum & 0xFF);
}

void WaitMilliseconds(int ms) {
  if (ms < kMinimumWaitMs) ms = kMinimumWaitMs;
  if (WaitHook()) {
    WaitHook()(ms);
    return;
  }
  // A steady clock never runs backwards, so there is no wrap to restart from.
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto wanted = std::chrono::milliseconds(ms);
  while (Clock::now() - start <= wanted) {
  }
}

void SetWaitMillisecondsHook(std::function<void(int ms)> hook) {
  WaitHook() = std::move(hook);
}
