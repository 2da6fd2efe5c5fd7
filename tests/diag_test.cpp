// SPDX-License-Identifier: GPL-3.0-or-later
// The debug tools: their menu items, the byte patch dialog's accepted and refused input and its
// two options, the output window's place, size, line cap and life, the hex listing and the
// reference compare.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "app_fixture.h"
#include "channels/channel_ops.h"
#include "diag/debug_tools.h"
#include "headless_fixture.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "image/radio_document.h"
#include "resources/main_menu.h"
#include "resources/settings_panel_controls.h"

namespace {

using Ids = DebugEditIds;
// The output window's list control, shared by both fixtures to read back what the tools printed.
constexpr int kLines = DebugOutputIds::kLines;

// A cut-down menu whose first popup ends in Exit with a separator before it. That is enough to
// show where the debug items are inserted without depending on the program's real menu.
const MenuTemplate kMenu{"MainMenu",
                         {{"&File", {{"&New", kCmdNew}, {"", 0}, {"E&xit", kCmdExit}}},
                          {"&Help", {{"&About...", kCmdAbout}}}}};

// Calls the tools directly on the headless backend, without running the program: the main window
// is made by hand and there is no settings panel. DiagProgramTest covers the tools behind their
// menu commands.
class DiagTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    SetEdition(Edition::Ft10);
    gProgram.mainWindow =
        backend.CreateMainWindow({"FT10MainWin", gProgram.title, &kMenu, "", nullptr});
    // MakeNewDocumentContents is given the contents alone, so the changed flag is cleared
    // separately. The tests rely on it being false when they later check whether a patch set it.
    MakeNewDocumentContents(gDocument.contents, Edition::Ft10, false);
    gDocument.changed = false;
  }

  // A reference into the live document, by image offset (0 to 0x60F) and not by document offset. A
  // write through it leaves the changed flag untouched, so a test can prepare bytes without
  // marking the document.
  static std::uint8_t& Image(int offset) { return gDocument.contents.image[offset]; }

  // Null while no output window is open. OutputLines turns that into an empty list, so a test that
  // must tell a missing window from an empty one checks this pointer.
  HeadlessDialog* Output() { return backend.FindModeless("Debug"); }
  std::vector<std::string> OutputLines() {
    HeadlessDialog* out = Output();
    return out == nullptr ? std::vector<std::string>{} : out->ItemTexts(kLines);
  }

  // Opens the byte patch dialog with a script acting as the user; answers the dialog's result.
  int RunEdit(std::function<void(HeadlessDialog&)> script) {
    // Neither of the dialog's own results (0 for OK, -1 for Cancel or close), so a dialog that
    // never opened cannot pass as either.
    int result = 1;
    backend.OnDialog("DlgDebugEdit", [&](HeadlessDialog& dlg) {
      script(dlg);
      result = dlg.Result();
    });
    // Runs the dialog to its end before returning, which is why the handler above may capture the
    // script and the result by reference. A script has to end the dialog itself, by OK, Cancel or
    // closing the frame.
    RunDebugEdit(gProgram.mainWindow);
    return result;
  }
  // Types both fields and clicks OK.
  int Patch(const char* address, const char* value) {
    return RunEdit([&](HeadlessDialog& dlg) {
      dlg.Type(Ids::kAddress, address);
      dlg.Type(Ids::kValue, value);
      dlg.Click(kIdOk);
    });
  }
};

// The separator stays ahead of the new items, so they share a group with Exit.
TEST_F(DiagTest, TheFourItemsAppearInOrderJustBeforeExit) {
  AddDebugMenuItems(gProgram.mainWindow);
  std::vector<std::pair<std::string, int>> items;
  const std::vector<MenuPopup> menu = backend.Menu(gProgram.mainWindow);
  for (const MenuItem& item : menu[0].items) {
    items.emplace_back(item.text, item.id);
  }
  EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{
                       {"&New", kCmdNew},
                       {"", 0},
                       {"&1 List Doc", kCmdListDocument},
                       {"&2 Reference Copy", kCmdReferenceCopy},
                       {"&3 Reference Compare", kCmdReferenceCompare},
                       {"&4 Edit", kCmdDebugEdit},
                       {"E&xit", kCmdExit}}));
}

TEST_F(DiagTest, PatchWritesTheByteOnlyForAnAddressBelow610AndAValueUpToFF) {
  const char* kAddressError = "Address must be a hexadecimal number from 0 to 60F.";
  const char* kValueError = "Value must be a hexadecimal number from 0 to FF.";
  // The test branches on message: null means the patch is accepted, and then offset and written
  // apply; otherwise message and focus apply.
  struct Case {
    const char* address;
    const char* value;
    int offset = -1;  // the byte written, or -1 when refused
    std::uint8_t written = 0;
    const char* message = nullptr;  // when refused
    int focus = 0;                  // the field the refusal focuses
  };
  // The image has 0x610 bytes, so 60F is the last valid address and 610 the first refused one.
  // 10000 is 65536, which would become 0 if cut to 16 bits. The accepted rows also fix that either
  // letter case, a 0x or 0X prefix and blanks around the number are allowed, while a blank inside
  // it is not.
  const Case kCases[] = {
      {.address = "60F", .value = "5A", .offset = 0x60F, .written = 0x5A},
      {.address = "60f", .value = "a5", .offset = 0x60F, .written = 0xA5},
      {.address = "0", .value = "FF", .offset = 0x000, .written = 0xFF},
      {.address = " 0x1f ", .value = "0X07", .offset = 0x01F, .written = 0x07},
      {.address = "610", .value = "5A", .message = kAddressError, .focus = Ids::kAddress},
      // No wrap round to address 0.
      {.address = "10000", .value = "5A", .message = kAddressError, .focus = Ids::kAddress},
      {.address = "-1", .value = "5A", .message = kAddressError, .focus = Ids::kAddress},
      {.address = "", .value = "5A", .message = kAddressError, .focus = Ids::kAddress},
      {.address = "1G", .value = "5A", .message = kAddressError, .focus = Ids::kAddress},
      {.address = "10", .value = "100", .message = kValueError, .focus = Ids::kValue},
      {.address = "10", .value = "-1", .message = kValueError, .focus = Ids::kValue},
      {.address = "10", .value = "", .message = kValueError, .focus = Ids::kValue},
      {.address = "10", .value = "zz", .message = kValueError, .focus = Ids::kValue},
      {.address = "10", .value = "5 A", .message = kValueError, .focus = Ids::kValue},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.address) + " / " + c.value);
    MakeNewDocumentContents(gDocument.contents, Edition::Ft10, false);
    // Gives the target byte the complement of the value to be written, for example A5 before
    // writing 5A, so that an accepted patch is a real change and must set the flag. It has to come
    // before the copy below, which is the base of the expected contents.
    if (c.offset >= 0) Image(c.offset) = static_cast<std::uint8_t>(~c.written);
    gDocument.changed = false;
    const DocumentData before = gDocument.contents;
    // Boxes pile up over the cases, so each case compares with the count at its own start.
    const size_t boxes = backend.Boxes().size();

    const int result = RunEdit([&](HeadlessDialog& dlg) {
      dlg.Type(Ids::kAddress, c.address);
      dlg.Type(Ids::kValue, c.value);
      // Ticked in accepted and refused cases alike: OK must store the option, while a refusal
      // followed by Cancel must drop it.
      dlg.Click(Ids::kAutoCompare);
      dlg.Click(kIdOk);
      if (c.message == nullptr) return;
      // Refused: the dialog stays open with the focus in the offending field.
      EXPECT_FALSE(dlg.Ended());
      EXPECT_EQ(dlg.FocusedControl(), c.focus);
      // With the text selected, the next typing replaces the refused entry.
      EXPECT_TRUE(dlg.IsTextSelected(c.focus));
      dlg.Click(kIdCancel);
    });

    // The whole document is compared, not just the patched byte, so a stray write anywhere else
    // fails too. For a refused case the expected contents are simply the old ones.
    DocumentData expected = before;
    if (c.message == nullptr) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(backend.Boxes().size(), boxes);
      expected.image[c.offset] = c.written;
      EXPECT_TRUE(gDocument.changed);
      EXPECT_TRUE(gDebug.autoCompare);
    } else {
      EXPECT_EQ(result, -1);
      ASSERT_EQ(backend.Boxes().size(), boxes + 1);
      EXPECT_EQ(backend.Boxes().back().text, c.message);
      EXPECT_EQ(backend.Boxes().back().caption, "FT-10 Tavrix");
      EXPECT_EQ(backend.Boxes().back().icon, MsgIcon::Stop);
      EXPECT_FALSE(gDocument.changed);
      EXPECT_FALSE(gDebug.autoCompare);  // Cancel after the refusal keeps the old options
    }
    EXPECT_TRUE(gDocument.contents == expected);
    // Clears the option an accepted case has stored. A click toggles the box, so without this the
    // next case would untick it.
    gDebug = {};
  }
}

TEST_F(DiagTest, TheFieldsTakeNineCharacters) {
  RunEdit([](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.TextLimit(Ids::kAddress), 9);
    EXPECT_EQ(dlg.TextLimit(Ids::kValue), 9);
    dlg.Click(kIdCancel);
  });
}

TEST_F(DiagTest, WritingTheByteItAlreadyHoldsDoesNotMarkTheDocumentChanged) {
  Image(0x020) = 0x33;
  const DocumentData before = gDocument.contents;
  // The result is still 0: rewriting the same value is accepted as a valid patch, and only the
  // changed flag shows that nothing was altered.
  EXPECT_EQ(Patch("20", "33"), 0);
  EXPECT_FALSE(gDocument.changed);
  EXPECT_TRUE(gDocument.contents == before);
}

TEST_F(DiagTest, SettingBitOneOfByte600MakesNinetyNineSlots) {
  ASSERT_EQ(ChannelCount(gDocument.contents), 30);
  char value[8];
  // The bit is added to the byte's present value so that its other bits stay as they are. The slot
  // count is derived from this bit, so a one-byte patch takes it from 30 to 99.
  std::snprintf(value, sizeof value, "%X", Image(0x600) | 0x02);
  EXPECT_EQ(Patch("600", value), 0);
  EXPECT_EQ(ChannelCount(gDocument.contents), 99);
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(DiagTest, OptionsAreShownKeptByOkAndLeftAloneByCancelOrClose) {
  // Both fields empty: OK sets the options and writes nothing.
  const DocumentData before = gDocument.contents;
  EXPECT_EQ(RunEdit([](HeadlessDialog& dlg) {
              EXPECT_FALSE(dlg.IsChecked(Ids::kAutoCompare));
              EXPECT_FALSE(dlg.IsChecked(Ids::kNoSavePrompt));
              dlg.Click(Ids::kAutoCompare);
              dlg.Click(Ids::kNoSavePrompt);
              // Blanks count as empty. Only when both fields are empty does OK skip the write; an
              // empty address with a value, or the reverse, is refused.
              dlg.Type(Ids::kAddress, "  ");
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_TRUE(gDebug.autoCompare);
  EXPECT_TRUE(gDebug.noSavePrompt);
  EXPECT_TRUE(gDocument.contents == before);
  EXPECT_FALSE(gDocument.changed);
  EXPECT_TRUE(backend.Boxes().empty());

  // The dialog now opens with the stored options ticked. A valid patch is typed and one option
  // toggled, so Cancel has both a byte and an option to discard.
  EXPECT_EQ(RunEdit([](HeadlessDialog& dlg) {
              EXPECT_TRUE(dlg.IsChecked(Ids::kAutoCompare));
              EXPECT_TRUE(dlg.IsChecked(Ids::kNoSavePrompt));
              dlg.Click(Ids::kAutoCompare);
              dlg.Type(Ids::kAddress, "10");
              dlg.Type(Ids::kValue, "1");
              dlg.Click(kIdCancel);
            }),
            -1);
  // Closing by the frame gives the same -1 as Cancel and likewise keeps the stored options.
  EXPECT_EQ(RunEdit([](HeadlessDialog& dlg) {
              dlg.Click(Ids::kNoSavePrompt);
              dlg.CloseFrame();
            }),
            -1);
  EXPECT_TRUE(gDebug.autoCompare);
  EXPECT_TRUE(gDebug.noSavePrompt);
  EXPECT_TRUE(gDocument.contents == before);

  // Only one box is toggled, which shows that OK can also switch an option off and that the two
  // are stored independently.
  EXPECT_EQ(RunEdit([](HeadlessDialog& dlg) {
              dlg.Click(Ids::kAutoCompare);
              dlg.Click(kIdOk);
            }),
            0);
  EXPECT_FALSE(gDebug.autoCompare);
  EXPECT_TRUE(gDebug.noSavePrompt);
}

TEST_F(DiagTest, TheOutputWindowOpensOnTheScreensLowerRightQuarterWithTheListFillingIt) {
  struct Screen {
    Point size;
    Rect frame;
  };
  // The window is half the screen each way, rounded down, and its corner lies 3 left of and 30
  // above the screen's centre. For 801 by 601 the halves are 400 and 300, giving a left edge of
  // 397 and a top of 270.
  const Screen kScreens[] = {
      {{1024, 768}, {509, 354, 509 + 512, 354 + 384}},
      {{801, 601}, {397, 270, 397 + 400, 270 + 300}},
  };
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.size.x);
    // Set before the first print, because that print creates the window and so fixes its place.
    backend.SetScreenSize(s.size);
    DebugPrint("first");
    HeadlessDialog* out = Output();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->Window(), gDebug.outputWindow);
    EXPECT_EQ(out->Title(), "Debug");
    EXPECT_EQ(out->Owner(), kNoWindow);
    const Rect r = out->WindowRect();
    EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
              std::vector<int>({s.frame.left, s.frame.top, s.frame.right, s.frame.bottom}));
    // The list is measured against the client area, since the frame and title take part of the
    // window's rectangle.
    const Rect client = backend.ClientRect(out->Window());
    EXPECT_EQ(out->ControlSize(kLines).x, client.width());
    EXPECT_EQ(out->ControlSize(kLines).y, client.height());

    // The list follows the window when the user sizes it.
    out->Resize(300, 200);
    EXPECT_EQ(out->ControlSize(kLines).x, backend.ClientRect(out->Window()).width());
    EXPECT_EQ(out->ControlSize(kLines).y, backend.ClientRect(out->Window()).height());
    // Removes the window so that the next screen size gets a newly placed one.
    DestroyDebugOutputWindow();
    EXPECT_EQ(Output(), nullptr);
    EXPECT_EQ(gDebug.outputWindow, kNoWindow);
  }
}

TEST_F(DiagTest, ClosingTheOutputWindowDestroysItAndTheNextLineOpensANewOne) {
  DebugPrint("one %d", 1);
  DebugPrint("two %s", "2");
  EXPECT_EQ(OutputLines(), (std::vector<std::string>{"one 1", "two 2"}));
  // Closes it as the user would. The stored handle must be cleared along with the window, or the
  // next print would go to a window that no longer exists.
  Output()->CloseFrame();
  EXPECT_EQ(Output(), nullptr);
  EXPECT_EQ(gDebug.outputWindow, kNoWindow);

  DebugPrint("three");
  EXPECT_EQ(OutputLines(), (std::vector<std::string>{"three"}));
  DestroyDebugOutputWindow();
  EXPECT_EQ(Output(), nullptr);
  DestroyDebugOutputWindow();  // at program end with no window: nothing happens
}

TEST_F(DiagTest, TheListKeepsTheNewest260LinesAndScrollsToTheLast) {
  for (int n = 1; n <= 261; ++n) DebugPrint("line %d", n);
  const std::vector<std::string> lines = OutputLines();
  ASSERT_EQ(lines.size(), 260u);
  EXPECT_EQ(lines.front(), "line 2");
  EXPECT_EQ(lines.back(), "line 261");
  HeadlessDialog& out = *Output();
  // The newest line is in view at the bottom, and not highlighted.
  const int rows = out.ControlSize(kLines).y / kHeadlessRowHeight;
  // Indexes start at 0, so with 20 visible rows the top one would be 240 and the last visible one
  // 259, the newest line.
  EXPECT_EQ(out.TopIndex(kLines), 260 - rows);
  EXPECT_EQ(out.Selection(kLines), -1);
  // Drawing must be on once a print is done, or the list would stop showing new lines.
  EXPECT_TRUE(out.RedrawOn(kLines));

  // A line is cut at 255 characters.
  DebugPrint("%s", std::string(400, 'x').c_str());
  EXPECT_EQ(OutputLines().back(), std::string(255, 'x'));
  // The long line came on top of a full list, so another old line made room for it.
  EXPECT_EQ(OutputLines().size(), 260u);
}

TEST_F(DiagTest, ListDocumentPrintsAHeaderAnd97LinesEndingAt600) {
  Image(0x123) = 0xAB;
  ListDocument();
  const std::vector<std::string> lines = OutputLines();
  // 1552 bytes at 16 to a line make 97 lines, the last starting at 0x600, and the header is the
  // 98th.
  ASSERT_EQ(lines.size(), 98u);
  EXPECT_EQ(lines[0], "List of current doc (size = 1552, MCHN = 12):");
  EXPECT_EQ(lines[1].substr(0, 5), "000: ");
  std::string expected = "120:";
  for (int i = 0; i < 16; ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, " %02X", Image(0x120 + i));
    expected += byte;
  }
  // Row 120 is number 0x12 counting from 0, and the header shifts it by one.
  EXPECT_EQ(lines[1 + 0x12], expected);
  // The address and colon take 4 characters and each byte 3, a blank and two digits. Byte 3
  // therefore starts at 13 and its digits at 14.
  EXPECT_EQ(lines[1 + 0x12].substr(14, 2), "AB");
  EXPECT_EQ(lines.back().substr(0, 5), "600: ");
}

TEST_F(DiagTest, CompareListsTheImageBytesThatDifferFromTheReference) {
  // Before any copy the reference is all zero: every non-zero image byte is listed.
  gDocument.contents.image.bytes.fill(0);
  // The first and last image bytes and one in between, so a compare that starts late or stops
  // early is caught.
  Image(0x000) = 0xA5;
  Image(0x0FF) = 0x01;
  Image(0x60F) = 0x80;
  ReferenceCompare();
  EXPECT_EQ(OutputLines(),
            (std::vector<std::string>{"Compare current (C) to reference (R):", "000: C=A5 R=00",
                                      "0FF: C=01 R=00", "60F: C=80 R=00"}));

  // Right after a copy only the header.
  ReferenceCopy();
  EXPECT_TRUE(gDebug.reference == gDocument.contents);
  DestroyDebugOutputWindow();
  ReferenceCompare();
  EXPECT_EQ(OutputLines(), (std::vector<std::string>{"Compare current (C) to reference (R):"}));

  // Bytes outside the image are not compared.
  DestroyDebugOutputWindow();
  // This byte was 0 when the reference was copied, and 60F held 80, which are the R values
  // expected below.
  Image(0x1A5) = 0x5A;
  Image(0x60F) = 0x81;
  // These offsets count from the start of the document, not of the image. Inverting a byte always
  // makes it differ, so each of the four would add a line if it were compared.
  gDocument.contents.at(10) ^= 0xFF;                // header
  gDocument.contents.at(kSummaryOffset) ^= 0xFF;    // the PC-side tables
  gDocument.contents.at(kAlphaTextOffset) ^= 0xFF;  //
  gDocument.contents.at(kDocumentSize - 1) ^= 0xFF;
  ReferenceCompare();
  EXPECT_EQ(OutputLines(), (std::vector<std::string>{"Compare current (C) to reference (R):",
                                                     "1A5: C=5A R=00", "60F: C=81 R=80"}));
}

// The tools in the running program started with "/debug", with its real settings panel: each
// tool pulls the panel into the document first, the patch shows in the panel at once, and the
// output window goes when the program ends.
class DiagProgramTest : public AppFixture {
 protected:
  // Only prepares the profile; the test starts the program itself, so the profile has to be
  // written by then.
  void SetUp() override {
    AppFixture::SetUp();
    WriteProfile("[FT-10 Tavrix]\nTemplateFile=/home/ham/t.rdf\n");
  }
  std::vector<std::string> OutputLines() {
    HeadlessDialog* out = backend.FindModeless("Debug");
    return out == nullptr ? std::vector<std::string>{} : out->ItemTexts(kLines);
  }
  bool Command(int id) { return backend.SendCommand(backend.MainWindow(), id); }
};

// The script below runs inside the program's own loop, so the steps share one document, panel and
// output window, and each depends on the state the one before left.
TEST_F(DiagProgramTest, TheToolsWorkOnTheDocumentWithThePanelPulledInFirst) {
  constexpr int kLockedBox = SettingsPanelIds::kLockedBox;  // byte 051 bit 5
  const char* kCompareHeader = "Compare current (C) to reference (R):";
  // Nothing in here runs until TavrixMain is called at the end of the test. The script must finish
  // with Exit, which is what lets that call return.
  backend.WhenIdle([&] {
    const std::vector<MenuPopup> menu = backend.Menu(backend.MainWindow());
    std::vector<int> ids;
    for (const MenuItem& item : menu[0].items) ids.push_back(item.id);
    ASSERT_GE(ids.size(), 5u);
    // Only the last five items are compared, so whatever the File menu holds before them does not
    // matter.
    EXPECT_EQ(std::vector<int>(ids.end() - 5, ids.end()),
              (std::vector<int>{kCmdListDocument, kCmdReferenceCopy, kCmdReferenceCompare,
                                kCmdDebugEdit, kCmdExit}));

    HeadlessDialog& panel = *backend.FindModeless("DlgMain");
    // The starting state is read rather than assumed, so the checks hold whether the box begins
    // ticked or not.
    const bool locked = panel.IsChecked(kLockedBox);
    EXPECT_TRUE(Command(kCmdReferenceCopy));
    panel.Click(kLockedBox);  // only in the panel so far
    EXPECT_TRUE(Command(kCmdReferenceCompare));
    const std::uint8_t now = gDocument.contents.image[0x051];
    // The click changed only the panel, so the bit can differ in the document only because the
    // compare command pulled the panel in.
    EXPECT_NE((now & 0x20) != 0, locked);
    char line[32];
    std::snprintf(line, sizeof line, "051: C=%02X R=%02X", now, gDebug.reference.image[0x051]);
    EXPECT_EQ(OutputLines(), (std::vector<std::string>{kCompareHeader, line}));

    // Back to the first state, so the byte equals the reference again and the listing below can be
    // checked against the reference's value.
    panel.Click(kLockedBox);
    EXPECT_TRUE(Command(kCmdListDocument));
    std::vector<std::string> lines = OutputLines();
    // The compare's two lines are still in the window, so the listing's header is at index 2 and
    // its first row at 3.
    ASSERT_EQ(lines.size(), 2u + 98u);
    EXPECT_EQ(lines[2], "List of current doc (size = 1552, MCHN = 12):");
    std::snprintf(line, sizeof line, " %02X", gDebug.reference.image[0x051]);
    EXPECT_EQ(lines[3 + 5].substr(4 + 3, 3), line);  // the line of 050, its second byte

    // The patch shows in the panel at once.
    backend.OnDialog("DlgDebugEdit", [&](HeadlessDialog& dlg) {
      dlg.Type(DebugEditIds::kAddress, "51");
      // Flips bit 5 alone, so the box must change while the settings in the byte's other bits stay
      // put.
      std::snprintf(line, sizeof line, "%X", gDocument.contents.image[0x051] ^ 0x20);
      dlg.Type(DebugEditIds::kValue, line);
      dlg.Click(kIdOk);
    });
    EXPECT_TRUE(Command(kCmdDebugEdit));
    EXPECT_EQ(panel.IsChecked(kLockedBox), !locked);
    EXPECT_TRUE(gDocument.changed);
    // The patch left the document changed, so Exit asks about saving. The answer has to be queued
    // before the command is sent.
    backend.QueueAnswer(kIdNo);  // the save prompt at Exit
    Command(kCmdExit);
  });
  // Runs the whole program, script included, and returns after Exit. The checks that follow
  // therefore see the state left at program end.
  EXPECT_EQ(TavrixMain({"/debug"}, "/usr/bin/ft10-tavrix"), 0);
  EXPECT_EQ(backend.FindModeless("Debug"), nullptr);
  EXPECT_EQ(gDebug.outputWindow, kNoWindow);
}

}  // namespace
