// SPDX-License-Identifier: GPL-3.0-or-later
// The clone block on the wire, shared by both directions: a four-byte header (type byte, length
// of the data plus 2 high byte first, block number), the block's image bytes, and a checksum
// byte; the acknowledge byte; and the short busy waits around acknowledgements and paced bytes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "image/radio_document.h"

constexpr std::uint8_t kCloneAck = 0x06;
constexpr int kCloneBlockCount = 3;

using BlockHeader = std::array<std::uint8_t, 4>;

// The header of block n (0..2) as sent with the given type byte.
BlockHeader MakeBlockHeader(std::uint8_t typeByte, int blockNumber);
// Bytes of block n on the wire: its length + 5 (503, 495, 455); 0 outside 0..2.
int BlockWireSize(int blockNumber);
// The sum of the four header bytes and of the block's image bytes (at the block table's offset
// and length, whatever the header's length field says), modulo 256. Outside 0..2: the header's
// bytes alone.
std::uint8_t BlockChecksum(const RadioImage& image, const BlockHeader& header, int blockNumber);

// Blocks the thread for strictly more than ms milliseconds (at least the timer's minimum period
// of 1 ms), without processing messages.
void WaitMilliseconds(int ms);
// Tests replace the wait to count it instead of spending the time; an empty function restores
// the real wait.
void SetWaitMillisecondsHook(std::function<void(int ms)> hook);
