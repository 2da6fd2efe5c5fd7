// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the radio link's headless tests: the desktop program's clean state, the test
// line installed as the comm service (waits logged on it instead of spent), the port reset, and
// radios built in code that answer on the line as an FT-10 in SEND or LOAD mode does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "image/image_layout.h"
#include "link/clone_block.h"
#include "link/clone_read.h"
#include "link/clone_write.h"
#include "link/comm_port.h"
#include "link/link_controls.h"
#include "link/progress_bar.h"
#include "platform/headless/test_line.h"

using Bytes = std::vector<std::uint8_t>;

// The image of a new document of the edition with that keypad, as a radio in clone mode holds it.
inline RadioImage RadioMemory(bool ninetyNine, Edition edition = Edition::Ft10) {
  DocumentData doc;
  MakeNewDocumentContents(doc, edition, ninetyNine);
  // Something in every block that a default image might leave as zero.
  for (int n = 0; n < 3; ++n) {
    doc.image[kCloneBlocks[n].offset + 17] = static_cast<std::uint8_t>(0xA0 + n);
    doc.image[kCloneBlocks[n].End() - 1] = static_cast<std::uint8_t>(0xB0 + n);
  }
  return doc.image;
}

// Block n on the wire, built here from the block table without the program's helpers.
inline Bytes WireBlock(const RadioImage& image, std::uint8_t type, int n) {
  const CloneBlock& block = kCloneBlocks[n];
  const int field = block.length + 2;
  Bytes wire;
  wire.push_back(type);
  wire.push_back(static_cast<std::uint8_t>(field / 256));
  wire.push_back(static_cast<std::uint8_t>(field % 256));
  wire.push_back(static_cast<std::uint8_t>(n));
  for (int i = block.offset; i < block.End(); ++i) wire.push_back(image[i]);
  unsigned sum = 0;
  for (std::uint8_t b : wire) sum += b;
  wire.push_back(static_cast<std::uint8_t>(sum));
  return wire;
}

class LinkFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    line.Reset();
    SetCommService(&line);
    SetWaitMillisecondsHook([this](int ms) { line.NoteWait(ms); });
    gProgram.helpPath = "/usr/share/tavrix/help/ft10";
  }
  void TearDown() override {
    SetWaitMillisecondsHook({});
    ClosePort();
    SetCommService(nullptr);
    AppFixture::TearDown();
  }

  // A USB adapter mapped to COM1 and opened.
  void OpenRadioPort() {
    line.AddDevice({"/dev/ttyUSB0", "FT232R USB UART", true});
    gProfile.com = 1;
    ASSERT_TRUE(OpenPort(kNoWindow, kCloneLineSettings));
  }

  // ---- A radio in SEND mode: Start queues block first (0 unless told), and every 0x06 the
  // program writes brings the next block. Tamper changes a block on its way out.
  void StartSending(const RadioImage& image, std::uint8_t type, int first = 0) {
    sendImage = image;
    sendType = type;
    sendNext = first + 1;
    const int blocks = (type & kNinetyNineChannelBit) ? 3 : 1;
    line.SetPeer([this, blocks](TestLine& l, const Bytes& written) {
      if (written == Bytes{kCloneAck} && sendNext < blocks) l.Arrive(Outgoing(sendNext++));
    });
    line.Arrive(Outgoing(first));
  }
  Bytes Outgoing(int n) {
    Bytes wire = WireBlock(sendImage, sendType, n);
    if (tamper) tamper(n, wire);
    return wire;
  }

  // ---- A radio in LOAD mode: it answers every block once all its bytes have come, with the
  // answer given for that block (0x06 by default); blocks it took are kept in received.
  void StartLoading(std::map<int, std::uint8_t> answers = {}) {
    loadAnswers = std::move(answers);
    received.clear();
    pending.clear();
    line.SetPeer([this](TestLine& l, const Bytes& written) {
      pending.insert(pending.end(), written.begin(), written.end());
      while (pending.size() >= 4) {
        const size_t size = static_cast<size_t>(pending[1] * 256 + pending[2]) + 3;
        if (pending.size() < size) return;
        const Bytes block(pending.begin(), pending.begin() + static_cast<long>(size));
        pending.erase(pending.begin(), pending.begin() + static_cast<long>(size));
        const int n = static_cast<int>(received.size());
        received.push_back(block);
        auto answer = loadAnswers.find(n);
        l.Arrive({answer == loadAnswers.end() ? kCloneAck : answer->second});
      }
    });
  }

  // Ticks timer 1 of the dialog count times, stopping when the dialog ends.
  static int TickTimes(HeadlessDialog& dlg, int count) {
    int ticks = 0;
    while (ticks < count && dlg.Tick(kTransferTimer)) ++ticks;
    return ticks;
  }

  std::vector<std::string> CaptionsAndTexts() const {
    std::vector<std::string> out;
    for (const auto& box : backend.Boxes()) out.push_back(box.caption + ": " + box.text);
    return out;
  }

  TestLine line;
  RadioImage sendImage{};
  std::uint8_t sendType = 0;
  int sendNext = 1;
  std::function<void(int n, Bytes& wire)> tamper;
  std::map<int, std::uint8_t> loadAnswers;
  std::vector<Bytes> received;
  Bytes pending;
};
