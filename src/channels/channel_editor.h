// SPDX-License-Identifier: GPL-3.0-or-later
// The "Edit Memory" dialog for memory channels, VFO A, VFO B and Home, and the channel entry it
// loads, checks and stores, which the channel table edits through the same functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_record.h"
#include "image/radio_document.h"
#include "platform/platform.h"

// What the dialog edits: a memory channel index 0..count-1, or one of the working channels.
enum EditTarget : int { kEditVfoA = -1, kEditVfoB = -2, kEditHome = -3 };

// The last record stored by the editor, kept for the whole run: an empty memory channel starts
// from it, and its byte 10 is the TX shift shown for a split channel. All zero at start.
inline ChannelRecordBytes gChannelTemplate{};

// Runs the editor on the scratch document, which the caller has loaded. Answers 0 after OK (the
// record is stored, or the memory channel was emptied) and -1 after Cancel, close, or a target
// without a record; the scratch document is then unchanged.
int EditChannelDialog(WindowId owner, int target);

// The "VFO &A...", "VFO &B..." and "&Home..." commands (target kEditVfoA, kEditVfoB, kEditHome):
// edits a copy of the document and commits it when it changed.
int EditVfoOrHome(WindowId owner, int target);

// A channel as the dialog holds it, for the one check at OK: the texts as typed and each list's
// choice as an index into that list (-1 for none).
struct ChannelEntry {
  std::string receive;
  std::string transmit;  // read for a split channel only
  int shiftMode = 0;     // ShiftMode
  std::string txShift;   // "600 kHz", "1.2 MHz", or kilohertz without a unit
  int step = -1;         // into the edition's step table
  int toneMode = 0;
  int ctcss = 0;
  int dcs = 0;
  bool highPower = true;
  int lowPowerLevel = 0;
  std::string alpha;  // the first four characters count
  bool showAlpha = false;
  bool skip = false;
  bool mask = false;
  int arts = 0;
  int pagingMode = 0;
  int codeMemory = 0;
  bool clockShift = false;
  std::string comment;
};

// The alpha tag a channel without a name shows; stored as no alpha text.
inline constexpr std::string_view kNoAlphaTag = "----";

enum class ChannelEntryField { Receive, Transmit, TxShift };

// What OK makes of an entry: the record to store, the channel emptied, or a refusal with the
// dialog's message and the box it is about.
struct ChannelCheck {
  const char* refusal = nullptr;
  ChannelEntryField field = ChannelEntryField::Receive;
  bool empties = false;  // an empty receive box on a memory channel but the first
  ChannelRecordBytes bytes{};
  int shiftUnits = 0;  // the TX shift checked, which the template keeps even for a split channel
};

// What the dialog shows when it opens on the target of doc; an empty memory channel starts from
// the template (which this prepares), its frequencies empty.
ChannelEntry ChannelEntryOf(DocumentData& doc, int target);
// The items of one of the dialog's lists (EditMemoryIds), as the dialog lists them; the code
// memories show the page codes of the scratch document.
std::vector<std::string> ChannelEditorItems(int list);

// The transmit frequency the dialog shows while the user types: the receive frequency moved by
// the shift for a repeater channel, the typed one for split, empty without a frequency.
std::string FollowingTransmit(std::string_view receive, std::string_view transmit, int shiftMode,
                              std::string_view txShift);

// Checks in the dialog's order against the edition and frequency limits in gProgram.
ChannelCheck CheckChannelEntry(const ChannelEntry& entry, int target);
// Stores an entry the check did not refuse as OK stores it: the record, or the channel emptied,
// the alpha text, comment and programmed mark of a memory channel, and the template.
void StoreChannelEntry(DocumentData& doc, int target, const ChannelEntry& entry,
                       const ChannelCheck& check);

bool DLGPROCEDITMEMORY(Dialog& dlg, const Message& msg);
