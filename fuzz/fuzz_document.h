// SPDX-License-Identifier: GPL-3.0-or-later
// What a byte of a document belongs to, written out from the file layout apart from the code
// under test, for the targets that place channels into a document (merge, CSV import): such a
// placement may change channel slots only (record, alpha text, comment, and the programmed mark
// in the empty maps) and the current-channel bytes that the repair afterwards may point
// elsewhere.
#pragma once

#include <vector>

#include "fuzz_program.h"
#include "fuzz_target.h"
#include "image/radio_document.h"

// The current-channel bytes in the image: bank, position, then the 9 banks' remembered positions.
inline constexpr int kFuzzCurrentOffset = 0x00A;
inline constexpr int kFuzzCurrentCount = 11;

// Offset in the image of channel slot n's 12-byte record.
int FuzzSlotOffset(int n);

struct DocumentOwner {
  int channel = -1;           // a channel slot's record, alpha text or comment
  bool mapOrCurrent = false;  // an empty-map byte or a current-channel byte
};
// What a document offset belongs to in a document of count channels.
DocumentOwner OwnerOf(int offset, int count);

// Channel n alike in both: programmed mark, record, alpha text and comment.
bool SameChannel(const DocumentData& a, const DocumentData& b, int n);

// After a placement of channels first..first+placed-1 (0-based): every changed byte belongs to
// one of them or is a map or current-channel byte, every other channel is as it was, and the
// current-channel repair has been made (running it again changes nothing).
void ExpectOnlyChannelsPlaced(const DocumentData& before, const DocumentData& after, int first,
                              int placed);
// The same for a placement of the channels `placed` marks (0-based, anywhere).
void ExpectOnlyChannelsPlaced(const DocumentData& before, const DocumentData& after,
                              const std::vector<bool>& placed);

// The program a placement runs in, from the input: its edition and keypad (two flags), and a new
// document with the channels the input marks (13 bytes, one bit a channel) programmed, each
// with recognisable text, and any current-channel bytes (11 bytes).
HeadlessBackend& FreshProgramWithChannels(FuzzReader& in);
// The same bytes for a seed, each of the 13 channel bytes `pattern`, the current bytes 0.
void WriteProgramWithChannels(FuzzWriter& out, bool ft40, bool keypad99, std::uint8_t pattern);
