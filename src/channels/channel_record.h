// SPDX-License-Identifier: GPL-3.0-or-later
// The 12-byte channel record of a memory channel, VFO A, VFO B or the Home channel: its field
// layout, a typed view over the bytes, and the codecs for its frequencies and alpha tag.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "image/bit_field.h"
#include "image/channel_fields.h"
#include "image/edition.h"
#include "image/image_layout.h"

// A record that lives outside any document (the editor's template, a record being built).
using ChannelRecordBytes = std::array<std::uint8_t, kChannelRecordSize>;

inline constexpr int kAlphaTagLength = 4;
using AlphaCodes = std::array<std::uint8_t, kAlphaTagLength>;

// A typed view over a record's 12 bytes. It does not own them: it points into a document, an
// image or a ChannelRecordBytes, which must outlive it. ChannelRecord can change the bytes,
// ConstChannelRecord only reads them.
template <typename Byte>
class BasicChannelRecord {
  static constexpr bool kWritable = !std::is_const_v<Byte>;
  using Bytes = std::conditional_t<kWritable, ChannelRecordBytes, const ChannelRecordBytes>;

 public:
  explicit BasicChannelRecord(Byte* bytes) : bytes_(bytes) {}
  // Implicit on purpose: a record array, and a writable view, can be passed wherever a view is
  // expected.
  BasicChannelRecord(Bytes& record) : bytes_(record.data()) {}
  template <typename Other>
  requires(!kWritable && std::is_same_v<Other, std::uint8_t>)
      BasicChannelRecord(BasicChannelRecord<Other> other)
      : bytes_(other.data()) {}

  Byte* data() const { return bytes_; }
  ChannelRecordBytes ToBytes() const {
    ChannelRecordBytes copy;
    for (int i = 0; i < kChannelRecordSize; ++i) copy[i] = bytes_[i];
    return copy;
  }
  std::uint8_t byte(int i) const { return bytes_[i]; }

  int stepIndex() const { return ChannelFields::kStepIndex.Read(bytes_); }
  int fineUnit() const { return ChannelFields::kFineUnit.Read(bytes_); }
  int artsMode() const { return ChannelFields::kArtsMode.Read(bytes_); }
  bool notMasked() const { return ChannelFields::kNotMasked.Read(bytes_) != 0; }
  int shiftMode() const { return ChannelFields::kShiftMode.Read(bytes_); }
  int lowPowerLevel() const { return ChannelFields::kLowPowerLevel.Read(bytes_); }
  bool lowPower() const { return ChannelFields::kLowPower.Read(bytes_) != 0; }
  bool alphaShow() const { return ChannelFields::kAlphaShow.Read(bytes_) != 0; }
  int toneMode() const { return ChannelFields::kToneMode.Read(bytes_); }
  bool skip() const { return ChannelFields::kSkip.Read(bytes_) != 0; }
  bool clockShift() const { return ChannelFields::kClockShift.Read(bytes_) != 0; }
  int pagingMode() const { return ChannelFields::kPagingMode.Read(bytes_); }
  int codeMemory() const { return ChannelFields::kCodeMemory.Read(bytes_); }
  int ctcssIndex() const { return ChannelFields::kCtcssIndex.Read(bytes_); }
  int dcsIndex() const { return ChannelFields::kDcsIndex.Read(bytes_); }
  // Four 6-bit codes packed most significant bit first into bytes 3-5.
  AlphaCodes alphaCodes() const {
    const Byte* a = bytes_ + ChannelFields::kAlphaByte;
    return {static_cast<std::uint8_t>(a[0] >> 2),
            static_cast<std::uint8_t>(((a[0] & 0x03) << 4) | (a[1] >> 4)),
            static_cast<std::uint8_t>(((a[1] & 0x0F) << 2) | (a[2] >> 6)),
            static_cast<std::uint8_t>(a[2] & 0x3F)};
  }
  // Receive frequency in counts of the record's frequency unit.
  int rxUnits() const { return Word(ChannelFields::kRxUnitsByte); }
  // Split: the transmit frequency in units. Otherwise byte 10 is the shift and byte 11 is 0.
  int txField() const { return Word(ChannelFields::kTxFieldByte); }
  // Byte 10 alone: the repeater shift in 50 kHz units when the record is not split.
  int shiftUnits() const { return bytes_[ChannelFields::kTxFieldByte]; }

  void setByte(int i, std::uint8_t value) const requires kWritable { bytes_[i] = value; }
  void Assign(const ChannelRecordBytes& record) const requires kWritable {
    for (int i = 0; i < kChannelRecordSize; ++i) bytes_[i] = record[i];
  }
  void setStepIndex(int v) const requires kWritable { ChannelFields::kStepIndex.Write(bytes_, v); }
  void setFineUnit(int v) const requires kWritable { ChannelFields::kFineUnit.Write(bytes_, v); }
  void setArtsMode(int v) const requires kWritable { ChannelFields::kArtsMode.Write(bytes_, v); }
  void setNotMasked(bool v) const requires kWritable { ChannelFields::kNotMasked.Write(bytes_, v); }
  void setShiftMode(int v) const requires kWritable { ChannelFields::kShiftMode.Write(bytes_, v); }
  void setLowPowerLevel(int v) const requires kWritable {
    ChannelFields::kLowPowerLevel.Write(bytes_, v);
  }
  void setLowPower(bool v) const requires kWritable { ChannelFields::kLowPower.Write(bytes_, v); }
  void setAlphaShow(bool v) const requires kWritable { ChannelFields::kAlphaShow.Write(bytes_, v); }
  void setToneMode(int v) const requires kWritable { ChannelFields::kToneMode.Write(bytes_, v); }
  void setSkip(bool v) const requires kWritable { ChannelFields::kSkip.Write(bytes_, v); }
  void setClockShift(bool v) const requires kWritable {
    ChannelFields::kClockShift.Write(bytes_, v);
  }
  void setPagingMode(int v) const requires kWritable {
    ChannelFields::kPagingMode.Write(bytes_, v);
  }
  void setCodeMemory(int v) const requires kWritable {
    ChannelFields::kCodeMemory.Write(bytes_, v);
  }
  // The index bytes' top bit is always written as 0.
  void setCtcssIndex(int v) const requires kWritable {
    bytes_[ChannelFields::kCtcssIndex.byte] = static_cast<std::uint8_t>(v & 0x7F);
  }
  void setDcsIndex(int v) const requires kWritable {
    bytes_[ChannelFields::kDcsIndex.byte] = static_cast<std::uint8_t>(v & 0x7F);
  }
  // Packs four codes (only their low 6 bits count) into bytes 3-5.
  void setAlphaCodes(const AlphaCodes& c) const requires kWritable {
    Byte* a = bytes_ + ChannelFields::kAlphaByte;
    a[0] = static_cast<std::uint8_t>(((c[0] & 0x3F) << 2) | ((c[1] & 0x3F) >> 4));
    a[1] = static_cast<std::uint8_t>(((c[1] & 0x0F) << 4) | ((c[2] & 0x3F) >> 2));
    a[2] = static_cast<std::uint8_t>(((c[2] & 0x03) << 6) | (c[3] & 0x3F));
  }
  void setRxUnits(int units) const requires kWritable {
    SetWord(ChannelFields::kRxUnitsByte, units);
  }
  void setTxField(int units) const requires kWritable {
    SetWord(ChannelFields::kTxFieldByte, units);
  }
  // A repeater shift: byte 10 = the shift in 50 kHz units, byte 11 = 0.
  void setShiftUnits(int units) const requires kWritable {
    SetWord(ChannelFields::kTxFieldByte, (units & 0xFF) << 8);
  }

 private:
  int Word(int at) const { return (bytes_[at] << 8) | bytes_[at + 1]; }
  void SetWord(int at, int value) const requires kWritable {
    bytes_[at] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    bytes_[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
  }

  Byte* bytes_;
};

using ChannelRecord = BasicChannelRecord<std::uint8_t>;
using ConstChannelRecord = BasicChannelRecord<const std::uint8_t>;

// The frequency unit of the record in hertz: 5000/6250 on the FT-10, 10000/12500 on the FT-40.
std::int32_t FrequencyUnit(ConstChannelRecord rec, Edition edition);
// rxUnits x the record's unit, in hertz.
std::int32_t ReceiveFrequency(ConstChannelRecord rec, Edition edition);
// Byte 10 x 50 kHz, in hertz (meaningless for a split record).
std::int32_t ShiftFrequency(ConstChannelRecord rec);
// By shiftMode: the receive frequency, minus or plus the shift, or the split frequency.
std::int32_t TransmitFrequency(ConstChannelRecord rec, Edition edition);
// The megahertz text of the edit boxes: three decimals for whole kilohertz, else four
// (truncated): 146.520, 146.5125, 145.0062.
std::string FormatFrequency(std::int32_t hz);

// The four characters of the alpha tag; codes that are no radio character show as "?".
std::string DecodeAlphaTag(ConstChannelRecord rec);
// Stores the first four characters of text (upper-cased; others and missing ones as spaces) into
// bytes 3-5; the other bytes stay as they are.
void EncodeAlphaTag(ChannelRecord rec, std::string_view text);

// The index 0..38 of the exact tone (tenths of a hertz) in CtcssTones, or -1.
int FindCtcssIndex(int tenths);
