// SPDX-License-Identifier: GPL-3.0-or-later
// The "Auto Dial Memories" dialog fed any stored memories and any typed numbers: what it shows,
// which field OK refuses and with which message (more than 15 digits is tested before the
// characters), and after an accepted OK every memory holds its count and digit nibbles, the
// nibble after an even count's last digit cleared, and nothing else of the document changed.
// An untouched field stores back the digits it showed, in either written form of * and #.
#include <array>

#include "fuzz_program.h"
#include "fuzz_target.h"
#include "image/image_layout.h"
#include "image/program_state.h"
#include "paging/paging_dialogs.h"

namespace {
using Ids = AutodialIds;

int MemoryOffset(int memory) {
  return kAutodialOffset + kAutodialLength * memory;
}

// Digit d's byte within the memory, and whether it is the high nibble there.
int PlaceByte(int d) {
  return d == 0 ? 0 : (d + 1) / 2;
}
bool PlaceIsHigh(int d) {
  return d % 2 == 1;
}

std::string StoredHexDigits(const RadioImage& image, int memory) {
  const std::uint8_t* bytes = &image.bytes[static_cast<std::size_t>(MemoryOffset(memory))];
  std::string digits;
  for (int d = 0; d < bytes[0] >> 4; ++d) {
    const std::uint8_t byte = bytes[PlaceByte(d)];
    digits += "0123456789ABCDEF"[PlaceIsHigh(d) ? byte >> 4 : byte & 0x0F];
  }
  return digits;
}

std::string Shown(std::string digits, bool symbols) {
  if (digits.size() == 7) digits = digits.substr(0, 3) + "-" + digits.substr(3);
  if (digits.size() == 11) {
    digits = digits.substr(0, 1) + "-" + digits.substr(1, 3) + "-" + digits.substr(4, 3) + "-" +
             digits.substr(7);
  }
  if (symbols) {
    for (char& c : digits) c = c == 'E' ? '*' : c == 'F' ? '#' : c;
  }
  return digits;
}

// What OK makes of a field's text: the digits, or the message that refuses it.
struct Verdict {
  std::string digits;
  const char* refusal = nullptr;
};
Verdict Judge(const std::string& text) {
  Verdict v;
  for (char c : text) {
    if (c == ' ' || c == '-') continue;
    v.digits += c == '*' ? 'E' : c == '#' ? 'F' : c;
  }
  if (v.digits.size() > 15) {
    v.refusal = "Too many digits in phone number\nPlease limit to 15 digits";
  } else if (v.digits.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
    v.refusal = "Invalid digit in number\nPlease use 0-9, A-F, # or *";
  }
  return v;
}

int HexValue(char c) {
  return c <= '9' ? c - '0' : c - 'A' + 10;
}

void StoreExpected(RadioImage& image, int memory, const std::string& digits) {
  std::uint8_t* bytes = &image.bytes[static_cast<std::size_t>(MemoryOffset(memory))];
  const int n = static_cast<int>(digits.size());
  // Every place up to the one after the last digit is written; that one becomes 0.
  for (int d = 0; d <= n && d < 2 * kAutodialLength - 1; ++d) {
    const int value = d < n ? HexValue(digits[static_cast<std::size_t>(d)]) : 0;
    if (d == n && PlaceIsHigh(d)) break;  // an odd count ends its byte: nothing after it is touched
    std::uint8_t& byte = bytes[PlaceByte(d)];
    byte = PlaceIsHigh(d) ? static_cast<std::uint8_t>((byte & 0x0F) | value << 4)
                          : static_cast<std::uint8_t>((byte & 0xF0) | value);
  }
  bytes[0] = static_cast<std::uint8_t>((n << 4) | (bytes[0] & 0x0F));
}

void Run(FuzzInput input) {
  FuzzReader in(input);
  HeadlessBackend& backend = FreshProgram(in.Bool() ? Edition::Ft40 : Edition::Ft10);
  gAutodial.useSymbols = in.Bool();
  RadioImage& image = gDocument.contents.image;
  for (int i = 0; i < kAutodialCount * kAutodialLength; ++i) image[kAutodialOffset + i] = in.Byte();
  std::array<bool, kAutodialCount> type{};
  std::array<std::string, kAutodialCount> typed;
  for (int i = 0; i < kAutodialCount; ++i) {
    type[i] = in.Bool();
    if (type[i]) typed[i] = in.Text(30);
  }
  const bool toggle = in.Bool();

  const DocumentData before = gDocument.contents;
  const bool symbolsAtOpening = gAutodial.useSymbols;
  std::array<std::string, kAutodialCount> finalText;
  bool symbolsAtOk = symbolsAtOpening;
  int refusedFocus = -1;
  backend.OnDialog("DlgAutoDial", [&](HeadlessDialog& dlg) {
    FUZZ_EXPECT(dlg.IsChecked(Ids::kUseSymbols) == symbolsAtOpening);
    for (int i = 0; i < kAutodialCount; ++i) {
      const int field = Ids::kFirstNumber + i;
      FUZZ_EXPECT_MSG(dlg.Text(field) == Shown(StoredHexDigits(before.image, i), symbolsAtOpening),
                      "memory " + std::to_string(i) + " shows \"" + dlg.Text(field) + "\"");
      if (type[i]) dlg.Type(field, typed[i]);
    }
    if (toggle) dlg.Click(Ids::kUseSymbols);
    symbolsAtOk = dlg.IsChecked(Ids::kUseSymbols);
    for (int i = 0; i < kAutodialCount; ++i) finalText[i] = dlg.Text(Ids::kFirstNumber + i);
    dlg.Click(1);
    if (dlg.Ended()) return;
    refusedFocus = dlg.FocusedControl();
    dlg.Click(2);
  });
  const int result = ShowAutodial();
  ExpectBackendClean(backend);
  FUZZ_EXPECT(gAutodial.useSymbols == symbolsAtOk);

  DocumentData expected = before;
  for (int i = 0; i < kAutodialCount; ++i) {
    const Verdict verdict = Judge(finalText[i]);
    if (verdict.refusal != nullptr) {
      FUZZ_EXPECT_MSG(result == -1, "\"" + finalText[i] + "\" was accepted");
      FUZZ_EXPECT(refusedFocus == Ids::kFirstNumber + i);
      FUZZ_EXPECT(backend.Boxes().size() == 1);
      const HeadlessBackend::ShownBox& box = backend.Boxes().front();
      FUZZ_EXPECT_MSG(box.text == verdict.refusal, "shown: " + box.text);
      FUZZ_EXPECT(box.caption == "Input Error" && box.icon == MsgIcon::Stop);
      FUZZ_EXPECT(gDocument.contents == before && !gDocument.changed);
      return;
    }
    StoreExpected(expected.image, i, verdict.digits);
    // What the field showed at opening comes back unchanged, whichever form it was shown in.
    if (!type[i]) FUZZ_EXPECT(verdict.digits == StoredHexDigits(before.image, i));
  }
  FUZZ_EXPECT(result == 0);
  FUZZ_EXPECT(backend.Boxes().empty());
  const std::vector<int> wrong =
      DifferingOffsets(gDocument.contents.data(), expected.data(), kDocumentSize);
  FUZZ_EXPECT_MSG(wrong.empty(), "first wrong document offset " +
                                     (wrong.empty() ? std::string() : std::to_string(wrong[0])));
  FUZZ_EXPECT(gDocument.changed == !(expected == before));
}

std::vector<FuzzSeed> Seeds(const SeedSources&) {
  std::vector<FuzzSeed> seeds;
  const auto seed = [&](const std::string& name, const FuzzBytes& memories,
                        std::array<const char*, kAutodialCount> texts, bool symbols, bool toggle) {
    FuzzWriter w;
    w.Bool(false).Bool(symbols);
    FuzzBytes bytes = memories;
    bytes.resize(kAutodialCount * kAutodialLength, 0);
    w.Bytes(bytes);
    for (const char* text : texts) {
      w.Bool(text != nullptr);
      if (text != nullptr) w.Text(text);
    }
    w.Bool(toggle);
    seeds.push_back({name, w.Take()});
  };
  seed("factory-untouched", {}, {}, true, false);
  const FuzzBytes stored = {0x75, 0x55, 0x01, 0x23, 0,    0,    0,    0,     // 555-0123
                            0xB1, 0x23, 0x45, 0x67, 0x89, 0x01, 0,    0,     // 11 digits
                            0xFE, 0xEE, 0xFF, 0xAB, 0xCD, 0x12, 0x34, 0x56,  // 15 digits
                            0x31, 0x23, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99};
  seed("stored-untouched", stored, {}, true, true);
  seed("typed", {},
       {"555 0123", "5-5-5-0-1-2-3", "*#*#", "1-234-567-8901", "", "123456789012345",
        "1234567890123456", nullptr, "(555)", "E*F#"},
       false, false);
  seed("invalid", {},
       {"12.3", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
       true, false);
  seed("even-count-over-old-bytes", FuzzBytes(80, 0xFF),
       {"12", "1234", nullptr, "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, true,
       false);
  return seeds;
}

}  // namespace

const FuzzTarget kAutodialTarget{"autodial", Run, Seeds};
