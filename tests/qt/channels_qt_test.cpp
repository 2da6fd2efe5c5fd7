// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list and the channel editor in the desktop toolkit: a user double-clicks a row,
// is refused for a frequency off the step's grid, corrects it, sees the transmit box follow the
// shift, and commits the list; the document holds what was typed. The channel table the same
// way: cells edited in place, a refused cell marked, OK refused until it is fixed; rows selected
// with the mouse, copied with Ctrl+C onto the desktop's clipboard in both forms, pasted with
// Ctrl+V and moved with a button.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>
#include <memory>
#include <string>

#include "channels/channel_controls.h"
#include "channels/channel_editor.h"
#include "channels/channel_list.h"
#include "channels/channel_ops.h"
#include "channels/channel_table.h"
#include "channels/channel_tables.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "qt_fixture.h"

namespace {

constexpr int kList = ListMemoryIds::kChannelList, kListOk = ListMemoryIds::kOkButton;
constexpr int kOk = EditMemoryIds::kOkButton, kRx = EditMemoryIds::kReceiveBox,
              kTx = EditMemoryIds::kTransmitBox, kMinus = EditMemoryIds::kMinusBox;

// What the user saw along the way.
struct Seen {
  std::string refusal;
  int focusAfterRefusal = 0;
  std::string transmitWithMinus;
  bool transmitEnabled = true;
  std::string rowAfterEdit;
};

class ChannelDialogsQtTest : public QtBackendTest {
 protected:
  ChannelDialogsQtTest() {
    SetEdition(Edition::Ft10);
    MakeNewDocumentContents(gDocument.contents, Edition::Ft10, false);
    gDocument.changed = false;
  }
  ~ChannelDialogsQtTest() override { *testRunning_ = false; }

  // Runs a step once the dialog or box that the step before it opens is on the screen.
  static void WhenOpen(std::function<void()> step) { RunLater(std::move(step), 50); }
  Dialog& Active() { return *backend.DialogFor(ActiveModalDialog(backend)); }

  // In the editor: a frequency off the 5 kHz grid is refused, then the corrected one with a
  // minus shift is stored.
  void EditChannel(Seen& seen) {
    const WindowId editor = ActiveModalDialog(backend);
    UserType(backend, editor, kRx, "146.5125");
    WhenOpen([&seen] {
      seen.refusal = OpenMessageBoxText();
      UserAnswerMessageBox("OK");
    });
    UserClick(backend, editor, kOk);
    seen.focusAfterRefusal = Active().FocusedControl();
    Active().SelectAllText(kRx);  // the user selects the refused text and retypes it
    UserType(backend, editor, kRx, "146.52");
    UserClick(backend, editor, kMinus);
    seen.transmitWithMinus = Active().Text(kTx);
    seen.transmitEnabled = Active().IsEnabled(kTx);
    UserClick(backend, editor, kOk);
  }

  // In the list: a double click on the third row opens the editor; OK commits.
  void EditFromList(Seen& seen) {
    const WindowId list = ActiveModalDialog(backend);
    WhenOpen([this, &seen] { EditChannel(seen); });
    UserDoubleClickItem(backend, list, kList, 2);
    seen.rowAfterEdit = backend.DialogFor(list)->ItemText(kList, 2);
    UserClick(backend, list, kListOk);
  }

  // Should a step go wrong and leave a box or dialog open, this closes them all, so the test
  // fails on its expectations instead of waiting for a user. It does nothing once the test is
  // over.
  void Watchdog() {
    RunLater(
        [this, running = testRunning_] {
          if (!*running) return;
          while (UserCloseMessageBox()) ProcessEventsFor(10);
          for (WindowId w = ActiveModalDialog(backend); w != kNoWindow;
               w = ActiveModalDialog(backend)) {
            ADD_FAILURE() << "dialog " << backend.DialogFor(w)->Template().name << " left open";
            backend.DialogFor(w)->End(-1);
            ProcessEventsFor(10);
          }
        },
        10000);
  }

  std::shared_ptr<bool> testRunning_ = std::make_shared<bool>(true);
};

TEST_F(ChannelDialogsQtTest, EditARowFromTheListAndCommitIt) {
  Seen seen;
  Watchdog();
  WhenOpen([this, &seen] { EditFromList(seen); });
  EXPECT_EQ(ShowChannelList(kNoWindow), 0);

  EXPECT_EQ(seen.refusal, "Receive frequency not valid for current Step Size");
  EXPECT_EQ(seen.focusAfterRefusal, kRx);
  EXPECT_EQ(seen.transmitWithMinus, "145.920");
  EXPECT_FALSE(seen.transmitEnabled);
  EXPECT_EQ(seen.rowAfterEdit, "1-3\t146.520-\t\t\t\t\t");
  EXPECT_TRUE(gDocument.changed);
  ASSERT_TRUE(IsChannelProgrammed(gDocument.contents, 2));
  const ConstChannelRecord rec = *ChannelRecordAt(gDocument.contents, 2);
  EXPECT_EQ(ReceiveFrequency(rec, Edition::Ft10), 146520000);
  EXPECT_EQ(rec.shiftMode(), kShiftMinus);
  EXPECT_EQ(rec.shiftUnits(), 12);
}

// In the table: a receive frequency off the grid is marked and refused at OK; corrected, with a
// minus shift chosen from the cell's list, it is stored.
TEST_F(ChannelDialogsQtTest, EditCellsOfTheTableAndCommitThem) {
  constexpr int kGrid = ChannelTableIds::kGrid;
  std::string tip;
  std::string refusal;
  std::string offset;
  Watchdog();
  WhenOpen([&] {
    const WindowId table = ActiveModalDialog(backend);
    UserEditCell(backend, table, kGrid, {2, 0}, "146.5125");
    tip = CellTip(backend, table, kGrid, {2, 0});
    WhenOpen([&refusal] {
      refusal = OpenMessageBoxText();
      UserAnswerMessageBox("OK");
    });
    UserClick(backend, table, ChannelTableIds::kOkButton);
    UserEditCell(backend, table, kGrid, {2, 0}, "146.52");
    UserEditCell(backend, table, kGrid, {2, 1}, "Minus");
    offset = Active().Cell(kGrid, 2, 2);
    UserClick(backend, table, ChannelTableIds::kOkButton);
  });
  EXPECT_EQ(ShowChannelTable(kNoWindow), 0);

  EXPECT_EQ(tip, "Receive frequency not valid for current Step Size");
  EXPECT_EQ(refusal, "Receive frequency not valid for current Step Size");
  EXPECT_EQ(offset, "600 kHz");
  ASSERT_TRUE(IsChannelProgrammed(gDocument.contents, 2));
  const ConstChannelRecord rec = *ChannelRecordAt(gDocument.contents, 2);
  EXPECT_EQ(ReceiveFrequency(rec, Edition::Ft10), 146520000);
  EXPECT_EQ(rec.shiftMode(), kShiftMinus);
  EXPECT_TRUE(gDocument.changed);
}

TEST_F(ChannelDialogsQtTest, CopyPasteAndMoveRowsOfTheTable) {
  constexpr int kGrid = ChannelTableIds::kGrid;
  QGuiApplication::clipboard()->clear();
  std::string copiedText;
  bool copiedExact = false;
  std::vector<int> selectedAfterMove;
  Watchdog();
  WhenOpen([&] {
    const WindowId table = ActiveModalDialog(backend);
    UserSelectCells(backend, table, kGrid, 0, 1, 0);
    UserPressKeys(backend, table, kGrid, "Ctrl+C");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    copiedText = data->text().toStdString();
    copiedExact = data->hasFormat(QtBackend::kExactClipboardType);
    UserSelectCells(backend, table, kGrid, 5, 1, 0);
    UserPressKeys(backend, table, kGrid, "Ctrl+V");
    UserSelectCells(backend, table, kGrid, 4, 2, 3);
    UserClick(backend, table, ChannelTableIds::kMoveUpButton);
    selectedAfterMove = Active().SelectedRows(kGrid);
    UserClick(backend, table, ChannelTableIds::kOkButton);
  });
  const DocumentData start = gDocument.contents;
  EXPECT_EQ(ShowChannelTable(kNoWindow), 0);

  EXPECT_EQ(copiedText.substr(0, 9), "Location,");
  EXPECT_NE(copiedText.find("\r\n1,"), std::string::npos);
  EXPECT_TRUE(copiedExact);
  EXPECT_EQ(selectedAfterMove, (std::vector<int>{3, 4}));
  // The copy of channel 1 pasted on row 6, moved up with the empty row 5 past row 4.
  DocumentData expected = start;
  CopyChannel(expected, 5, 0);
  SwapChannels(expected, 3, 4);
  SwapChannels(expected, 4, 5);
  EXPECT_TRUE(gDocument.contents == expected);
}

}  // namespace
