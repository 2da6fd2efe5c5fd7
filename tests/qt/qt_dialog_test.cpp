// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt back end's dialogs as a dialog procedure sees them: notifications from edits, check
// boxes, lists and buttons; Escape and the close box; timers; owner drawing; modal results;
// geometry; and Latin-1 text at the toolkit boundary.
#include "diag/debug_tools.h"
#include "diag/diag_controls.h"
#include "image/program_state.h"
#include "qt_fixture.h"

namespace {

const DialogTemplate kDlgBehaviour{
    "QtBehaviourTest",
    "Behaviour",
    220,
    150,
    "MS Sans Serif",
    8,
    kDialogModal,
    {
        {-1, ControlKind::Static, "&Name", 7, 9, 40, 8},
        {101, ControlKind::Edit, "", 50, 7, 80, 12, kUpperCase},
        {102, ControlKind::Static, "Salt && Pepper", 7, 25, 70, 8},
        {103, ControlKind::CheckBox, "&Active", 7, 38, 60, 10},
        {104, ControlKind::DropList, "", 7, 54, 80, 70},
        {105, ControlKind::DropDown, "", 100, 54, 60, 70},
        {106, ControlKind::ListBox, "", 7, 74, 120, 50, kNotify | kTabStops | kVScroll},
        {107, ControlKind::OwnerDrawButton, "", 140, 74, 70, 14, kDisabled},
        {1, ControlKind::DefPushButton, "OK", 170, 130, 44, 14},
        {2, ControlKind::PushButton, "Cancel", 120, 130, 44, 14},
    }};
const TemplateRegistrar kRegisterBehaviour(&kDlgBehaviour);

// The debug output window's shape: one list filling a resizable window.
const DialogTemplate kDlgResizable{"QtResizableTest",
                                   "Resizable",
                                   100,
                                   60,
                                   "MS Sans Serif",
                                   8,
                                   kDialogResizable,
                                   {{1, ControlKind::ListBox, "", 0, 0, 100, 60, kVScroll}}};
const TemplateRegistrar kRegisterResizable(&kDlgResizable);

// The printing dialog's shape: its frame offers no close.
const DialogTemplate kDlgNoClose{"QtNoCloseTest",
                                 "Printing",
                                 100,
                                 40,
                                 "MS Sans Serif",
                                 8,
                                 kDialogNoClose,
                                 {{2, ControlKind::PushButton, "Cancel", 30, 20, 40, 14}}};
const TemplateRegistrar kRegisterNoClose(&kDlgNoClose);

const DialogTemplate kDlgTaller{
    "QtTallerTest",
    "Taller",
    120,
    100,
    "MS Sans Serif",
    8,
    kDialogResizable,
    {{101, ControlKind::ListBox, "", 4, 4, 60, 90, kVScroll | kGrowsDown},
     {1, ControlKind::PushButton, "Edit", 70, 4, 44, 14},
     {2, ControlKind::PushButton, "Cancel", 70, 80, 44, 14, kMovesDown}}};
const TemplateRegistrar kRegisterTaller(&kDlgTaller);

constexpr Rgb kBlue{0, 0, 255};

// The leftmost column of a row band that holds text darker than the list's background.
int FirstInkColumn(QtBackend& backend, WindowId window, const Rect& band) {
  for (int x = band.left; x < band.right; ++x) {
    for (int y = band.top; y < band.bottom; ++y) {
      const Rgb p = ClientPixel(backend, window, Point{x, y});
      if (p.r < 128 && p.g < 128 && p.b < 128) return x;
    }
  }
  return -1;
}

}  // namespace

class QtDialogTest : public QtBackendTest {
 protected:
  WindowId Open() {
    const WindowId window = backend.CreateModeless(kNoWindow, "QtBehaviourTest", RecordingProc, 0);
    EXPECT_NE(window, kNoWindow);
    dlg = backend.DialogFor(window);
    ProcessEventsFor(0);  // the new dialog becomes the active window
    return window;
  }
  Dialog* dlg = nullptr;
};

TEST_F(QtDialogTest, EditReportsUpdateThenChangeForCodeAndTypingAndCapitalisesTypedLetters) {
  const WindowId window = Open();
  messages().clear();
  dlg->SetText(101, "abc");
  EXPECT_EQ(Notifications(101), (std::vector<int>{kEditUpdate, kEditChange}));

  EXPECT_EQ(dlg->Text(101), "ABC");  // an upper-case edit holds capitals only

  dlg->SetFocus(101);
  messages().clear();
  UserType(backend, window, 101, "x1");
  EXPECT_EQ(dlg->Text(101), "ABCX1");
  EXPECT_EQ(Notifications(101),
            (std::vector<int>{kEditUpdate, kEditChange, kEditUpdate, kEditChange}));

  // The limit holds what is typed, not what code sets.
  dlg->LimitText(101, 6);
  UserType(backend, window, 101, "yz");
  EXPECT_EQ(dlg->Text(101), "ABCX1Y");
  dlg->SetText(101, "1234567890");
  EXPECT_EQ(dlg->Text(101), "1234567890");
}

TEST_F(QtDialogTest, EditReportsLosingTheFocus) {
  const WindowId window = Open();
  dlg->SetFocus(101);
  messages().clear();
  dlg->SetFocus(103);
  ProcessEventsFor(0);
  EXPECT_EQ(Notifications(101), std::vector<int>{kEditKillFocus});
  EXPECT_EQ(dlg->FocusedControl(), 103);
  (void)window;
}

TEST_F(QtDialogTest, CheckBoxHasToggledWhenItsClickArrives) {
  std::vector<bool> seen;
  handler() = [&](Dialog& d, const Message& m) {
    if (m.kind == Message::Command && m.id == 103) seen.push_back(d.IsChecked(103));
    return true;
  };
  const WindowId window = Open();
  UserClick(backend, window, 103);
  UserClick(backend, window, 103);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  dlg->SetChecked(103, true);  // from code: no click
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(dlg->IsChecked(103));
}

TEST_F(QtDialogTest, EscapeIsTheCancelCommandAndOnlyEndClosesTheModalDialog) {
  int closes = 0;
  bool openAfterFirstEscape = false;
  handler() = [&](Dialog& d, const Message& m) {
    EXPECT_NE(m.kind, Message::Close);
    if (m.kind == Message::Command && m.id == kIdCancel && m.notify == kClicked && ++closes == 2) {
      d.End(5);
    }
    return true;
  };
  RunLater([&] { UserPressKey(backend, ActiveModalDialog(backend), UserKey::Escape); }, 10);
  RunLater(
      [&] {
        openAfterFirstEscape = ActiveModalDialog(backend) != kNoWindow;
        UserPressKey(backend, ActiveModalDialog(backend), UserKey::Escape);
      },
      40);
  EXPECT_EQ(backend.DialogBoxParam(kNoWindow, "QtBehaviourTest", RecordingProc, 42), 5);
  EXPECT_EQ(closes, 2);
  EXPECT_TRUE(openAfterFirstEscape);
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages().front().kind, Message::Init);
  EXPECT_EQ(messages().front().param, 42);
  EXPECT_EQ(messages().back().kind, Message::Destroy);
}

TEST_F(QtDialogTest, CloseBoxDeliversCloseAndTheModelessDialogStays) {
  const WindowId window = Open();
  UserCloseBox(backend, window);
  EXPECT_EQ(Count(Message::Close), 1);
  ASSERT_NE(backend.DialogFor(window), nullptr);
  dlg->End(-1);
  EXPECT_EQ(backend.DialogFor(window), nullptr);
  EXPECT_EQ(messages().back().kind, Message::Destroy);
}

TEST_F(QtDialogTest, EnterClicksTheDefaultButton) {
  const WindowId window = Open();
  dlg->SetFocus(101);
  messages().clear();
  UserPressKey(backend, window, UserKey::Enter);
  EXPECT_EQ(Notifications(1), std::vector<int>{kClicked});
  dlg->SetDefaultButton(2);
  UserPressKey(backend, window, UserKey::Enter);
  EXPECT_EQ(Notifications(2), std::vector<int>{kClicked});
}

TEST_F(QtDialogTest, TimerTicksUntilTheProcedureEndsTheDialog) {
  int ticks = 0;
  handler() = [&](Dialog& d, const Message& m) {
    if (m.kind == Message::Init) d.SetTimer(7, 10);
    if (m.kind == Message::Timer && m.id == 7 && ++ticks == 3) d.End(30);
    return true;
  };
  EXPECT_EQ(backend.DialogBoxParam(kNoWindow, "QtBehaviourTest", RecordingProc, 0), 30);
  EXPECT_EQ(ticks, 3);
}

TEST_F(QtDialogTest, ModalDialogEndedDuringInitNeverRunsAndUnknownTemplatesAnswerMinusOne) {
  handler() = [](Dialog& d, const Message& m) {
    if (m.kind == Message::Init) d.End(-1);
    return true;
  };
  EXPECT_EQ(backend.DialogBoxParam(kNoWindow, "QtBehaviourTest", RecordingProc, 0), -1);
  EXPECT_EQ(backend.DialogBoxParam(kNoWindow, "NoSuchDialog", RecordingProc, 0), -1);
  EXPECT_EQ(backend.CreateModeless(kNoWindow, "NoSuchDialog", RecordingProc, 0), kNoWindow);
}

TEST_F(QtDialogTest, OwnerDrawnControlIsPaintedByTheProcedure) {
  Point drawnSize;
  handler() = [&](Dialog&, const Message& m) {
    if (m.kind == Message::DrawItem && m.id == 107) {
      drawnSize = Point{m.surface->Width(), m.surface->Height()};
      m.surface->FillRect(Rect{0, 0, m.surface->Width(), m.surface->Height()}, kBlue);
      m.surface->Polyline({{0, 0}, {m.surface->Width() - 1, 0}}, Rgb{255, 0, 0});
    }
    return true;
  };
  const WindowId window = Open();
  dlg->Invalidate(107);
  const Rect box = InspectControls(backend, window)[7].geometry;
  EXPECT_EQ(ClientPixel(backend, window, Point{box.left + 5, box.top + 5}), kBlue);
  EXPECT_EQ(ClientPixel(backend, window, Point{box.left + 5, box.top}), (Rgb{255, 0, 0}));
  EXPECT_EQ(drawnSize.x, dlg->ControlSize(107).x);
  EXPECT_EQ(drawnSize.y, dlg->ControlSize(107).y);
  EXPECT_GE(Count(Message::DrawItem), 1);
}

TEST_F(QtDialogTest, DropListsKeepNoSelectionUntilOneIsMadeAndReportOnlyTheUsersChoice) {
  const WindowId window = Open();
  for (const char* item : {"Off", "Automatic", "1:1"}) dlg->AddItem(104, item);
  EXPECT_EQ(dlg->Selection(104), -1);
  dlg->SetSelection(104, 1);
  EXPECT_EQ(dlg->Selection(104), 1);
  EXPECT_EQ(dlg->Text(104), "Automatic");
  dlg->SetSelection(104, 11);  // no such row: nothing selected
  EXPECT_EQ(dlg->Selection(104), -1);
  EXPECT_TRUE(Notifications(104).empty());
  UserChooseItem(backend, window, 104, 2);
  EXPECT_EQ(Notifications(104), std::vector<int>{kListSelChange});
  EXPECT_EQ(dlg->Selection(104), 2);
  // The selection follows its row; deleting the row takes the selection with it.
  dlg->InsertItem(104, 0, "first");
  EXPECT_EQ(dlg->Selection(104), 3);
  dlg->DeleteItem(104, 3);
  EXPECT_EQ(dlg->Selection(104), -1);
}

// Both kinds of drop-down list open their rows below the box, whichever row is chosen (the
// style's own popup would lay the chosen row over the box and the rows above it over the dialog).
TEST_F(QtDialogTest, ADropDownListOpensBelowItsBox) {
  const WindowId window = Open();
  for (int id : {104, 105}) {
    for (const char* item : {"Off", "Automatic", "1:1", "2:1"}) dlg->AddItem(id, item);
    dlg->SetSelection(id, 3);
    const DropListPlace place = UserOpenDropList(backend, window, id);
    EXPECT_GT(place.popup.height(), 0) << "control " << id;
    EXPECT_GE(place.popup.top, place.box.bottom - 1) << "control " << id;
  }
}

TEST_F(QtDialogTest, EditableDropDownKeepsTypedTextWhileItsPresetsAreAdded) {
  const WindowId window = Open();
  dlg->SetText(105, "750 kHz");
  for (const char* item : {"600 kHz", "1 MHz", "5 MHz"}) dlg->AddItem(105, item);
  EXPECT_EQ(dlg->Text(105), "750 kHz");
  EXPECT_EQ(dlg->Selection(105), -1);
  dlg->LimitText(105, 4);
  dlg->SetText(105, "");
  UserType(backend, window, 105, "12345");
  EXPECT_EQ(dlg->Text(105), "1234");
  UserChooseItem(backend, window, 105, 1);
  EXPECT_EQ(dlg->Text(105), "1 MHz");
  EXPECT_EQ(Notifications(105).back(), kListSelChange);
}

TEST_F(QtDialogTest, ListBoxRowsSelectionDoubleClickAndTopRow) {
  const WindowId window = Open();
  for (int i = 0; i < 40; ++i) dlg->AddItem(106, "row " + std::to_string(i) + "\t146.520");
  EXPECT_EQ(dlg->InsertItem(106, 0, "first"), 0);
  EXPECT_EQ(dlg->InsertItem(106, -1, "last"), 41);
  dlg->DeleteItem(106, 99);  // out of range: nothing happens
  ASSERT_EQ(dlg->ItemCount(106), 42);
  EXPECT_EQ(dlg->ItemText(106, 1), "row 0\t146.520");
  EXPECT_EQ(dlg->Selection(106), -1);

  dlg->SetSelection(106, 2);
  EXPECT_TRUE(Notifications(106).empty());  // selection from code does not notify
  dlg->SetTopIndex(106, 0);
  UserChooseItem(backend, window, 106, 3);
  EXPECT_EQ(dlg->Selection(106), 3);
  EXPECT_EQ(Notifications(106), std::vector<int>{kListSelChange});
  UserDoubleClickItem(backend, window, 106, 3);
  EXPECT_EQ(Notifications(106).back(), kListDblClk);

  dlg->InsertItem(106, 0, "above");  // the selection follows its row
  EXPECT_EQ(dlg->Selection(106), 4);
  dlg->DeleteItem(106, 0);
  EXPECT_EQ(dlg->Selection(106), 3);

  dlg->SetTopIndex(106, 20);
  EXPECT_EQ(dlg->TopIndex(106), 20);
  dlg->DeleteItem(106, 0);
  EXPECT_EQ(dlg->ItemText(106, 0), "row 0\t146.520");
  dlg->DeleteItem(106, 2);  // the selected row
  EXPECT_EQ(dlg->Selection(106), -1);
  dlg->ResetItems(106);
  EXPECT_EQ(dlg->ItemCount(106), 0);
  EXPECT_EQ(dlg->Selection(106), -1);
}

TEST_F(QtDialogTest, StaticsShowMnemonicsAndDoubledAmpersandsAsTheUserReadsThem) {
  const WindowId window = Open();
  EXPECT_EQ(ShownText(backend, window, 102), "Salt & Pepper");
  EXPECT_EQ(dlg->Text(102), "Salt && Pepper");  // the text as set, marks included
  dlg->SetText(102, "Caf\xe9 &Lait");
  EXPECT_EQ(ShownText(backend, window, 102), "Caf\xe9 Lait");
}

TEST_F(QtDialogTest, TextCrossesTheToolkitAsLatin1AndUnrepresentableCharactersBecomeQuestionMarks) {
  const WindowId window = Open();
  dlg->SetText(102, "Caf\xe9 \xb0");
  EXPECT_EQ(dlg->Text(102), "Caf\xe9 \xb0");
  EXPECT_EQ(ShownText(backend, window, 102), "Caf\xe9 \xb0");
  dlg->SetTitle("Gr\xfc\xdf");
  EXPECT_EQ(dlg->Title(), "Gr\xfc\xdf");
  dlg->SetText(101, "");
  UserType(backend, window, 101, u"\u20ac1\U0001F4FB");  // euro sign, 1, a radio emoji
  EXPECT_EQ(dlg->Text(101), "?1?");
}

TEST_F(QtDialogTest, ControlsCanBeHiddenDisabledAndShownByTheProcedure) {
  const WindowId window = Open();
  EXPECT_FALSE(dlg->IsEnabled(107));  // disabled in the template
  dlg->Show(103, false);
  EXPECT_FALSE(dlg->IsShown(103));
  dlg->Show(103, true);
  dlg->Enable(103, false);
  UserClick(backend, window, 103);
  EXPECT_TRUE(Notifications(103).empty());
  EXPECT_FALSE(dlg->IsChecked(103));
}

TEST_F(QtDialogTest, DisabledWindowTakesNoInputButStaysAsItLooks) {
  const WindowId window = Open();
  backend.EnableWindow(window, false);
  UserClick(backend, window, 2);
  EXPECT_TRUE(Notifications(2).empty());
  EXPECT_TRUE(dlg->IsEnabled(2));
  backend.EnableWindow(window, true);
  UserClick(backend, window, 2);
  EXPECT_EQ(Notifications(2), std::vector<int>{kClicked});
}

TEST_F(QtDialogTest, MovingAndResizingWorkOnTheFrameInScreenCoordinates) {
  Open();
  dlg->MoveTo(120, 80);
  const Rect moved = dlg->WindowRect();
  EXPECT_EQ(moved.left, 120);
  EXPECT_EQ(moved.top, 80);
  const Point client = InspectClientSize(backend, dlg->Window());
  EXPECT_GE(moved.width(), client.x);
  EXPECT_GE(moved.height(), client.y);
  EXPECT_EQ(backend.ClientToScreen(dlg->Window(), Point{0, 0}).x,
            moved.left + (moved.width() - client.x) / 2);
}

TEST_F(QtDialogTest, ResizableDialogStretchesTheControlsThatReachItsEdges) {
  const WindowId window = backend.CreateModeless(kNoWindow, "QtResizableTest", RecordingProc, 0);
  Dialog* resizable = backend.DialogFor(window);
  ASSERT_NE(resizable, nullptr);
  const Point before = resizable->ControlSize(1);
  const Rect frame = resizable->WindowRect();
  resizable->Resize(frame.width() + 100, frame.height() + 50);
  ProcessEventsFor(0);
  EXPECT_EQ(resizable->ControlSize(1).x, before.x + 100);
  EXPECT_EQ(resizable->ControlSize(1).y, before.y + 50);
}

// The channel list's shape: the list grows with the height the user gives the dialog, the buttons
// under it keep their place at the bottom, the one beside its top stays, and the width is kept.
TEST_F(QtDialogTest, ADialogThatOnlyGrowsTallerGrowsItsListAndMovesTheButtonsBelowIt) {
  const WindowId window = backend.CreateModeless(kNoWindow, "QtTallerTest", RecordingProc, 0);
  Dialog* taller = backend.DialogFor(window);
  ASSERT_NE(taller, nullptr);
  const std::vector<ControlView> before = InspectControls(backend, window);
  const Rect frame = taller->WindowRect();
  taller->Resize(frame.width() + 100, frame.height() + 60);
  ProcessEventsFor(0);
  const std::vector<ControlView> after = InspectControls(backend, window);
  EXPECT_EQ(after[0].geometry.height(), before[0].geometry.height() + 60);
  EXPECT_EQ(after[0].geometry.width(), before[0].geometry.width());
  EXPECT_EQ(after[1].geometry.top, before[1].geometry.top);
  EXPECT_EQ(after[2].geometry.top, before[2].geometry.top + 60);
  EXPECT_EQ(taller->WindowRect().width(), frame.width());
  // Never smaller than the template.
  taller->Resize(frame.width(), frame.height() - 40);
  ProcessEventsFor(0);
  EXPECT_EQ(InspectControls(backend, window)[2].geometry.top, before[2].geometry.top);
}

TEST_F(QtDialogTest, ListRowsExpandTabsAtTheStopsSetInDialogUnits) {
  const WindowId window = Open();
  dlg->AddItem(106, "\tW");
  dlg->AddItem(106, "\t\tW");
  dlg->SetTabStops(106, {20, 60});
  ProcessEventsFor(0);
  const Rect list = InspectControls(backend, window)[6].geometry;
  const int stop1 = DialogUnitsToPixels(backend, window, Point{20, 0}).x;
  const int stop2 = DialogUnitsToPixels(backend, window, Point{60, 0}).x;
  const int rowHeight = (list.height() - 4) / 8;  // well inside the first row, then the second
  const Rect first{list.left + 1, list.top + 3, list.right - 20, list.top + 2 + rowHeight / 2 + 2};
  const int x1 = FirstInkColumn(backend, window, first);
  ASSERT_GE(x1, 0);
  // The text starts at the stop, a small margin in from the row's left edge.
  EXPECT_GE(x1 - list.left, stop1);
  EXPECT_LE(x1 - list.left, stop1 + 6);
  dlg->ResetItems(106);
  dlg->AddItem(106, "\t\tW");
  ProcessEventsFor(0);
  const int x2 = FirstInkColumn(backend, window, first);
  EXPECT_GE(x2 - list.left, stop2);
  EXPECT_LE(x2 - list.left, stop2 + 6);
}

TEST_F(QtDialogTest, FrameWithoutCloseIgnoresTheCloseBoxButEscapeStillCancels) {
  const WindowId window = backend.CreateModeless(kNoWindow, "QtNoCloseTest", RecordingProc, 0);
  UserCloseBox(backend, window);
  EXPECT_EQ(Count(Message::Close), 0);
  UserPressKey(backend, window, UserKey::Escape);
  EXPECT_EQ(Count(Message::Close), 0);
  EXPECT_EQ(Notifications(kIdCancel), std::vector<int>{kClicked});
}

// Deleting a dialog takes the focus from its edit, and the edit's focus-out must not reach the
// dialog already gone (a call on a destroyed object, caught by the sanitizers; seen as a crash on
// an X display without a window manager, where the edit keeps the focus until the dialog is
// deleted, as the test has it keep it here). The refusal gives the address field the focus back;
// Cancel by key leaves it there, Cancel by mouse moves it to the button first.
TEST_F(QtDialogTest, DebugPatchCancelledAfterARefusalClosesWithoutTouchingTheDeletedDialog) {
  using Ids = DebugEditIds;
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "Escape" : "Cancel clicked");
    std::string refusal;
    WindowId patch = kNoWindow;
    RunLater(
        [&] {
          patch = ActiveModalDialog(backend);
          KeepFocusWhenHidden(backend, patch, Ids::kAddress);
          UserType(backend, patch, Ids::kAddress, "610");
          UserType(backend, patch, Ids::kValue, "5A");
          UserClick(backend, patch, kIdOk);  // the refusal's box runs inside this click
        },
        10);
    RunWhenMessageBoxOpens([&] {
      refusal = OpenMessageBoxText();
      UserCloseMessageBox();
    });
    RunLater(
        [&] {
          if (byKey) {
            UserPressKey(backend, patch, UserKey::Escape);
          } else {
            UserClick(backend, patch, kIdCancel);
          }
        },
        150);
    const RadioImage before = gDocument.contents.image;
    RunDebugEdit(kNoWindow);
    ProcessEventsFor(20);  // the deleted widgets' last events
    EXPECT_EQ(refusal, "Address must be a hexadecimal number from 0 to 60F.");
    EXPECT_EQ(ActiveModalDialog(backend), kNoWindow);
    EXPECT_EQ(gDocument.contents.image.bytes, before.bytes);
  }
}

// The debug output window scrolls its newest line into view, and that line looks like any other:
// neither highlighted nor framed as the current row, however many lines came before it.
TEST_F(QtDialogTest, TheDebugOutputsNewestLineIsInViewAndLooksLikeAnyOther) {
  ListDocument();
  ASSERT_NE(gDebug.outputWindow, kNoWindow);
  ProcessEventsFor(20);
  const ListBoxLook look = ShownListBox(backend, gDebug.outputWindow, DebugOutputIds::kLines);
  EXPECT_TRUE(look.markedRows.empty()) << look.markedRows.front();
  EXPECT_TRUE(look.lastRowInView);
  // A row the program selects is still shown as selected.
  backend.DialogFor(gDebug.outputWindow)->SetSelection(DebugOutputIds::kLines, 96);
  EXPECT_EQ(ShownListBox(backend, gDebug.outputWindow, DebugOutputIds::kLines).markedRows,
            std::vector<int>{96});
  DestroyDebugOutputWindow();
}
