// SPDX-License-Identifier: GPL-3.0-or-later
// The "FT-10 Paging Options" dialog: the radio-wide DTMF paging options, the CTCSS ringer and the
// CW identifier, all of them bits of the scratch image.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "app/center_dialog.h"
#include "app/program_state.h"
#include "channels/bit_field.h"
#include "image/image_layout.h"
#include "image/radio_text.h"
#include "paging/paging_dialogs.h"
#include "paging/scratch_dialog.h"

namespace {
using Ids = PageOptionsIds;

// Where each option lives: bit fields addressed by their image offset. Every other bit of these
// bytes belongs to the settings panel or to nobody and is kept as it is.
constexpr BitField kAnswerBackBit{kPagingOptionsOffset, 3, 1};
constexpr BitField kSlowDtmfBit{kPagingOptionsOffset, 4, 1};  // 1 = slow, 0 = fast
constexpr BitField kLongPttBit{kPagingOptionsOffset, 2, 1};
constexpr BitField kRingerBits{kPagingOptionsOffset, 0, 2};
constexpr BitField kAutoVoiceBits{kSettingsOffset, 0, 4};  // seconds, 0 = off
constexpr BitField kCwIdActiveBit{kCwIdFlagOffset, 7, 1};
// Bit 14 of the little-endian settings word at 0x050, i.e. bit 6 of its high byte.
constexpr BitField kCtcssRingerBit{kSettingsOffset + 5, 6, 1};

struct OptionBox {
  int control;
  BitField bit;
  bool inverse;  // the box is ticked when the bit is clear
};
constexpr std::array<OptionBox, 5> kOptionBoxes{{
    {Ids::kAnswerBack, kAnswerBackBit, false},
    {Ids::kFastDtmf, kSlowDtmfBit, true},
    {Ids::kLongPtt, kLongPttBit, false},
    {Ids::kCwIdActive, kCwIdActiveBit, false},
    {Ids::kCtcssRinger, kCtcssRingerBit, false},
}};

constexpr std::array<const char*, 4> kRingerItems{"Off", "1 Ring", "3 Rings", "5 Rings"};
constexpr std::array<const char*, 11> kAutoVoiceItems{"Off",    "1 sec",  "2 secs", "3 secs",
                                                      "4 secs", "5 secs", "6 secs", "7 secs",
                                                      "8 secs", "9 secs", "10 secs"};

// A list whose item index is the stored value.
struct OptionList {
  int control;
  BitField bits;
  std::span<const char* const> items;
  int Count() const { return static_cast<int>(items.size()); }
};
constexpr std::array<OptionList, 2> kOptionLists{{
    {Ids::kRinger, kRingerBits, kRingerItems},
    {Ids::kAutoVoice, kAutoVoiceBits, kAutoVoiceItems},
}};

std::uint8_t* ScratchImage() {
  return gScratchDocument.image.bytes.data();
}

void LoadPagingOptions(Dialog& dlg) {
  const std::uint8_t* image = ScratchImage();
  for (const OptionBox& box : kOptionBoxes) {
    dlg.SetChecked(box.control, (box.bit.Read(image) != 0) != box.inverse);
  }
  for (const OptionList& list : kOptionLists) {
    for (const char* item : list.items) dlg.AddItem(list.control, item);
    // A stored value beyond the items (auto voice time 11-15) selects nothing.
    const int value = list.bits.Read(image);
    dlg.SetSelection(list.control, value < list.Count() ? value : -1);
  }
  dlg.LimitText(Ids::kCallsign, kCallsignLength);
  std::string callsign = DecodeRadioText({image + kCallsignOffset, kCallsignLength});
  TrimTrailingSpaces(callsign);
  dlg.SetText(Ids::kCallsign, callsign);
}

// No checks: every control holds a valid value. The disabled CW Id controls are written back
// too, so a callsign code outside the alphabet comes back as the code of "?".
void StorePagingOptions(Dialog& dlg) {
  std::uint8_t* image = ScratchImage();
  for (const OptionBox& box : kOptionBoxes) {
    box.bit.Write(image, dlg.IsChecked(box.control) != box.inverse ? 1 : 0);
  }
  for (const OptionList& list : kOptionLists) {
    // Without a selection the stored value stays, whatever it was.
    const int selection = dlg.Selection(list.control);
    if (selection >= 0 && selection < list.Count()) list.bits.Write(image, selection);
  }
  // Encoding upper-cases the text and fills it out with spaces.
  const std::vector<std::uint8_t> codes =
      EncodeRadioText(dlg.Text(Ids::kCallsign), kCallsignLength);
  std::copy(codes.begin(), codes.end(), image + kCallsignOffset);
}

bool OnPagingOptionsCommand(Dialog& dlg, int id) {
  switch (id) {
    case kIdOk:
      StorePagingOptions(dlg);
      dlg.End(0);
      return true;
    case kIdCancel: dlg.End(-1); return true;
    case Ids::kHelp:
      Platform().Help(dlg.Window(), gProgram.helpPath, HelpCommand::Context, Ids::kHelpContext);
      return true;
    default: return false;
  }
}
}  // namespace

bool DLGPROCPAGEOPTIONS(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init:
      LoadPagingOptions(dlg);
      CenterDialog(dlg);
      return true;
    case Message::Command: return OnPagingOptionsCommand(dlg, msg.id);
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

int ShowPagingOptions() {
  return RunScratchDialog("DlgPageOptions", DLGPROCPAGEOPTIONS);
}
