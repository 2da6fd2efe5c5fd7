// SPDX-License-Identifier: GPL-3.0-or-later
// A document for channel tests: all bytes zero except a radio type byte and two empty maps that
// mark every slot empty, so each test sets only the bytes its behaviour depends on.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "channels/channel_ops.h"
#include "image/radio_document.h"

inline DocumentData EmptyRadio(int channels) {
  DocumentData doc;
  doc.Clear();
  if (channels == 99) doc.image[0x600] = 0x02;
  for (int i = 0; i < 4; ++i) doc.image[0x006 + i] = 0xFF;
  for (int i = 0; i < 10; ++i) doc.image[0x200 + i] = 0xFF;
  return doc;
}

// Bank sizes for banks 1, 2, ... in order; the rest stay 0.
inline void SetBankCounts(DocumentData& doc, std::initializer_list<int> counts) {
  int bank = 0;
  for (int count : counts) doc.image[0x05C + bank++] = static_cast<std::uint8_t>(count);
}

// Programs channel n with the given 12 record bytes.
inline void Program(DocumentData& doc, int n, std::initializer_list<int> bytes) {
  ChannelRecord rec = *ChannelRecordAt(doc, n);
  int i = 0;
  for (int b : bytes) rec.setByte(i++, static_cast<std::uint8_t>(b));
  SetChannelProgrammed(doc, n, true);
}
