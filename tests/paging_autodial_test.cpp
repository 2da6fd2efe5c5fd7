// SPDX-License-Identifier: GPL-3.0-or-later
// The autodial memories: the number text helpers, and the "Auto Dial Memories" dialog through the
// headless back end with its display option, its two checks and the nibble packing.
#include <string>
#include <vector>

#include "image/image_layout.h"
#include "paging_fixture.h"

namespace {
using Ids = AutodialIds;

// Memories lie back to back in the image, so memory 2 starts two record lengths past
// kAutodialOffset. The index is not range checked; callers pass 0 to kAutodialCount - 1.
int MemoryOffset(int memory) {
  return kAutodialOffset + kAutodialLength * memory;
}

// Tests seed or read packed records straight from the image with SetMemory and Memory, and drive
// the dialog with Run, so the packing is checked against literal bytes rather than against the
// dialog's own reading of them.
class AutodialTest : public PagingFixture {
 protected:
  static constexpr Command kCommand{"DlgAutoDial", ShowAutodial};
  // Hides the fixture's Run so that tests pass only a script. The script acts on the open dialog,
  // and the result tells how it closed: 0 after an accepted OK, -1 after Cancel.
  int Run(HeadlessBackend::DialogScript script) {
    return PagingFixture::Run(kCommand, std::move(script));
  }
  // Returns a copy, so later edits to the image do not alter it. The two pointers select the
  // vector's range constructor, the end being one record past the start.
  static std::vector<std::uint8_t> Memory(int memory) {
    return {&Image(MemoryOffset(memory)), &Image(MemoryOffset(memory)) + kAutodialLength};
  }
  // Writes as many bytes as it is given, so pass a full record of kAutodialLength: a shorter one
  // keeps the old tail and a longer one runs into the next memory.
  static void SetMemory(int memory, const std::vector<std::uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), &Image(MemoryOffset(memory)));
  }
};

TEST(AutodialText, SevenAndElevenDigitsGetTelephoneSeparators) {
  struct Case {
    const char* digits;
    const char* shown;
  };
  // Only the count decides the grouping: 7 splits as 3-4 and 11 as 1-3-3-4, while 6, 8, 10 and 15
  // stay plain. Letters count as digits, hence "5E5-F012".
  const Case cases[] = {
      {"5550123", "555-0123"},
      {"12345678901", "1-234-567-8901"},
      {"1234567890", "1234567890"},
      {"123456", "123456"},
      {"12345678", "12345678"},
      {"123456789012345", "123456789012345"},
      {"", ""},
      {"5E5F012", "5E5-F012"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatAutodialNumber(c.digits), c.shown) << c.digits;
  }
}

// Repeated, leading and trailing separators all go. Other punctuation has to survive stripping,
// because the digit check on OK can only refuse characters it still sees.
TEST(AutodialText, SeparatorsAreSpacesAndHyphensOnly) {
  EXPECT_EQ(StripNumberSeparators("1-234 567--8901 "), "12345678901");
  EXPECT_EQ(StripNumberSeparators("(555).0123/"), "(555).0123/");
  EXPECT_EQ(StripNumberSeparators(" - "), "");
}

TEST_F(AutodialTest, FactoryDefaultsShowTenEmptyFieldsAndOkChangesNothing) {
  for (Edition edition : {Edition::Ft10, Edition::Ft40}) {
    SCOPED_TRACE(edition == Edition::Ft10 ? "FT-10" : "FT-40");
    UseEdition(edition);
    const DocumentData before = gDocument.contents;
    EXPECT_EQ(Run([](HeadlessDialog& dlg) {
                EXPECT_EQ(dlg.Title(), "Auto Dial Memories");
                EXPECT_EQ(dlg.Owner(), gProgram.mainWindow);
                for (int i = 0; i < kAutodialCount; ++i) {
                  EXPECT_EQ(dlg.Text(Ids::kFirstNumber + i), "");
                  EXPECT_EQ(dlg.TextLimit(Ids::kFirstNumber + i), 21);
                }
                EXPECT_TRUE(dlg.IsChecked(Ids::kUseSymbols));
                dlg.Click(kIdOk);
              }),
              0);
    // OK with nothing edited must write back identical bytes and leave the changed flag clear.
    EXPECT_TRUE(gDocument.contents == before);
    EXPECT_FALSE(gDocument.changed);
  }
}

TEST_F(AutodialTest, StoredNumbersShowWithSeparatorsAndSymbols) {
  // The high nibble of the first byte is the digit count and the digits follow, high nibble first:
  // 0x75 0x55 0x01 0x23 reads as count 7, then 5 5 5 0 1 2 3.
  SetMemory(0, {0x75, 0x55, 0x01, 0x23, 0, 0, 0, 0});              // 555-0123
  SetMemory(1, {0xB1, 0x23, 0x45, 0x67, 0x89, 0x01, 0, 0});        // 11 digits
  // Count 10 ends at the high nibble of 0x0F, so the F after it is filler and must not show as a #
  // sign.
  SetMemory(2, {0xA1, 0x23, 0x45, 0x67, 0x89, 0x0F, 0, 0});        // 10 digits
  SetMemory(3, {0x3E, 0xF1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});  // *#1, junk after
  SetMemory(4, {0x0A, 0xBC, 0xDE, 0xFF, 0, 0, 0, 0});  // count 0: empty whatever follows
  // The largest record: one count nibble and 15 digit nibbles fill all eight bytes. Digits E and F
  // show as * and # because symbols are on.
  SetMemory(9, {0xFA, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78});  // 15 digits
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              EXPECT_EQ(dlg.Text(Ids::kFirstNumber + 0), "555-0123");
              EXPECT_EQ(dlg.Text(Ids::kFirstNumber + 1), "1-234-567-8901");
              EXPECT_EQ(dlg.Text(Ids::kFirstNumber + 2), "1234567890");
              EXPECT_EQ(dlg.Text(Ids::kFirstNumber + 3), "*#1");
              EXPECT_EQ(dlg.Text(Ids::kFirstNumber + 4), "");
              EXPECT_EQ(dlg.Text(Ids::kFirstNumber + 9), "ABCD*#012345678");
              dlg.Click(kIdCancel);
            }),
            -1);
}

// Unticking rewrites every field in the letter form, typed text included, separators kept; the
// choice outlives the dialog and the next opening shows letters from the start.
TEST_F(AutodialTest, DisplayOptionRewritesEveryFieldAndOutlivesTheDialog) {
  SetMemory(0, {0x7E, 0x55, 0x01, 0x2F, 0, 0, 0, 0});
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              EXPECT_EQ(dlg.Text(Ids::kFirstNumber), "*55-012#");
              // The lower-case e comes back as E after unticking, then as * after ticking again:
              // both spellings mean the same digit, so the switch does not restore what was typed.
              dlg.Type(Ids::kFirstNumber + 5, "1-*# e");
              dlg.Click(Ids::kUseSymbols);
              EXPECT_EQ(dlg.Text(Ids::kFirstNumber), "E55-012F");
              EXPECT_EQ(dlg.Text(Ids::kFirstNumber + 5), "1-EF E");
              dlg.Click(Ids::kUseSymbols);
              EXPECT_EQ(dlg.Text(Ids::kFirstNumber + 5), "1-*# *");
              // Leaves the option off before Cancel, which shows that cancelling the dialog does
              // not roll the option back.
              dlg.Click(Ids::kUseSymbols);
              dlg.Click(kIdCancel);
            }),
            -1);
  EXPECT_FALSE(gAutodial.useSymbols);
  const DocumentData before = gDocument.contents;
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              EXPECT_FALSE(dlg.IsChecked(Ids::kUseSymbols));
              EXPECT_EQ(dlg.Text(Ids::kFirstNumber), "E55-012F");
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_TRUE(gDocument.contents == before);  // the option never reaches the image
}

// What typing into memory 6 and pressing OK stores there; the record starts as 0xAA bytes so
// that the bytes after the last digit show they were left alone.
TEST_F(AutodialTest, TypedNumbersAreStoredAsPackedDigits) {
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    const char* typed;
    Bytes stored;
  };
  // With an even digit count the last used byte has a spare low nibble, which is written as zero:
  // "12" gives 0x21 0x20. An empty number clears the whole first byte. The symbol and letter forms
  // pack alike, so "*" and "E" both give 0x1E.
  const Case cases[] = {
      {"555 0123", {0x75, 0x55, 0x01, 0x23, 0xAA, 0xAA, 0xAA, 0xAA}},
      {"5-5-5-0-1-2-3", {0x75, 0x55, 0x01, 0x23, 0xAA, 0xAA, 0xAA, 0xAA}},
      {"123", {0x31, 0x23, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
      {"12", {0x21, 0x20, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
      {"7", {0x17, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
      {"*", {0x1E, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
      {"E", {0x1E, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
      {"#f", {0x2F, 0xF0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},  // the field capitalises
      {"abcd0", {0x5A, 0xBC, 0xD0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
      {"", {0x00, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
      {" - ", {0x00, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
      {"123456789012345", {0xF1, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23, 0x45}},
      {"1-234-567-8901-234-5", {0xF1, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23, 0x45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    UseEdition(Edition::Ft10);
    // Reseeded for each row so that no row sees the bytes of the one before. The seed itself reads
    // as a ten-digit number, which the typed text replaces, even when that text is empty.
    SetMemory(6, Bytes(kAutodialLength, 0xAA));
    EXPECT_EQ(Run([&](HeadlessDialog& dlg) {
                dlg.Type(Ids::kFirstNumber + 6, c.typed);
                dlg.Click(kIdOk);
              }),
              0);
    EXPECT_EQ(Memory(6), c.stored);
    EXPECT_TRUE(backend.Boxes().empty());
  }
}

// Too many digits is judged before the characters, so a long text with a bad character gets the
// length message.
TEST_F(AutodialTest, BadNumbersAreRefusedWithTheirMessageAndFocus) {
  constexpr const char* kTooMany = "Too many digits in phone number\nPlease limit to 15 digits";
  constexpr const char* kInvalid = "Invalid digit in number\nPlease use 0-9, A-F, # or *";
  struct Case {
    const char* typed;
    const char* message;
  };
  // Length is counted after separators are removed, so "(555) 0123" is within the limit and fails
  // on its parenthesis. A tab is not a separator and is refused as a digit.
  const Case cases[] = {
      {"1234567890123456", kTooMany},
      {"12345678901234G6", kTooMany},
      {"(555) 0123", kInvalid},
      {"555.0123", kInvalid},
      {"555/0123", kInvalid},
      {"555G", kInvalid},
      {"1+2", kInvalid},
      {"12\t3", kInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    UseEdition(Edition::Ft10);
    // Boxes pile up over the rows, so each row compares against the count it started with.
    const std::size_t boxesBefore = backend.Boxes().size();
    const DocumentData before = gDocument.contents;
    EXPECT_EQ(Run([&](HeadlessDialog& dlg) {
                dlg.Type(Ids::kFirstNumber + 4, c.typed);
                dlg.Click(kIdOk);
                // A refused OK keeps the dialog open with the focus on the bad field; the script
                // then needs Cancel to end it, hence the -1.
                EXPECT_FALSE(dlg.Ended());
                EXPECT_EQ(dlg.FocusedControl(), Ids::kFirstNumber + 4);
                dlg.Click(kIdCancel);
              }),
              -1);
    // An assertion that stops the test, since the lines below would otherwise examine a box from
    // an earlier row or none at all.
    ASSERT_EQ(backend.Boxes().size(), boxesBefore + 1);
    EXPECT_EQ(LastBox().text, c.message);
    EXPECT_EQ(LastBox().caption, "Input Error");
    EXPECT_EQ(LastBox().icon, MsgIcon::Stop);
    EXPECT_EQ(LastBox().buttons, MsgButtons::Ok);
    EXPECT_TRUE(gDocument.contents == before);
  }
}

// The memories before the bad one are already in the working copy; fixing the field and pressing
// OK again commits all of them.
TEST_F(AutodialTest, BadFieldStopsOkAfterTheMemoriesBeforeItAndTheNextOkStoresAll) {
  EXPECT_EQ(Run([](HeadlessDialog& dlg) {
              dlg.Type(Ids::kFirstNumber + 0, "911");
              dlg.Type(Ids::kFirstNumber + 2, "55x");
              dlg.Type(Ids::kFirstNumber + 9, "0");
              dlg.Click(kIdOk);
              EXPECT_EQ(dlg.FocusedControl(), Ids::kFirstNumber + 2);
              // Fields are packed in ascending order and the first bad one stops the pass: memory
              // 0 already holds count 3 and digit 9, while memory 9 is still empty.
              EXPECT_EQ(gScratchDocument.image[MemoryOffset(0)], 0x39);
              EXPECT_EQ(gScratchDocument.image[MemoryOffset(9)], 0x00);
              dlg.Type(Ids::kFirstNumber + 2, "55");
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(Memory(0), (std::vector<std::uint8_t>{0x39, 0x11, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Memory(2), (std::vector<std::uint8_t>{0x25, 0x50, 0, 0, 0, 0, 0, 0}));
  // A single zero is stored as count 1 and digit 0, which keeps it distinct from an empty memory,
  // whose first byte is 0x00.
  EXPECT_EQ(Memory(9), (std::vector<std::uint8_t>{0x10, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(AutodialTest, CancelAndTheCloseBoxLeaveTheDocumentAlone) {
  // The script changes both a number and the display option, so neither kind of edit may reach the
  // document when the dialog is abandoned.
  ExpectCancelKeepsDocument(kCommand, [](HeadlessDialog& dlg) {
    dlg.Type(Ids::kFirstNumber, "5550123");
    dlg.Click(Ids::kUseSymbols);
  });
}

TEST_F(AutodialTest, HelpOpensItsTopic) {
  ExpectHelpTopic(kCommand, 108);
}
}  // namespace
