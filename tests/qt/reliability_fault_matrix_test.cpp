// SPDX-License-Identifier: GPL-3.0-or-later
// The fault matrix of the radio link, end to end: the desktop program's "Get data" and "Send
// data" commands through the Qt back end and its serial service, against the virtual radio on a
// pseudo-terminal. Every fault the radio can play, in each block where it makes a difference,
// answered with Retry (for the write: OK pressed again after the reset) and with Cancel. Each
// row checks the boxes the user saw (text, caption, icon, buttons), that the command came back
// (no hang: a watchdog well past the time-outs gives up), and the document: a read replaces it
// only when the transfer succeeded, a write never changes it; the radio stores a write only when
// the last block was acknowledged. The radio also disappears in the middle of a transfer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../virtual_radio_process.h"
#include "app/main_window.h"
#include "app/settings_panel.h"
#include "app/startup.h"
#include "image/document_lifecycle.h"
#include "image/image_layout.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "link/clone_read.h"
#include "link/clone_write.h"
#include "link/comm_port.h"
#include "link/link_controls.h"
#include "platform/qt/qt_comm.h"
#include "qt_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Direction { Read, Write };
enum class Answer { Retry, Cancel };

// What the user saw of one message box.
struct SeenBox {
  std::string caption, text;
  MsgIcon icon = MsgIcon::None;
  std::vector<std::string> buttons;
  bool operator==(const SeenBox&) const = default;
};

const std::vector<std::string> kRetryCancel{"Retry", "Cancel"};
const std::vector<std::string> kOkOnly{"OK"};

SeenBox Asked(const std::string& text) {
  return {"Communications Error", text, MsgIcon::Stop, kRetryCancel};
}
SeenBox Told(const std::string& text) {
  return {"Communications Error", text, MsgIcon::Stop, kOkOnly};
}

struct Row {
  std::string name;  // the test's name
  Direction direction;
  std::vector<std::string> fault;  // the virtual radio's fault options
  Answer answer;
  std::vector<SeenBox> boxes;  // in order
  bool succeeds;
  int channels = 99;
  int pullPlugAfterMs = -1;  // the radio is switched off this long after the command starts
  // A write whose last block reached the radio whole is stored by it even when its answer is
  // lost on the way back: the program cannot know and reports the failure it saw.
  bool radioStoresAnyway = false;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

// Bytes the radio takes part in before each block: a block on the wire and, for a read, the
// PC's acknowledge echoed back.
constexpr int kReadBlockStart[3] = {0, 504, 1000};
constexpr int kWriteBlockStart[3] = {0, 503, 998};

std::string Silence(int bytes) {
  return std::to_string(bytes);
}

std::vector<Row> Rows() {
  const SeenBox checksum = Asked("Checksum Error");
  const SeenBox header = Asked("Bad Block Header Receive Data");
  const SeenBox timeout = Asked("Receive Timeout");
  const SeenBox nak = Told("FT-10 response was Negative Acknowledge");
  const SeenBox noAnswer = Told("Timeout waiting for FT-10 response");
  std::vector<Row> rows;
  for (int n = 0; n < 3; ++n) {
    const std::string b = std::to_string(n);
    // A wrong checksum: Retry keeps the block as it came (its bytes are right) and goes on.
    rows.push_back({.name = "ReadBadChecksumBlock" + b + "Retry",
                    .direction = Direction::Read,
                    .fault = {"--bad-checksum", b},
                    .answer = Answer::Retry,
                    .boxes = {checksum},
                    .succeeds = true});
    rows.push_back({.name = "ReadBadChecksumBlock" + b + "Cancel",
                    .direction = Direction::Read,
                    .fault = {"--bad-checksum", b},
                    .answer = Answer::Cancel,
                    .boxes = {checksum},
                    .succeeds = false});
    // A bad header: Retry waits for the whole transfer again, which the radio sends.
    rows.push_back({.name = "ReadBadHeaderBlock" + b + "Retry",
                    .direction = Direction::Read,
                    .fault = {"--bad-header", b},
                    .answer = Answer::Retry,
                    .boxes = {header},
                    .succeeds = true});
    rows.push_back({.name = "ReadBadHeaderBlock" + b + "Cancel",
                    .direction = Direction::Read,
                    .fault = {"--bad-header", b},
                    .answer = Answer::Cancel,
                    .boxes = {header},
                    .succeeds = false});
    rows.push_back({.name = "ReadBadLengthBlock" + b + "Retry",
                    .direction = Direction::Read,
                    .fault = {"--bad-length", b},
                    .answer = Answer::Retry,
                    .boxes = {header},
                    .succeeds = true});
    rows.push_back({.name = "ReadBadLengthBlock" + b + "Cancel",
                    .direction = Direction::Read,
                    .fault = {"--bad-length", b},
                    .answer = Answer::Cancel,
                    .boxes = {header},
                    .succeeds = false});
    // The radio falls silent inside a block: after Retry the read waits for a transfer that
    // does not come, and the user cancels it.
    const std::string middle = Silence(kReadBlockStart[n] + 100);
    rows.push_back({.name = "ReadSilentInBlock" + b + "Retry",
                    .direction = Direction::Read,
                    .fault = {"--silence-after", middle},
                    .answer = Answer::Retry,
                    .boxes = {timeout},
                    .succeeds = false});
    rows.push_back({.name = "ReadSilentInBlock" + b + "Cancel",
                    .direction = Direction::Read,
                    .fault = {"--silence-after", middle},
                    .answer = Answer::Cancel,
                    .boxes = {timeout},
                    .succeeds = false});
    // The radio refuses a block: the write is ready again; OK starts it again from block 0.
    rows.push_back({.name = "WriteRefusedBlock" + b + "Retry",
                    .direction = Direction::Write,
                    .fault = {"--nak", b},
                    .answer = Answer::Retry,
                    .boxes = {nak},
                    .succeeds = true});
    rows.push_back({.name = "WriteRefusedBlock" + b + "Cancel",
                    .direction = Direction::Write,
                    .fault = {"--nak", b},
                    .answer = Answer::Cancel,
                    .boxes = {nak},
                    .succeeds = false});
    // The radio stops echoing inside a block: no answer within the block's time, again when
    // OK is pressed once more.
    const std::string writeMiddle = Silence(kWriteBlockStart[n] + 100);
    const bool lastBlock = n == 2;
    rows.push_back({.name = "WriteSilentInBlock" + b + "Retry",
                    .direction = Direction::Write,
                    .fault = {"--silence-after", writeMiddle},
                    .answer = Answer::Retry,
                    .boxes = {noAnswer, noAnswer},
                    .succeeds = false,
                    .radioStoresAnyway = lastBlock});
    rows.push_back({.name = "WriteSilentInBlock" + b + "Cancel",
                    .direction = Direction::Write,
                    .fault = {"--silence-after", writeMiddle},
                    .answer = Answer::Cancel,
                    .boxes = {noAnswer},
                    .succeeds = false,
                    .radioStoresAnyway = lastBlock});
  }
  // Silent in block 1's header: not the stray-byte case of block 0, so a time-out.
  rows.push_back({.name = "ReadSilentInBlock1HeaderRetry",
                  .direction = Direction::Read,
                  .fault = {"--silence-after", Silence(kReadBlockStart[1] + 2)},
                  .answer = Answer::Retry,
                  .boxes = {timeout},
                  .succeeds = false});
  rows.push_back({.name = "ReadSilentInBlock1HeaderCancel",
                  .direction = Direction::Read,
                  .fault = {"--silence-after", Silence(kReadBlockStart[1] + 2)},
                  .answer = Answer::Cancel,
                  .boxes = {timeout},
                  .succeeds = false});
  // One stray byte, then silence: the read goes back to waiting without a word.
  rows.push_back({.name = "ReadStrayByte",
                  .direction = Direction::Read,
                  .fault = {"--stray"},
                  .answer = Answer::Cancel,
                  .boxes = {},
                  .succeeds = false});
  // A 30-channel radio: its one block with a wrong checksum.
  rows.push_back({.name = "ReadThirtyChannelsBadChecksumRetry",
                  .direction = Direction::Read,
                  .fault = {"--bad-checksum", "0"},
                  .answer = Answer::Retry,
                  .boxes = {checksum},
                  .succeeds = true,
                  .channels = 30});
  rows.push_back({.name = "ReadThirtyChannelsSilentCancel",
                  .direction = Direction::Read,
                  .fault = {"--silence-after", Silence(100)},
                  .answer = Answer::Cancel,
                  .boxes = {timeout},
                  .succeeds = false,
                  .channels = 30});
  // A whole block echoed and then no answer.
  rows.push_back({.name = "WriteNoAnswerToBlock1Retry",
                  .direction = Direction::Write,
                  .fault = {"--silence-after", Silence(kWriteBlockStart[2])},
                  .answer = Answer::Retry,
                  .boxes = {noAnswer, noAnswer},
                  .succeeds = false});
  rows.push_back({.name = "WriteNoAnswerToBlock1Cancel",
                  .direction = Direction::Write,
                  .fault = {"--silence-after", Silence(kWriteBlockStart[2])},
                  .answer = Answer::Cancel,
                  .boxes = {noAnswer},
                  .succeeds = false});
  // A slow radio that answers well inside the time allowed.
  rows.push_back({.name = "WriteSlowAnswers",
                  .direction = Direction::Write,
                  .fault = {"--ack-delay", "1500"},
                  .answer = Answer::Cancel,
                  .boxes = {},
                  .succeeds = true});
  // The radio switched off in the middle of the transfer: the line is gone.
  rows.push_back({.name = "ReadRadioSwitchedOffRetry",
                  .direction = Direction::Read,
                  .fault = {},
                  .answer = Answer::Retry,
                  .boxes = {timeout},
                  .succeeds = false,
                  .pullPlugAfterMs = 600});
  rows.push_back({.name = "ReadRadioSwitchedOffCancel",
                  .direction = Direction::Read,
                  .fault = {},
                  .answer = Answer::Cancel,
                  .boxes = {timeout},
                  .succeeds = false,
                  .pullPlugAfterMs = 600});
  rows.push_back({.name = "WriteRadioSwitchedOffRetry",
                  .direction = Direction::Write,
                  .fault = {},
                  .answer = Answer::Retry,
                  .boxes = {noAnswer, noAnswer},
                  .succeeds = false,
                  .pullPlugAfterMs = 600});
  rows.push_back({.name = "WriteRadioSwitchedOffCancel",
                  .direction = Direction::Write,
                  .fault = {},
                  .answer = Answer::Cancel,
                  .boxes = {noAnswer},
                  .succeeds = false,
                  .pullPlugAfterMs = 600});
  return rows;
}

// The user at the desk, looking at the screen every 20 ms: answers the boxes as the row says,
// presses OK to start a write (and again after a reset, for Retry), cancels a read that waits for
// a transfer the radio will not send, closes the completion dialog. Gives up past the deadline.
class User {
 public:
  User(QtBackend& backend, const Row& row, VirtualRadio& radio)
      : backend_(backend), row_(row), radio_(radio), started_(Clock::now()) {}

  void Start() {
    RunLater([this] { Look(); }, 20);
  }
  void Stop() { stopped_ = true; }
  const std::vector<SeenBox>& Boxes() const { return boxes_; }
  bool GaveUp() const { return gaveUp_; }

 private:
  double Seconds() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

  void Look() {
    if (stopped_) return;
    Act();
    RunLater([this] { Look(); }, 20);
  }

  void Act() {
    if (row_.pullPlugAfterMs >= 0 && !plugPulled_ && Seconds() * 1000 >= row_.pullPlugAfterMs) {
      radio_.PullThePlug();
      plugPulled_ = true;
    }
    if (Seconds() > kDeadlineSeconds) {
      gaveUp_ = true;
      if (!UserAnswerMessageBox("Cancel")) UserAnswerMessageBox("OK");
      const WindowId open = ActiveModalDialog(backend_);
      if (open != kNoWindow) UserClick(backend_, open, kIdLinkCancel);
      return;
    }
    const MessageBoxView box = OpenMessageBoxView();
    if (!box.buttons.empty()) {
      // A person reads the box before answering it: by then a radio has finished sending the
      // rest of what it was in the middle of.
      if (!boxSeenAt_) boxSeenAt_ = Seconds();
      if (Seconds() - *boxSeenAt_ < kReadingSeconds) return;
      boxSeenAt_.reset();
      AnswerBox(box);
      return;
    }
    const WindowId open = ActiveModalDialog(backend_);
    if (open == kNoWindow) return;
    const std::string title = backend_.DialogFor(open)->Title();
    if (title == "FT-10 Write Completed") {
      UserClick(backend_, open, kIdLinkOk);
    } else if (title == "Write FT-10") {
      ActInWrite(open);
    } else if (title == "Read FT-10") {
      // Waiting for a transfer from a radio that has finished (or is gone): the user gives up.
      if (!radio_.Running() && gReadState.phase == ReadPhase::Transfer) {
        UserClick(backend_, open, kIdLinkCancel);
      }
    }
  }

  void AnswerBox(const MessageBoxView& box) {
    boxes_.push_back({box.caption, box.text, box.icon, box.buttons});
    const bool first = boxes_.size() == 1;
    if (box.buttons == kRetryCancel) {
      UserAnswerMessageBox(first && row_.answer == Answer::Retry ? "Retry" : "Cancel");
      return;
    }
    UserAnswerMessageBox("OK");
    // A write told of its failure is ready again: OK once more for Retry, else Cancel.
    if (first && row_.answer == Answer::Retry) {
      pressOk_ = true;
    } else {
      pressCancel_ = true;
    }
  }

  void ActInWrite(WindowId dialog) {
    Dialog& dlg = *backend_.DialogFor(dialog);
    if (!writeStarted_ || pressOk_) {
      if (!dlg.IsEnabled(kIdLinkOk)) return;
      writeStarted_ = true;
      pressOk_ = false;
      UserClick(backend_, dialog, kIdLinkOk);
    } else if (pressCancel_) {
      pressCancel_ = false;
      UserClick(backend_, dialog, kIdLinkCancel);
    }
  }

  // Well past the longest row: two write time-outs of 10.25 s and the radio's own limits.
  static constexpr double kDeadlineSeconds = 60;
  static constexpr double kReadingSeconds = 0.3;

  QtBackend& backend_;
  const Row& row_;
  VirtualRadio& radio_;
  Clock::time_point started_;
  std::vector<SeenBox> boxes_;
  std::optional<double> boxSeenAt_;
  bool stopped_ = false, gaveUp_ = false, plugPulled_ = false;
  bool writeStarted_ = false, pressOk_ = false, pressCancel_ = false;
};

std::string Describe(const std::vector<SeenBox>& boxes) {
  std::string text;
  for (const SeenBox& box : boxes) {
    text += "[" + box.caption + ": " + box.text + " |";
    for (const std::string& button : box.buttons) text += " " + button;
    text += "] ";
  }
  return text.empty() ? "no box" : text;
}

class FaultMatrix : public QtBackendTest, public ::testing::WithParamInterface<Row> {
 protected:
  FaultMatrix() {
    std::filesystem::create_directories(folder.Path() / "profile");
    ::setenv("TAVRIX_PROFILE", folder.PathOf("profile/win.ini").c_str(), 1);
    SetCommService(&comm);
    SetEdition(Edition::Ft10);
    gProfile.useTemplate = false;
  }
  ~FaultMatrix() override {
    ClosePort();
    SetCommService(nullptr);
    ::unsetenv("TAVRIX_PROFILE");
  }

  // A radio data file with something recognisable in every block.
  std::string RadioFile(const std::string& name, bool ninetyNine, std::uint8_t mark) {
    DocumentData doc;
    MakeNewDocumentContents(doc, Edition::Ft10, ninetyNine);
    for (const CloneBlock& block : kCloneBlocks) doc.image[block.offset + 200] = mark;
    const std::string path = folder.PathOf(name);
    EXPECT_EQ(WriteRadioDataFile(path, doc), WriteResult::Ok);
    return path;
  }

  TempFolder folder;
  QtComm comm;
};

TEST_P(FaultMatrix, TheUserSeesTheFaultAndNothingIsLostOrHangs) {
  const Row& row = GetParam();
  const bool read = row.direction == Direction::Read;
  const bool ninetyNine = row.channels == 99;
  const std::string memory = RadioFile("memory.rdf", ninetyNine, 0x5A);
  const std::string stored = folder.PathOf("stored.rdf");
  std::vector<std::string> args{read ? "send" : "load", "--image", memory};
  if (!read) args.insert(args.end(), {"--out", stored, "--repeat"});
  // The radio runs at the line's speed only where it must be switched off in the middle.
  if (row.pullPlugAfterMs < 0) args.push_back("--no-pacing");
  args.insert(args.end(), row.fault.begin(), row.fault.end());
  VirtualRadio radio(folder, args);
  ASSERT_FALSE(radio.Device().empty());

  ASSERT_TRUE(CreateMainWindowAndPanel());
  gCommPort.deviceOverrides[1] = radio.Device();
  gProfile.com = 1;
  ASSERT_TRUE(OpenPort(gProgram.mainWindow, kCloneLineSettings));
  NewDocument();
  DocumentData before = gDocument.contents;
  if (!read) {
    // What is sent: the radio's file with another mark, so the radio's memory shows it came.
    ASSERT_TRUE(ReadRadioDataFile(gProgram.mainWindow, gDocument.contents,
                                  RadioFile("document.rdf", ninetyNine, 0xA5)));
    ImageToPanel();
    before = gDocument.contents;
  }

  User user(backend, row, radio);
  user.Start();
  if (read) {
    GetDataFromRadio();
  } else {
    SendDataToRadio();
  }
  user.Stop();
  ProcessEventsFor(30);

  EXPECT_FALSE(user.GaveUp()) << "the command was still running after a minute";
  EXPECT_EQ(user.Boxes(), row.boxes) << "seen: " << Describe(user.Boxes());
  if (read) {
    DocumentData sent;
    ASSERT_TRUE(ReadRadioDataFile(kNoWindow, sent, memory));
    if (row.succeeds) {
      EXPECT_TRUE(gDocument.changed);
      for (int n = 0; n < (ninetyNine ? 3 : 1); ++n) {
        const CloneBlock& block = kCloneBlocks[n];
        EXPECT_TRUE(std::equal(gDocument.contents.image.bytes.begin() + block.offset,
                               gDocument.contents.image.bytes.begin() + block.End(),
                               sent.image.bytes.begin() + block.offset))
            << "block " << n;
      }
    } else {
      // A failed read leaves the new document Get data started with.
      EXPECT_TRUE(gDocument.contents == before);
      EXPECT_FALSE(gDocument.changed);
    }
  } else {
    EXPECT_TRUE(gDocument.contents == before);  // a write never changes the document
    EXPECT_FALSE(gDocument.changed);
    if (row.succeeds || row.radioStoresAnyway) {
      DocumentData radioMemory;
      ASSERT_TRUE(ReadRadioDataFile(kNoWindow, radioMemory, stored));
      for (const CloneBlock& block : kCloneBlocks) {
        EXPECT_EQ(radioMemory.image[block.offset + 200], 0xA5);
      }
    } else {
      EXPECT_FALSE(std::filesystem::exists(stored)) << "the radio stored a failed write";
    }
  }
  radio.Stop();
}

INSTANTIATE_TEST_SUITE_P(Link, FaultMatrix, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& param) {
                           return param.param.name;
                         });

}  // namespace
