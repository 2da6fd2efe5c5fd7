// SPDX-License-Identifier: GPL-3.0-or-later
// The "Read FT-10" dialog and its receive state machine. The radio sends one block (30 channels)
// or three (99 channels); each is checked, acknowledged with 0x06, and that 0x06 must come back
// over the one-wire cable before the next block is expected. Steps run on every arrival and on
// every 250 ms tick; a tick also counts down the time-out.
#include "link/clone_read.h"

#include "image/image_layout.h"
#include "image/program_state.h"
#include "link/comm_port.h"
#include "link/link_controls.h"
#include "link/progress_bar.h"
#include "platform/center_dialog.h"
#include "platform/comm.h"

namespace {

constexpr int kAckWaitMs = 2;
constexpr int kReadHelpContext = 102;

// Asks about a transfer error. Retry re-arms the port (which empties both queues) and answers
// true; Cancel, or a failed re-arming, ends the read as failed.
bool RetryAfter(Dialog& dlg, const char* message) {
  if (DisarmTransfer(dlg, message, true) && ArmTransfer(dlg)) return true;
  dlg.End(-1);
  return false;
}

int Take(std::uint8_t* buffer, int count) {
  return Comm().Read(PortDeviceId(), buffer, count);
}

void Acknowledge() {
  WaitMilliseconds(kAckWaitMs);
  Comm().Write(PortDeviceId(), &kCloneAck, 1);
  gReadState.phase = ReadPhase::OwnAck;
  gReadState.counter = kReadTimeoutTicks;
}

bool IsGoodHeader(const ReadState& rs) {
  const int n = rs.blockNumber;
  const int lengthField = rs.header[1] * 256 + rs.header[2];
  return rs.header[0] == rs.typeByte && rs.header[3] == n && n < kCloneBlockCount &&
         lengthField == kCloneBlocks[n].length + 2;
}

// Each receive phase answers whether the step goes straight on into the next phase.

bool ReceiveTypeByte(Dialog& dlg) {
  ReadState& rs = gReadState;
  std::uint8_t type = 0;
  if (Take(&type, 1) == 0) return false;
  // A transfer after Retry starts from an empty image: nothing of a spoilt one may stay behind
  // in blocks this one does not bring.
  rs.target->bytes.fill(0);
  rs.typeByte = type;
  rs.header[0] = type;
  rs.headerCount = 1;
  rs.blockNumber = 0;
  rs.total = 0;
  rs.counter = kReadTimeoutTicks;
  rs.phase = ReadPhase::Header;
  rs.blocksExpected = IsNinetyNineChannelType(type) ? kCloneBlockCount : 1;
  ProgressInit(dlg, kIdProgress,
               rs.blocksExpected == 1 ? kReadRangeOneBlock : kReadRangeThreeBlocks);
  return true;
}

bool ReceiveHeader(Dialog& dlg) {
  ReadState& rs = gReadState;
  int got = Take(rs.header.data() + rs.headerCount, 4 - rs.headerCount);
  if (got == 0) return false;
  rs.counter = kReadTimeoutTicks;
  rs.headerCount += got;
  if (rs.headerCount < 4) return false;
  if (!IsGoodHeader(rs)) {
    rs.phase = ReadPhase::Transfer;
    RetryAfter(dlg, "Bad Block Header Receive Data");
    return false;
  }
  rs.dataLength = rs.header[1] * 256 + rs.header[2] - 2;
  rs.dataReceived = 0;
  rs.phase = ReadPhase::Data;
  return true;
}

bool ReceiveData() {
  ReadState& rs = gReadState;
  // Straight into the image, after the bytes already stored.
  std::uint8_t* destination = &(*rs.target)[kCloneBlocks[rs.blockNumber].offset + rs.dataReceived];
  int got = Take(destination, rs.dataLength - rs.dataReceived);
  if (got == 0) return false;
  rs.counter = kReadTimeoutTicks;
  rs.dataReceived += got;
  rs.total += got;
  ProgressSetPosition(rs.total);
  if (rs.dataReceived < rs.dataLength) return false;
  rs.phase = ReadPhase::Checksum;
  return true;
}

// The own acknowledge is served by the next step, so this phase never goes straight on.
void ReceiveChecksum(Dialog& dlg) {
  ReadState& rs = gReadState;
  std::uint8_t checksum = 0;
  if (Take(&checksum, 1) == 0) return;
  if (checksum == BlockChecksum(*rs.target, rs.header, rs.blockNumber)) {
    Acknowledge();
  } else if (RetryAfter(dlg, "Checksum Error")) {
    Acknowledge();  // Retry keeps the block as it came
  } else {
    rs.phase = ReadPhase::Transfer;
  }
}

bool ReceiveOwnAck(Dialog& dlg) {
  ReadState& rs = gReadState;
  std::uint8_t echo = 0;
  if (Take(&echo, 1) == 0) return false;
  if (echo != kCloneAck && !RetryAfter(dlg, "Acknowledge Error")) {
    rs.phase = ReadPhase::Transfer;
    return false;
  }
  // The block is accepted.
  ++rs.blockNumber;
  if (rs.blockNumber == rs.blocksExpected) {
    (*rs.target)[kRadioTypeByteOffset] = rs.typeByte;
    rs.phase = ReadPhase::Transfer;
    dlg.End(0);
    return false;
  }
  rs.counter = kReadTimeoutTicks;
  rs.headerCount = 0;
  rs.phase = ReadPhase::Header;
  return true;
}

// A line error while a transfer is under way spoils it; while waiting for one it is noise.
void CheckLine(Dialog& dlg) {
  ReadState& rs = gReadState;
  if (!Comm().TakeLineError(PortDeviceId()) || rs.phase == ReadPhase::Transfer) return;
  rs.phase = ReadPhase::Transfer;
  RetryAfter(dlg, "Bad Receive Data");
}

void ReceiveStep(Dialog& dlg) {
  bool goOn = true;
  while (goOn && !dlg.Ended()) {
    switch (gReadState.phase) {
      case ReadPhase::Transfer: goOn = ReceiveTypeByte(dlg); break;
      case ReadPhase::Header: goOn = ReceiveHeader(dlg); break;
      case ReadPhase::Data: goOn = ReceiveData(); break;
      case ReadPhase::Checksum:
        ReceiveChecksum(dlg);
        goOn = false;
        break;
      case ReadPhase::OwnAck: goOn = ReceiveOwnAck(dlg); break;
    }
  }
  if (!dlg.Ended()) CheckLine(dlg);
}

void CheckTimeout(Dialog& dlg) {
  ReadState& rs = gReadState;
  if (rs.phase == ReadPhase::Transfer) return;
  const bool timedOut = rs.counter == 0;
  --rs.counter;
  if (!timedOut) return;
  if (rs.phase == ReadPhase::Header && rs.blockNumber == 0) {
    // Only part of block 0's header came: a stray byte, not a transfer.
    rs.phase = ReadPhase::Transfer;
    return;
  }
  if (RetryAfter(dlg, "Receive Timeout")) rs.phase = ReadPhase::Transfer;
}

// Answers false: the focus is placed here, not by the dialog manager.
bool OpenRead(Dialog& dlg) {
  CenterDialog(dlg);
  ProgressInit(dlg, kIdProgress, kReadRangeThreeBlocks);
  gReadState.target->bytes.fill(0);
  gReadState.phase = ReadPhase::Transfer;
  if (!ArmTransfer(dlg)) {
    dlg.End(-1);
    return false;
  }
  dlg.SetFocus(kIdLinkCancel);
  return false;
}

bool OnReadCommand(Dialog& dlg, int id) {
  switch (id) {
    case kIdLinkCancel:
      DisarmTransfer(dlg, nullptr, false);
      dlg.End(-1);
      return true;
    case kIdLinkHelp:
      Platform().Help(dlg.Window(), gProgram.helpPath, HelpCommand::Context, kReadHelpContext);
      return true;
    default: return false;
  }
}

}  // namespace

bool DLGPROCREADFT10(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: return OpenRead(dlg);
    case Message::Command: return OnReadCommand(dlg, msg.id);
    case Message::Close:
      DisarmTransfer(dlg, nullptr, false);
      dlg.End(-1);
      return true;
    case Message::CommNotify:
      if (msg.param & kCommReceive) ReceiveStep(dlg);
      return true;
    case Message::Timer:
      if (msg.id != kTransferTimer) return false;
      CheckTimeout(dlg);
      if (!dlg.Ended()) ReceiveStep(dlg);
      return true;
    case Message::DrawItem:
      if (msg.id != kIdProgress || msg.surface == nullptr) return false;
      ProgressDraw(*msg.surface);
      return true;
    default: return false;
  }
}

bool ReadTransferUnderWay() {
  const ReadState& rs = gReadState;
  return rs.phase != ReadPhase::Transfer && (rs.phase != ReadPhase::Header || rs.blockNumber > 0);
}

bool ReadRadio(WindowId owner, RadioImage& target) {
  gReadState = ReadState{};
  gReadState.target = &target;
  const int result = RunTransferDialog(owner, "DlgReadFT10", DLGPROCREADFT10);
  gReadState.target = nullptr;
  return result == 0;
}
