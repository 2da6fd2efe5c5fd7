// SPDX-License-Identifier: GPL-3.0-or-later
// The radio-wide settings: every bit of the image that the settings panel and the paging options
// show, one line a setting, with the label the user knows it by and, for a list, the text of each
// stored value. The dialogs say only which control shows which setting.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "image/bit_field.h"
#include "image/image_layout.h"
#include "image/radio_document.h"

enum class SettingId {
  kGeneralCoverage,
  kCwIdActive,
  kAutoVoiceTime,
  kArtsFastPoll,
  kSubDisplay,
  kArtsBeepOnPoll,
  kScanResume,
  kAutoPowerOff,
  kRxBatterySaver,
  kTxBatterySaver,
  kMemoryOnlyMode,
  kKeypadAutodialMode,
  kTimeout,
  kHalfDeviation,
  kBusyChannelLockout,
  kAutoRepeaterShift,
  kBusyLed,
  kLampMode,
  kDialLock,
  kKeypadLock,
  kPushToTalkLock,
  kLocked,
  kCtcssRinger,
  kKeypadBeep,
  kKnobQuickSelect,
  kMonitorKey,
  kReversePrimary,
  kRinger,
  kLongPttDelay,
  kAnswerBack,
  kFastDtmf,
  kCount
};

// A switch is on when its bit is set, unless the radio stores it the other way round.
enum class OnWhen { kSet, kClear };

struct RadioSetting {
  SettingId id;
  BitField bits;  // byte: the image offset
  // Stand-alone, as a listing of differences would print it: the control's text, with its group's
  // name where the text alone would be ambiguous ("CTCSS ringer").
  std::string_view label;
  std::span<const std::string_view> texts;  // a list: the text of each stored value; else none
  OnWhen onWhen = OnWhen::kSet;
  int beyondTexts = -1;  // the text a stored value past the texts reads as; -1: none

  // A switch.
  constexpr RadioSetting(SettingId setting, BitField field, std::string_view name,
                         OnWhen on = OnWhen::kSet)
      : id(setting), bits(field), label(name), onWhen(on) {}
  // A list.
  constexpr RadioSetting(SettingId setting, BitField field, std::string_view name,
                         std::span<const std::string_view> valueTexts, int beyond = -1)
      : id(setting), bits(field), label(name), texts(valueTexts), beyondTexts(beyond) {}

  constexpr bool IsList() const { return !texts.empty(); }
  constexpr int TextCount() const { return static_cast<int>(texts.size()); }
  // The text a stored value reads as, or -1 when it has none.
  constexpr int TextIndex(int value) const { return value < TextCount() ? value : beyondTexts; }

  int Read(const RadioImage& image) const { return bits.Read(image.bytes.data()); }
  // Stores the low bits of value; the byte's other bits are kept.
  void Write(RadioImage& image, int value) const { bits.Write(image.bytes.data(), value); }
  bool IsOn(const RadioImage& image) const {
    return (Read(image) != 0) != (onWhen == OnWhen::kClear);
  }
  void SetOn(RadioImage& image, bool on) const {
    Write(image, on != (onWhen == OnWhen::kClear) ? 1 : 0);
  }
};

inline constexpr std::string_view kAutoVoiceTimeTexts[] = {
    "Off",    "1 sec",  "2 secs", "3 secs", "4 secs", "5 secs",
    "6 secs", "7 secs", "8 secs", "9 secs", "10 secs"};  // the seconds; 11-15 have no text
inline constexpr std::string_view kScanResumeTexts[] = {"Signal drop", "5 seconds"};
inline constexpr std::string_view kAutoPowerOffTexts[] = {"Off", "30 minutes", "1 hour", "8 hours"};
inline constexpr std::string_view kRxBatterySaverTexts[] = {
    "Off", "Automatic", "1:1", "1:2", "1:3", "1:4", "1:5", "1:6", "1:7", "1:8", "1:9", "1:10"};
inline constexpr std::string_view kLampModeTexts[] = {"Continuous", "5 seconds", "Any key"};
inline constexpr std::string_view kKnobQuickSelectTexts[] = {
    "None",        "RX save", "Auto power off", "Repeater shift", "Step size", "TX save",
    "Keypad beep", "Squelch", "Page modes",     "Page codes",     "Autodial"};
inline constexpr std::string_view kRingerTexts[] = {"Off", "1 Ring", "3 Rings", "5 Rings"};

// By image offset. Bits of these bytes that no line names belong to nobody and are kept as they
// are. A bit claimed twice or a list too wide for its field fails the build (radio_settings.cpp).
// clang-format off
inline constexpr std::array<RadioSetting, static_cast<int>(SettingId::kCount)> kRadioSettings{{
  //                              offset, bit, width
  // Bit 15 of the first state word; see kGeneralCoverageMirror.
  {SettingId::kGeneralCoverage,    {0x017, 7, 1}, "General coverage receive"},
  {SettingId::kCwIdActive,         {0x028, 7, 1}, "CW Id active"},
  {SettingId::kAutoVoiceTime,      {0x04C, 0, 4}, "Auto Voice Time", kAutoVoiceTimeTexts},
  {SettingId::kArtsFastPoll,       {0x04C, 5, 1}, "ARTS fast poll"},
  {SettingId::kSubDisplay,         {0x04C, 7, 1}, "Sub display"},
  {SettingId::kArtsBeepOnPoll,     {0x04D, 1, 1}, "ARTS beep on poll", OnWhen::kClear},
  {SettingId::kScanResume,         {0x04D, 3, 1}, "Scan Resume", kScanResumeTexts},
  {SettingId::kAutoPowerOff,       {0x04D, 6, 2}, "Auto Power Off", kAutoPowerOffTexts},
  // 12-15 have no text and read as "Off".
  {SettingId::kRxBatterySaver,     {0x04E, 0, 4}, "RX Battery Saver", kRxBatterySaverTexts, 0},
  {SettingId::kTxBatterySaver,     {0x04E, 4, 1}, "TX battery saver"},
  {SettingId::kMemoryOnlyMode,     {0x04E, 6, 1}, "Memory only mode"},
  {SettingId::kKeypadAutodialMode, {0x04E, 7, 1}, "Keypad autodial mode"},
  {SettingId::kTimeout,            {0x04F, 4, 1}, "Timeout"},
  {SettingId::kHalfDeviation,      {0x050, 2, 1}, "Half deviation"},
  {SettingId::kBusyChannelLockout, {0x050, 3, 1}, "Busy chan lockout"},
  {SettingId::kAutoRepeaterShift,  {0x050, 4, 1}, "Auto repeater shift"},
  {SettingId::kBusyLed,            {0x050, 5, 1}, "Busy LED"},
  {SettingId::kLampMode,           {0x051, 0, 2}, "Lamp Mode", kLampModeTexts},
  {SettingId::kDialLock,           {0x051, 2, 1}, "DL - Dial"},
  {SettingId::kKeypadLock,         {0x051, 3, 1}, "KL - Keypad"},
  {SettingId::kPushToTalkLock,     {0x051, 4, 1}, "PL - Push to talk"},
  {SettingId::kLocked,             {0x051, 5, 1}, "Locked"},
  // Bit 14 of the little-endian settings word at 0x050.
  {SettingId::kCtcssRinger,        {0x051, 6, 1}, "CTCSS ringer"},
  {SettingId::kKeypadBeep,         {0x051, 7, 1}, "Keypad beep"},
  {SettingId::kKnobQuickSelect,    {0x054, 0, 4}, "Knob Quick Select", kKnobQuickSelectTexts},
  {SettingId::kMonitorKey,         {0x054, 4, 1}, "Mon/T.Call is Monitor", OnWhen::kClear},
  {SettingId::kReversePrimary,     {0x054, 5, 1}, "Reverse primary on Hm/Rv", OnWhen::kClear},
  {SettingId::kRinger,             {0x55C, 0, 2}, "Ringer", kRingerTexts},
  {SettingId::kLongPttDelay,       {0x55C, 2, 1}, "Long PTT Delay"},
  {SettingId::kAnswerBack,         {0x55C, 3, 1}, "Answer back"},
  // The bit says slow.
  {SettingId::kFastDtmf,           {0x55C, 4, 1}, "Fast DTMF speed", OnWhen::kClear},
}};
// clang-format on

constexpr const RadioSetting& Setting(SettingId id) {
  return kRadioSettings[static_cast<std::size_t>(id)];
}

// General coverage lives in bit 15 of both state words: the panel shows the first and writes
// both.
inline constexpr BitField kGeneralCoverageMirror{0x01B, 7, 1};
// In memory-only mode the radio expects bits 5, 4, 3 of both state words to read 1, 0, 0.
inline constexpr std::array<int, 2> kStateWordLowBytes{kStateWordOffset, kSecondStateWordOffset};
inline constexpr std::uint8_t kMemoryOnlyStateSet = 0x20;
inline constexpr std::uint8_t kMemoryOnlyStateClear = 0x18;

// The keypad type is no bit field of its own (the KeypadNibble and the RadioTypeByte change
// together, see SetKeypadType); its lists show these, the 99-channel keypad second.
inline constexpr std::array<std::string_view, 2> kKeypadTypeTexts{"A06/A16: 30ch", "A16D/S: 99ch"};
