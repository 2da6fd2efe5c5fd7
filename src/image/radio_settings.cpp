// SPDX-License-Identifier: GPL-3.0-or-later
// The settings table's own checks, made once at compile time: a wrong line is a build error.
#include "image/radio_settings.h"

namespace {
constexpr bool EachLineSitsAtItsId() {
  for (std::size_t i = 0; i < kRadioSettings.size(); ++i) {
    if (kRadioSettings[i].id != static_cast<SettingId>(i)) return false;
  }
  return true;
}
// A wrong bit usually shows as two settings claiming the same one.
constexpr bool NoTwoSettingsShareABit() {
  for (std::size_t i = 0; i < kRadioSettings.size(); ++i) {
    for (std::size_t j = i + 1; j < kRadioSettings.size(); ++j) {
      const BitField a = kRadioSettings[i].bits;
      const BitField b = kRadioSettings[j].bits;
      if (a.byte == b.byte && (a.Mask() & b.Mask()) != 0) return false;
    }
  }
  return true;
}
// A list's texts fit its field; a switch is one bit.
constexpr bool EachSettingFitsItsWidth() {
  for (const RadioSetting& s : kRadioSettings) {
    const BitField b = s.bits;
    if (b.byte < 0 || b.byte >= kImageSize || b.shift + b.width > 8) return false;
    if (s.IsList() ? s.TextCount() > (1 << b.width) : b.width != 1) return false;
  }
  return true;
}
// Every setting lies in a place the image layout gives to settings.
constexpr bool EachSettingInASettingsRegion() {
  for (const RadioSetting& s : kRadioSettings) {
    const int at = s.bits.byte;
    const bool inSettings = at >= kSettingsOffset && at < kSettingsOffset + kSettingsLength;
    const bool inStateWord = at == kStateWordOffset + 1;
    if (!inSettings && !inStateWord && at != kCwIdFlagOffset && at != kPagingOptionsOffset) {
      return false;
    }
  }
  return true;
}
static_assert(EachLineSitsAtItsId(), "kRadioSettings: a line out of SettingId order");
static_assert(EachSettingInASettingsRegion(), "kRadioSettings: a setting outside the settings");
static_assert(NoTwoSettingsShareABit(), "kRadioSettings: two settings claim the same bit");
static_assert(EachSettingFitsItsWidth(), "kRadioSettings: a field too narrow for its values");
}  // namespace
