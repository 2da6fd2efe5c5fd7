// SPDX-License-Identifier: GPL-3.0-or-later
// The debug tools of "/debug": the hex listing, the reference copy and compare, the byte patch
// dialog and the debug output window they all write to.
#include "diag/debug_tools.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "diag/image_listing.h"
#include "image/document_lifecycle.h"
#include "image/program_state.h"
#include "image/radio_text.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The output window

constexpr std::string_view kOutputTemplate = "Debug";

// The lower right quarter of the screen, moved a little up and left so that its frame stays on
// the screen.
void PlaceOutputWindow(Dialog& dlg) {
  const Point screen = Platform().ScreenSize();
  dlg.MoveTo(screen.x / 2 - 3, screen.y / 2 - 30);
  dlg.Resize(screen.x / 2, screen.y / 2);
}

bool DLGPROCDEBUGOUTPUT(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: PlaceOutputWindow(dlg); return true;
    case Message::Close: dlg.End(-1); return true;  // closing destroys it; the next line reopens
    case Message::Destroy:
      if (gDebug.outputWindow == dlg.Window()) gDebug.outputWindow = kNoWindow;
      return true;
    default: return false;
  }
}

// The open output window, opened first when there is none; nullptr when it cannot be opened.
Dialog* OutputWindow() {
  if (gDebug.outputWindow != kNoWindow) {
    Dialog* open = Platform().DialogFor(gDebug.outputWindow);
    if (open != nullptr && open->Template().name == kOutputTemplate) return open;
  }
  gDebug.outputWindow =
      Platform().CreateModeless(kNoWindow, kOutputTemplate, DLGPROCDEBUGOUTPUT, 0);
  return gDebug.outputWindow == kNoWindow ? nullptr : Platform().DialogFor(gDebug.outputWindow);
}

// Appends a line below the others, dropping the oldest beyond the cap, and scrolls to it.
// Selecting the new line is what scrolls it into view; the selection is cleared again so that
// the newest line looks like every other.
void AppendLine(std::string_view line) {
  Dialog* out = OutputWindow();
  if (out == nullptr) return;
  constexpr int kLines = DebugOutputIds::kLines;
  out->SetRedraw(kLines, false);
  for (int count = out->ItemCount(kLines); count >= kDebugOutputMaxLines; --count) {
    out->DeleteItem(kLines, 0);
  }
  out->SetSelection(kLines, out->AddItem(kLines, line));
  out->SetSelection(kLines, -1);
  out->SetRedraw(kLines, true);
}

// ---------------------------------------------------------------------------------------------
// The byte patch dialog

using Ids = DebugEditIds;
constexpr int kFieldChars = 9;

// A typed hexadecimal number from 0 to maxValue. Blanks around it and a "0x" in front are
// allowed; a sign, any other character or a larger number is not, so that nothing typed can
// wrap round into another address or value.
std::optional<int> ParseHexField(std::string_view text, int maxValue) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.remove_prefix(2);
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value > static_cast<unsigned>(maxValue)) return std::nullopt;
  return static_cast<int>(value);
}

void LoadDebugOptions(Dialog& dlg) {
  dlg.SetChecked(Ids::kAutoCompare, gDebug.autoCompare);
  dlg.SetChecked(Ids::kNoSavePrompt, gDebug.noSavePrompt);
  dlg.LimitText(Ids::kAddress, kFieldChars);
  dlg.LimitText(Ids::kValue, kFieldChars);
}

void RefuseField(Dialog& dlg, int id, const char* what, int maxValue) {
  char text[80];
  std::snprintf(text, sizeof text, "%s must be a hexadecimal number from 0 to %X.", what, maxValue);
  ShowMessage(dlg.Window(), text, gProgram.title);
  dlg.SetFocus(id);
  dlg.SelectAllText(id);
}

// Writes one image byte of the live document; only a new value marks the document changed.
void PatchImageByte(int address, std::uint8_t value) {
  std::uint8_t& byte = gDocument.contents.image[static_cast<std::size_t>(address)];
  if (byte != value) gDocument.changed = true;
  byte = value;
  ShowDocumentInPanel();
}

// OK keeps the options and patches the byte. Both fields left empty set the options alone; a
// field that is not a valid number stops the OK with its message and the focus in it.
bool OnDebugEditOk(Dialog& dlg) {
  const std::string addressText = dlg.Text(Ids::kAddress);
  const std::string valueText = dlg.Text(Ids::kValue);
  const bool patch = !IsBlankText(addressText) || !IsBlankText(valueText);
  constexpr int kLastAddress = kImageSize - 1;
  constexpr int kLastValue = 0xFF;
  std::optional<int> address;
  std::optional<int> value;
  if (patch) {
    address = ParseHexField(addressText, kLastAddress);
    if (!address) {
      RefuseField(dlg, Ids::kAddress, "Address", kLastAddress);
      return true;
    }
    value = ParseHexField(valueText, kLastValue);
    if (!value) {
      RefuseField(dlg, Ids::kValue, "Value", kLastValue);
      return true;
    }
  }
  gDebug.autoCompare = dlg.IsChecked(Ids::kAutoCompare);
  gDebug.noSavePrompt = dlg.IsChecked(Ids::kNoSavePrompt);
  if (patch) PatchImageByte(*address, static_cast<std::uint8_t>(*value));
  dlg.End(0);
  return true;
}

bool OnDebugEditCommand(Dialog& dlg, int id) {
  switch (id) {
    case kIdOk: return OnDebugEditOk(dlg);
    case kIdCancel: dlg.End(-1); return true;
    default: return false;
  }
}

}  // namespace

void DebugPrint(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  AppendLine(line);
}

void DestroyDebugOutputWindow() {
  if (gDebug.outputWindow != kNoWindow) Platform().DestroyWindow(gDebug.outputWindow);
  gDebug.outputWindow = kNoWindow;
}

void ListDocument() {
  PullPanelIntoDocument();
  for (const std::string& line : ImageListingLines(gDocument.contents.image)) AppendLine(line);
}

void ReferenceCopy() {
  PullPanelIntoDocument();
  gDebug.reference = gDocument.contents;
}

// Only the image is compared: the header and the tables kept on the PC side are not.
void ReferenceCompare() {
  PullPanelIntoDocument();
  DebugPrint("Compare current (C) to reference (R):");
  const RadioImage& current = gDocument.contents.image;
  const RadioImage& reference = gDebug.reference.image;
  for (std::size_t i = 0; i < current.bytes.size(); ++i) {
    if (current[i] != reference[i]) {
      DebugPrint("%03zX: C=%02X R=%02X", i, current[i], reference[i]);
    }
  }
}

void RunDebugEdit(WindowId owner) {
  Platform().DialogBoxParam(owner, "DlgDebugEdit", DLGPROCDEBUGEDIT, 0);
}

bool DLGPROCDEBUGEDIT(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: LoadDebugOptions(dlg); return true;
    case Message::Command: return OnDebugEditCommand(dlg, msg.id);
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}
