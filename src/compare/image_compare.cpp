// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison reads every field through the codec that owns it (the channel record, the
// settings table, the page code slot) and marks the bits each field covers, so whatever differs
// outside every field is still reported, as offsets.
#include "compare/image_compare.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>

#include "channels/channel_ops.h"
#include "channels/channel_tables.h"
#include "image/image_layout.h"
#include "image/page_code_slot.h"
#include "image/radio_settings.h"
#include "image/radio_text.h"

namespace {

using ImageMask = std::array<std::uint8_t, kImageSize>;

// Takes its argument by value, so the trimming touches only this copy. The quotes keep an empty
// text visible as "", and two texts that differ only in trailing spaces come out equal.
std::string Quoted(std::string text) {
  TrimTrailingSpaces(text);
  return "\"" + text + "\"";
}

std::string OnOff(bool on) {
  return on ? "on" : "off";
}

// Three digits at least, so 498 gives "0x1F2" and 5 gives "0x005". A 32-bit int needs at most 11
// characters with the terminator, which fits the buffer.
std::string Hex(int offset) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%03X", offset);
  return text;
}

// "what before -> after", the form of every changed field.
std::string Change(std::string_view what, std::string_view before, std::string_view after,
                   std::string_view unit = {}) {
  // Change("Bank 1:", "10", "12", "channels") gives "Bank 1: 10 -> 12 channels". A colon after the
  // label is the caller's to supply, and an empty unit leaves no trailing space.
  std::string text(what);
  text += " ";
  text += before;
  text += " -> ";
  text += after;
  if (!unit.empty()) {
    text += " ";
    text += unit;
  }
  return text;
}

// A value outside the table is printed as its number, so damaged or unknown data still yields a
// readable line: with four texts, 2 gives the third text and 7 gives "7".
template <typename Texts>
std::string TextOf(const Texts& texts, int value) {
  if (value >= 0 && value < static_cast<int>(texts.size())) return std::string(texts[value]);
  return std::to_string(value);
}

// The table holds tenths of a hertz: 885 splits into 88 and 5 and prints "88.5 Hz". An index past
// the table is named by its number; a negative one is not expected.
std::string CtcssText(int index) {
  if (index >= kCtcssToneCount) return "tone #" + std::to_string(index);
  char text[16];
  std::snprintf(text, sizeof text, "%d.%d Hz", CtcssTones[index] / 10, CtcssTones[index] % 10);
  return text;
}

// Codes are padded to three digits, so 23 reads "023". An index past the table is shown as stored
// instead of being looked up.
std::string DcsText(int index) {
  if (index >= kDcsCodeCount) return "code #" + std::to_string(index);
  char text[8];
  std::snprintf(text, sizeof text, "%03d", static_cast<int>(DcsCodes[index]));
  return text;
}

bool UsesCtcss(ConstChannelRecord rec) {
  return rec.toneMode() == kToneEncode || rec.toneMode() == kToneSquelch;
}

// The tone as the editor shows it: the mode with the tone or code it uses.
std::string ToneText(ConstChannelRecord rec) {
  std::string text(kToneModeTexts[rec.toneMode()]);
  if (UsesCtcss(rec)) text += " " + CtcssText(rec.ctcssIndex());
  if (rec.toneMode() == kToneDcs) text += " " + DcsText(rec.dcsIndex());
  return text;
}

// "High" hides the stored low power level. RecordChanges compares that level on its own when both
// power texts are equal.
std::string PowerText(ConstChannelRecord rec) {
  return rec.lowPower() ? TextOf(kLowPowerLevelTexts, rec.lowPowerLevel()) : "High";
}

// Indexed by shiftMode(), so the order of the texts must follow the stored values of that field.
constexpr std::array<std::string_view, 4> kShiftTexts = {"Simplex", "Minus", "Plus", "Split"};

std::string StepText(ConstChannelRecord rec, Edition edition) {
  // The step table depends on the edition, so one stored index can name different steps. An index
  // past the end of the table prints as "#" and the number.
  const auto steps = StepTable(edition);
  const int index = rec.stepIndex();
  return index < static_cast<int>(steps.size()) ? std::string(steps[index].text)
                                                : "#" + std::to_string(index);
}

std::string MegaHertz(std::int32_t hz) {
  return FormatFrequency(hz);
}

// One record's fields, field by field, in the order the editor shows them.
std::vector<std::string> RecordChanges(ConstChannelRecord a, ConstChannelRecord b,
                                       Edition edition) {
  // An empty result means that no field reads differently, not that the bytes are equal: bits
  // outside RecordMask may still differ, and UnexplainedBytes reports those.
  std::vector<std::string> changes;
  // Compares the displayed texts, not the stored bits. Stored values that read alike give no line
  // here, which is why the frequency unit, the transmit field and the low power level get a second
  // look below.
  const auto field = [&](std::string_view what, const std::string& before, const std::string& after,
                         std::string_view unit = {}) {
    if (before != after) changes.push_back(Change(what, before, after, unit));
  };
  field("receive", MegaHertz(ReceiveFrequency(a, edition)), MegaHertz(ReceiveFrequency(b, edition)),
        "MHz");
  field("step", StepText(a, edition), StepText(b, edition));
  // A different unit can still give the same receive frequency, and the receive line then stays
  // silent. Without this line the change would be lost, because RecordMask counts the unit bit as
  // covered.
  if (a.fineUnit() != b.fineUnit() &&
      ReceiveFrequency(a, edition) == ReceiveFrequency(b, edition)) {
    field("frequency unit", std::to_string(FrequencyUnit(a, edition)) + " Hz",
          std::to_string(FrequencyUnit(b, edition)) + " Hz");
  }
  field("shift", TextOf(kShiftTexts, a.shiftMode()), TextOf(kShiftTexts, b.shiftMode()));
  // One split side is enough to compare transmit frequencies: from Minus to Split, an offset on
  // one side and a frequency on the other would not be comparable. ExplainRecord uses the same
  // condition to cover byte 11.
  const bool split = a.shiftMode() == kShiftSplit || b.shiftMode() == kShiftSplit;
  if (split) {
    field("transmit", MegaHertz(TransmitFrequency(a, edition)),
          MegaHertz(TransmitFrequency(b, edition)), "MHz");
    // Two different stored fields can lead to one transmit frequency. The raw numbers are then
    // shown, since the field's bytes are covered and would not reach the byte listing.
    if (TransmitFrequency(a, edition) == TransmitFrequency(b, edition) &&
        a.txField() != b.txField()) {
      field("transmit field", std::to_string(a.txField()), std::to_string(b.txField()));
    }
  } else {
    field("offset", MegaHertz(ShiftFrequency(a)), MegaHertz(ShiftFrequency(b)), "MHz");
  }
  field("name", Quoted(DecodeAlphaTag(a)), Quoted(DecodeAlphaTag(b)));
  field("show name", OnOff(a.alphaShow()), OnOff(b.alphaShow()));
  // If the tone line changes and either side uses a CTCSS tone, that line already names the tone,
  // so the separate CTCSS line is left out; DCS follows the same rule. If both tone texts are
  // equal, a stored but unused tone or code can still differ and gets its own line.
  const std::string toneA = ToneText(a);
  const std::string toneB = ToneText(b);
  field("tone", toneA, toneB);
  // A tone or code that the tone mode does not use is still stored and still travels.
  const bool toneNamesCtcss = toneA != toneB && (UsesCtcss(a) || UsesCtcss(b));
  if (!toneNamesCtcss) field("CTCSS tone", CtcssText(a.ctcssIndex()), CtcssText(b.ctcssIndex()));
  const bool toneNamesDcs =
      toneA != toneB && (a.toneMode() == kToneDcs || b.toneMode() == kToneDcs);
  if (!toneNamesDcs) field("DCS code", DcsText(a.dcsIndex()), DcsText(b.dcsIndex()));
  const std::string powerA = PowerText(a);
  const std::string powerB = PowerText(b);
  field("power", powerA, powerB);
  // With both sides at high power the texts match although the stored levels may differ. If both
  // are low, a different level already shows in the power line and this branch is skipped.
  if (powerA == powerB) {
    field("low power level", TextOf(kLowPowerLevelTexts, a.lowPowerLevel()),
          TextOf(kLowPowerLevelTexts, b.lowPowerLevel()));
  }
  field("ARTS", TextOf(kArtsModeTexts, a.artsMode()), TextOf(kArtsModeTexts, b.artsMode()));
  field("paging", TextOf(kPagingModeTexts, a.pagingMode()),
        TextOf(kPagingModeTexts, b.pagingMode()));
  field("code memory", TextOf(kCodeMemoryTexts, a.codeMemory()),
        TextOf(kCodeMemoryTexts, b.codeMemory()));
  field("skip", OnOff(a.skip()), OnOff(b.skip()));
  // The record stores the opposite sense: a set bit means not masked, hence the negation to show
  // the mask as on or off.
  field("mask", OnOff(!a.notMasked()), OnOff(!b.notMasked()));
  field("clock shift", OnOff(a.clockShift()), OnOff(b.clockShift()));
  return changes;
}

// The bits of a record that its fields cover; byte 11 belongs to a split frequency only.
std::array<std::uint8_t, kChannelRecordSize> RecordMask(bool split) {
  // Keep this in step with RecordChanges. A bit covered here but not compared there would change
  // without being reported; a bit compared there but missing here would be reported again among
  // the other bytes.
  std::array<std::uint8_t, kChannelRecordSize> mask{};
  for (const BitField& f :
       {ChannelFields::kStepIndex, ChannelFields::kFineUnit, ChannelFields::kArtsMode,
        ChannelFields::kNotMasked, ChannelFields::kShiftMode, ChannelFields::kLowPowerLevel,
        ChannelFields::kLowPower, ChannelFields::kAlphaShow, ChannelFields::kToneMode,
        ChannelFields::kSkip, ChannelFields::kClockShift, ChannelFields::kPagingMode,
        ChannelFields::kCodeMemory, ChannelFields::kCtcssIndex, ChannelFields::kDcsIndex}) {
    // Several fields can share a byte, so their bits are added with OR; an assignment would drop
    // the fields marked earlier.
    mask[f.byte] |= f.Mask();
  }
  for (int i = 0; i < 3; ++i) mask[ChannelFields::kAlphaByte + i] = 0xFF;
  mask[ChannelFields::kRxUnitsByte] = mask[ChannelFields::kRxUnitsByte + 1] = 0xFF;
  mask[ChannelFields::kTxFieldByte] = 0xFF;
  // Without a split frequency this byte stays uncovered, so a difference in it ends up in the byte
  // listing instead of vanishing.
  if (split) mask[ChannelFields::kTxFieldByte + 1] = 0xFF;
  return mask;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// "146.520 MHz "CALL"": how an added or emptied channel is recognised.
std::string ChannelGist(ConstChannelRecord rec, Edition edition) {
  std::string text = MegaHertz(ReceiveFrequency(rec, edition)) + " MHz";
  std::string name = DecodeAlphaTag(rec);
  if (!IsBlankText(name)) text += " " + Quoted(name);
  return text;
}

// Takes the slot number counted from 0 and shows it counted from 1: slot 0 is "channel 1".
std::string ChannelName(int n) {
  return "channel " + std::to_string(n + 1);
}

// Holds two results that grow together: the lines in out_ and, in explained_, the image bits some
// field accounts for. A section that reports a field must also mark its bits, whether or not they
// differ, or the final byte listing would repeat the change.
class Comparer {
 public:
  Comparer(const DocumentData& a, const DocumentData& b, Edition edition)
      : a_(a), b_(b), edition_(edition) {}

  // UnexplainedBytes must come last, since it reads the marks all the other sections leave. The
  // sort is stable, so lines with the same offset keep the order in which they were added. The
  // result is moved out of the member, so one Comparer serves one run.
  std::vector<ImageDifference> Run() {
    Keypad();
    CurrentChannel();
    Callsign();
    Settings();
    Banks();
    Record(kHomeChannelOffset, "Home", HomeRecord(a_), HomeRecord(b_));
    Record(kVfoAOffset, "VFO A", VfoARecord(a_), VfoARecord(b_));
    Record(kVfoBOffset, "VFO B", VfoBRecord(a_), VfoBRecord(b_));
    Channels();
    Autodial();
    PageCodes();
    std::stable_sort(
        out_.begin(), out_.end(),
        [](const ImageDifference& x, const ImageDifference& y) { return x.offset < y.offset; });
    UnexplainedBytes();
    return std::move(out_);
  }

 private:
  void Add(ImageDifference::Kind kind, int offset, std::string text) {
    out_.push_back({kind, offset, std::move(text)});
  }
  // With the default base, field.byte is an offset into the whole image, as the settings table
  // gives it.
  void Explain(const BitField& field, int base = 0) {
    explained_[base + field.byte] |= field.Mask();
  }
  void ExplainBytes(int offset, int count) {
    for (int i = 0; i < count; ++i) explained_[offset + i] = 0xFF;
  }
  std::uint8_t A(int offset) const { return a_.image[offset]; }
  std::uint8_t B(int offset) const { return b_.image[offset]; }

  void Keypad() {
    const auto& texts = kKeypadTypeTexts;
    const bool keypadA = HasNinetyNineChannelKeypad(a_.image);
    const bool keypadB = HasNinetyNineChannelKeypad(b_.image);
    if (keypadA != keypadB) {
      Add(ImageDifference::Kind::kSetting, kKeypadNibbleOffset,
          Change("Keypad:", texts[keypadA], texts[keypadB]));
    }
    // Only the keypad nibble is marked, so a difference in the other half of the byte is still
    // listed.
    explained_[kKeypadNibbleOffset] |= kKeypadNibbleMask;
    // The channel count is a bit apart from the keypad type, so either can change without the
    // other and each has its own line.
    if (HasNinetyNineChannels(a_.image) != HasNinetyNineChannels(b_.image)) {
      Add(ImageDifference::Kind::kSetting, kRadioTypeByteOffset,
          Change("Channels:", std::to_string(ChannelCount(a_)), std::to_string(ChannelCount(b_))));
    }
    explained_[kRadioTypeByteOffset] |= kNinetyNineChannelBit;
  }

  void CurrentChannel() {
    // The bank is shown as stored while the position is stored from 0 and shown from 1: bytes 1
    // and 4 read "bank 1 position 5". A change in either byte gives one line naming both.
    const auto position = [](const DocumentData& doc, int offset) {
      return "bank " + std::to_string(doc.image[offset]) + " position " +
             std::to_string(doc.image[offset + 1] + 1);
    };
    if (A(kCurrentBankOffset) != B(kCurrentBankOffset) ||
        A(kCurrentPositionOffset) != B(kCurrentPositionOffset)) {
      Add(ImageDifference::Kind::kSetting, kCurrentBankOffset,
          Change("Current memory channel:", position(a_, kCurrentBankOffset),
                 position(b_, kCurrentBankOffset)));
    }
    ExplainBytes(kCurrentBankOffset, 2);
    for (int bank = 0; bank < kBankCount; ++bank) {
      const int offset = kBankPositionsOffset + bank;
      if (A(offset) != B(offset)) {
        Add(ImageDifference::Kind::kSetting, offset,
            Change("Bank " + std::to_string(bank + 1) + " remembered position:",
                   std::to_string(A(offset) + 1), std::to_string(B(offset) + 1)));
      }
    }
    ExplainBytes(kBankPositionsOffset, kBankCount);
  }

  void Callsign() {
    const auto text = [](const DocumentData& doc) {
      return Quoted(DecodeRadioText({doc.image.bytes.data() + kCallsignOffset, kCallsignLength}));
    };
    // The decoded texts are compared, not the bytes. Bytes that read alike, such as different runs
    // of trailing spaces, count as no change.
    if (text(a_) != text(b_)) {
      Add(ImageDifference::Kind::kSetting, kCallsignOffset,
          Change("Callsign:", text(a_), text(b_)));
    }
    ExplainBytes(kCallsignOffset, kCallsignLength);
  }

  // A list value without a text of its own gives a negative TextIndex and is printed as its
  // number.
  static std::string SettingText(const RadioSetting& setting, const RadioImage& image) {
    if (!setting.IsList()) return OnOff(setting.IsOn(image));
    const int value = setting.Read(image);
    const int index = setting.TextIndex(value);
    return index >= 0 ? std::string(setting.texts[index]) : std::to_string(value);
  }

  void Settings() {
    for (const RadioSetting& setting : kRadioSettings) {
      const std::string before = SettingText(setting, a_.image);
      const std::string after = SettingText(setting, b_.image);
      const bool differs = setting.Read(a_.image) != setting.Read(b_.image);
      if (differs) {
        // Two stored values can read alike ("Off" beyond the list): the number tells them apart.
        Add(ImageDifference::Kind::kSetting, setting.bits.byte,
            before != after ? Change(std::string(setting.label) + ":", before, after)
                            : Change(std::string(setting.label) + ":",
                                     before + " (" + std::to_string(setting.Read(a_.image)) + ")",
                                     after + " (" + std::to_string(setting.Read(b_.image)) + ")"));
      }
      Explain(setting.bits);
      // The mirrors the panel writes along with a setting change with it.
      if (differs && setting.id == SettingId::kGeneralCoverage) Explain(kGeneralCoverageMirror);
      // Mirrors are covered only when the setting itself differs. A mirror bit that changed alone
      // stays unmarked and appears in the byte listing.
      if (differs && setting.id == SettingId::kMemoryOnlyMode) {
        for (int offset : kStateWordLowBytes) {
          explained_[offset] |= kMemoryOnlyStateSet | kMemoryOnlyStateClear;
        }
      }
    }
  }

  void Banks() {
    for (int bank = 0; bank < kBankCount; ++bank) {
      const int offset = kBankSizesOffset + bank;
      if (A(offset) != B(offset)) {
        Add(ImageDifference::Kind::kSetting, offset,
            Change("Bank " + std::to_string(bank + 1) + ":", std::to_string(A(offset)),
                   std::to_string(B(offset)), "channels"));
      }
    }
    ExplainBytes(kBankSizesOffset, kBankCount);
  }

  void Record(int offset, const std::string& name, ConstChannelRecord a, ConstChannelRecord b) {
    const std::vector<std::string> changes = RecordChanges(a, b, edition_);
    if (!changes.empty())
      Add(ImageDifference::Kind::kChannel, offset, name + ": " + Joined(changes));
    ExplainRecord(offset, a, b);
  }

  void ExplainRecord(int offset, ConstChannelRecord a, ConstChannelRecord b) {
    // The mask is marked for both records together, so one split side is enough to cover byte 11
    // for the pair.
    const auto mask = RecordMask(a.shiftMode() == kShiftSplit || b.shiftMode() == kShiftSplit);
    for (int i = 0; i < kChannelRecordSize; ++i) explained_[offset + i] |= mask[i];
  }

  // The empty-map bits that belong to channel slots, found by marking every slot of a 99-channel
  // radio empty through the channel codec.
  void ExplainEmptyMaps() {
    // The probe lets the channel codec say where its map bits are, so the layout is not repeated
    // here. Whatever bit is set in the probe afterwards counts as covered.
    auto probe = std::make_unique<DocumentData>();
    probe->Clear();
    probe->image[kRadioTypeByteOffset] = kNinetyNineChannelBit;
    for (int n = 0; n < kMaxChannels; ++n) SetChannelProgrammed(*probe, n, false);
    for (int offset = 0; offset < kImageSize; ++offset) {
      // The radio type byte is skipped because its bit was set by hand above to reach all the
      // slots. Keypad() marks that bit itself.
      if (offset != kRadioTypeByteOffset) explained_[offset] |= probe->image[offset];
    }
  }

  void Channels() {
    ExplainEmptyMaps();
    // The larger count is used, so when a 30-channel image meets a 99-channel one, the slots
    // beyond the thirtieth are compared too.
    const int count = std::max(ChannelCount(a_), ChannelCount(b_));
    // movedFrom[to] holds the slot a record came from, or -1. source marks slots already matched,
    // so with duplicate records one source cannot explain two destinations.
    std::vector<int> movedFrom(count, -1);  // by destination
    std::vector<bool> source(count, false);
    const auto record = [](const DocumentData& doc, int n) {
      return ConstChannelRecord(doc.image.bytes.data() + ChannelSlotOffset(n));
    };
    const auto sameRecord = [](ConstChannelRecord x, ConstChannelRecord y) {
      return x.ToBytes() == y.ToBytes();
    };
    // Two empty slots count as unchanged even if their leftover bytes differ. If both are
    // programmed, all 12 bytes are compared, including bits no field covers.
    const auto changed = [&](int n) {
      return IsChannelProgrammed(a_, n) != IsChannelProgrammed(b_, n) ||
             (IsChannelProgrammed(b_, n) && !sameRecord(record(a_, n), record(b_, n)));
    };
    // A channel whose record now stands in another changed slot, and is gone from its own, moved.
    for (int to = 0; to < count; ++to) {
      // Channel 3 emptied and its record now in channel 5 gives movedFrom[4] = 2. Swapping
      // channels 1 and 2 gives two moves, since both slots changed. Copying channel 1 to an empty
      // channel 2 is no move: channel 1 did not change, so channel 2 is reported as added.
      if (!IsChannelProgrammed(b_, to) || !changed(to)) continue;
      for (int from = 0; from < count; ++from) {
        if (from == to || source[from] || !IsChannelProgrammed(a_, from) || !changed(from))
          continue;
        if (!sameRecord(record(a_, from), record(b_, to))) continue;
        movedFrom[to] = from;
        source[from] = true;
        break;
      }
    }
    for (int n = 0; n < count; ++n) {
      const int offset = ChannelSlotOffset(n);
      const bool inA = IsChannelProgrammed(a_, n);
      const bool inB = IsChannelProgrammed(b_, n);
      // This comes before the cases below because the last one takes the marks back: for a slot
      // empty on both sides, the marks are cleared so that differing leftovers reach the byte
      // listing.
      ExplainRecord(offset, record(a_, n), record(b_, n));
      // A moved record is the same 12 bytes, and what is left in a slot now empty is not used.
      if (movedFrom[n] >= 0 || (inA && !inB)) ExplainBytes(offset, kChannelRecordSize);
      if (movedFrom[n] >= 0) {
        Add(ImageDifference::Kind::kChannel, offset,
            ChannelName(movedFrom[n]) + " moved to " + ChannelName(n));
      } else if (inA && !inB) {
        // An emptied slot that was the source of a move is already named in the line of its
        // destination.
        if (!source[n]) {
          Add(ImageDifference::Kind::kChannel, offset,
              ChannelName(n) + ": emptied (was " + ChannelGist(record(a_, n), edition_) + ")");
        }
      } else if (!inA && inB) {
        Add(ImageDifference::Kind::kChannel, offset,
            ChannelName(n) + ": added " + ChannelGist(record(b_, n), edition_));
      } else if (inA && inB) {
        // The records may differ only in bits outside the fields. The list is then empty, no line
        // is added here, and the byte listing shows the offset.
        const std::vector<std::string> changes =
            RecordChanges(record(a_, n), record(b_, n), edition_);
        if (!changes.empty()) {
          Add(ImageDifference::Kind::kChannel, offset, ChannelName(n) + ": " + Joined(changes));
        }
      } else {
        // Neither side uses the slot's bytes: what differs there is left to the byte listing.
        for (int i = 0; i < kChannelRecordSize; ++i) explained_[offset + i] = 0;
      }
    }
  }

  static int DigitCount(const RadioImage& image, int memory) {
    return image[kAutodialOffset + kAutodialLength * memory] >> 4;
  }

  // The count in the high nibble of byte 0, digit 1 in its low nibble, then two a byte.
  static std::string AutodialText(const RadioImage& image, int memory) {
    const std::uint8_t* bytes = image.bytes.data() + kAutodialOffset + kAutodialLength * memory;
    std::string digits;
    for (int d = 0; d < DigitCount(image, memory); ++d) {
      // Digits are counted from 0 here: 0 is the low nibble of byte 0, 1 the high and 2 the low
      // nibble of byte 1. The bytes 0x31 0x23 hold the count 3 and the digits 1, 2, 3.
      const std::uint8_t byte = bytes[(d + 1) / 2];
      digits += HexDigitChar(d % 2 == 1 ? byte >> 4 : byte & 0x0F);
    }
    DtmfLettersToSymbols(digits);
    return digits.empty() ? "(none)" : digits;
  }

  void Autodial() {
    for (int memory = 0; memory < kAutodialCount; ++memory) {
      const int offset = kAutodialOffset + kAutodialLength * memory;
      const std::string before = AutodialText(a_.image, memory);
      const std::string after = AutodialText(b_.image, memory);
      if (before != after) {
        Add(ImageDifference::Kind::kSetting, offset,
            Change("Autodial " + std::to_string(memory + 1) + ":", before, after));
      }
      // The larger count covers digits present on one side only. With counts 3 and 5, five digits
      // are marked, which together with the count nibble fill bytes 0 to 2; nibbles past both
      // counts remain for the byte listing.
      const int digits = std::max(DigitCount(a_.image, memory), DigitCount(b_.image, memory));
      explained_[offset] |= 0xF0;
      for (int d = 0; d < digits; ++d) {
        explained_[offset + (d + 1) / 2] |= d % 2 == 1 ? 0xF0 : 0x0F;
      }
    }
  }

  // Slots 0 and 1 have names of their own, so numbering starts at slot 2, which is "Page code 1:".
  static std::string PageCodeName(int slot) {
    if (slot == 0) return "Page code C:";
    if (slot == 1) return "Personal page code:";
    return "Page code " + std::to_string(slot - 1) + ":";
  }

  static std::string PageCodeText(const RadioImage& image, int slot) {
    const PageCodeSlot code = ReadPageCodeSlot(image, slot);
    std::string text;
    for (int digit : code.digits) text += HexDigitChar(digit);
    return code.decode ? text + " (decode)" : text;
  }

  void PageCodes() {
    auto probe = std::make_unique<RadioImage>();
    probe->bytes.fill(0);
    for (int slot = 0; slot < kPageCodeCount; ++slot) {
      const std::string before = PageCodeText(a_.image, slot);
      const std::string after = PageCodeText(b_.image, slot);
      const int offset = kPageCodesOffset + 2 * slot;
      if (before != after) {
        Add(ImageDifference::Kind::kSetting, offset, Change(PageCodeName(slot), before, after));
      }
      // Three digits of 15 and the decode flag set the bits the codec uses for this slot. In an
      // otherwise zero image, the slot's two bytes then serve as its mask.
      WritePageCodeSlot(*probe, slot, {{15, 15, 15}, true});
      explained_[offset] |= (*probe)[offset];
      explained_[offset + 1] |= (*probe)[offset + 1];
    }
  }

  // Runs of differing bytes that no field above covers: "0x1F2-0x1F4".
  void UnexplainedBytes() {
    std::string runs;
    for (int offset = 0; offset < kImageSize;) {
      // The XOR keeps the bits that differ, and the inverted marks remove those a field covers.
      // For 0x5A and 0x5B only bit 0 differs: it is stray if just the high nibble is covered, and
      // not if bit 0 is.
      const auto stray = [&](int at) { return ((A(at) ^ B(at)) & ~explained_[at]) != 0; };
      if (!stray(offset)) {
        ++offset;
        continue;
      }
      int end = offset;
      while (end + 1 < kImageSize && stray(end + 1)) ++end;
      runs += (runs.empty() ? "" : ", ") + Hex(offset) + (end > offset ? "-" + Hex(end) : "");
      offset = end + 1;
    }
    // All runs share one line. Its offset, kImageSize, lies past every byte of the image, which
    // matches its place at the end.
    if (!runs.empty()) Add(ImageDifference::Kind::kBytes, kImageSize, "Other bytes: " + runs);
  }

  // References, not copies: both documents must outlive the Comparer.
  const DocumentData& a_;
  const DocumentData& b_;
  Edition edition_;
  // Starts at zero, meaning that no bit is covered until a section marks it.
  ImageMask explained_{};
  std::vector<ImageDifference> out_;
};

}  // namespace

// Counts lines, not slots: a channel moved to an empty slot counts once although two slots
// changed, and a swap counts twice.
int ImageComparison::ChangedChannels() const {
  return static_cast<int>(std::count_if(differences.begin(), differences.end(), [](const auto& d) {
    return d.kind == ImageDifference::Kind::kChannel;
  }));
}

// The line of other bytes is in neither count, so both counts can be 0 while Same() is false.
int ImageComparison::ChangedSettings() const {
  return static_cast<int>(std::count_if(differences.begin(), differences.end(), [](const auto& d) {
    return d.kind == ImageDifference::Kind::kSetting;
  }));
}

std::vector<std::string> ImageComparison::Lines() const {
  std::vector<std::string> lines;
  for (const ImageDifference& difference : differences) lines.push_back(difference.text);
  return lines;
}

// The order of the arguments matters: a channel found only in the second document is added, and
// one found only in the first is emptied.
ImageComparison CompareImages(const DocumentData& before, const DocumentData& after,
                              Edition edition) {
  return {Comparer(before, after, edition).Run()};
}
