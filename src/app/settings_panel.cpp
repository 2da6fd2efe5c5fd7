// SPDX-License-Identifier: GPL-3.0-or-later
// The settings panel: which control shows which bits of the image, and the two transfers
// between the controls and the document. The panel keeps nothing of its own: between
// ImageToPanel and PanelToImage its controls hold the user's pending changes.
#include "app/settings_panel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/settings_panel_controls.h"
#include "channels/bit_field.h"
#include "channels/document_commit.h"
#include "image/image_layout.h"
#include "image/radio_document.h"

namespace {

using enum SettingsPanelIds::Id;

constexpr int kCommentLimit = 79;  // and a terminating zero in the 80 bytes of the document

// A drop-down list: its items in order, the item index being the value stored in the field.
struct PanelList {
  int id;
  BitField field;  // image offsets
  std::vector<const char*> items;
};

const std::array<PanelList, 5> kLists{{
    {kBatterySaverList,
     {0x04E, 0, 4},
     {"Off", "Automatic", "1:1", "1:2", "1:3", "1:4", "1:5", "1:6", "1:7", "1:8", "1:9", "1:10"}},
    {kAutoPowerOffList, {0x04D, 6, 2}, {"Off", "30 minutes", "1 hour", "8 hours"}},
    {kKnobQuickSelectList,
     {0x054, 0, 4},
     {"None", "RX save", "Auto power off", "Repeater shift", "Step size", "TX save", "Keypad beep",
      "Squelch", "Page modes", "Page codes", "Autodial"}},
    {kScanResumeList, {0x04D, 3, 1}, {"Signal drop", "5 seconds"}},
    {kLampModeList, {0x051, 0, 2}, {"Continuous", "5 seconds", "Any key"}},
}};

const std::array<const char*, 2> kKeypadItems{"A06/A16: 30ch", "A16D/S: 99ch"};

// A check box and its bit. An inverted box has its bit at 1 when the box is clear.
struct PanelBox {
  int id;
  BitField bit;
  bool inverted;
};

constexpr std::array<PanelBox, 19> kBoxes{{
    {kLockedBox, {0x051, 5, 1}, false},             // Locked
    {kPttLockBox, {0x051, 4, 1}, false},            // PL - Push to talk
    {kKeypadLockBox, {0x051, 3, 1}, false},         // KL - Keypad
    {kDialLockBox, {0x051, 2, 1}, false},           // DL - Dial
    {kHalfDeviationBox, {0x050, 2, 1}, false},      // Half deviation
    {kTimeoutBox, {0x04F, 4, 1}, false},            // Timeout
    {kTxBatterySaverBox, {0x04E, 4, 1}, false},     // Battery saver
    {kBusyLockoutBox, {0x050, 3, 1}, false},        // Busy chan lockout
    {kAutoRepeaterShiftBox, {0x050, 4, 1}, false},  // Auto repeater shift
    {kKeypadBeepBox, {0x051, 7, 1}, false},         // Keypad beep
    {kSubDisplayBox, {0x04C, 7, 1}, false},         // Sub display
    {kKeypadAutodialBox, {0x04E, 7, 1}, false},     // Keypad autodial mode
    {kBusyLedBox, {0x050, 5, 1}, false},            // Busy LED
    {kArtsFastPollBox, {0x04C, 5, 1}, false},       // ARTS fast poll
    {kArtsBeepBox, {0x04D, 1, 1}, true},            // ARTS beep on poll
    {kReversePrimaryBox, {0x054, 5, 1}, true},      // Reverse primary on Hm/Rv
    {kMonitorKeyBox, {0x054, 4, 1}, true},          // Mon/T.Call is Monitor
    // General coverage receive, shown from the first state word.
    {kGeneralCoverageBox, {0x017, 7, 1}, false},
    {kMemoryOnlyBox, {0x04E, 6, 1}, false},  // Memory only mode
}};

// General coverage lives in bit 15 of both state words; the panel shows the first and writes
// both.
constexpr BitField kSecondGeneralCoverage{0x01B, 7, 1};
constexpr BitField kMemoryOnlyMode{0x04E, 6, 1};
// In memory-only mode the radio expects bits 5, 4, 3 of both state words to read 1, 0, 0.
constexpr std::array<int, 2> kStateWordLowBytes{kStateWordOffset, kSecondStateWordOffset};
constexpr std::uint8_t kMemoryOnlySet = 0x20;
constexpr std::uint8_t kMemoryOnlyClear = 0x18;

Dialog* PanelDialog() {
  if (gProgram.panel == kNoWindow) return nullptr;
  return Platform().DialogFor(gProgram.panel);
}

// The comment is NUL-terminated inside its 80 bytes (a file may fill all 80).
std::string DocumentComment(const DocumentData& doc) {
  const std::uint8_t* p = doc.data() + kDocCommentOffset;
  const std::uint8_t* end = std::find(p, p + 80, 0);
  return std::string(p, end);
}

// Stores the text and its terminating zero; the bytes after the zero are left as they were.
void StoreComment(DocumentData& doc, const std::string& text) {
  const size_t n = std::min<size_t>(text.size(), kCommentLimit);
  std::uint8_t* p = doc.data() + kDocCommentOffset;
  std::memcpy(p, text.data(), n);
  p[n] = 0;
}

void FillLists(Dialog& dlg) {
  for (const char* item : kKeypadItems) dlg.AddItem(kKeypadList, item);
  for (const PanelList& list : kLists) {
    for (const char* item : list.items) dlg.AddItem(list.id, item);
  }
}

// The panel's own border lies just outside the main window's client area, and the main window
// takes the size that shows exactly the panel's inside.
void SizeMainWindowToPanel(Dialog& dlg) {
  PlatformBackend& p = Platform();
  const Rect panel = dlg.WindowRect();
  const Point border = p.BorderSize();
  dlg.MoveTo(-border.x, -border.y);
  p.SetClientSize(dlg.Owner(), panel.width() - 2 * border.x, panel.height() - 2 * border.y);
}

bool InitPanel(Dialog& dlg) {
  SizeMainWindowToPanel(dlg);
  FillLists(dlg);
  dlg.LimitText(kCommentEdit, kCommentLimit);
  dlg.Enable(kGeneralCoverageBox, false);
  dlg.Enable(kMemoryOnlyBox, false);
  return false;  // no initial focus: the main window hands it over when it gets the focus
}

void ClosePanel(Dialog& dlg) {
  const WindowId mainWindow = dlg.Owner();
  dlg.End(-1);
  gProgram.panel = kNoWindow;
  Platform().PostClose(mainWindow);
}

void StorePanel(const Dialog& dlg, DocumentData& doc) {
  RadioImage& image = doc.image;
  const bool keypad99 = dlg.Selection(kKeypadList) != 0;
  const bool has99 = (image[kRadioTypeByteOffset] & kNinetyNineChannelBit) != 0;
  if (keypad99 != has99) SetKeypadType(image, keypad99);

  // No selection reads as -1, which stores all ones in the field.
  for (const PanelList& list : kLists) list.field.Write(image.bytes.data(), dlg.Selection(list.id));

  StoreComment(doc, dlg.Text(kCommentEdit));

  for (const PanelBox& box : kBoxes) {
    box.bit.Write(image.bytes.data(), dlg.IsChecked(box.id) != box.inverted ? 1 : 0);
  }
  kSecondGeneralCoverage.Write(image.bytes.data(), dlg.IsChecked(kGeneralCoverageBox) ? 1 : 0);

  if (kMemoryOnlyMode.Read(image.bytes.data()) != 0) {
    for (int offset : kStateWordLowBytes) {
      image[offset] =
          static_cast<std::uint8_t>((image[offset] | kMemoryOnlySet) & ~kMemoryOnlyClear);
    }
  }
}

}  // namespace

bool DLGPROCMAIN(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: return InitPanel(dlg);
    case Message::Close: ClosePanel(dlg); return true;
    case Message::Destroy: gProgram.panel = kNoWindow; return false;
    default: return false;
  }
}

void ImageToPanel() {
  Dialog* dlg = PanelDialog();
  if (dlg == nullptr) return;
  const DocumentData& doc = gDocument.contents;
  const RadioImage& image = doc.image;

  // The panel shows the keypad type from the nibble; the channel count follows the type byte.
  dlg->SetSelection(kKeypadList, (image[kKeypadNibbleOffset] & 0x02) == 0 ? 1 : 0);
  for (const PanelList& list : kLists) {
    int value = list.field.Read(image.bytes.data());
    const int count = static_cast<int>(list.items.size());
    if (value >= count) value = list.id == kBatterySaverList ? 0 : -1;
    dlg->SetSelection(list.id, value);
  }
  dlg->SetText(kCommentEdit, DocumentComment(doc));
  for (const PanelBox& box : kBoxes) {
    dlg->SetChecked(box.id, (box.bit.Read(image.bytes.data()) != 0) != box.inverted);
  }
}

void PanelToImage() {
  Dialog* dlg = PanelDialog();
  if (dlg == nullptr) return;
  LoadScratchDocument();
  StorePanel(*dlg, gScratchDocument);
  CommitScratchDocument(true);
}

void FocusPanel() {
  Dialog* dlg = PanelDialog();
  if (dlg == nullptr) return;
  const int focused = dlg->FocusedControl();
  dlg->SetFocus(focused != 0 ? focused : kKeypadList);
}
