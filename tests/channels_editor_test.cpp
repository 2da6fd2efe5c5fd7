// SPDX-License-Identifier: GPL-3.0-or-later
// The "Edit Memory" dialog driven as a user would: what it shows for each kind of record, the
// transmit box kept in step, the checks at OK with their messages and focus, the bytes it stores,
// the template new channels start from, and the VFO/Home command's commit.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "channels/channel_editor.h"
#include "channels_dialog_fixture.h"
#include "image/image_layout.h"

namespace {

// Control ids of the editor.
constexpr int kOk = 1, kCancel = 2, kRx = 101, kTx = 102, kMinus = 103, kPlus = 104, kSplit = 105,
              kToneMode = 106, kArts = 107, kCtcss = 108, kDcs = 109, kComment = 110, kHigh = 111,
              kLowPower = 112, kStep = 113, kAlpha = 114, kShow = 115, kPaging = 116,
              kCodeMemory = 117, kSkip = 119, kMask = 120, kPllRef = 121, kClockShift = 122,
              kTxShift = 124, kHelp = 998;

class ChannelEditorTest : public ChannelDialogTest {
 protected:
  // Opens the editor on the scratch copy of the live document, as the channel list does.
  int RunEditor(int target, HeadlessBackend::DialogScript script) {
    gScratchDocument = gDocument.contents;
    backend.OnDialog("DlgEditMemory", std::move(script));
    return EditChannelDialog(kNoWindow, target);
  }
  static ChannelRecordBytes BytesOf(const DocumentData& doc, int target) {
    switch (target) {
      case kEditVfoA: return VfoARecord(doc).ToBytes();
      case kEditVfoB: return VfoBRecord(doc).ToBytes();
      case kEditHome: return HomeRecord(doc).ToBytes();
      default: return ChannelRecordAt(doc, target)->ToBytes();
    }
  }
  // Stores a record as channel n of the live document and marks it programmed.
  static void Store(int n, const ChannelRecordBytes& bytes) {
    ChannelRecordAt(gDocument.contents, n)->Assign(bytes);
    SetChannelProgrammed(gDocument.contents, n, true);
  }
  void ExpectOneBox(const std::string& text) {
    ASSERT_EQ(backend.Boxes().size(), 1u);
    EXPECT_EQ(backend.Boxes()[0].text, text);
    EXPECT_EQ(backend.Boxes()[0].caption, gProgram.title);
    EXPECT_EQ(backend.Boxes()[0].icon, MsgIcon::Stop);
    EXPECT_EQ(backend.Boxes()[0].buttons, MsgButtons::Ok);
  }
};

// ---------------------------------------------------------------------------------------------
// Opening

TEST_F(ChannelEditorTest, AnEmptyChannelRightAfterStartUpOpensBlank) {
  struct Case {
    Edition edition;
    const char* shift;
    const char* step;
  };
  for (const Case& c :
       {Case{Edition::Ft10, "600 kHz", "5 kHz"}, Case{Edition::Ft40, "5 MHz", "10 kHz"}}) {
    StartDocument(c.edition, false);
    RunEditor(1, [&](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Title(), "Edit Memory Channel 1-2");
      EXPECT_EQ(dlg.Text(kRx), "");
      EXPECT_EQ(dlg.Text(kTx), "");
      EXPECT_FALSE(dlg.IsChecked(kMinus) || dlg.IsChecked(kPlus) || dlg.IsChecked(kSplit));
      EXPECT_EQ(dlg.Text(kTxShift), c.shift);
      EXPECT_EQ(dlg.Text(kAlpha), "----");
      EXPECT_FALSE(dlg.IsChecked(kShow));
      EXPECT_FALSE(dlg.IsChecked(kMask));
      EXPECT_FALSE(dlg.IsChecked(kSkip));
      EXPECT_TRUE(dlg.IsChecked(kHigh));
      EXPECT_EQ(dlg.Text(kToneMode), "None");
      EXPECT_EQ(dlg.Text(kPaging), "None");
      EXPECT_EQ(dlg.Text(kArts), "Off");
      EXPECT_EQ(dlg.Text(kCtcss), "67.0");
      EXPECT_EQ(dlg.Text(kDcs), "023");
      EXPECT_EQ(dlg.Text(kLowPower), "L3 (2.5 W)");
      EXPECT_EQ(dlg.Text(kStep), c.step);
      EXPECT_EQ(dlg.Text(kCodeMemory), "C");
      EXPECT_EQ(dlg.Text(kComment), "");
      EXPECT_EQ(dlg.FocusedControl(), kRx);
      // The debug-only indicators stay hidden.
      EXPECT_FALSE(dlg.IsShown(kPllRef));
      EXPECT_FALSE(dlg.IsShown(kClockShift));
      dlg.Click(kCancel);
    });
  }
}

TEST_F(ChannelEditorTest, ListsHoldEveryItemOfTheirTables) {
  gDocument.contents.image[kPageCodesOffset + 2] = 0x21;  // slot 1: 1 2 3 and the flag
  gDocument.contents.image[kPageCodesOffset + 3] = 0x23;
  gDocument.contents.image[kPageCodesOffset + 4] = 0x09;  // slot 2: 9 8 7, no flag
  gDocument.contents.image[kPageCodesOffset + 5] = 0x87;
  RunEditor(kEditVfoA, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.ItemTexts(kToneMode),
              (std::vector<std::string>{"None", "CTCSS Tone", "CTCSS Tone Squelch",
                                        "Digital Code Squelch"}));
    EXPECT_EQ(dlg.ItemTexts(kArts),
              (std::vector<std::string>{"Off", "RX (Listen)", "TX (Poll)", "TX/RX (Poll/Listen)"}));
    ASSERT_EQ(dlg.ItemCount(kCtcss), 39);
    EXPECT_EQ(dlg.ItemText(kCtcss, 12), "100.0");
    EXPECT_EQ(dlg.ItemText(kCtcss, 38), "250.3");
    ASSERT_EQ(dlg.ItemCount(kDcs), 104);
    EXPECT_EQ(dlg.ItemText(kDcs, 103), "754");
    EXPECT_EQ(dlg.ItemTexts(kLowPower),
              (std::vector<std::string>{"L3 (2.5 W)", "L2 (1.0 W)", "L1 (0.1 W)"}));
    EXPECT_EQ(dlg.ItemTexts(kTxShift),
              (std::vector<std::string>{"600 kHz", "1 MHz", "1.2 MHz", "5 MHz"}));
    EXPECT_EQ(dlg.ItemTexts(kStep),
              (std::vector<std::string>{"5 kHz", "10 kHz", "12.5 kHz", "15 kHz", "20 kHz", "25 kHz",
                                        "50 kHz"}));
    EXPECT_EQ(dlg.ItemTexts(kPaging),
              (std::vector<std::string>{"None", "Page", "Trigger Page", "Code Squelch"}));
    ASSERT_EQ(dlg.ItemCount(kCodeMemory), 10);
    EXPECT_EQ(dlg.ItemText(kCodeMemory, 0), "C");
    EXPECT_EQ(dlg.ItemText(kCodeMemory, 1), "P - 123 *");
    EXPECT_EQ(dlg.ItemText(kCodeMemory, 2), "1 - 987  ");
    EXPECT_EQ(dlg.ItemText(kCodeMemory, 9).substr(0, 4), "8 - ");
    dlg.Click(kCancel);
  });
  StartDocument(Edition::Ft40, false);
  RunEditor(kEditVfoA, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.ItemTexts(kStep),
              (std::vector<std::string>{"10 kHz", "12.5 kHz", "20 kHz", "25 kHz", "50 kHz"}));
    dlg.Click(kCancel);
  });
}

TEST_F(ChannelEditorTest, TitlesAndDisabledControlsFollowTheTarget) {
  const int memoryOnly[] = {201, kAlpha, kShow, kSkip, kMask, 200, kComment};
  struct Case {
    int target;
    const char* title;
  };
  for (const Case& c : {Case{0, "Edit Memory Channel 1-1"}, Case{kEditVfoA, "Edit VFO A"},
                        Case{kEditVfoB, "Edit VFO B"}, Case{kEditHome, "Edit Home Channel"}}) {
    SCOPED_TRACE(c.title);
    RunEditor(c.target, [&](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Title(), c.title);
      for (int id : memoryOnly) EXPECT_EQ(dlg.IsEnabled(id), c.target >= 0) << id;
      dlg.Click(kHelp);
      dlg.CloseFrame();
    });
    ASSERT_FALSE(backend.HelpCalls().empty());
    EXPECT_EQ(backend.HelpCalls().back().context, c.target >= 0 ? 107 : 111);
  }
}

TEST_F(ChannelEditorTest, ATargetWithoutARecordClosesAtOnce) {
  gScratchDocument = gDocument.contents;
  // No script: the dialog must end while it opens.
  for (int target : {-4, 30, 99}) EXPECT_EQ(EditChannelDialog(kNoWindow, target), -1) << target;
  EXPECT_EQ(gScratchDocument, gDocument.contents);
}

TEST_F(ChannelEditorTest, StoredValuesWithoutAnItemFallBack) {
  ChannelRecordBytes bytes{};
  ChannelRecord rec(bytes);
  rec.setRxUnits(29304);
  rec.setCtcssIndex(39);
  rec.setDcsIndex(110);
  rec.setLowPowerLevel(3);
  rec.setCodeMemory(12);
  Store(4, bytes);
  RunEditor(4, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kCtcss), "67.0");
    EXPECT_EQ(dlg.Text(kDcs), "023");
    EXPECT_EQ(dlg.Text(kLowPower), "L3 (2.5 W)");
    EXPECT_EQ(dlg.Selection(kCodeMemory), -1);
    dlg.Click(kOk);
  });
  // A list without a selection stores its field's all-ones value.
  EXPECT_EQ(ChannelRecordAt(gScratchDocument, 4)->codeMemory(), 15);

  // A step beyond the FT-40's list: no selection, and OK stores step 7 on the normal unit.
  StartDocument(Edition::Ft40, false);
  bytes = {};
  rec.setStepIndex(5);
  rec.setFineUnit(1);
  rec.setRxUnits(44000);
  Store(2, bytes);
  RunEditor(2, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Selection(kStep), -1);
    EXPECT_EQ(dlg.Text(kRx), "550.000");  // 44000 x 12500 Hz
    dlg.Type(kRx, "440");
    dlg.Click(kOk);
  });
  const ConstChannelRecord stored = *ChannelRecordAt(gScratchDocument, 2);
  EXPECT_EQ(stored.stepIndex(), 7);
  EXPECT_EQ(stored.fineUnit(), 0);
  EXPECT_EQ(stored.rxUnits(), 44000);
}

TEST_F(ChannelEditorTest, TxShiftBoxShowsTheStoredShift) {
  struct Case {
    int units;
    const char* text;
  };
  for (const Case& c :
       {Case{12, "600 kHz"}, Case{20, "1 MHz"}, Case{24, "1.20 MHz"}, Case{100, "5 MHz"},
        Case{0, "0 kHz"}, Case{199, "9.95 MHz"}, Case{13, "650 kHz"}}) {
    ChannelRecordBytes bytes{};
    ChannelRecord rec(bytes);
    rec.setRxUnits(29304);
    rec.setShiftMode(kShiftMinus);
    rec.setShiftUnits(c.units);
    Store(1, bytes);
    RunEditor(1, [&](HeadlessDialog& dlg) {
      EXPECT_EQ(dlg.Text(kTxShift), c.text) << c.units;
      dlg.Click(kCancel);
    });
  }
  // A split record's bytes 10-11 are its transmit frequency: the shift shown is the template's.
  gChannelTemplate[10] = 20;
  ChannelRecordBytes bytes{};
  ChannelRecord rec(bytes);
  rec.setRxUnits(29304);
  rec.setShiftMode(kShiftSplit);
  rec.setTxField(29400);
  Store(1, bytes);
  RunEditor(1, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kTxShift), "1 MHz");
    EXPECT_EQ(dlg.Text(kTx), "147.000");
    EXPECT_TRUE(dlg.IsEnabled(kTx));
    EXPECT_TRUE(dlg.IsChecked(kSplit));
    dlg.Click(kCancel);
  });
}

// Every field survives an edit without changes, also the ones only the debug mode shows.
TEST_F(ChannelEditorTest, OkWithoutChangesStoresTheSameRecord) {
  ChannelRecordBytes plus{};
  ChannelRecord a(plus);
  a.setStepIndex(3);
  a.setArtsMode(2);
  a.setNotMasked(false);
  a.setShiftMode(kShiftPlus);
  a.setLowPowerLevel(1);
  a.setLowPower(true);
  a.setAlphaShow(true);
  a.setToneMode(kToneDcs);
  a.setSkip(true);
  a.setClockShift(true);
  a.setPagingMode(kPagingTrigger);
  a.setCodeMemory(4);
  EncodeAlphaTag(a, "AB1-");
  a.setCtcssIndex(12);
  a.setDcsIndex(50);
  a.setRxUnits(29304);
  a.setShiftUnits(12);

  ChannelRecordBytes split{};
  ChannelRecord b(split);
  b.setStepIndex(5);
  b.setFineUnit(1);
  b.setShiftMode(kShiftSplit);
  b.setNotMasked(true);
  b.setRxUnits(23442);  // 146.5125 MHz at 6250 Hz
  b.setTxField(23522);  // 147.0125 MHz
  b.setToneMode(kToneSquelch);
  b.setCtcssIndex(38);

  for (bool debug : {false, true}) {
    gProgram.debugMode = debug;
    for (const ChannelRecordBytes& original : {plus, split}) {
      Store(3, original);
      const int result = RunEditor(3, [&](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.IsShown(kPllRef), debug);
        EXPECT_FALSE(dlg.IsEnabled(kPllRef));
        EXPECT_EQ(dlg.IsShown(kClockShift), debug);
        EXPECT_EQ(dlg.IsEnabled(kClockShift), debug);
        EXPECT_EQ(dlg.IsChecked(kPllRef), ConstChannelRecord(original).fineUnit() != 0);
        dlg.Click(kOk);
      });
      EXPECT_EQ(result, 0);
      EXPECT_EQ(BytesOf(gScratchDocument, 3), original);
    }
  }
}

TEST_F(ChannelEditorTest, DebugModeClockShiftIsEditable) {
  gProgram.debugMode = true;
  Program(2, 146520000);
  RunEditor(2, [&](HeadlessDialog& dlg) {
    dlg.Click(kClockShift);
    dlg.Click(kOk);
  });
  EXPECT_TRUE(ChannelRecordAt(gScratchDocument, 2)->clockShift());
}

// ---------------------------------------------------------------------------------------------
// The transmit box

TEST_F(ChannelEditorTest, TransmitBoxFollowsReceiveShiftAndDirection) {
  RunEditor(8, [&](HeadlessDialog& dlg) {
    dlg.Type(kRx, "146.52");
    dlg.Leave(kRx);
    EXPECT_EQ(dlg.Text(kTx), "146.520");
    dlg.Type(kTxShift, "600 kHz");
    dlg.Click(kMinus);
    EXPECT_EQ(dlg.Text(kTx), "145.920");
    EXPECT_FALSE(dlg.IsEnabled(kTx));
    // Clicking the checked box goes back to simplex.
    dlg.Click(kMinus);
    EXPECT_FALSE(dlg.IsChecked(kMinus));
    EXPECT_EQ(dlg.Text(kTx), "146.520");
    // The boxes are exclusive.
    dlg.Click(kMinus);
    dlg.Click(kPlus);
    EXPECT_FALSE(dlg.IsChecked(kMinus));
    EXPECT_TRUE(dlg.IsChecked(kPlus));
    EXPECT_EQ(dlg.Text(kTx), "147.120");
    // Choosing a preset shift refreshes with the new choice.
    dlg.Choose(kTxShift, 3);
    EXPECT_EQ(dlg.Text(kTx), "151.520");
    // A typed shift counts when the box is left; a bare number is kilohertz.
    dlg.Type(kTxShift, "1000");
    dlg.Leave(kTxShift);
    EXPECT_EQ(dlg.Text(kTx), "147.520");
    dlg.Click(kSplit);
    EXPECT_FALSE(dlg.IsChecked(kPlus));
    EXPECT_TRUE(dlg.IsEnabled(kTx));
    dlg.Type(kTx, "147.0");
    dlg.Leave(kTx);
    EXPECT_EQ(dlg.Text(kTx), "147.000");
    // Emptying the receive box and leaving it empties the transmit box.
    dlg.Type(kRx, "");
    dlg.Leave(kRx);
    EXPECT_EQ(dlg.Text(kTx), "");
    dlg.Click(kCancel);
  });
}

TEST_F(ChannelEditorTest, MinusWithAShiftLargerThanTheFrequencyShowsTheReceiveFrequency) {
  RunEditor(8, [&](HeadlessDialog& dlg) {
    dlg.Type(kRx, "4.5");
    dlg.Choose(kTxShift, 3);  // 5 MHz
    dlg.Click(kMinus);
    EXPECT_EQ(dlg.Text(kTx), "4.500");
    dlg.Click(kCancel);
  });
}

TEST_F(ChannelEditorTest, OpeningAProgrammedChannelShowsItsFrequencies) {
  ChannelRecord rec = Program(5, 146520000);
  rec.setShiftMode(kShiftMinus);
  rec.setShiftUnits(12);
  RunEditor(5, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kRx), "146.520");
    EXPECT_EQ(dlg.Text(kTx), "145.920");
    EXPECT_TRUE(dlg.IsChecked(kMinus));
    EXPECT_FALSE(dlg.IsEnabled(kTx));
    EXPECT_TRUE(dlg.IsTextSelected(kRx));
    dlg.Click(kCancel);
  });
  // A frequency off the 5 kHz grid on the fine unit shows four decimals, truncated.
  rec.setFineUnit(1);
  rec.setStepIndex(2);
  rec.setShiftMode(kShiftSimplex);
  rec.setRxUnits(145006250 / 6250);
  RunEditor(5, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kRx), "145.0062");
    dlg.Click(kOk);
    // Pressing OK without retyping it refuses the truncated text.
    ExpectOneBox("Receive frequency not valid for current Step Size");
    EXPECT_EQ(dlg.FocusedControl(), kRx);
    dlg.Click(kCancel);
  });
}

// ---------------------------------------------------------------------------------------------
// OK: checks and stored bytes

struct OkCase {
  const char* name;
  Edition edition;
  bool anyFrequency;
  int step;  // item of the step list
  const char* rx;
  int shiftBox;  // kMinus, kPlus, kSplit or 0
  const char* txShift;
  const char* tx;       // typed only in split mode
  const char* message;  // nullptr: accepted
  int focus;
  std::vector<std::uint8_t> rxAndTxBytes;  // bytes 8-11 of the stored record when accepted
};

void PrintTo(const OkCase& c, std::ostream* os) {
  *os << c.name;
}

class EditorOkTest : public ChannelEditorTest, public testing::WithParamInterface<OkCase> {};

TEST_P(EditorOkTest, ChecksInOrderOrStoresTheRecord) {
  const OkCase& c = GetParam();
  StartDocument(c.edition, false);
  if (c.anyFrequency) {
    gProgram.lowLimit = 60000000;
    gProgram.highLimit = 999999999;
  }
  const ChannelRecordBytes before = VfoARecord(gDocument.contents).ToBytes();
  const ChannelRecordBytes templateBefore = gChannelTemplate;
  const int result = RunEditor(kEditVfoA, [&](HeadlessDialog& dlg) {
    dlg.Choose(kStep, c.step);
    dlg.Type(kRx, c.rx);
    if (c.shiftBox != 0) dlg.Click(c.shiftBox);
    dlg.Type(kTxShift, c.txShift);
    if (c.shiftBox == kSplit) dlg.Type(kTx, c.tx);
    dlg.Click(kOk);
    if (c.message == nullptr) return;
    ExpectOneBox(c.message);
    EXPECT_EQ(dlg.FocusedControl(), c.focus);
    EXPECT_FALSE(dlg.Ended());
    dlg.Click(kCancel);
  });
  if (c.message != nullptr) {
    EXPECT_EQ(result, -1);
    EXPECT_EQ(gScratchDocument, gDocument.contents);
    EXPECT_EQ(gChannelTemplate, templateBefore);
    return;
  }
  EXPECT_EQ(result, 0);
  const ChannelRecordBytes stored = VfoARecord(gScratchDocument).ToBytes();
  EXPECT_EQ(std::vector<std::uint8_t>(stored.begin() + 8, stored.end()), c.rxAndTxBytes);
  EXPECT_NE(stored, before);
}

const char* const kRxRequired = "A valid receive frequency is required";
const char* const kRxStep = "Receive frequency not valid for current Step Size";
const char* const kShiftMax = "TX Shift must 9.95 MHz or less";
const char* const kShiftGrid = "TX Shift must be a multiple of 50 kHz";
const char* const kTxRequired = "A valid transmit frequency is required";
const char* const kTxStep = "Transmit frequency not valid for current Step Size";
constexpr Edition kFt10 = Edition::Ft10;
constexpr Edition kFt40 = Edition::Ft40;

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorOkTest,
    testing::Values(
        OkCase{"Simplex5k",
               kFt10,
               false,
               0,
               "146.52",
               0,
               "600 kHz",
               "",
               nullptr,
               0,
               {0x72, 0x78, 12, 0}},
        OkCase{"Fine125",
               kFt10,
               false,
               2,
               "146.5125",
               0,
               "600 kHz",
               "",
               nullptr,
               0,
               {0x5B, 0x92, 12, 0}},
        OkCase{"Fine25kOn625Grid",
               kFt10,
               false,
               5,
               "146.50625",
               0,
               "0",
               "",
               nullptr,
               0,
               {0x5B, 0x91, 0, 0}},
        OkCase{"Step20kOn5kGrid",
               kFt10,
               false,
               4,
               "146.515",
               0,
               "600",
               "",
               nullptr,
               0,
               {0x72, 0x77, 12, 0}},
        OkCase{"ShiftTop",
               kFt10,
               false,
               0,
               "146.52",
               kMinus,
               "9.95",
               "",
               nullptr,
               0,
               {0x72, 0x78, 199, 0}},
        OkCase{"ShiftDecimal",
               kFt10,
               false,
               0,
               "146.52",
               kPlus,
               "0.65",
               "",
               nullptr,
               0,
               {0x72, 0x78, 13, 0}},
        OkCase{"Split",
               kFt10,
               false,
               0,
               "146.52",
               kSplit,
               "600 kHz",
               "147.0",
               nullptr,
               0,
               {0x72, 0x78, 0x72, 0xD8}},
        OkCase{
            "Ft40", kFt40, false, 0, "440", kPlus, "5 MHz", "", nullptr, 0, {0xAB, 0xE0, 100, 0}},
        OkCase{"LowestLimit",
               kFt10,
               false,
               0,
               "100",
               0,
               "600 kHz",
               "",
               nullptr,
               0,
               {0x4E, 0x20, 12, 0}},
        OkCase{"WidestUnitCount",
               kFt10,
               true,
               0,
               "327.675",
               0,
               "600 kHz",
               "",
               nullptr,
               0,
               {0xFF, 0xFF, 12, 0}},
        OkCase{"WideOnFineUnit",
               kFt10,
               true,
               5,
               "400",
               0,
               "600 kHz",
               "",
               nullptr,
               0,
               {0xFA, 0x00, 12, 0}},

        OkCase{"EmptyReceive", kFt10, false, 0, "", 0, "600 kHz", "", kRxRequired, kRx, {}},
        OkCase{"AboveLimit", kFt10, false, 0, "180.005", 0, "600 kHz", "", kRxRequired, kRx, {}},
        OkCase{"BelowLimit", kFt10, false, 0, "99.995", 0, "600 kHz", "", kRxRequired, kRx, {}},
        OkCase{"Ft40Band", kFt40, false, 0, "146.52", 0, "5 MHz", "", kRxRequired, kRx, {}},
        OkCase{"TooLargeToParse", kFt10, true, 0, "4296", 0, "600 kHz", "", kRxRequired, kRx, {}},
        OkCase{"WiderThanUnitCount", kFt10, true, 0, "400", 0, "600 kHz", "", kRxRequired, kRx, {}},
        OkCase{"OffUnitGrid", kFt10, false, 2, "146.52", 0, "600 kHz", "", kRxStep, kRx, {}},
        OkCase{"OffNormalGrid", kFt10, false, 0, "146.5125", 0, "600 kHz", "", kRxStep, kRx, {}},
        OkCase{"ReceiveBeforeShift", kFt10, false, 0, "", 0, "610", "", kRxRequired, kRx, {}},
        OkCase{"ShiftOffGrid", kFt10, false, 0, "146.52", 0, "610", "", kShiftGrid, kTxShift, {}},
        OkCase{"ShiftTooLarge",
               kFt10,
               false,
               0,
               "146.52",
               kMinus,
               "12 MHz",
               "",
               kShiftMax,
               kTxShift,
               {}},
        OkCase{"ShiftNegative", kFt10, false, 0, "146.52", 0, "-600", "", kShiftMax, kTxShift, {}},
        OkCase{"ShiftCheckedInSplit",
               kFt10,
               false,
               0,
               "146.52",
               kSplit,
               "610",
               "147.0",
               kShiftGrid,
               kTxShift,
               {}},
        OkCase{
            "SplitEmpty", kFt10, false, 0, "146.52", kSplit, "600 kHz", "", kTxRequired, kTx, {}},
        OkCase{"SplitOutside",
               kFt10,
               false,
               0,
               "146.52",
               kSplit,
               "600 kHz",
               "190",
               kTxRequired,
               kTx,
               {}},
        OkCase{"SplitOffGrid",
               kFt10,
               false,
               0,
               "146.52",
               kSplit,
               "600 kHz",
               "147.0025",
               kTxStep,
               kTx,
               {}},
        OkCase{"SplitWiderThanUnitCount",
               kFt10,
               true,
               0,
               "146.52",
               kSplit,
               "600 kHz",
               "400",
               kTxRequired,
               kTx,
               {}}),
    [](const testing::TestParamInfo<OkCase>& param) { return param.param.name; });

TEST_F(ChannelEditorTest, OkStoresEveryControlIntoTheRecord) {
  RunEditor(kEditVfoB, [&](HeadlessDialog& dlg) {
    dlg.Type(kRx, "146.52");
    dlg.Choose(kToneMode, 2);
    dlg.Choose(kArts, 3);
    dlg.Choose(kCtcss, 12);
    dlg.Choose(kDcs, 7);
    dlg.Click(kHigh);  // unchecked: low power
    dlg.Choose(kLowPower, 2);
    dlg.Choose(kPaging, 3);
    dlg.Choose(kCodeMemory, 9);
    dlg.Click(kOk);
  });
  const ConstChannelRecord rec = VfoBRecord(gScratchDocument);
  EXPECT_EQ(rec.toneMode(), 2);
  EXPECT_EQ(rec.artsMode(), 3);
  EXPECT_EQ(rec.ctcssIndex(), 12);
  EXPECT_EQ(rec.dcsIndex(), 7);
  EXPECT_TRUE(rec.lowPower());
  EXPECT_EQ(rec.lowPowerLevel(), 2);
  EXPECT_EQ(rec.pagingMode(), 3);
  EXPECT_EQ(rec.codeMemory(), 9);
  EXPECT_TRUE(rec.notMasked());
  EXPECT_EQ(rec.byte(0) & 0x40, 0);
  // The disabled alpha box carries the VFO's tag through.
  EXPECT_EQ(DecodeAlphaTag(rec), "----");
}

TEST_F(ChannelEditorTest, StoredShiftOf199UnitsShowsAgainAs995MHz) {
  Program(1, 146520000);
  RunEditor(1, [&](HeadlessDialog& dlg) {
    dlg.Click(kMinus);
    dlg.Type(kTxShift, "9.95");
    dlg.Click(kOk);
  });
  gDocument.contents = gScratchDocument;
  RunEditor(1, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kTxShift), "9.95 MHz");
    EXPECT_EQ(dlg.Text(kTx), "136.570");
    dlg.Click(kOk);
  });
  EXPECT_EQ(ChannelRecordAt(gScratchDocument, 1)->shiftUnits(), 199);
}

TEST_F(ChannelEditorTest, MemoryChannelKeepsItsAlphaTextAndComment) {
  RunEditor(6, [&](HeadlessDialog& dlg) {
    dlg.Type(kRx, "146.52");
    dlg.Type(kAlpha, "rpt1x");  // an upper-case box of four characters
    dlg.Click(kShow);
    dlg.Click(kSkip);
    dlg.Click(kMask);
    dlg.Type(kComment, std::string(40, 'c'));
    dlg.Click(kOk);
  });
  const ConstChannelRecord rec = *ChannelRecordAt(gScratchDocument, 6);
  EXPECT_TRUE(IsChannelProgrammed(gScratchDocument, 6));
  EXPECT_EQ(DecodeAlphaTag(rec), "RPT1");
  EXPECT_EQ(ChannelAlphaText(gScratchDocument, 6), "RPT1");
  EXPECT_TRUE(rec.alphaShow());
  EXPECT_TRUE(rec.skip());
  EXPECT_FALSE(rec.notMasked());
  EXPECT_EQ(ChannelComment(gScratchDocument, 6), std::string(31, 'c'));

  // "----" is no alpha tag: the text slot is emptied.
  gDocument.contents = gScratchDocument;
  RunEditor(6, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kComment), std::string(31, 'c'));
    dlg.Type(kAlpha, "----");
    dlg.Click(kOk);
  });
  EXPECT_EQ(ChannelAlphaText(gScratchDocument, 6), "");
  EXPECT_EQ(DecodeAlphaTag(*ChannelRecordAt(gScratchDocument, 6)), "----");
}

// ---------------------------------------------------------------------------------------------
// Emptying a channel

TEST_F(ChannelEditorTest, AnEmptyReceiveBoxEmptiesAnyMemoryChannelButTheFirst) {
  Program(1, 146520000);
  SetChannelComment(gDocument.contents, 1, "gone");
  struct Case {
    int target;
    bool empties;
  };
  for (const Case& c : {Case{1, true}, Case{9, true}, Case{0, false}, Case{kEditVfoA, false},
                        Case{kEditVfoB, false}, Case{kEditHome, false}}) {
    SCOPED_TRACE(c.target);
    ResetBackend();
    const int result = RunEditor(c.target, [&](HeadlessDialog& dlg) {
      dlg.Type(kRx, "");
      dlg.Click(kOk);
      if (c.empties) return;
      ExpectOneBox(kRxRequired);
      EXPECT_EQ(dlg.FocusedControl(), kRx);
      dlg.Click(kCancel);
    });
    EXPECT_EQ(result, c.empties ? 0 : -1);
    if (c.empties) {
      EXPECT_FALSE(IsChannelProgrammed(gScratchDocument, c.target));
    } else {
      EXPECT_EQ(gScratchDocument, gDocument.contents);
    }
  }
  // Emptying is ClearChannel: the text slots go, the record bytes stay.
  RunEditor(1, [&](HeadlessDialog& dlg) {
    dlg.Type(kRx, "0");
    dlg.Click(kOk);
  });
  EXPECT_EQ(ChannelComment(gScratchDocument, 1), "");
  EXPECT_EQ(BytesOf(gScratchDocument, 1), BytesOf(gDocument.contents, 1));
}

// ---------------------------------------------------------------------------------------------
// The template

TEST_F(ChannelEditorTest, AnEmptyChannelStartsWithTheSettingsStoredLast) {
  Program(2, 146520000);
  RunEditor(2, [&](HeadlessDialog& dlg) {
    dlg.Choose(kStep, 5);  // 25 kHz
    dlg.Type(kRx, "146.525");
    dlg.Choose(kCtcss, 12);
    dlg.Choose(kToneMode, 2);
    dlg.Click(kSkip);
    dlg.Click(kShow);
    dlg.Click(kSplit);
    dlg.Type(kTx, "147.125");
    dlg.Type(kTxShift, "1 MHz");
    dlg.Click(kOk);
  });
  // The template keeps the TX shift, not the split frequency.
  EXPECT_EQ(gChannelTemplate[10], 20);
  EXPECT_EQ(gChannelTemplate[11], 0);

  RunEditor(7, [&](HeadlessDialog& dlg) {
    EXPECT_EQ(dlg.Text(kStep), "25 kHz");
    EXPECT_EQ(dlg.Text(kCtcss), "100.0");
    EXPECT_TRUE(dlg.IsChecked(kSkip));
    EXPECT_EQ(dlg.Text(kToneMode), "None");
    EXPECT_FALSE(dlg.IsChecked(kShow));
    EXPECT_FALSE(dlg.IsChecked(kSplit));
    EXPECT_EQ(dlg.Text(kTxShift), "1 MHz");
    EXPECT_EQ(dlg.Text(kAlpha), "----");
    EXPECT_EQ(dlg.Text(kRx), "");
    dlg.CloseFrame();
  });
  // Cancelled, but the template was prepared in place.
  EXPECT_EQ(ConstChannelRecord(gChannelTemplate).shiftMode(), kShiftSimplex);
  EXPECT_EQ(ConstChannelRecord(gChannelTemplate).rxUnits(), 0);
  EXPECT_EQ(gScratchDocument, gDocument.contents);
}

TEST_F(ChannelEditorTest, AnUnusableTemplateShiftBecomesTheStandardShift) {
  struct Case {
    std::uint8_t byte10, byte11;
    int shown;  // units the box shows
  };
  for (const Case& c : {Case{0, 0, 12}, Case{20, 7, 12}, Case{199, 0, 12}, Case{198, 0, 198}}) {
    gChannelTemplate = {};
    gChannelTemplate[10] = c.byte10;
    gChannelTemplate[11] = c.byte11;
    RunEditor(3, [&](HeadlessDialog& dlg) { dlg.Click(kCancel); });
    EXPECT_EQ(gChannelTemplate[10], c.shown);
    EXPECT_EQ(gChannelTemplate[11], 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The VFO and Home command

TEST_F(ChannelEditorTest, VfoOkWritesOnlyTheVfoRecordAndCommitsOnlyChanges) {
  const DocumentData before = gDocument.contents;
  backend.OnDialog("DlgEditMemory", [](HeadlessDialog& dlg) {
    dlg.Type(kRx, "145.5");
    dlg.Click(kOk);
  });
  EXPECT_EQ(EditVfoOrHome(kNoWindow, kEditVfoA), 0);
  EXPECT_TRUE(gDocument.changed);
  for (int i = 0; i < kDocumentSize; ++i) {
    const bool inVfoA = i >= kImageOffset + kVfoAOffset && i < kImageOffset + kVfoAOffset + 12;
    if (!inVfoA) {
      ASSERT_EQ(gDocument.contents.at(i), before.at(i)) << "document offset " << i;
    }
  }
  EXPECT_EQ(VfoARecord(gDocument.contents).rxUnits(), 145500000 / 5000);

  // The same record again: nothing differs, so Changed stays as it was.
  gDocument.changed = false;
  backend.OnDialog("DlgEditMemory", [](HeadlessDialog& dlg) { dlg.Click(kOk); });
  EXPECT_EQ(EditVfoOrHome(kNoWindow, kEditVfoA), 0);
  EXPECT_FALSE(gDocument.changed);

  // Cancel never commits.
  backend.OnDialog("DlgEditMemory", [](HeadlessDialog& dlg) {
    dlg.Type(kRx, "146");
    dlg.Click(kCancel);
  });
  EXPECT_EQ(EditVfoOrHome(kNoWindow, kEditHome), -1);
  EXPECT_FALSE(gDocument.changed);
}

}  // namespace
