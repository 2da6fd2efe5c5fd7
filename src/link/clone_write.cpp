// SPDX-License-Identifier: GPL-3.0-or-later
// The "Write FT-10" dialog: sends one or three blocks and waits, block by block, for the radio's
// 0x06 after reading each block back over the one-wire cable. Before sending it may take three
// bytes from a template file; recovery mode (Ctrl held on OK) sets bits 0 and 3 of every header's
// type byte, sends all three blocks and lets the user choose the keypad first.
#include "link/clone_write.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "image/image_layout.h"
#include "image/program_state.h"
#include "image/radio_settings.h"
#include "image/rdf_file.h"
#include "link/clone_block.h"
#include "link/comm_port.h"
#include "link/link_controls.h"
#include "link/progress_bar.h"
#include "platform/center_dialog.h"
#include "platform/comm.h"
#include "platform/profile.h"

namespace {

// WriteRadio points gWriteState at the caller's image and opens the dialog; OK leads to
// StartWrite, which queues block 0. From there each arrival or timer tick moves the write on by
// one step in TransmitStep: ReadingBack, then Answer, then ReadingBack for the next block, until
// the last answer ends the dialog with 0. A time-out or a wrong answer goes through ResetWrite
// back to Ready, so the next OK begins again at block 0. Template and keypad choices change the
// caller's image itself, before the first block is built from it.
constexpr int kWriteTimeoutTicks = 40;  // a block must be read back and answered in 41 ticks
constexpr int kAckWaitMs = 2;
constexpr int kEchoChunk = 20;
constexpr std::uint8_t kRecoveryBits = 0x09;
constexpr int kWriteHelpContext = 103;
constexpr int kWriteDoneHelpContext = 104;
constexpr size_t kTemplateNameChars = 30;

// The template supplies these image bytes and nothing else.
constexpr int kTemplateBytes[] = {kRadioByteOffset, kKeypadNibbleOffset, kRadioTypeByteOffset};

int DeviceId() {
  return PortDeviceId();
}

// Queues the bytes one at a time, each followed by the pause; stops at a byte not accepted.
void QueuePaced(const std::uint8_t* bytes, int count, int pauseMs) {
  for (int i = 0; i < count; ++i) {
    if (Comm().Write(DeviceId(), bytes + i, 1) != 1) return;
    WaitMilliseconds(pauseMs);
  }
}

// Pacing blocks the thread for the whole run, since the wait handles no messages: at 2 ms, block
// 0's 498 data bytes take about a second. Bytes the port does not accept are not reported; their
// echo stays missing and the block runs into the time-out.
void Queue(const std::uint8_t* bytes, int count) {
  if (gProgram.writePacing > 0) {
    QueuePaced(bytes, count, gProgram.writePacing);
  } else {
    Comm().Write(DeviceId(), bytes, count);
  }
}

void EnableTemplateControls(Dialog& dlg, bool enabled) {
  dlg.Enable(kIdUseTemplate, enabled);
  dlg.Enable(kIdBrowseTemplate, enabled);
  dlg.Enable(kIdLinkOk, enabled);
  // The comparison is not opened over a write that is running.
  dlg.Enable(kIdShowChanges, enabled);
}

// Without a note all three controls are hidden and their texts left alone; a note without a show
// function keeps its two lines but gets no button.
void ShowWriteChanges(Dialog& dlg) {
  const WriteChangesNote* note = gWriteState.changes;
  dlg.Show(kIdChangesFirstLine, note != nullptr);
  dlg.Show(kIdChangesSecondLine, note != nullptr);
  dlg.Show(kIdShowChanges, note != nullptr && note->show != nullptr);
  if (note == nullptr) return;
  dlg.SetText(kIdChangesFirstLine, note->firstLine);
  dlg.SetText(kIdChangesSecondLine, note->secondLine);
}

void FlushBothQueues() {
  Comm().Flush(DeviceId(), CommQueue::Transmit);
  Comm().Flush(DeviceId(), CommQueue::Receive);
}

// A time-out or a negative answer: tell the user, and wait ready for OK again.
// The templates and messages name the FT-10; the FT-40 edition names its own radio there.
std::string WithEditionsRadio(std::string text) {
  const std::string_view ft10 = RadioName(Edition::Ft10);
  const std::string_view radio = RadioName(gProgram.edition);
  for (std::size_t at = text.find(ft10); at != std::string::npos; at = text.find(ft10, at)) {
    text.replace(at, ft10.size(), radio);
    // Stepping past the inserted name keeps the loop finite: in the FT-10 edition the name is
    // replaced by itself, and a search from the same place would find it forever.
    at += radio.size();
  }
  return text;
}

void NameTheEditionsRadio(Dialog& dlg, std::initializer_list<int> lines) {
  if (gProgram.edition == Edition::Ft10) return;
  dlg.SetTitle(WithEditionsRadio(dlg.Title()));
  for (int id : lines) dlg.SetText(id, WithEditionsRadio(dlg.Text(id)));
}

// Gives up the running write but keeps the dialog open. The port is disarmed with the message
// first and armed again only once the state is back at Ready; if arming fails the dialog ends, so
// callers must check Ended before going on.
void ResetWrite(Dialog& dlg, const char* message) {
  WriteState& ws = gWriteState;
  DisarmTransfer(dlg, message, false);
  ws.phase = WritePhase::Ready;
  ws.blockNumber = 0;
  ws.total = 0;
  ProgressSetPosition(0);
  EnableTemplateControls(dlg, true);
  if (!ArmTransfer(dlg)) dlg.End(-1);
}

void StoreUseTemplate(bool use) {
  gProfile.useTemplate = use;
  if (use != gWriteState.useTemplateAtOpening) {
    WriteProfileString(gProgram.title, "UseTemplate", use ? "1" : "0");
  }
}

enum class TemplateResult { Taken, StayReady, EndDialog };

// StayReady is answered before anything was sent or disabled, so the user can pick another
// template and press OK again. Once Taken, the bytes stay in the caller's image even if the write
// later fails or is cancelled.
TemplateResult TakeTemplateBytes(Dialog& dlg) {
  if (gProfile.templateFile.empty()) {
    ShowMessage(dlg.Window(),
                "No template file specified.\nUse Browse Template to select one\n"
                "or Help for create instructions.\n",
                gProgram.title);
    return TemplateResult::StayReady;
  }
  std::unique_ptr<DocumentData> buffer(new (std::nothrow) DocumentData);
  if (!buffer) {
    ShowMessage(dlg.Window(), "Out of memory", gProgram.title);
    return TemplateResult::EndDialog;
  }
  // The reader has already shown its reason when it fails, so no second message is needed here.
  if (!ReadRadioDataFile(dlg.Window(), *buffer, gProfile.templateFile)) {
    return TemplateResult::StayReady;
  }
  for (int offset : kTemplateBytes) (*gWriteState.source)[offset] = buffer->image[offset];
  return TemplateResult::Taken;
}

void StartWrite(Dialog& dlg) {
  WriteState& ws = gWriteState;
  // Ctrl is sampled once per OK and kept in the state, because SendCloneBlock needs the same
  // answer for every later block.
  ws.recovery = Platform().IsCtrlDown();
  if (ws.recovery && gDocument.changed) {
    ShowMessage(dlg.Window(),
                "Save current file and select\nFile|New to set for factory defaults.\n"
                "Set keypad to match radio.\n",
                gProgram.title);
    DisarmTransfer(dlg, nullptr, false);
    dlg.End(-1);
    return;
  }
  // Whatever the recovery dialog ends with, the write goes on.
  if (ws.recovery) {
    Platform().DialogBoxParam(dlg.Window(), "RecoveryMode", DLGPROCRECOVERYMODE, 0);
  }

  // The template comes after the recovery dialog, so its bytes have the last word, and before the
  // first send, because its type byte helps decide how many blocks go out.
  StoreUseTemplate(dlg.IsChecked(kIdUseTemplate));
  if (gProfile.useTemplate) {
    switch (TakeTemplateBytes(dlg)) {
      case TemplateResult::Taken: break;
      case TemplateResult::StayReady: return;
      case TemplateResult::EndDialog: dlg.End(-1); return;
    }
  }

  EnableTemplateControls(dlg, false);
  // The echo is only counted, so a byte left over from earlier would pass for part of it. With one
  // stray byte, block 0's count of 503 is reached one byte early, and the checksum's echo would
  // then be taken for the radio's answer.
  FlushBothQueues();
  Comm().TakeLineError(DeviceId());
  FlushBothQueues();

  ws.expectedEcho = SendCloneBlock(0);
  ws.echoed = 0;
  ws.total = 0;
  // Paced sending handles no messages, so no step runs between queueing the block and this change
  // of phase; a step still in Ready would flush the echo.
  ws.phase = WritePhase::ReadingBack;
  ws.blockNumber = 0;
  ws.counter = kWriteTimeoutTicks;

  // The progress range follows the type byte even when recovery mode sends all three blocks.
  const bool threeBlocks = HasNinetyNineChannels(*ws.source);
  ProgressInit(dlg, kIdProgress, threeBlocks ? kWriteRangeThreeBlocks : kWriteRangeOneBlock);
  // One block is 503 bytes on the wire, three are 503 + 495 + 455 = 1453.
  ws.blocksToSend = threeBlocks || ws.recovery ? kCloneBlockCount : 1;
}

// Reads back the block just sent; the bytes are counted, not compared.
void ReadBack() {
  WriteState& ws = gWriteState;
  std::uint8_t scratch[kEchoChunk];
  // The limit to what is still missing keeps the radio's answer in the queue for TakeAnswer. For
  // 503 bytes that means at least 26 reads, the last asking for no more than 3 when the others
  // were full.
  int got = Comm().Read(DeviceId(), scratch, std::min(kEchoChunk, ws.expectedEcho - ws.echoed));
  if (got == 0) return;
  ws.echoed += got;
  ws.total += got;
  if (ws.echoed >= ws.expectedEcho) ws.phase = WritePhase::Answer;
  ProgressSetPosition(ws.total);
}

// An empty queue leaves the phase as it is, to be tried again on the next arrival or tick. The
// total is not cleared between blocks, as the progress display counts through the whole write.
void TakeAnswer(Dialog& dlg) {
  WriteState& ws = gWriteState;
  std::uint8_t answer = 0;
  if (Comm().Read(DeviceId(), &answer, 1) == 0) return;
  if (answer != kCloneAck) {
    ResetWrite(dlg, WithEditionsRadio("FT-10 response was Negative Acknowledge").c_str());
    return;
  }
  ++ws.blockNumber;
  ws.phase = WritePhase::ReadingBack;
  if (ws.blockNumber == ws.blocksToSend) {
    dlg.End(0);
    return;
  }
  WaitMilliseconds(kAckWaitMs);
  // Each block gets its own full time-out.
  ws.counter = kWriteTimeoutTicks;
  ws.expectedEcho = SendCloneBlock(ws.blockNumber);
  ws.echoed = 0;
}

// Takes a single step per call, so an acknowledge that arrived together with the last echo bytes
// is read on the next arrival or tick. In Ready, whatever comes in is thrown away.
void TransmitStep(Dialog& dlg) {
  switch (gWriteState.phase) {
    case WritePhase::Ready: Comm().Flush(DeviceId(), CommQueue::Receive); break;
    case WritePhase::ReadingBack: ReadBack(); break;
    case WritePhase::Answer: TakeAnswer(dlg); break;
  }
}

// The counter covers a block's echo and its answer together; arriving bytes do not restart it.
// From 40, forty ticks bring it to 0 and the next one finds it there and resets the write.
void CheckTimeout(Dialog& dlg) {
  WriteState& ws = gWriteState;
  if (ws.phase == WritePhase::Ready) return;
  const bool timedOut = ws.counter == 0;
  --ws.counter;
  if (timedOut) ResetWrite(dlg, WithEditionsRadio("Timeout waiting for FT-10 response").c_str());
}

void OpenWrite(Dialog& dlg) {
  NameTheEditionsRadio(
      dlg, {kIdWriteStartLine, kIdWritePowerOnLine, kIdWriteDisplayLine, kIdWriteKeyLine});
  CenterDialog(dlg);
  ProgressInit(dlg, kIdProgress, kWriteRangeThreeBlocks);
  ShowTemplateName(dlg);
  gWriteState.useTemplateAtOpening = gProfile.useTemplate;
  dlg.SetChecked(kIdUseTemplate, gProfile.useTemplate);
  ShowWriteChanges(dlg);
  gWriteState.phase = WritePhase::Ready;
  if (!ArmTransfer(dlg)) dlg.End(-1);
}

// A chosen path goes to the profile at once, whether or not a write follows.
void BrowseTemplate(Dialog& dlg) {
  if (ChooseTemplateFile(dlg)) {
    WriteProfileString(gProgram.title, "TemplateFile", gProfile.templateFile);
  }
  ShowTemplateName(dlg);
}

bool OnWriteCommand(Dialog& dlg, int id) {
  switch (id) {
    case kIdLinkOk:
      if (gWriteState.phase == WritePhase::Ready) StartWrite(dlg);
      return true;
    case kIdLinkCancel:
      DisarmTransfer(dlg, nullptr, false);
      dlg.End(-1);
      return true;
    case kIdBrowseTemplate: BrowseTemplate(dlg); return true;
    case kIdShowChanges:
      if (gWriteState.phase == WritePhase::Ready && gWriteState.changes != nullptr &&
          gWriteState.changes->show != nullptr) {
        gWriteState.changes->show(dlg.Window());
      }
      return true;
    case kIdLinkHelp:
      Platform().Help(dlg.Window(), gProgram.helpPath, HelpCommand::Context, kWriteHelpContext);
      return true;
    default: return false;
  }
}

void OnWriteNotify(Dialog& dlg, std::intptr_t flags) {
  if (flags & kCommReceive) TransmitStep(dlg);
  // The step just taken may have ended the dialog, after which the port is left alone.
  if ((flags & kCommEvent) && !dlg.Ended()) Comm().TakeLineEvent(DeviceId());
}

}  // namespace

// Queues header, data and checksum, and answers how many bytes must come back as echo, or 0 for a
// number outside the table. For block 0 with 498 data bytes the header's length field is 500, sent
// as 0x01 0xF4, and the result is 4 + 498 + 1 = 503.
int SendCloneBlock(int blockNumber) {
  if (blockNumber < 0 || blockNumber >= kCloneBlockCount) return 0;
  const RadioImage& source = *gWriteState.source;
  std::uint8_t type = source[kRadioTypeByteOffset];
  // The bits go into the header's copy of the type byte, not into the image; the checksum is taken
  // over the header as sent, so it includes them.
  if (gWriteState.recovery) type |= kRecoveryBits;
  const BlockHeader header = MakeBlockHeader(type, blockNumber);
  const std::uint8_t checksum = BlockChecksum(source, header, blockNumber);
  const CloneBlock& block = kCloneBlocks[blockNumber];
  Queue(header.data(), static_cast<int>(header.size()));
  Queue(source.bytes.data() + block.offset, block.length);
  Queue(&checksum, 1);
  return BlockWireSize(blockNumber);
}

void ShowTemplateName(Dialog& dlg) {
  const std::string& path = gProfile.templateFile;
  size_t separator = path.find_last_of("/\\");
  std::string name;
  if (separator != std::string::npos) {
    name = path.substr(separator + 1);
  } else {
    // A path without a separator is cut to its last 30 characters: of 34, the first 4 are dropped.
    name = path.size() <= kTemplateNameChars ? path : path.substr(path.size() - kTemplateNameChars);
  }
  dlg.SetText(kIdTemplateName, name);
}

// Cancelling leaves the current template as it was. The file's contents are not checked here but
// on OK, when TakeTemplateBytes reads it.
bool ChooseTemplateFile(Dialog& dlg) {
  FileDialogRequest request;
  request.owner = dlg.Window();
  request.title = "Select Radio Template File";
  request.filters = {{"Radio Files (*.rdf)", "*.rdf"}, {"All files (*.*)", "*.*"}};
  request.initialDir = gProfile.dataDir;
  request.defaultExt = "rdf";
  request.fileMustExist = true;
  request.pathMustExist = true;
  request.hideReadOnly = true;
  if (!Platform().GetOpenFileName(request)) return false;
  gProfile.templateFile = request.path;
  return true;
}

bool DLGPROCWRITEFT10(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: OpenWrite(dlg); return true;
    case Message::Command: return OnWriteCommand(dlg, msg.id);
    case Message::Close:
      DisarmTransfer(dlg, nullptr, false);
      dlg.End(-1);
      return true;
    case Message::CommNotify: OnWriteNotify(dlg, msg.param); return true;
    case Message::Timer:
      if (msg.id != kTransferTimer) return false;
      // The time-out is checked before the step, and may end the dialog if the port cannot be
      // armed again.
      CheckTimeout(dlg);
      if (!dlg.Ended()) TransmitStep(dlg);
      return true;
    case Message::DrawItem:
      if (msg.id != kIdProgress || msg.surface == nullptr) return false;
      ProgressDraw(*msg.surface);
      return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------------------------
// "Recovery Mode": the keypad type of the image about to be sent

namespace {

void LoadKeypadChoice(Dialog& dlg) {
  CenterDialog(dlg);
  for (std::string_view item : kKeypadTypeTexts) dlg.AddItem(kIdKeypadList, item);
  // The list index carries the meaning: 1 is the 99-channel keypad, and ApplyKeypadChoice reads it
  // back the same way.
  dlg.SetSelection(kIdKeypadList, HasNinetyNineChannelKeypad(*gWriteState.source) ? 1 : 0);
}

void ApplyKeypadChoice(Dialog& dlg) {
  RadioImage& source = *gWriteState.source;
  const bool ninetyNine = dlg.Selection(kIdKeypadList) != 0;
  if (ninetyNine != HasNinetyNineChannels(source)) SetKeypadType(source, ninetyNine);
  dlg.End(0);
}

}  // namespace

// Cancel and Close leave the image's keypad type unchanged; StartWrite goes on regardless of the
// result.
bool DLGPROCRECOVERYMODE(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: LoadKeypadChoice(dlg); return true;
    case Message::Command:
      if (msg.id == kIdLinkOk)
        ApplyKeypadChoice(dlg);
      else if (msg.id == kIdLinkCancel)
        dlg.End(-1);
      else
        return false;
      return true;
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

bool DLGPROCWRITEFT10DONE(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init:
      NameTheEditionsRadio(dlg, {kIdWriteDoneReturnLine, kIdWriteDoneErrLine});
      CenterDialog(dlg);
      return true;
    case Message::Command:
      if (msg.id == kIdLinkOk) {
        dlg.End(0);
      } else if (msg.id == kIdLinkHelp) {
        Platform().Help(dlg.Window(), gProgram.helpPath, HelpCommand::Context,
                        kWriteDoneHelpContext);
      } else {
        return false;
      }
      return true;
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

// Source and changes are borrowed for the run of the dialog and must outlive it; the pointers are
// cleared afterwards. Only the last block's acknowledge yields 0, and only then does the closing
// dialog appear.
bool WriteRadio(WindowId owner, RadioImage& source, const WriteChangesNote* changes) {
  gWriteState = WriteState{};
  gWriteState.source = &source;
  gWriteState.changes = changes;
  const int result = RunTransferDialog(owner, "DlgWriteFT10", DLGPROCWRITEFT10);
  if (result == 0) Platform().DialogBoxParam(owner, "DlgWriteFT10Done", DLGPROCWRITEFT10DONE, 0);
  gWriteState.source = nullptr;
  gWriteState.changes = nullptr;
  return result == 0;
}
