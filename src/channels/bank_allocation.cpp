// SPDX-License-Identifier: GPL-3.0-or-later
// The "Channels Per Bank" dialog: the nine bank counts of the working copy, the live count of
// channels left in no bank, the checks at OK and the commit of the menu command.
#include "channels/bank_allocation.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "channels/channel_controls.h"
#include "channels/channel_ops.h"
#include "image/document_commit.h"
#include "image/image_layout.h"
#include "image/program_state.h"
#include "image/radio_text.h"
#include "platform/center_dialog.h"

namespace {

using enum BankAllocIds::Id;

constexpr int kHelpContext = 113;
constexpr int kMaxBankCount = 99;
constexpr int kFieldChars = 4;
constexpr int kReadChars = 14;

int BankField(int bank) {
  return kFirstBankField + bank - 1;
}

// A bank field read as a signed decimal number; empty or non-numeric text is 0.
int ReadBankField(const Dialog& dlg, int bank) {
  const std::int64_t value = ReadDecimal(dlg.Text(BankField(bank)).substr(0, kReadChars));
  // Beyond the field's four characters only the sign matters: the value is out of range.
  return static_cast<int>(std::clamp<std::int64_t>(value, -1000000, 1000000));
}

int ClampedBankField(const Dialog& dlg, int bank) {
  const int v = ReadBankField(dlg, bank);
  return v < 0 ? 0 : (v > kMaxBankCount ? kMaxBankCount : v);
}

// "Unused" follows every change of a bank field: the channels after the last bank, negative
// when more are allocated than the radio has.
void ShowUnusedCount(Dialog& dlg) {
  int sum = 0;
  for (int bank = 1; bank <= kBankCount; ++bank) sum += ClampedBankField(dlg, bank);
  dlg.SetInt(kUnusedField, ChannelCount(gScratchDocument) - sum);
}

void LoadBankFields(Dialog& dlg) {
  CenterDialog(dlg);
  dlg.Enable(kUnusedField, false);
  for (int bank = 1; bank <= kBankCount; ++bank) {
    dlg.LimitText(BankField(bank), kFieldChars);
    // Filling the field notifies like typing, which brings "Unused" up to date.
    dlg.SetInt(BankField(bank), BankChannelCount(gScratchDocument, bank));
  }
  dlg.SetFocus(BankField(1));
  dlg.SelectAllText(BankField(1));
}

bool RefuseBank(Dialog& dlg, int bank, const char* message) {
  ShowMessage(dlg.Window(), message, gProgram.title);
  dlg.SetFocus(BankField(bank));
  return false;
}

// The checks run bank by bank and stop at the first failure, which leaves the focus in the bank
// that caused it.
bool CheckAndStoreBanks(Dialog& dlg) {
  int counts[kBankCount + 1] = {};
  int sum = 0;
  for (int bank = 1; bank <= kBankCount; ++bank) {
    const int v = ReadBankField(dlg, bank);
    if (v < 0 || v > kMaxBankCount) return RefuseBank(dlg, bank, "Number out of range");
    sum += v;
    if (sum > ChannelCount(gScratchDocument)) {
      return RefuseBank(dlg, bank, "Too many channels allocated");
    }
    counts[bank] = v;
  }
  bool emptyBankSeen = false;
  for (int bank = 1; bank <= kBankCount; ++bank) {
    if (emptyBankSeen && counts[bank] != 0) {
      return RefuseBank(dlg, bank, "Cannot have empty banks before used banks");
    }
    if (counts[bank] == 0) emptyBankSeen = true;
  }
  for (int bank = 1; bank <= kBankCount; ++bank) {
    gScratchDocument.image[kBankSizesOffset + bank - 1] = static_cast<std::uint8_t>(counts[bank]);
  }
  return true;
}

bool OnBankCommand(Dialog& dlg, int id, int notify) {
  if (id >= BankField(1) && id <= BankField(kBankCount)) {
    if (notify == kEditUpdate) ShowUnusedCount(dlg);
    return true;
  }
  switch (id) {
    case kOkButton:
      if (CheckAndStoreBanks(dlg)) dlg.End(0);
      return true;
    case kCancelButton: dlg.End(-1); return true;
    case kHelpButton:
      Platform().Help(dlg.Window(), gProgram.helpPath, HelpCommand::Context, kHelpContext);
      return true;
    default: return false;
  }
}

}  // namespace

bool DLGPROCBANKALLOC(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    // The focus is set by the opening itself.
    case Message::Init: LoadBankFields(dlg); return false;
    case Message::Command: return OnBankCommand(dlg, msg.id, msg.notify);
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

// The dialog edits a fresh copy of the document; whatever it ended with, a copy that differs
// (only an OK writes it) replaces the live document.
int ShowBankAllocation(WindowId owner) {
  LoadScratchDocument();
  const int result = Platform().DialogBoxParam(owner, "DlgBankAlloc", DLGPROCBANKALLOC, 0);
  CommitScratchDocument(ValidateCurrentChannels);
  return result;
}
