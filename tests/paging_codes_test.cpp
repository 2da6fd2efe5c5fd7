// SPDX-License-Identifier: GPL-3.0-or-later
// The page code memories: the slot codec with its three-digit rule, and the "DTMF Page Codes"
// dialog through the headless back end, with the document's bytes checked after OK.
#include <string>
#include <vector>

#include "image/image_layout.h"
#include "paging_fixture.h"

namespace {
using Ids = PageCodesIds;

// A slot is two bytes: the low nibble of the first holds the first digit and the second byte packs
// the other two. Slot 3 therefore starts at kPageCodesOffset + 6.
int SlotOffset(int slot) {
  return kPageCodesOffset + 2 * slot;
}

// Slot numbers and control numbers differ here. Slot 1 is the personal code and slots 2 to 9 are
// page codes 1 to 8, so the controls kFirstCode + i and kFirstDecode + i belong to slot i + 2.
// Slot 0 has no control in the dialog.
class PageCodesTest : public PagingFixture {
 protected:
  static constexpr Command kCommand{"DlgPageCodes", ShowPageCodes};
  // This one-argument Run hides the base class's, so the call inside has to be qualified. The
  // result is 0 after OK and -1 after Cancel.
  int Run(HeadlessBackend::DialogScript script) {
    return PagingFixture::Run(kCommand, std::move(script));
  }
  static std::vector<std::uint8_t> Slot(int slot) {
    return {Image(SlotOffset(slot)), Image(SlotOffset(slot) + 1)};
  }
  // Writes straight into the live document and leaves gDocument.changed alone, so a flag found set
  // afterwards comes from OK.
  static void SetSlot(int slot, std::uint8_t byte0, std::uint8_t byte1) {
    Image(SlotOffset(slot)) = byte0;
    Image(SlotOffset(slot) + 1) = byte1;
  }
};

TEST(PageCodeSlot, AcceptsThreeDigitsOrBlankTextAndNothingElse) {
  struct Case {
    const char* text;
    bool accepted;
    std::uint8_t byte0, byte1;  // after storing into 0xD0 0xFF with decode on
  };
  // Up to three spaces count as blank and store 000, but a space beside a digit is refused, and so
  // are tabs. An accepted text keeps the high bits of 0xD0 and adds decode, 0x20: "123" gives 0xD0
  // | 0x20 | 1 = 0xF1, then 0x23.
  const Case cases[] = {
      {"123", true, 0xF1, 0x23}, {"000", true, 0xF0, 0x00}, {"999", true, 0xF9, 0x99},
      {"", true, 0xF0, 0x00},    {"   ", true, 0xF0, 0x00}, {" ", true, 0xF0, 0x00},
      {"12", false, 0, 0},       {"1234", false, 0, 0},     {"12a", false, 0, 0},
      {"1 3", false, 0, 0},      {" 12", false, 0, 0},      {"12 ", false, 0, 0},
      {"+12", false, 0, 0},      {"-12", false, 0, 0},      {"\t\t\t", false, 0, 0},
      {"    5", false, 0, 0},  // text past the fourth character still counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    RadioImage image{};
    image[SlotOffset(3)] = 0xD0;  // bits 4, 6 and 7 set, digit 0, decode off
    image[SlotOffset(3) + 1] = 0xFF;
    EXPECT_EQ(StorePageCode(image, 3, c.text, true), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(image[SlotOffset(3)], c.byte0);
      EXPECT_EQ(image[SlotOffset(3) + 1], c.byte1);
    } else {
      // A refused text must leave both bytes as they were. Even the decode bit, which was asked
      // for, stays clear.
      EXPECT_EQ(image[SlotOffset(3)], 0xD0);
      EXPECT_EQ(image[SlotOffset(3) + 1], 0xFF);
    }
  }
}

// Only the low nibble of the first byte is a digit, so its flag bits must not leak into the text.
// 0xFA 0xB5 has the nibbles A, B and 5 and shows "005"; with 0x9F as second byte they are A, 9 and
// F, which gives "090".
TEST(PageCodeSlot, TextShowsTheDigitsInOrderAndNibblesAboveNineAsZero) {
  RadioImage image{};
  image[SlotOffset(4)] = 0x27;  // decode flag set, first digit 7
  image[SlotOffset(4) + 1] = 0x41;
  EXPECT_EQ(FormatPageCode(image, 4), "741");
  image[SlotOffset(4)] = 0xFA;
  image[SlotOffset(4) + 1] = 0xB5;
  EXPECT_EQ(FormatPageCode(image, 4), "005");
  image[SlotOffset(4) + 1] = 0x9F;
  EXPECT_EQ(FormatPageCode(image, 4), "090");
}

TEST_F(PageCodesTest, FactoryDefaultsShowZerosAndClearBoxesAndOkChangesNothing) {
  for (Edition edition : {Edition::Ft10, Edition::Ft40}) {
    SCOPED_TRACE(edition == Edition::Ft10 ? "FT-10" : "FT-40");
    // Builds a new document and clears the changed flag, so the second edition does not inherit
    // anything from the first.
    UseEdition(edition);
    const DocumentData before = gDocument.contents;
    EXPECT_EQ(Run([](HeadlessDialog& dlg) {
                EXPECT_EQ(dlg.Title(), "DTMF Page Codes");
                EXPECT_EQ(dlg.Owner(), gProgram.mainWindow);
                EXPECT_EQ(dlg.Text(Ids::kPersonal), "000");
                for (int i = 0; i < kPageCodeMemories; ++i) {
                  EXPECT_EQ(dlg.Text(Ids::kFirstCode + i), "000");
                  EXPECT_FALSE(dlg.IsChecked(Ids::kFirstDecode + i));
                  // The reported limit is 0, not 3, so a text that is too long is caught by the
                  // check on OK and not while typing.
                  EXPECT_EQ(dlg.TextLimit(Ids::kFirstCode + i), 0);
                }
                dlg.Click(kIdOk);
              }),
              0);
    // OK sets the decode bit of the personal code, so this also shows that the factory document
    // already has that bit set.
    EXPECT_TRUE(gDocument.contents == before);
    EXPECT_FALSE(gDocument.changed);
  }
}

TEST_F(PageCodesTest, OkStoresEveryCodeAndFlagInItsSlot) {
  SetSlot(0, 0xFF, 0xFF);
  const DocumentData before = gDocument.contents;
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              dlg.Type(Ids::kPersonal, "123");
              for (int i = 0; i < kPageCodeMemories; ++i) {
                // Gives "111" for i = 0 up to "888" for i = 7. No digit is zero, so both bytes of
                // each slot differ from the factory 000 and the comparison of changed offsets
                // below can ask for all of them.
                dlg.Type(Ids::kFirstCode + i, std::string(3, static_cast<char>('1' + i)));
              }
              dlg.Click(Ids::kFirstDecode + 0);  // page code 1
              dlg.Click(Ids::kFirstDecode + 7);  // page code 8
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_EQ(Slot(0), (std::vector<std::uint8_t>{0xFF, 0xFF}));  // never edited here
  EXPECT_EQ(Slot(1), (std::vector<std::uint8_t>{0x21, 0x23}));  // personal code decodes always
  EXPECT_EQ(Slot(2), (std::vector<std::uint8_t>{0x21, 0x11}));  // page code 1, decode on
  EXPECT_EQ(Slot(3), (std::vector<std::uint8_t>{0x02, 0x22}));
  EXPECT_EQ(Slot(8), (std::vector<std::uint8_t>{0x07, 0x77}));
  EXPECT_EQ(Slot(9), (std::vector<std::uint8_t>{0x28, 0x88}));  // page code 8, decode on
  std::vector<int> slotBytes;
  // SlotOffset(10) is one past the end of slot 9, so the loop gathers the 18 bytes of slots 1 to
  // 9.
  for (int offset = SlotOffset(1); offset < SlotOffset(10); ++offset) slotBytes.push_back(offset);
  EXPECT_EQ(ChangedOffsets(before), ImageOffsets(slotBytes));
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(PageCodesTest, DecodeBoxesShowBitFiveAndUntickingClearsOnlyThatBit) {
  // Slot 5 belongs to control index 3. Clearing bit 5 turns 0xE4 into 0xC4: bits 6 and 7 and the
  // digit 4 stay.
  SetSlot(5, 0xE4, 0x56);  // page code 4 = 456, decode on, bits 6 and 7 set
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              EXPECT_TRUE(dlg.IsChecked(Ids::kFirstDecode + 3));
              EXPECT_EQ(dlg.Text(Ids::kFirstCode + 3), "456");
              dlg.Click(Ids::kFirstDecode + 3);
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_EQ(Slot(5), (std::vector<std::uint8_t>{0xC4, 0x56}));
}

TEST_F(PageCodesTest, PersonalCodeGetsItsDecodeBitOnOkEvenWhenClear) {
  // The personal code has no decode box, so OK sets the bit itself: 0x05 | 0x20 = 0x25. That alone
  // marks the document as changed, though nobody typed anything.
  SetSlot(1, 0x05, 0x67);
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              EXPECT_EQ(dlg.Text(Ids::kPersonal), "567");
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_EQ(Slot(1), (std::vector<std::uint8_t>{0x25, 0x67}));
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(PageCodesTest, NibblesAboveNineShowAsZeroAndOkStoresARealZero) {
  // The nibbles C and D cannot be shown as digits. OK stores the text on display, "003", so merely
  // opening the dialog and pressing OK rewrites the slot as 0x00 0x03.
  SetSlot(2, 0x0C, 0xD3);
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              EXPECT_EQ(dlg.Text(Ids::kFirstCode), "003");
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_EQ(Slot(2), (std::vector<std::uint8_t>{0x00, 0x03}));
}

TEST_F(PageCodesTest, BlankFieldIsStoredAsZeros) {
  // Starts as 987 with decode on. Blanking the text clears the digits only, so 0x20 remains in the
  // first byte.
  SetSlot(4, 0x29, 0x87);
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              dlg.Type(Ids::kFirstCode + 2, "   ");
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_EQ(Slot(4), (std::vector<std::uint8_t>{0x20, 0x00}));
}

// A bad field stops OK with the message and the focus in that field; the fields before it are
// already in the working copy, but only a later successful OK reaches the document.
TEST_F(PageCodesTest, BadFieldStopsOkWithItsMessageAndFocusAfterStoringTheFieldsBefore) {
  const DocumentData before = gDocument.contents;
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              dlg.Type(Ids::kPersonal, "321");
              dlg.Type(Ids::kFirstCode + 0, "111");
              // Two fields are bad, "12" and then "x". OK stops at the first, so there is one
              // message and the focus goes to this field.
              dlg.Type(Ids::kFirstCode + 1, "12");
              dlg.Type(Ids::kFirstCode + 2, "x");
              dlg.Click(kIdOk);
              EXPECT_FALSE(dlg.Ended());
              EXPECT_EQ(dlg.FocusedControl(), Ids::kFirstCode + 1);
              // "321" is stored as 0x23 0x21 and "111" ends in 0x11, so the second bytes are
              // enough to show that both codes reached the working copy.
              EXPECT_EQ(gScratchDocument.image[SlotOffset(1) + 1], 0x21);
              EXPECT_EQ(gScratchDocument.image[SlotOffset(2) + 1], 0x11);
              // The refused OK leaves the dialog open, so the script has to end it, and the
              // command answers -1.
              dlg.Click(kIdCancel);
            }),
            -1);
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(LastBox().text, "Code Memory must be three digits");
  EXPECT_EQ(LastBox().caption, "Input Error");
  EXPECT_EQ(LastBox().icon, MsgIcon::Stop);
  EXPECT_EQ(LastBox().buttons, MsgButtons::Ok);
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_FALSE(gDocument.changed);
}

TEST_F(PageCodesTest, CorrectedFieldLetsTheNextOkThrough) {
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              dlg.Type(Ids::kPersonal, "1234");
              // This good code comes after the bad personal field, so the first OK does not reach
              // it. It stays in its control and the second OK stores it.
              dlg.Type(Ids::kFirstCode + 7, "876");
              dlg.Click(kIdOk);
              EXPECT_EQ(dlg.FocusedControl(), Ids::kPersonal);
              dlg.Type(Ids::kPersonal, "234");
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(Slot(1), (std::vector<std::uint8_t>{0x22, 0x34}));
  EXPECT_EQ(Slot(9), (std::vector<std::uint8_t>{0x08, 0x76}));
}

TEST_F(PageCodesTest, CancelAndTheCloseBoxLeaveTheDocumentAlone) {
  // The code typed is valid, so it would have been stored by OK; only the way of leaving the
  // dialog keeps it out.
  ExpectCancelKeepsDocument(kCommand, [](HeadlessDialog& dlg) {
    dlg.Type(Ids::kFirstCode, "555");
    dlg.Click(Ids::kFirstDecode);
  });
}

TEST_F(PageCodesTest, HelpOpensItsTopic) {
  ExpectHelpTopic(kCommand, 105);
}
}  // namespace
