// SPDX-License-Identifier: GPL-3.0-or-later
// The termios comm service of tavrix-cli on pseudo-terminals: bytes both ways, flushing, the
// kinds of open failure, one program per device, and notifications on arrival.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "headless_fixture.h"
#include "platform/console/console_comm.h"
#include "pty_far_end.h"
#include "temp_folder.h"
#include "unprivileged.h"

namespace {

using Bytes = FarEnd::Bytes;

class ConsoleCommTest : public HeadlessFixture {
 protected:
  int Open(ConsoleComm& service, const std::string& path) {
    reason.clear();
    return service.Open(path, LineSettings{}, reason);
  }
  ConsoleComm comm;
  FarEnd far;
  std::string reason;
};

TEST_F(ConsoleCommTest, BytesGoBothWaysAndAFlushDiscardsWhatWaits) {
  ASSERT_FALSE(far.Path().empty());
  const int id = Open(comm, far.Path());
  ASSERT_GE(id, 0) << reason;
  const std::uint8_t out[] = {0x06, 0x00, 0xFF};
  EXPECT_EQ(comm.Write(id, out, 3), 3);
  EXPECT_EQ(far.Take(), (Bytes{0x06, 0x00, 0xFF}));  // binary: nothing translated

  far.Send({0x22, 0x01, 0x0D, 0x0A});
  std::uint8_t in[8] = {};
  EXPECT_EQ(comm.Read(id, in, 2), 2);
  EXPECT_EQ(comm.Read(id, in + 2, 8), 2);
  EXPECT_EQ(Bytes(in, in + 4), (Bytes{0x22, 0x01, 0x0D, 0x0A}));
  EXPECT_EQ(comm.Read(id, in, 8), 0);  // never waits

  far.Send({1, 2, 3});
  comm.Flush(id, CommQueue::Receive);
  EXPECT_EQ(comm.Read(id, in, 8), 0);
  // A pseudo-terminal counts no line errors: nothing to report.
  EXPECT_FALSE(comm.TakeLineError(id));
  EXPECT_FALSE(comm.TakeLineEvent(id));
  comm.Close(id);
  EXPECT_EQ(comm.Read(id, in, 8), 0);
  comm.Close(id);  // unknown ids are ignored
}

TEST_F(ConsoleCommTest, OpenFailuresSayWhatKind) {
  TempFolder folder;
  const std::string plain = folder.Write("plain.rdf", {1, 2, 3});
  struct Case {
    std::string path;
    int code;
    const char* reason;
  };
  const Case cases[] = {
      {folder.PathOf("no-such-device"), kCommErrNotFound, "No such file or directory"},
      {plain, kCommErrUnsupported, "not a serial device"},
      {"/dev/null", kCommErrUnsupported, "not a serial device"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Open(comm, c.path), c.code) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }
}

TEST_F(ConsoleCommTest, ADeviceThisUserMayNotOpenIsAPermissionFailure) {
  ASSERT_EQ(::chmod(far.Path().c_str(), 0), 0);
  const std::string path = far.Path();
  const UnprivilegedResult result = RunUnprivileged([&path]() -> std::string {
    ConsoleComm elsewhere;
    std::string why;
    const int code = elsewhere.Open(path, LineSettings{}, why);
    if (code != kCommErrNoPermission) return "answered " + std::to_string(code) + ": " + why;
    return why == "Permission denied" ? "" : "reason " + why;
  });
  if (!result.ran) GTEST_SKIP() << "no unprivileged user to try it as";
  EXPECT_EQ(result.problems, "");
}

TEST_F(ConsoleCommTest, ADeviceIsHeldByOneProgramOnly) {
  const int id = Open(comm, far.Path());
  ASSERT_GE(id, 0);
  // Again here, also under another name.
  EXPECT_EQ(Open(comm, far.Path()), kCommErrAlreadyOpen);
  TempFolder folder;
  const std::string link = folder.PathOf("radio-link");
  std::filesystem::create_symlink(far.Path(), link);
  EXPECT_EQ(Open(comm, link), kCommErrAlreadyOpen);

  // Another program.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  FarEnd other;
  const pid_t child = fork();
  if (child == 0) {
    close(done[1]);
    ConsoleComm elsewhere;
    std::string why;
    const char answer = elsewhere.Open(other.Path(), LineSettings{}, why) >= 0 ? 'y' : 'n';
    (void)!write(ready[1], &answer, 1);
    char ignored;
    (void)!read(done[0], &ignored, 1);
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  EXPECT_EQ(Open(comm, other.Path()), kCommErrInUse);
  EXPECT_EQ(reason, "held by another program");
  close(done[1]);
  waitpid(child, nullptr, 0);
  // Released with its holder.
  EXPECT_GE(Open(comm, other.Path()), 0) << reason;
  for (int fd : {ready[0], ready[1], done[0]}) close(fd);
}

TEST_F(ConsoleCommTest, ADeviceThatHungUpIsGoneAndItsNameOpensWhatIsThereNow) {
  TempFolder folder;
  const std::string cable = folder.PathOf("cable");  // a stable name, as /dev/serial/by-id has
  std::filesystem::create_symlink(far.Path(), cable);
  const int id = Open(comm, cable);
  ASSERT_GE(id, 0) << reason;
  EXPECT_TRUE(comm.Present(id));
  far.HangUp();
  EXPECT_FALSE(comm.Present(id));
  EXPECT_FALSE(comm.Present(id + 100));

  // Plugged in again, the same name leads to a new device; the old id still holds the name
  // until it is closed.
  FarEnd replugged;
  std::filesystem::remove(cable);
  std::filesystem::create_symlink(replugged.Path(), cable);
  comm.Close(id);
  const int again = Open(comm, cable);
  ASSERT_GE(again, 0) << reason;
  EXPECT_TRUE(comm.Present(again));
  const std::uint8_t ack = 0x06;
  EXPECT_EQ(comm.Write(again, &ack, 1), 1);
  EXPECT_EQ(replugged.Take(), Bytes{0x06});
}

int gNotifications = 0;
bool CommProbe(Dialog&, const Message& msg) {
  if (msg.kind != Message::CommNotify) return false;
  EXPECT_EQ(msg.param, kCommReceive);
  ++gNotifications;
  return true;
}
const DialogTemplate kCommProbe{"LinkCommProbe", "Probe", 60,           20,
                                "MS Sans Serif", 8,       kDialogModal, {}};
TemplateRegistrar regCommProbe(&kCommProbe);

TEST_F(ConsoleCommTest, ArrivalsNotifyTheDialogWhileItKeepsTakingBytes) {
  const int id = Open(comm, far.Path());
  ASSERT_GE(id, 0);
  backend.OnDialog("LinkCommProbe", [&](HeadlessDialog& dlg) {
    gNotifications = 0;
    EXPECT_TRUE(comm.Notify(id, &dlg));
    comm.WaitAndDeliver(20);
    EXPECT_EQ(gNotifications, 0);  // nothing arrived

    far.Send({1, 2, 3});
    comm.WaitAndDeliver(100);
    EXPECT_EQ(gNotifications, 1);
    // The dialog took none of them: it is told again only when more arrive.
    comm.WaitAndDeliver(20);
    EXPECT_EQ(gNotifications, 1);
    far.Send({4});
    comm.WaitAndDeliver(100);
    EXPECT_EQ(gNotifications, 2);

    EXPECT_TRUE(comm.Notify(id, nullptr));
    far.Send({5});
    comm.WaitAndDeliver(20);
    EXPECT_EQ(gNotifications, 2);
    dlg.End(0);
  });
  Platform().DialogBoxParam(kNoWindow, "LinkCommProbe", CommProbe, 0);
  EXPECT_FALSE(comm.Notify(id + 100, nullptr));
}

// As the write dialog does: it takes the radio's answer, sends the next block from inside the
// notification, and the block's echo has arrived by the time it returns. The echo is told at
// once, each time it takes a part of it, and not only after the next tick.
struct EchoProbe {
  ConsoleComm* comm = nullptr;
  FarEnd* far = nullptr;
  int id = -1;
  int notifications = 0;
  int taken = 0;
};
EchoProbe gEcho;
bool EchoingProbe(Dialog&, const Message& msg) {
  if (msg.kind != Message::CommNotify) return false;
  ++gEcho.notifications;
  std::uint8_t buffer[20];
  const int got = gEcho.comm->Read(gEcho.id, buffer, gEcho.notifications == 1 ? 1 : 20);
  gEcho.taken += got;
  if (gEcho.notifications == 1) gEcho.far->Send(Bytes(100, 0x55));  // the echo of a block
  return true;
}

TEST_F(ConsoleCommTest, BytesThatCameWhileTheDialogTookSomeAreToldAtOnce) {
  gEcho = {&comm, &far, Open(comm, far.Path())};
  ASSERT_GE(gEcho.id, 0) << reason;
  backend.OnDialog("LinkCommProbe", [&](HeadlessDialog& dlg) {
    EXPECT_TRUE(comm.Notify(gEcho.id, &dlg));
    far.Send({0x06});
    // The answer, then the echo in five notifications of 20 bytes, none waiting for the next
    // arrival (none comes).
    for (int i = 0; i < 6; ++i) comm.WaitAndDeliver(100);
    EXPECT_EQ(gEcho.notifications, 6);
    EXPECT_EQ(gEcho.taken, 101);
    dlg.End(0);
  });
  Platform().DialogBoxParam(kNoWindow, "LinkCommProbe", EchoingProbe, 0);
}

}  // namespace
