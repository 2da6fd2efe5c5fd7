// SPDX-License-Identifier: GPL-3.0-or-later
// The "Auto Dial Memories" dialog: ten DTMF telephone numbers packed as 4-bit digit codes, shown
// with telephone separators and with * and # or E and F for the keys 0xE and 0xF.
#include <string>

#include "image/image_layout.h"
#include "image/program_state.h"
#include "image/radio_text.h"
#include "paging/paging_dialogs.h"
#include "paging/scratch_dialog.h"
#include "platform/center_dialog.h"

namespace {
using Ids = AutodialIds;

// Room for 15 digits and a few separators.
constexpr int kNumberFieldLimit = 21;

// A memory's 8 bytes: the digit count in the high nibble of byte 0 and digit 1 in its low nibble,
// then two digits per byte, high nibble first.
std::uint8_t* MemoryBytes(RadioImage& image, int memory) {
  return image.bytes.data() + kAutodialOffset + kAutodialLength * memory;
}

int DigitByte(int d) {
  return (d + 1) / 2;
}
bool IsHighNibble(int d) {
  return d % 2 == 1;
}

// The first n digit codes as hexadecimal characters, n the stored count.
std::string StoredDigits(RadioImage& image, int memory) {
  const std::uint8_t* bytes = MemoryBytes(image, memory);
  const int count = bytes[0] >> 4;
  std::string digits;
  for (int d = 0; d < count; ++d) {
    const std::uint8_t byte = bytes[DigitByte(d)];
    digits += HexDigitChar(IsHighNibble(d) ? byte >> 4 : byte & 0x0F);
  }
  return digits;
}

// Writes the count and the digits; each odd digit starts its byte afresh (clearing the low
// nibble the next digit fills), so the bytes after the last digit are never touched.
void StoreDigits(RadioImage& image, int memory, const std::string& digits) {
  std::uint8_t* bytes = MemoryBytes(image, memory);
  bytes[0] = static_cast<std::uint8_t>(digits.size() << 4);
  for (int d = 0; d < static_cast<int>(digits.size()); ++d) {
    const int value = HexDigitValue(digits[d]);
    std::uint8_t& byte = bytes[DigitByte(d)];
    byte = IsHighNibble(d) ? static_cast<std::uint8_t>(value << 4)
                           : static_cast<std::uint8_t>(byte | value);
  }
}

// Which written form the display option asks for; stored codes never depend on it.
void ApplyDisplayOption(std::string& text) {
  if (gAutodial.useSymbols) {
    DtmfLettersToSymbols(text);
  } else {
    DtmfSymbolsToLetters(text);
  }
}

void LoadAutodialFields(Dialog& dlg) {
  for (int memory = 0; memory < kAutodialCount; ++memory) {
    const int field = Ids::kFirstNumber + memory;
    dlg.LimitText(field, kNumberFieldLimit);
    std::string text = FormatAutodialNumber(StoredDigits(gScratchDocument.image, memory));
    ApplyDisplayOption(text);
    dlg.SetText(field, text);
  }
  dlg.SetChecked(Ids::kUseSymbols, gAutodial.useSymbols);
}

// The option changes only how the fields read; separators and anything else typed stay put, and
// nothing reaches the image until OK.
void OnDisplayOptionClicked(Dialog& dlg) {
  gAutodial.useSymbols = dlg.IsChecked(Ids::kUseSymbols);
  for (int memory = 0; memory < kAutodialCount; ++memory) {
    const int field = Ids::kFirstNumber + memory;
    std::string text = dlg.Text(field);
    ApplyDisplayOption(text);
    dlg.SetText(field, text);
  }
}

// Memories before a bad field are already stored; the next OK stores them again.
bool StoreAutodialFields(Dialog& dlg) {
  for (int memory = 0; memory < kAutodialCount; ++memory) {
    if (!ReadAutodialField(dlg, memory)) return false;
  }
  return true;
}

bool OnAutodialCommand(Dialog& dlg, int id) {
  switch (id) {
    case kIdOk:
      if (StoreAutodialFields(dlg)) dlg.End(0);
      return true;
    case kIdCancel: dlg.End(-1); return true;
    case Ids::kUseSymbols: OnDisplayOptionClicked(dlg); return true;
    case Ids::kHelp:
      Platform().Help(dlg.Window(), gProgram.helpPath, HelpCommand::Context, Ids::kHelpContext);
      return true;
    default: return false;
  }
}
}  // namespace

std::string FormatAutodialNumber(std::string_view digits) {
  std::string text(digits);
  if (digits.size() == 7) {
    text.insert(3, "-");  // 555-0123
  } else if (digits.size() == 11) {
    text.insert(7, "-");  // 1-234-567-8901
    text.insert(4, "-");
    text.insert(1, "-");
  }
  return text;
}

std::string StripNumberSeparators(std::string_view text) {
  std::string stripped;
  for (char c : text) {
    if (c != ' ' && c != '-') stripped += c;
  }
  return stripped;
}

bool ReadAutodialField(Dialog& dlg, int memory) {
  const int field = Ids::kFirstNumber + memory;
  // Either written form is accepted, whatever the display option.
  std::string digits = StripNumberSeparators(dlg.Text(field));
  DtmfSymbolsToLetters(digits);
  const char* problem = nullptr;
  if (digits.size() > kAutodialMaxDigits) {
    problem = "Too many digits in phone number\nPlease limit to 15 digits";
  } else if (digits.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
    problem = "Invalid digit in number\nPlease use 0-9, A-F, # or *";
  }
  if (problem != nullptr) {
    ShowMessage(dlg.Window(), problem, "Input Error");
    dlg.SetFocus(field);
    return false;
  }
  StoreDigits(gScratchDocument.image, memory, digits);
  return true;
}

bool DLGPROCAUTODIAL(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init:
      LoadAutodialFields(dlg);
      CenterDialog(dlg);
      return true;
    case Message::Command: return OnAutodialCommand(dlg, msg.id);
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

int ShowAutodial() {
  return RunScratchDialog("DlgAutoDial", DLGPROCAUTODIAL);
}
