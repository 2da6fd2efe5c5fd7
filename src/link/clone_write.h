// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the image to the radio over the clone cable ("Write FT-10" dialog): the optional
// template bytes, recovery mode, write pacing, and the completion dialog.
#pragma once

#include <string>

#include "image/radio_document.h"
#include "platform/platform.h"

// What the write's first dialog says the write will change on the radio, as the application
// worked it out against the backup of the last read: two lines under the buttons, and what the
// "Changes..." button beside them opens over the dialog. Without one, both are hidden.
struct WriteChangesNote {
  std::string firstLine;
  std::string secondLine;
  void (*show)(WindowId dialog) = nullptr;
};

// Runs the write dialog over owner sending source (which may take template bytes); true only
// when the radio acknowledged the last block. After a success the completion dialog is shown.
bool WriteRadio(WindowId owner, RadioImage& source, const WriteChangesNote* changes = nullptr);

// Builds block n of the source and queues it (with write pacing, one byte at a time); answers
// its size on the wire, or 0 outside 0..2 (nothing is sent then).
int SendCloneBlock(int blockNumber);
// Shows the template file's name in control 104.
void ShowTemplateName(Dialog& dlg);
// The "Select Radio Template File" dialog; true when the user chose a file, which then becomes
// the template path.
bool ChooseTemplateFile(Dialog& dlg);

bool DLGPROCWRITEFT10(Dialog& dlg, const Message& msg);
bool DLGPROCWRITEFT10DONE(Dialog& dlg, const Message& msg);
bool DLGPROCRECOVERYMODE(Dialog& dlg, const Message& msg);

enum class WritePhase {
  Ready,        // dialog just opened, or after a reset
  ReadingBack,  // the block just sent, coming back over the one-wire cable
  Answer,       // the radio's answer to the block
};

// The transmit state of the open write dialog.
struct WriteState {
  RadioImage* source = nullptr;
  WritePhase phase = WritePhase::Ready;
  int blockNumber = 0;
  int blocksToSend = 1;
  int expectedEcho = 0;  // bytes on the wire of the block just sent
  int echoed = 0;
  int total = 0;    // bytes read back in this transfer, for the progress display
  int counter = 0;  // ticks left for the current block
  bool recovery = false;
  bool useTemplateAtOpening = false;
  const WriteChangesNote* changes = nullptr;
};
extern WriteState& gWriteState;  // one member of the link's state, gLink
