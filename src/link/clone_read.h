// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the radio's memory over the clone cable ("Read FT-10" dialog): the receive state
// machine that takes one or three blocks, checks and acknowledges each and places it into the
// target image.
#pragma once

#include <cstdint>

#include "image/radio_document.h"
#include "link/clone_block.h"
#include "link/comm_port.h"
#include "platform/platform.h"

// Runs the read dialog over owner, filling target; true only when the whole image arrived.
bool ReadRadio(WindowId owner, RadioImage& target);

bool DLGPROCREADFT10(Dialog& dlg, const Message& msg);

constexpr int kReadTimeoutTicks = 20;  // a time-out comes on the 21st silent tick
constexpr int kReadTimeoutMs = (kReadTimeoutTicks + 1) * kTransferTickMs;

// Whether the open read dialog is in a transfer: block 0's header has come whole. A stray byte
// or two waiting for a transfer is not one.
bool ReadTransferUnderWay();

// What the read is waiting for.
enum class ReadPhase {
  Transfer,  // the first byte of a transfer: block 0's type byte
  Header,    // the rest of a block header
  Data,      // the block's image bytes
  Checksum,  // its checksum byte
  OwnAck,    // the acknowledge just sent, coming back over the one-wire cable
};

// The receive state of the open read dialog.
struct ReadState {
  RadioImage* target = nullptr;
  ReadPhase phase = ReadPhase::Transfer;
  std::uint8_t typeByte = 0;
  int blocksExpected = 1;
  int blockNumber = 0;
  BlockHeader header{};
  int headerCount = 0;
  int dataLength = 0;
  int dataReceived = 0;
  int total = 0;    // data bytes of this transfer, for the progress display
  int counter = 0;  // ticks left before a time-out
};
extern ReadState& gReadState;  // one member of the link's state, gLink
