// SPDX-License-Identifier: GPL-3.0-or-later
// The settings panel: which control shows which radio-wide setting, and the two transfers
// between the controls and the document. The panel keeps nothing of its own: between
// ImageToPanel and PanelToImage its controls hold the user's pending changes.
#include "app/settings_panel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "channels/channel_ops.h"
#include "image/bit_field.h"
#include "image/document_commit.h"
#include "image/image_layout.h"
#include "image/program_state.h"
#include "image/radio_document.h"
#include "image/radio_settings.h"
#include "resources/settings_panel_controls.h"

namespace {

using enum SettingsPanelIds::Id;

constexpr int kCommentLimit = 79;  // and a terminating zero in the 80 bytes of the document

// A control and the setting it shows.
struct PanelControl {
  int id;
  SettingId setting;
};

// Drop-down lists: the item index is the value stored in the field.
constexpr std::array<PanelControl, 5> kLists{{
    {kBatterySaverList, SettingId::kRxBatterySaver},
    {kAutoPowerOffList, SettingId::kAutoPowerOff},
    {kKnobQuickSelectList, SettingId::kKnobQuickSelect},
    {kScanResumeList, SettingId::kScanResume},
    {kLampModeList, SettingId::kLampMode},
}};

// Check boxes: each shows a switch.
constexpr std::array<PanelControl, 19> kBoxes{{
    {kLockedBox, SettingId::kLocked},
    {kPttLockBox, SettingId::kPushToTalkLock},
    {kKeypadLockBox, SettingId::kKeypadLock},
    {kDialLockBox, SettingId::kDialLock},
    {kHalfDeviationBox, SettingId::kHalfDeviation},
    {kTimeoutBox, SettingId::kTimeout},
    {kTxBatterySaverBox, SettingId::kTxBatterySaver},
    {kBusyLockoutBox, SettingId::kBusyChannelLockout},
    {kAutoRepeaterShiftBox, SettingId::kAutoRepeaterShift},
    {kKeypadBeepBox, SettingId::kKeypadBeep},
    {kSubDisplayBox, SettingId::kSubDisplay},
    {kKeypadAutodialBox, SettingId::kKeypadAutodialMode},
    {kBusyLedBox, SettingId::kBusyLed},
    {kArtsFastPollBox, SettingId::kArtsFastPoll},
    {kArtsBeepBox, SettingId::kArtsBeepOnPoll},
    {kReversePrimaryBox, SettingId::kReversePrimary},
    {kMonitorKeyBox, SettingId::kMonitorKey},
    {kGeneralCoverageBox, SettingId::kGeneralCoverage},
    {kMemoryOnlyBox, SettingId::kMemoryOnlyMode},
}};

// What runs after each of the user's edits in the panel (connected with the application's hooks),
// and after the program has loaded the panel; not for the notifications of its own loading.
void (*gPanelEdited)() = nullptr;
bool gLoadingPanel = false;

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
  for (std::string_view item : kKeypadTypeTexts) dlg.AddItem(kKeypadList, item);
  for (const PanelControl& list : kLists) {
    for (std::string_view item : Setting(list.setting).texts) dlg.AddItem(list.id, item);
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
  if (keypad99 != HasNinetyNineChannels(image)) SetKeypadType(image, keypad99);

  // No selection reads as -1, which stores all ones in the field.
  for (const PanelControl& list : kLists) {
    Setting(list.setting).Write(image, dlg.Selection(list.id));
  }

  StoreComment(doc, dlg.Text(kCommentEdit));

  for (const PanelControl& box : kBoxes) Setting(box.setting).SetOn(image, dlg.IsChecked(box.id));
  kGeneralCoverageMirror.Write(image.bytes.data(), dlg.IsChecked(kGeneralCoverageBox) ? 1 : 0);

  if (Setting(SettingId::kMemoryOnlyMode).IsOn(image)) {
    for (int offset : kStateWordLowBytes) {
      image[offset] =
          static_cast<std::uint8_t>((image[offset] | kMemoryOnlyStateSet) & ~kMemoryOnlyStateClear);
    }
  }
}

}  // namespace

bool DLGPROCMAIN(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: return InitPanel(dlg);
    case Message::Command:
      if (gPanelEdited != nullptr && !gLoadingPanel) gPanelEdited();
      return false;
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
  gLoadingPanel = true;

  // The panel shows the keypad type from the nibble; the channel count follows the type byte.
  dlg->SetSelection(kKeypadList, HasNinetyNineChannelKeypad(image) ? 1 : 0);
  for (const PanelControl& list : kLists) {
    const RadioSetting& setting = Setting(list.setting);
    dlg->SetSelection(list.id, setting.TextIndex(setting.Read(image)));
  }
  dlg->SetText(kCommentEdit, DocumentComment(doc));
  for (const PanelControl& box : kBoxes) dlg->SetChecked(box.id, Setting(box.setting).IsOn(image));
  gLoadingPanel = false;
  if (gPanelEdited != nullptr) gPanelEdited();
}

void PanelToImage() {
  Dialog* dlg = PanelDialog();
  if (dlg == nullptr) return;
  LoadScratchDocument();
  StorePanel(*dlg, gScratchDocument);
  CommitScratchDocument(ValidateCurrentChannels);
}

bool PanelHoldsEdits() {
  const Dialog* dlg = PanelDialog();
  if (dlg == nullptr) return false;
  DocumentData stored = gDocument.contents;
  StorePanel(*dlg, stored);
  return !(stored == gDocument.contents);
}

void SetPanelEditedHook(void (*hook)()) {
  gPanelEdited = hook;
}

void FocusPanel() {
  Dialog* dlg = PanelDialog();
  if (dlg == nullptr) return;
  const int focused = dlg->FocusedControl();
  dlg->SetFocus(focused != 0 ? focused : kKeypadList);
}
