// SPDX-License-Identifier: GPL-3.0-or-later
// The "FT-10 Paging Options" dialog: the radio-wide DTMF paging options, the CTCSS ringer and the
// CW identifier, all of them bits of the scratch image.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "image/bit_field.h"
#include "image/image_layout.h"
#include "image/program_state.h"
#include "image/radio_settings.h"
#include "image/radio_text.h"
#include "paging/paging_dialogs.h"
#include "paging/scratch_dialog.h"
#include "platform/center_dialog.h"

namespace {
using Ids = PageOptionsIds;

// The settings each control shows. Every other bit of these bytes belongs to the settings panel
// or to nobody and is kept as it is.
struct OptionControl {
  int control;
  SettingId setting;
};
constexpr std::array<OptionControl, 5> kOptionBoxes{{
    {Ids::kAnswerBack, SettingId::kAnswerBack},
    {Ids::kFastDtmf, SettingId::kFastDtmf},
    {Ids::kLongPtt, SettingId::kLongPttDelay},
    {Ids::kCwIdActive, SettingId::kCwIdActive},
    {Ids::kCtcssRinger, SettingId::kCtcssRinger},
}};
// Lists whose item index is the stored value.
constexpr std::array<OptionControl, 2> kOptionLists{{
    {Ids::kRinger, SettingId::kRinger},
    {Ids::kAutoVoice, SettingId::kAutoVoiceTime},
}};

RadioImage& ScratchImage() {
  return gScratchDocument.image;
}

void LoadPagingOptions(Dialog& dlg) {
  const RadioImage& image = ScratchImage();
  for (const OptionControl& box : kOptionBoxes) {
    dlg.SetChecked(box.control, Setting(box.setting).IsOn(image));
  }
  for (const OptionControl& list : kOptionLists) {
    const RadioSetting& setting = Setting(list.setting);
    for (std::string_view item : setting.texts) dlg.AddItem(list.control, item);
    // A stored value beyond the items (auto voice time 11-15) selects nothing.
    dlg.SetSelection(list.control, setting.TextIndex(setting.Read(image)));
  }
  dlg.LimitText(Ids::kCallsign, kCallsignLength);
  std::string callsign = DecodeRadioText({image.bytes.data() + kCallsignOffset, kCallsignLength});
  TrimTrailingSpaces(callsign);
  dlg.SetText(Ids::kCallsign, callsign);
}

// No checks: every control holds a valid value. The disabled CW Id controls are written back
// too, so a callsign code outside the alphabet comes back as the code of "?".
void StorePagingOptions(Dialog& dlg) {
  RadioImage& image = ScratchImage();
  for (const OptionControl& box : kOptionBoxes) {
    Setting(box.setting).SetOn(image, dlg.IsChecked(box.control));
  }
  for (const OptionControl& list : kOptionLists) {
    // Without a selection the stored value stays, whatever it was.
    const RadioSetting& setting = Setting(list.setting);
    const int selection = dlg.Selection(list.control);
    if (selection >= 0 && selection < setting.TextCount()) setting.Write(image, selection);
  }
  // Encoding upper-cases the text and fills it out with spaces.
  const std::vector<std::uint8_t> codes =
      EncodeRadioText(dlg.Text(Ids::kCallsign), kCallsignLength);
  std::copy(codes.begin(), codes.end(), image.bytes.begin() + kCallsignOffset);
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
