// SPDX-License-Identifier: GPL-3.0-or-later
// The "DTMF Page Codes" dialog fed any slot bytes and any typed text: what it shows, which field
// OK refuses (the first whose text is neither blank nor exactly three decimal digits, with the
// focus put there), and after an accepted OK exactly the slot bits the dialog owns are new:
// digits and Decode flags of slots 1 to 9. Slot 0, bits 4, 6 and 7 of each slot and every other
// byte of the document stay as they were.
#include <array>
#include <cstring>

#include "fuzz_program.h"
#include "fuzz_target.h"
#include "image/image_layout.h"
#include "image/program_state.h"
#include "paging/paging_dialogs.h"

namespace {
using Ids = PageCodesIds;

constexpr int kFields = 1 + kPageCodeMemories;  // the personal code, then page codes 1..8

// Each slot is two bytes, so slot 3 starts 6 bytes past kPageCodesOffset. The first digit is the
// low nibble of the first byte; the other two are the high and low nibbles of the second.
int SlotOffset(int slot) {
  return kPageCodesOffset + 2 * slot;
}

// Relies on the code fields having consecutive control ids: field 3 is kFirstCode + 2.
int FieldControl(int field) {
  return field == 0 ? Ids::kPersonal : Ids::kFirstCode + field - 1;
}

// A nibble above 9 is no decimal digit and counts as 0: the bytes 0x21 0xA5 hold 1, 10 and 5 and
// give "105".
std::string ShownDigits(const RadioImage& image, int slot) {
  const std::uint8_t b0 = image[SlotOffset(slot)];
  const std::uint8_t b1 = image[SlotOffset(slot) + 1];
  std::string text;
  for (int nibble : {b0 & 0x0F, b1 >> 4, b1 & 0x0F}) {
    text += static_cast<char>(nibble <= 9 ? '0' + nibble : '0');
  }
  return text;
}

// An empty text passes the first test like a blank one. "4 5" has the right length but fails on
// its space, "1234" on its length.
bool Acceptable(const std::string& text) {
  if (text.find_first_not_of(' ') == std::string::npos) return true;
  return text.size() == 3 && text.find_first_not_of("0123456789") == std::string::npos;
}

// A field with type unset keeps the text the dialog loaded, which differs from typing an empty
// text. A set toggle means one click on that Decode box, not a wanted state.
struct Plan {
  std::array<bool, kFields> type{};
  std::array<std::string, kFields> text;
  std::array<bool, kPageCodeMemories> toggle{};
};

// The input is taken in a fixed order that Seeds has to write: edition, slot bytes, a flag and
// perhaps a text per field, then the toggles. Changing the order here gives every stored input
// another meaning.
void Run(FuzzInput input) {
  FuzzReader in(input);
  HeadlessBackend& backend = FreshProgram(in.Bool() ? Edition::Ft40 : Edition::Ft10);
  RadioImage& image = gDocument.contents.image;
  for (int i = 0; i < 2 * kPageCodeCount; ++i) image[kPageCodesOffset + i] = in.Byte();
  Plan plan;
  for (int f = 0; f < kFields; ++f) {
    plan.type[f] = in.Bool();
    if (plan.type[f]) plan.text[f] = in.Text(8);
  }
  for (bool& toggle : plan.toggle) toggle = in.Bool();

  // Taken after the raw slot bytes are in place, so they count as the starting document and not as
  // a change made by the dialog.
  const DocumentData before = gDocument.contents;
  std::array<std::string, kFields> finalText;
  std::array<bool, kPageCodeMemories> decode{};
  int refused = -1;
  backend.OnDialog("DlgPageCodes", [&](HeadlessDialog& dlg) {
    for (int f = 0; f < kFields; ++f) {
      const int slot = kPersonalCodeSlot + f;
      // Checked before anything is typed into this field, so it compares what the dialog loaded
      // from the slot.
      FUZZ_EXPECT(dlg.Text(FieldControl(f)) == ShownDigits(before.image, slot));
      if (f > 0) {
        const bool flag = (before.image[SlotOffset(slot)] & 0x20) != 0;
        FUZZ_EXPECT(dlg.IsChecked(Ids::kFirstDecode + f - 1) == flag);
      }
      if (plan.type[f]) dlg.Type(FieldControl(f), plan.text[f]);
      // Read back from the control, so the checks below rest on the text OK gets to see, and
      // untouched fields are covered as well.
      finalText[f] = dlg.Text(FieldControl(f));
    }
    for (int n = 0; n < kPageCodeMemories; ++n) {
      if (plan.toggle[n]) dlg.Click(Ids::kFirstDecode + n);
      decode[n] = dlg.IsChecked(Ids::kFirstDecode + n);
    }
    dlg.Click(1);
    // An accepted OK has ended the dialog and refused stays -1. Otherwise the focus is noted
    // before Cancel closes the dialog, which makes ShowPageCodes return -1.
    if (dlg.Ended()) return;
    refused = dlg.FocusedControl();
    dlg.Click(2);
  });
  const int result = ShowPageCodes();
  ExpectBackendClean(backend);

  int firstBad = -1;
  // Stops at the first bad field, since only that one may get the focus even when later fields are
  // bad too.
  for (int f = 0; f < kFields && firstBad < 0; ++f) {
    if (!Acceptable(finalText[f])) firstBad = f;
  }
  if (firstBad >= 0) {
    FUZZ_EXPECT_MSG(result == -1, "field " + std::to_string(firstBad) + " \"" +
                                      finalText[firstBad] + "\" was accepted");
    FUZZ_EXPECT(refused == FieldControl(firstBad));
    FUZZ_EXPECT(backend.Boxes().size() == 1);
    const HeadlessBackend::ShownBox& box = backend.Boxes().front();
    FUZZ_EXPECT(box.text == "Code Memory must be three digits" && box.caption == "Input Error");
    FUZZ_EXPECT(box.icon == MsgIcon::Stop && box.buttons == MsgButtons::Ok);
    FUZZ_EXPECT(gDocument.contents == before && !gDocument.changed);
    return;
  }
  FUZZ_EXPECT(result == 0);
  FUZZ_EXPECT(backend.Boxes().empty());
  // The expected document is the old one with just the owned bits replaced, so comparing it whole
  // also catches a stray write anywhere else.
  DocumentData expected = before;
  for (int f = 0; f < kFields; ++f) {
    const int slot = kPersonalCodeSlot + f;
    const std::string digits =
        finalText[f].find_first_not_of(' ') == std::string::npos ? "000" : finalText[f];
    std::uint8_t& b0 = expected.image[SlotOffset(slot)];
    std::uint8_t& b1 = expected.image[SlotOffset(slot) + 1];
    // The personal code has no Decode box; an accepted OK sets its flag whatever it was before.
    const bool flag = f == 0 || decode[f - 1];
    // The mask 0xD0 keeps bits 4, 6 and 7. With b0 at 0xFA, the text "765" and Decode off, b0
    // becomes 0xD7 and b1 becomes 0x65.
    b0 = static_cast<std::uint8_t>((b0 & 0xD0) | (flag ? 0x20 : 0) | (digits[0] - '0'));
    b1 = static_cast<std::uint8_t>((digits[1] - '0') << 4 | (digits[2] - '0'));
  }
  const std::vector<int> wrong =
      DifferingOffsets(gDocument.contents.data(), expected.data(), kDocumentSize);
  FUZZ_EXPECT_MSG(wrong.empty(), "first wrong document offset " +
                                     (wrong.empty() ? std::string() : std::to_string(wrong[0])));
  // An OK that stores the same bytes must leave the document unchanged. One with nothing typed can
  // still change it, as a nibble above 9 is stored back as 0.
  FUZZ_EXPECT(gDocument.changed == !(expected == before));
}

std::vector<FuzzSeed> Seeds(const SeedSources&) {
  std::vector<FuzzSeed> seeds;
  // In texts, nullptr leaves a field alone while "" types an empty text; an empty list leaves all
  // fields alone.
  const auto seed = [&](const std::string& name, std::array<const char*, kFields> texts,
                        std::uint8_t fill) {
    FuzzWriter w;
    w.Bool(false);
    for (int i = 0; i < 2 * kPageCodeCount; ++i) w.Byte(i < 4 ? 0x20 : fill);
    for (const char* text : texts) {
      w.Bool(text != nullptr);
      if (text != nullptr) w.Text(text);
    }
    for (int n = 0; n < kPageCodeMemories; ++n) w.Bool(n % 3 == 0);
    seeds.push_back({name, w.Take()});
  };
  seed("factory-untouched", {}, 0x00);
  seed("all-typed", {"123", "000", "999", "", "   ", "456", "789", "012", "345"}, 0x00);
  seed("two-digits", {"12", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
       0x00);
  seed("late-refusal", {"111", "222", "333", "444", "1234", nullptr, nullptr, nullptr, nullptr},
       0x00);
  // Both nibbles of 0xFA are above 9, so the slots filled with it show "000".
  seed("high-nibbles", {}, 0xFA);
  // 0xD5 sets bits 4, 6 and 7 and clears Decode. The text "4 5" gets OK refused, so these bytes
  // must come through untouched.
  seed("spare-bits", {nullptr, "765", nullptr, "4 5", nullptr, nullptr, nullptr, nullptr, "x1y"},
       0xD5);
  return seeds;
}

}  // namespace

const FuzzTarget kPageCodesTarget{"page_codes", Run, Seeds};
