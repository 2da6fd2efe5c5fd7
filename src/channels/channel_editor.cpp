// SPDX-License-Identifier: GPL-3.0-or-later
// The "Edit Memory" dialog: one channel record (memory channel, VFO A, VFO B or Home) of the
// scratch document shown as controls, the transmit frequency kept in step while the user types,
// the checks and re-encoding at OK, the template record new channels start from, and the VFO/Home
// command that commits the scratch document.
#include "channels/channel_editor.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "channels/channel_controls.h"
#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "image/document_commit.h"
#include "image/frequency_codec.h"
#include "image/image_layout.h"
#include "image/page_code_slot.h"
#include "image/program_state.h"
#include "image/radio_text.h"

namespace {

using enum EditMemoryIds::Id;

constexpr int kMemoryHelpContext = 107;
constexpr int kWorkingChannelHelpContext = 111;

constexpr int kFrequencyChars = 10;
constexpr int kTxShiftChars = 10;
constexpr int kTxShiftReadChars = 23;
constexpr std::int64_t kHighestTransmitShown = 999999000;

// What the open dialog edits; set when it opens.
struct EditorState {
  int target = 0;
};
EditorState gEditor;

bool IsMemoryChannel(int target) {
  return target >= 0;
}

// The record the target names in the document, or none (an unknown target, an index
// beyond the radio's channels).
std::optional<ChannelRecord> TargetRecord(DocumentData& doc, int target) {
  switch (target) {
    case kEditVfoA: return VfoARecord(doc);
    case kEditVfoB: return VfoBRecord(doc);
    case kEditHome: return HomeRecord(doc);
    default: return target >= 0 ? ChannelRecordAt(doc, target) : std::nullopt;
  }
}

std::string TargetTitle(int target) {
  switch (target) {
    case kEditVfoA: return "Edit VFO A";
    case kEditVfoB: return "Edit VFO B";
    case kEditHome: return "Edit Home Channel";
    default: return "Edit Memory Channel " + ChannelLabel(gScratchDocument, target);
  }
}

// ---------------------------------------------------------------------------------------------
// Lists

// A page code slot as the "Code Memory" list shows it: its three digits, and "*" when the slot's
// flag bit is set.
std::string CodeMemoryItem(int slot) {
  const PageCodeSlot code = ReadPageCodeSlot(gScratchDocument.image, slot);
  char item[32];
  const char flag = code.decode ? '*' : ' ';
  const int d1 = code.digits[0], d2 = code.digits[1], d3 = code.digits[2];
  if (slot == 1) {
    std::snprintf(item, sizeof item, "P - %d%d%d %c", d1, d2, d3, flag);
  } else {
    std::snprintf(item, sizeof item, "%d - %d%d%d %c", slot - 1, d1, d2, d3, flag);
  }
  return item;
}

template <typename Texts>
std::vector<std::string> Items(const Texts& texts) {
  return {texts.begin(), texts.end()};
}

void FillLists(Dialog& dlg) {
  for (int id : {kToneModeList, kArtsList, kCtcssList, kDcsList, kLowPowerList, kTxShiftBox,
                 kStepList, kPagingModeList, kCodeMemoryList}) {
    for (const std::string& item : ChannelEditorItems(id)) dlg.AddItem(id, item);
  }
}

// Selects item `index`, or nothing when the list has no such item.
void SelectItem(Dialog& dlg, int id, int index) {
  dlg.SetSelection(id, index >= 0 && index < dlg.ItemCount(id) ? index : -1);
}

// ---------------------------------------------------------------------------------------------
// Frequencies and the TX shift

bool WithinLimits(std::int64_t hz) {
  return hz >= gProgram.lowLimit && hz <= gProgram.highLimit;
}

// The TX shift text in hertz: with a unit or a decimal point it is a frequency text, a bare number
// is kilohertz ("600" is 600 kHz).
std::int64_t ReadTxShift(std::string_view text) {
  std::string upper(text.substr(0, kTxShiftReadChars));
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (upper.find_first_of("KM.") != std::string::npos) return ParseFrequencyText(upper);
  return ReadDecimal(upper) * 1000;
}

// "600 kHz", "1 MHz", "1.20 MHz": the shift in 50 kHz units as the TX shift box shows it.
std::string FormatTxShift(int units) {
  const long k = ShiftUnitsToHertz(units) / 1000;
  char text[32];
  if (k < 1000) {
    std::snprintf(text, sizeof text, "%ld kHz", k);
  } else if (k % 1000 == 0) {
    std::snprintf(text, sizeof text, "%ld MHz", k / 1000);
  } else {
    std::snprintf(text, sizeof text, "%ld.%02ld MHz", k / 1000, (k % 1000) / 10);
  }
  return text;
}

// The shift boxes are exclusive: Minus 1, Plus 2, Split 3, none checked simplex.
int ShiftModeFromBoxes(const Dialog& dlg) {
  if (dlg.IsChecked(kMinusBox)) return kShiftMinus;
  if (dlg.IsChecked(kPlusBox)) return kShiftPlus;
  if (dlg.IsChecked(kSplitBox)) return kShiftSplit;
  return kShiftSimplex;
}

// Keeps the transmit box in step with the receive frequency, the shift direction and the TX
// shift; only a split channel's transmit frequency is typed by the user. `shiftText` is the TX
// shift as the box is about to show it.
void RefreshTransmit(Dialog& dlg, std::string_view shiftText) {
  const int mode = ShiftModeFromBoxes(dlg);
  dlg.SetText(kTransmitBox,
              FollowingTransmit(dlg.Text(kReceiveBox), dlg.Text(kTransmitBox), mode, shiftText));
  dlg.Enable(kTransmitBox, mode == kShiftSplit);
}

void RefreshTransmit(Dialog& dlg) {
  RefreshTransmit(dlg, dlg.Text(kTxShiftBox));
}

// A click leaves the clicked box as the click made it and unchecks the other two, so clicking a
// checked box goes back to simplex.
void OnShiftBoxClicked(Dialog& dlg, int clicked) {
  for (int box : {kMinusBox, kPlusBox, kSplitBox}) {
    if (box != clicked) dlg.SetChecked(box, false);
  }
  RefreshTransmit(dlg);
}

// ---------------------------------------------------------------------------------------------
// Opening

// An empty channel starts from the template: the settings of the channel stored last, with the
// frequency, shift direction, alpha tag, paging, tone mode and mask reset, and the edition's
// standard shift when the template's shift is no usable value.
void PrepareTemplate() {
  ChannelRecord rec(gChannelTemplate);
  const std::uint8_t shiftUnits = gChannelTemplate[ChannelFields::kTxFieldByte];
  if (shiftUnits == 0 || gChannelTemplate[ChannelFields::kTxFieldByte + 1] != 0 ||
      shiftUnits > kMaxShiftUnits - 1) {
    rec.setShiftUnits(DefaultShiftUnits(gProgram.edition));
  }
  EncodeAlphaTag(rec, kNoAlphaTag);
  rec.setAlphaShow(false);
  rec.setShiftMode(kShiftSimplex);
  rec.setRxUnits(0);
  rec.setNotMasked(true);
  rec.setPagingMode(kPagingNone);
  rec.setToneMode(kToneNone);
}

void DisableMemoryOnlyControls(Dialog& dlg) {
  for (int id :
       {kAlphaGroup, kAlphaBox, kShowAlphaBox, kSkipBox, kMaskBox, kCommentGroup, kCommentBox}) {
    dlg.Enable(id, false);
  }
}

// "5 kHz", "6.25 kHz", "9.95 MHz": a step, grid or shift as the hints name it.
std::string HertzText(std::int64_t hz) {
  char text[32];
  if (hz >= 1000000) {
    std::snprintf(text, sizeof text, "%g MHz", static_cast<double>(hz) / 1e6);
  } else {
    std::snprintf(text, sizeof text, "%g kHz", static_cast<double>(hz) / 1e3);
  }
  return text;
}

// The hints under the pointer say the limits the checks at OK hold the values to: the edition's
// frequency range, the grid each step puts frequencies on, and the shift's range and unit.
void ShowLimitHints(Dialog& dlg) {
  const FrequencyUnits units = EditionUnits(gProgram.edition);
  const std::string range = FormatFrequency(gProgram.lowLimit) + " to " +
                            FormatFrequency(gProgram.highLimit) + " MHz, on the " +
                            HertzText(units.normal) + " or " + HertzText(units.fine) +
                            " grid of the step size";
  dlg.SetToolTip(kReceiveBox, "Receive frequency: " + range);
  dlg.SetToolTip(kTransmitBox, "Transmit frequency of a split channel: " + range);
  std::string fine, normal;
  for (const StepChoice& step : StepTable(gProgram.edition)) {
    std::string& list = step.fineUnit != 0 ? fine : normal;
    list += (list.empty() ? "" : ", ") + std::string(step.text);
  }
  dlg.SetToolTip(kStepList, "Steps " + normal + " tune on the " + HertzText(units.normal) +
                                " grid; " + fine + " on the " + HertzText(units.fine) + " grid");
  dlg.SetToolTip(kTxShiftBox, "Repeater shift: 0 to " + HertzText(kMaxShiftHz) + " in steps of " +
                                  HertzText(kShiftUnitHz));
}

void LimitTexts(Dialog& dlg) {
  dlg.LimitText(kReceiveBox, kFrequencyChars);
  dlg.LimitText(kTransmitBox, kFrequencyChars);
  dlg.LimitText(kAlphaBox, kAlphaTagLength);
  dlg.LimitText(kCommentBox, kCommentMaxLength);
  dlg.LimitText(kTxShiftBox, kTxShiftChars);
}

void LoadFrequencies(Dialog& dlg, const ChannelEntry& entry) {
  dlg.SetText(kReceiveBox, entry.receive);
  dlg.SetText(kTransmitBox, entry.transmit);
  dlg.Enable(kTransmitBox, entry.shiftMode == kShiftSplit);
  dlg.SetChecked(kMinusBox, entry.shiftMode == kShiftMinus);
  dlg.SetChecked(kPlusBox, entry.shiftMode == kShiftPlus);
  dlg.SetChecked(kSplitBox, entry.shiftMode == kShiftSplit);
}

void LoadFields(Dialog& dlg, const ChannelEntry& entry, bool fineUnit) {
  dlg.SetSelection(kToneModeList, entry.toneMode);
  dlg.SetSelection(kArtsList, entry.arts);
  dlg.SetSelection(kCtcssList, entry.ctcss);
  dlg.SetSelection(kDcsList, entry.dcs);
  if (IsMemoryChannel(gEditor.target)) dlg.SetText(kCommentBox, entry.comment);
  dlg.SetChecked(kHighPowerBox, entry.highPower);
  dlg.SetSelection(kLowPowerList, entry.lowPowerLevel);
  dlg.SetText(kTxShiftBox, entry.txShift);
  SelectItem(dlg, kStepList, entry.step);
  dlg.SetText(kAlphaBox, entry.alpha);
  dlg.SetChecked(kShowAlphaBox, entry.showAlpha);
  dlg.SetSelection(kPagingModeList, entry.pagingMode);
  SelectItem(dlg, kCodeMemoryList, entry.codeMemory);
  dlg.SetChecked(kSkipBox, entry.skip);
  dlg.SetChecked(kMaskBox, entry.mask);
  dlg.SetChecked(kPllRefBox, fineUnit);
  dlg.SetChecked(kClockShiftBox, entry.clockShift);
}

void LoadEditor(Dialog& dlg, int target) {
  gEditor.target = target;
  if (gProgram.debugMode) {
    dlg.Show(kPllRefBox, true);  // a read-only indicator: the step decides the unit
    dlg.Enable(kClockShiftBox, true);
    dlg.Show(kClockShiftBox, true);
  }
  if (!IsMemoryChannel(target)) DisableMemoryOnlyControls(dlg);
  FillLists(dlg);
  std::optional<ChannelRecord> stored = TargetRecord(gScratchDocument, target);
  if (!stored) {
    dlg.End(-1);
    return;
  }
  dlg.SetTitle(TargetTitle(target));
  LimitTexts(dlg);
  ShowLimitHints(dlg);

  const bool fromTemplate =
      IsMemoryChannel(target) && !IsChannelProgrammed(gScratchDocument, target);
  const ChannelEntry entry = ChannelEntryOf(gScratchDocument, target);
  const ConstChannelRecord rec = fromTemplate ? ConstChannelRecord(gChannelTemplate) : *stored;
  // A new channel's frequency boxes stay empty until the user types.
  if (!fromTemplate) LoadFrequencies(dlg, entry);
  LoadFields(dlg, entry, rec.fineUnit() != 0);
  dlg.SetFocus(kReceiveBox);
  dlg.SelectAllText(kReceiveBox);
}

// ---------------------------------------------------------------------------------------------
// OK

bool Refuse(Dialog& dlg, const char* message, int focus) {
  ShowMessage(dlg.Window(), message, gProgram.title);
  dlg.SetFocus(focus);
  return false;
}

ChannelEntry ReadEntry(const Dialog& dlg) {
  ChannelEntry entry;
  entry.receive = dlg.Text(kReceiveBox);
  entry.transmit = dlg.Text(kTransmitBox);
  entry.shiftMode = ShiftModeFromBoxes(dlg);
  entry.txShift = dlg.Text(kTxShiftBox);
  entry.step = dlg.Selection(kStepList);
  entry.toneMode = dlg.Selection(kToneModeList);
  entry.ctcss = dlg.Selection(kCtcssList);
  entry.dcs = dlg.Selection(kDcsList);
  entry.highPower = dlg.IsChecked(kHighPowerBox);
  entry.lowPowerLevel = dlg.Selection(kLowPowerList);
  entry.alpha = dlg.Text(kAlphaBox);
  entry.showAlpha = dlg.IsChecked(kShowAlphaBox);
  entry.skip = dlg.IsChecked(kSkipBox);
  entry.mask = dlg.IsChecked(kMaskBox);
  entry.arts = dlg.Selection(kArtsList);
  entry.pagingMode = dlg.Selection(kPagingModeList);
  entry.codeMemory = dlg.Selection(kCodeMemoryList);
  entry.clockShift = dlg.IsChecked(kClockShiftBox);
  entry.comment = dlg.Text(kCommentBox);
  return entry;
}

int FieldControl(ChannelEntryField field) {
  switch (field) {
    case ChannelEntryField::Transmit: return kTransmitBox;
    case ChannelEntryField::TxShift: return kTxShiftBox;
    case ChannelEntryField::Receive: break;
  }
  return kReceiveBox;
}

// Checks the controls as one entry, refusing with the first failing check (nothing written
// then), and stores it. Answers true when the dialog may close.
bool StoreRecord(Dialog& dlg) {
  const ChannelEntry entry = ReadEntry(dlg);
  // The read-only unit indicator follows the step once the receive frequency is in range.
  if (WithinLimits(ParseFrequencyText(entry.receive))) {
    dlg.SetChecked(kPllRefBox, StepFineUnit(gProgram.edition, entry.step) != 0);
  }
  const ChannelCheck check = CheckChannelEntry(entry, gEditor.target);
  if (check.refusal != nullptr) return Refuse(dlg, check.refusal, FieldControl(check.field));
  StoreChannelEntry(gScratchDocument, gEditor.target, entry, check);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Commands

bool OnEditorCommand(Dialog& dlg, int id, int notify) {
  switch (id) {
    case kOkButton:
      if (StoreRecord(dlg)) dlg.End(0);
      return true;
    case kCancelButton: dlg.End(-1); return true;
    case kHelpButton:
      Platform().Help(
          dlg.Window(), gProgram.helpPath, HelpCommand::Context,
          IsMemoryChannel(gEditor.target) ? kMemoryHelpContext : kWorkingChannelHelpContext);
      return true;
    case kReceiveBox:
    case kTransmitBox:
      if (notify == kEditKillFocus) RefreshTransmit(dlg);
      return true;
    case kTxShiftBox:
      if (notify == kEditKillFocus) RefreshTransmit(dlg);
      // The new choice, whatever the box's text shows at this moment.
      if (notify == kListSelChange && dlg.Selection(kTxShiftBox) >= 0) {
        RefreshTransmit(dlg, dlg.ItemText(kTxShiftBox, dlg.Selection(kTxShiftBox)));
      }
      return true;
    case kMinusBox:
    case kPlusBox:
    case kSplitBox:
      if (notify == kClicked) OnShiftBoxClicked(dlg, id);
      return true;
    default: return false;
  }
}

}  // namespace

std::string FollowingTransmit(std::string_view receive, std::string_view transmit, int shiftMode,
                              std::string_view txShift) {
  const std::int64_t shift = ReadTxShift(txShift);
  // A text too large to parse counts as no frequency here; OK refuses it.
  const auto parsed = [](std::string_view text) -> std::int64_t {
    const std::int32_t hz = ParseFrequencyText(text);
    return hz == kFrequencyOutOfRange ? 0 : hz;
  };
  const std::int64_t rx = parsed(receive);
  std::int64_t tx = parsed(transmit);
  if (shiftMode == kShiftSimplex) tx = rx;
  if (shiftMode == kShiftMinus) tx = rx - shift;
  if (shiftMode == kShiftPlus) tx = rx + shift;
  if (tx < 0 || tx > kHighestTransmitShown) tx = rx;
  const bool shown = rx != 0 && tx != 0;
  return shown ? FormatFrequency(static_cast<std::int32_t>(tx)) : "";
}

std::vector<std::string> ChannelEditorItems(int list) {
  char item[16];
  std::vector<std::string> items;
  switch (list) {
    case kToneModeList: return Items(kToneModeTexts);
    case kArtsList: return Items(kArtsModeTexts);
    case kCtcssList:
      for (int tone : CtcssTones) {
        std::snprintf(item, sizeof item, "%d.%d", tone / 10, tone % 10);
        items.emplace_back(item);
      }
      return items;
    case kDcsList:
      for (int code : DcsCodes) {
        std::snprintf(item, sizeof item, "%03d", code);
        items.emplace_back(item);
      }
      return items;
    case kLowPowerList: return Items(kLowPowerLevelTexts);
    case kTxShiftBox:
      return Items(std::array<std::string_view, 4>{"600 kHz", "1 MHz", "1.2 MHz", "5 MHz"});
    case kStepList:
      for (const StepChoice& step : StepTable(gProgram.edition)) items.emplace_back(step.text);
      return items;
    case kPagingModeList: return Items(kPagingModeTexts);
    case kCodeMemoryList:
      items.emplace_back("C");
      for (int slot = 1; slot < kPageCodeCount; ++slot) items.push_back(CodeMemoryItem(slot));
      return items;
    default: return items;
  }
}

ChannelEntry ChannelEntryOf(DocumentData& doc, int target) {
  const Edition edition = gProgram.edition;
  const bool fromTemplate = IsMemoryChannel(target) && !IsChannelProgrammed(doc, target);
  if (fromTemplate) PrepareTemplate();
  const std::optional<ChannelRecord> stored = TargetRecord(doc, target);
  if (!stored && !fromTemplate) return {};
  const ConstChannelRecord rec = fromTemplate ? ConstChannelRecord(gChannelTemplate) : *stored;
  ChannelEntry entry;
  // A new channel's frequencies stay empty until the user types.
  if (!fromTemplate) {
    entry.receive = FormatFrequency(ReceiveFrequency(rec, edition));
    entry.transmit = FormatFrequency(TransmitFrequency(rec, edition));
  }
  entry.shiftMode = rec.shiftMode();
  // A split record's bytes 10-11 are a frequency; the template remembers the shift for it.
  const int shiftUnits = rec.shiftMode() != kShiftSplit && rec.shiftUnits() <= kMaxShiftUnits
                             ? rec.shiftUnits()
                             : gChannelTemplate[ChannelFields::kTxFieldByte];
  entry.txShift = FormatTxShift(shiftUnits);
  // Values outside a list's table fall back to its first item; a step or code memory beyond its
  // list has no choice.
  const auto within = [](int value, std::size_t count, int outside) {
    return value >= 0 && value < static_cast<int>(count) ? value : outside;
  };
  entry.step = within(rec.stepIndex(), StepTable(edition).size(), -1);
  entry.toneMode = rec.toneMode();
  entry.ctcss = within(rec.ctcssIndex(), kCtcssToneCount, 0);
  entry.dcs = within(rec.dcsIndex(), kDcsCodeCount, 0);
  entry.highPower = !rec.lowPower();
  entry.lowPowerLevel = within(rec.lowPowerLevel(), kLowPowerLevelTexts.size(), 0);
  entry.alpha = DecodeAlphaTag(rec);
  entry.showAlpha = rec.alphaShow();
  entry.skip = rec.skip();
  entry.mask = !rec.notMasked();
  entry.arts = rec.artsMode();
  entry.pagingMode = rec.pagingMode();
  entry.codeMemory = within(rec.codeMemory(), kPageCodeCount, -1);
  entry.clockShift = rec.clockShift();
  if (IsMemoryChannel(target)) entry.comment = ChannelComment(doc, target);
  return entry;
}

// Builds the record from the entry with the first failing check's message. An empty receive box
// on any memory channel but the first empties the channel instead.
ChannelCheck CheckChannelEntry(const ChannelEntry& entry, int target) {
  const Edition edition = gProgram.edition;
  ChannelCheck check;
  ChannelRecord rec(check.bytes);
  const auto refuse = [&check](const char* message, ChannelEntryField field) {
    check.refusal = message;
    check.field = field;
    return check;
  };

  const std::int32_t rx = ParseFrequencyText(entry.receive);
  if (!WithinLimits(rx)) {
    if (target >= 1 && rx == 0) {
      check.empties = true;
      return check;
    }
    return refuse("A valid receive frequency is required", ChannelEntryField::Receive);
  }
  // The step decides the frequency unit; frequencies must lie on the unit's grid, not the step's.
  rec.setStepIndex(entry.step);
  rec.setFineUnit(StepFineUnit(edition, entry.step));  // no selection is the normal unit
  const std::int32_t unit = FrequencyUnit(rec, edition);
  const UnitCount rxUnits = HertzToUnits(rx, unit);
  if (rxUnits.fit == UnitFit::kOffGrid) {
    return refuse("Receive frequency not valid for current Step Size", ChannelEntryField::Receive);
  }
  // Wide limits admit frequencies the record's 16-bit unit count cannot hold.
  if (rxUnits.fit == UnitFit::kOutOfRange) {
    return refuse("A valid receive frequency is required", ChannelEntryField::Receive);
  }
  rec.setRxUnits(rxUnits.units);
  rec.setShiftMode(entry.shiftMode);

  const UnitCount shift = HertzToShiftUnits(ReadTxShift(entry.txShift));
  if (shift.fit == UnitFit::kOutOfRange) {
    return refuse("TX Shift must 9.95 MHz or less", ChannelEntryField::TxShift);
  }
  if (shift.fit == UnitFit::kOffGrid) {
    return refuse("TX Shift must be a multiple of 50 kHz", ChannelEntryField::TxShift);
  }
  check.shiftUnits = shift.units;
  rec.setShiftUnits(shift.units);
  if (entry.shiftMode == kShiftSplit) {
    const std::int32_t tx = ParseFrequencyText(entry.transmit);
    if (!WithinLimits(tx)) {
      return refuse("A valid transmit frequency is required", ChannelEntryField::Transmit);
    }
    const UnitCount txUnits = HertzToUnits(tx, unit);
    if (txUnits.fit == UnitFit::kOffGrid) {
      return refuse("Transmit frequency not valid for current Step Size",
                    ChannelEntryField::Transmit);
    }
    if (txUnits.fit == UnitFit::kOutOfRange) {
      return refuse("A valid transmit frequency is required", ChannelEntryField::Transmit);
    }
    rec.setTxField(txUnits.units);
  }

  // A list without a selection stores its field's all-ones value.
  rec.setArtsMode(entry.arts);
  rec.setNotMasked(!entry.mask);
  rec.setLowPowerLevel(entry.lowPowerLevel);
  rec.setLowPower(!entry.highPower);
  rec.setAlphaShow(entry.showAlpha);
  rec.setToneMode(entry.toneMode);
  rec.setSkip(entry.skip);
  rec.setClockShift(entry.clockShift);
  rec.setPagingMode(entry.pagingMode);
  rec.setCodeMemory(entry.codeMemory);
  EncodeAlphaTag(rec, entry.alpha.substr(0, kAlphaTagLength));
  rec.setCtcssIndex(entry.ctcss);
  rec.setDcsIndex(entry.dcs);
  return check;
}

void StoreChannelEntry(DocumentData& doc, int target, const ChannelEntry& entry,
                       const ChannelCheck& check) {
  if (check.empties) {
    ClearChannel(doc, target);
    return;
  }
  // The template keeps the shift just checked even for a split channel.
  gChannelTemplate = check.bytes;
  ChannelRecord(gChannelTemplate).setShiftUnits(check.shiftUnits);

  if (IsMemoryChannel(target)) {
    const std::string alpha = entry.alpha.substr(0, kAlphaTagLength);
    SetChannelAlphaText(doc, target, alpha == kNoAlphaTag ? "" : alpha);
    SetChannelProgrammed(doc, target, true);
    SetChannelComment(doc, target, entry.comment);
  }
  TargetRecord(doc, target)->Assign(check.bytes);
}

bool DLGPROCEDITMEMORY(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    // The focus is set by the opening itself.
    case Message::Init: LoadEditor(dlg, static_cast<int>(msg.param)); return false;
    case Message::Command: return OnEditorCommand(dlg, msg.id, msg.notify);
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

int EditChannelDialog(WindowId owner, int target) {
  return Platform().DialogBoxParam(owner, "DlgEditMemory", DLGPROCEDITMEMORY, target);
}

// The working channels are edited on a fresh copy of the document, which replaces the live one
// after OK when any byte differs.
int EditVfoOrHome(WindowId owner, int target) {
  LoadScratchDocument();
  const int result = EditChannelDialog(owner, target);
  if (result < 0) return result;
  CommitScratchDocument(ValidateCurrentChannels);
  return result;
}
