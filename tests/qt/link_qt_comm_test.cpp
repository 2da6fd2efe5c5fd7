// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's comm service (Qt SerialPort) on pseudo-terminals: bytes on the line at
// once, arrivals told from the event loop, the kinds of open failure, and the read and write
// dialogs run by the Qt back end against the virtual radio.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "../pty_far_end.h"
#include "../virtual_radio_process.h"
#include "image/image_layout.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "link/clone_read.h"
#include "link/clone_write.h"
#include "link/comm_port.h"
#include "link/link_controls.h"
#include "link/progress_bar.h"
#include "platform/qt/qt_comm.h"
#include "qt_fixture.h"

namespace {

using Bytes = FarEnd::Bytes;

// Each test gets its own QtComm, installed as the program's comm service, so code that goes
// through the global port and direct calls on comm reach the same object.
class QtCommTest : public QtBackendTest {
 protected:
  QtCommTest() { SetCommService(&comm); }
  ~QtCommTest() override {
    // The port is closed while comm is still installed and alive; members are destroyed only after
    // this body, so the service pointer never outlasts its object.
    ClosePort();
    SetCommService(nullptr);
  }
  // Returns a device id of 0 or more, or one of the kCommErr codes. Clearing reason first keeps
  // the text of an earlier failure from satisfying a later check.
  int Open(QtComm& service, const std::string& path) {
    reason.clear();
    return service.Open(path, LineSettings{}, reason);
  }
  QtComm comm;
  std::string reason;
};

TEST_F(QtCommTest, WrittenBytesAreOnTheLineAtOnceAndArrivalsAreRead) {
  FarEnd far;
  const int id = Open(comm, far.Path());
  ASSERT_GE(id, 0) << reason;
  const std::uint8_t ack = 0x06;
  EXPECT_EQ(comm.Write(id, &ack, 1), 1);
  EXPECT_EQ(far.Take(), Bytes{0x06});  // no event loop ran in between

  far.Send({0x22, 0x01, 0xF4});
  // Incoming bytes need a turn of the event loop before Read is asked for them, unlike the write
  // above.
  ProcessEventsFor(30);
  std::uint8_t in[8] = {};
  EXPECT_EQ(comm.Read(id, in, 8), 3);
  EXPECT_EQ(Bytes(in, in + 3), (Bytes{0x22, 0x01, 0xF4}));
  far.Send({1, 2});
  ProcessEventsFor(30);
  // Two bytes have arrived but were not read, so the 0 below shows that the flush dropped them.
  comm.Flush(id, CommQueue::Receive);
  EXPECT_EQ(comm.Read(id, in, 8), 0);
  EXPECT_FALSE(comm.TakeLineError(id));  // a pseudo-terminal counts none
  comm.Close(id);
}

TEST_F(QtCommTest, OpenFailuresSayWhatKind) {
  EXPECT_EQ(Open(comm, "/dev/no-such-serial-port"), kCommErrNotFound);
  EXPECT_EQ(reason, "No such file or directory");
  // This path exists and can be opened, so the failure tests the device's kind rather than a
  // missing name.
  EXPECT_EQ(Open(comm, "/dev/null"), kCommErrUnsupported);
  EXPECT_EQ(reason, "not a serial device");

  FarEnd far;
  ASSERT_GE(Open(comm, far.Path()), 0);
  EXPECT_EQ(Open(comm, far.Path()), kCommErrAlreadyOpen);
  // The first open is still held here. The same path gives kCommErrAlreadyOpen within one QtComm
  // but kCommErrInUse from a second one.
  QtComm elsewhere;  // holds its devices as another program would
  EXPECT_EQ(Open(elsewhere, far.Path()), kCommErrInUse);
  EXPECT_EQ(reason, "held by another program");
}

class QtTransferTest : public QtCommTest {
 protected:
  QtTransferTest() {
    SetEdition(Edition::Ft10);
    gProfile.useTemplate = false;
  }
  // Writes a fresh document to the test's folder and returns its path. The check is an EXPECT
  // because ASSERT macros can't be used in a function that returns a value.
  std::string NewFile(const std::string& name, bool ninetyNine) {
    DocumentData doc;
    MakeNewDocumentContents(doc, Edition::Ft10, ninetyNine);
    doc.image[0x0300] = 0x5A;  // something of block 1 to recognise
    const std::string path = folder.PathOf(name);
    EXPECT_EQ(WriteRadioDataFile(path, doc), WriteResult::Ok);
    return path;
  }
  // Maps port number 1 to the given device and selects it, so the dialogs find the pseudo-terminal
  // through the ordinary profile setting.
  void UsePort(const std::string& device) {
    gCommPort.deviceOverrides[1] = device;
    gProfile.com = 1;
    ASSERT_TRUE(OpenPort(kNoWindow, kCloneLineSettings));
  }
  TempFolder folder;
};

TEST_F(QtTransferTest, TheReadDialogReadsANinetyNineChannelRadio) {
  const std::string memory = NewFile("memory.rdf", true);
  VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing"});
  ASSERT_FALSE(radio.Device().empty());
  UsePort(radio.Device());
  RadioImage target{};
  EXPECT_TRUE(ReadRadio(kNoWindow, target));
  DocumentData sent;
  ASSERT_TRUE(ReadRadioDataFile(kNoWindow, sent, memory));
  // Only the ranges listed in kCloneBlocks are compared; bytes of the image outside them are not
  // checked.
  for (const CloneBlock& b : kCloneBlocks) {
    EXPECT_TRUE(std::equal(target.bytes.begin() + b.offset, target.bytes.begin() + b.End(),
                           sent.image.bytes.begin() + b.offset));
  }
  EXPECT_EQ(gProgressBar.percent, 100);
  EXPECT_EQ(radio.Wait(), 0) << radio.Report();
}

TEST_F(QtTransferTest, APortWhoseCableWasPulledAndPluggedInAgainReadsAtTheNextTransfer) {
  FarEnd first;
  const std::string cable = folder.PathOf("cable");  // a stable name, as /dev/serial/by-id has
  std::filesystem::create_symlink(first.Path(), cable);
  UsePort(cable);
  // Kept to compare with the id after the transfer: a different one shows that the port was opened
  // anew.
  const int before = PortDeviceId();
  EXPECT_TRUE(comm.Present(before));
  first.HangUp();
  EXPECT_FALSE(comm.Present(before));

  const std::string memory = NewFile("memory.rdf", true);
  VirtualRadio radio(folder, {"send", "--image", memory, "--no-pacing"});
  ASSERT_FALSE(radio.Device().empty());
  // The old link must go first, since create_symlink fails on an existing name. The configured
  // path stays the same while its target becomes the radio's device.
  std::filesystem::remove(cable);
  std::filesystem::create_symlink(radio.Device(), cable);
  RadioImage target{};
  EXPECT_TRUE(ReadRadio(kNoWindow, target));
  EXPECT_NE(PortDeviceId(), before);
  EXPECT_EQ(target[0x0300], 0x5A);
  EXPECT_EQ(radio.Wait(), 0) << radio.Report();
}

TEST_F(QtTransferTest, TheWriteDialogWritesANinetyNineChannelImage) {
  const std::string source = NewFile("source.rdf", true);
  const std::string loaded = folder.PathOf("loaded.rdf");
  // The radio starts from an image made with the ninety-nine flag off, while the source has it on.
  VirtualRadio radio(
      folder, {"load", "--image", NewFile("radio.rdf", false), "--out", loaded, "--no-pacing"});
  UsePort(radio.Device());
  DocumentData doc;
  ASSERT_TRUE(ReadRadioDataFile(kNoWindow, doc, source));
  // The user presses OK in the write dialog, then OK in the completion dialog.
  RunLater([this] { UserClick(backend, ActiveModalDialog(backend), kIdLinkOk); }, 50);
  // Looks every 20 ms until the completion dialog is the active one, since the transfer's length
  // isn't fixed. It reschedules itself by reference, so it must stay in scope until WriteRadio
  // returns.
  std::function<void()> closeDone = [&] {
    const WindowId done = ActiveModalDialog(backend);
    if (done != kNoWindow && backend.DialogFor(done)->Title() == "FT-10 Write Completed") {
      UserClick(backend, done, kIdLinkOk);
    } else {
      RunLater(closeDone, 20);
    }
  };
  // Both clicks are queued before WriteRadio, which doesn't return until its dialogs are done.
  RunLater(closeDone, 100);
  EXPECT_TRUE(WriteRadio(kNoWindow, doc.image));
  // Waiting for the radio to exit comes before reading the file it was told to save.
  EXPECT_EQ(radio.Wait(), 0) << radio.Report();
  DocumentData stored;
  ASSERT_TRUE(ReadRadioDataFile(kNoWindow, stored, loaded));
  EXPECT_EQ(stored.image[0x0300], 0x5A);
  EXPECT_EQ(stored.image[kRadioTypeByteOffset], doc.image[kRadioTypeByteOffset]);
}

}  // namespace
