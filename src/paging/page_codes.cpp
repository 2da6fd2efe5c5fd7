// SPDX-License-Identifier: GPL-3.0-or-later
// The "DTMF Page Codes" dialog: the personal code and the eight page code memories with their
// Decode flags, and a slot's code as the text the user types.
#include <array>
#include <string>

#include "image/bit_field.h"
#include "image/image_layout.h"
#include "image/page_code_slot.h"
#include "image/program_state.h"
#include "image/radio_text.h"
#include "paging/paging_dialogs.h"
#include "paging/scratch_dialog.h"
#include "platform/center_dialog.h"

namespace {
using Ids = PageCodesIds;

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

// One edited field: its slot and the check box of its Decode flag (0 = the personal code, which
// always decodes).
struct CodeField {
  int control;
  int slot;
  int decodeBox;
};

constexpr std::array<CodeField, 1 + kPageCodeMemories> MakeCodeFields() {
  std::array<CodeField, 1 + kPageCodeMemories> fields{};
  fields[0] = {Ids::kPersonal, kPersonalCodeSlot, 0};
  for (int n = 1; n <= kPageCodeMemories; ++n) {
    fields[n] = {Ids::kFirstCode + n - 1, kPersonalCodeSlot + n, Ids::kFirstDecode + n - 1};
  }
  return fields;
}
// In the order OK checks them.
constexpr auto kCodeFields = MakeCodeFields();

void LoadPageCodes(Dialog& dlg) {
  const RadioImage& image = gScratchDocument.image;
  for (const CodeField& field : kCodeFields) {
    dlg.SetText(field.control, FormatPageCode(image, field.slot));
    if (field.decodeBox != 0) {
      dlg.SetChecked(field.decodeBox, ReadPageCodeSlot(image, field.slot).decode);
    }
  }
}

// Stores the fields in order. The first bad one stops the OK with the focus in it; those before
// it are already in the scratch copy, which is harmless because the next OK stores them again.
bool StorePageCodes(Dialog& dlg) {
  for (const CodeField& field : kCodeFields) {
    const bool decode = field.decodeBox == 0 || dlg.IsChecked(field.decodeBox);
    if (!StorePageCode(gScratchDocument.image, field.slot, dlg.Text(field.control), decode)) {
      ShowMessage(dlg.Window(), "Code Memory must be three digits", "Input Error");
      dlg.SetFocus(field.control);
      return false;
    }
  }
  return true;
}

bool OnPageCodesCommand(Dialog& dlg, int id) {
  switch (id) {
    case kIdOk:
      if (StorePageCodes(dlg)) dlg.End(0);
      return true;
    case kIdCancel: dlg.End(-1); return true;
    case Ids::kHelp:
      Platform().Help(dlg.Window(), gProgram.helpPath, HelpCommand::Context, Ids::kHelpContext);
      return true;
    default: return false;
  }
}
}  // namespace

std::string FormatPageCode(const RadioImage& image, int slot) {
  std::string text;
  for (int value : ReadPageCodeSlot(image, slot).digits) {
    text += value <= 9 ? static_cast<char>('0' + value) : '0';
  }
  return text;
}

bool StorePageCode(RadioImage& image, int slot, std::string_view text, bool decode) {
  PageCodeSlot code{{}, decode};  // blank text stores 000
  if (!IsBlankText(text)) {
    if (text.size() != code.digits.size()) return false;
    for (std::size_t i = 0; i < code.digits.size(); ++i) {
      if (!IsDecimalDigit(text[i])) return false;
      code.digits[i] = text[i] - '0';
    }
  }
  WritePageCodeSlot(image, slot, code);
  return true;
}

bool DLGPROCPAGECODES(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init:
      LoadPageCodes(dlg);
      CenterDialog(dlg);
      return true;
    case Message::Command: return OnPageCodesCommand(dlg, msg.id);
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

int ShowPageCodes() {
  return RunScratchDialog("DlgPageCodes", DLGPROCPAGECODES);
}
