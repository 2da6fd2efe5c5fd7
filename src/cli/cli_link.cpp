// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli read and write: the clone transfers of "&Get data from..." and "&Send data to...",
// run by the same dialog procedures on the console back end. The progress display shows on
// standard error; a Retry/Cancel question is answered Retry --retries times, then Cancel.
// --timeout gives the whole command a limit, where a person at the radio would wait.
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "app/radio_backups.h"
#include "channels/channel_ops.h"
#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "link/clone_read.h"
#include "link/clone_write.h"
#include "link/comm_port.h"
#include "link/link_controls.h"
#include "platform/console/console_backend.h"
#include "platform/console/console_dialog.h"

namespace {

constexpr int kMaxPacing = 9;  // as the /s switch of the desktop program allows
constexpr int kMaxTimeoutSeconds = 86400;
constexpr const char* kTimeoutProblem = "--timeout must be a number of seconds from 1 to 86400";

using Clock = std::chrono::steady_clock;

ConsoleBackend& Console() {
  return static_cast<ConsoleBackend&>(Platform());
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool ReadCount(const std::string& text, int low, int high, int& value) {
  if (text.empty() || text.size() > 6) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  value = std::stoi(text);
  return value >= low && value <= high;
}

// "COM1".."COM9" go through the program's own port mapping; anything else names the device.
void ChoosePort(const std::string& port) {
  if (port.size() == 4 && (port.rfind("COM", 0) == 0 || port.rfind("com", 0) == 0) &&
      port[3] >= '1' && port[3] <= '9') {
    gProfile.com = port[3] - '0';
    return;
  }
  gProfile.com = 1;
  gCommPort.deviceOverrides[1] = port;
}

void Click(Dialog& dlg, int id) {
  dlg.Deliver({Message::Command, id, kClicked, 0, nullptr});
}

// When the command gives up (--timeout), if it was given a limit.
struct Deadline {
  int seconds = 0;
  std::optional<Clock::time_point> at;
};

// Reads --timeout SECONDS; answers false on a value that is no number of seconds.
bool ReadDeadline(const ParsedArgs& parsed, Deadline& deadline) {
  const std::optional<std::string> text = parsed.Value("--timeout");
  if (!text) return true;
  if (!ReadCount(*text, 1, kMaxTimeoutSeconds, deadline.seconds)) return false;
  deadline.at = Clock::now() + std::chrono::seconds(deadline.seconds);
  return true;
}

// Cancels the transfer dialog once the command's time is up; answers whether it did.
bool GiveUpAtDeadline(Dialog& dlg, const char* command, const Deadline& deadline) {
  if (!deadline.at || Clock::now() < *deadline.at) return false;
  EndConsoleBarLine();
  std::fprintf(stderr, "tavrix-cli %s: giving up after %d s (--timeout)\n", command,
               deadline.seconds);
  Click(dlg, kIdLinkCancel);
  return true;
}

// The user of the read dialog. After a Retry the dialog waits for the radio to start again, as
// long as it takes; here a Retry that sees no transfer start within the read's own time-out is
// a failed try, answered with the next retry or, when none is left, Cancel.
class ReadUser {
 public:
  explicit ReadUser(const Deadline& deadline)
      : deadline_(deadline), retriesLeft_(Console().RetriesLeft()) {}

  void Idle(Dialog& dlg) {
    if (GiveUpAtDeadline(dlg, "read", deadline_)) return;
    if (Console().RetriesLeft() != retriesLeft_) {  // a Retry was answered just now
      retriesLeft_ = Console().RetriesLeft();
      retriedAt_ = Clock::now();
    }
    if (!retriedAt_) return;
    if (ReadTransferUnderWay()) {
      retriedAt_.reset();
      return;
    }
    if (Clock::now() - *retriedAt_ < std::chrono::milliseconds(kReadTimeoutMs)) return;
    EndConsoleBarLine();
    std::fputs("tavrix-cli read: no transfer started after the retry\n", stderr);
    if (Console().TakeRetry()) {
      retriesLeft_ = Console().RetriesLeft();
      retriedAt_ = Clock::now();
    } else {
      Click(dlg, kIdLinkCancel);
    }
  }

 private:
  const Deadline& deadline_;
  int retriesLeft_;
  std::optional<Clock::time_point> retriedAt_;
};

void PrintCompletion(Dialog& dlg) {
  std::printf("%s\n", dlg.Title().c_str());
  for (const ControlTemplate& control : dlg.Template().controls) {
    if (control.kind == ControlKind::Static && control.id == -1) {
      std::printf("  %s\n", control.text.c_str());
    }
  }
  std::fflush(stdout);
}

// The user of the write dialog: OK once; when the dialog is ready again (a failed start, a
// time-out, a negative answer), Cancel.
void ScriptWriteDialogs(int keypad, const Deadline& deadline) {
  ConsoleBackend& console = Console();
  console.OnDialog("DlgWriteFT10", {[](Dialog& dlg) { Click(dlg, kIdLinkOk); },
                                    [&deadline](Dialog& dlg) {
                                      if (GiveUpAtDeadline(dlg, "write", deadline)) return;
                                      if (dlg.IsEnabled(kIdLinkOk)) Click(dlg, kIdLinkCancel);
                                    }});
  console.OnDialog("RecoveryMode", {[keypad](Dialog& dlg) {
                                      dlg.SetSelection(kIdKeypadList, keypad == 99 ? 1 : 0);
                                      Click(dlg, kIdLinkOk);
                                    },
                                    {}});
  console.OnDialog("DlgWriteFT10Done", {[](Dialog& dlg) {
                                          PrintCompletion(dlg);
                                          Click(dlg, kIdLinkOk);
                                        },
                                        {}});
}

}  // namespace

// Leaves in FILE what "&Get data from..." followed by a save leaves: a new document of the
// edition with the received image, its alpha texts refreshed and its channel summary rebuilt.
int CliRead(const CliArgs& args) {
  const ParsedArgs parsed = ParseCliArgs(args, {"--ft40", "--force", "--no-backup"},
                                         {"--port", "--retries", "--timeout"}, 1);
  if (!parsed.problem.empty()) return CliUsageError("read", parsed.problem);
  const std::optional<std::string> port = parsed.Value("--port");
  if (!port || port->empty()) return CliUsageError("read", "--port DEVICE is needed");
  int retries = 0;
  if (!ReadCount(parsed.Value("--retries").value_or("0"), 0, 1000, retries)) {
    return CliUsageError("read", "--retries must be a number from 0 to 1000");
  }
  Deadline deadline;
  if (!ReadDeadline(parsed, deadline)) return CliUsageError("read", kTimeoutProblem);
  const std::string& path = parsed.operands.front();
  // Checked before the transfer: a file is never replaced without being asked.
  if (!parsed.Has("--force") && Exists(path)) {
    std::fprintf(stderr, "tavrix-cli read: %s exists; use --force to replace it\n", path.c_str());
    return 1;
  }
  if (!CanWriteWholeFile(path)) {
    ShowMessage(gProgram.mainWindow, "Cannot create file:\n" + path, gProgram.title, MsgButtons::Ok,
                MsgIcon::Stop);
    return 1;
  }

  Console().SetRetries(retries);
  ReadUser user(deadline);
  Console().OnDialog("DlgReadFT10", {{}, [&user](Dialog& dlg) { user.Idle(dlg); }});
  ChoosePort(*port);
  if (!OpenPort(gProgram.mainWindow, kCloneLineSettings)) return 1;
  MakeNewDocumentContents(gDocument.contents, gProgram.edition, false);
  gScratchDocument = gDocument.contents;
  // Like the dialog, the read waits for the radio as long as it takes (Ctrl+C or --timeout
  // stops it).
  std::fprintf(stderr, "tavrix-cli read: waiting for the radio on %s (clone SEND mode, then PTT)\n",
               PortDevicePath(gProfile.com).c_str());
  const bool read = ReadRadio(gProgram.mainWindow, gScratchDocument.image);
  ClosePort();
  if (!read) {
    std::fputs("tavrix-cli read: nothing was read\n", stderr);
    return 1;
  }
  gDocument.contents = gScratchDocument;
  RefreshAlphaText(gDocument.contents);
  BuildChannelSummary(gDocument.contents, gProgram.edition);
  // Kept as the desktop keeps it, and before the save, so a file that cannot be written still
  // leaves the radio's memory on disk.
  std::optional<std::string> kept;
  if (!parsed.Has("--no-backup")) kept = BackUpRadioRead(gDocument.contents);
  DocumentLock lock;
  LockDocumentFile(lock, "read", path);
  if (SaveRadioDataFile(gProgram.mainWindow, path, gDocument.contents)) return 0;
  // Not saved where asked (the folder went away, the disk filled up): rather than lose what the
  // radio sent, it is kept as a backup even under --no-backup, and the message says where.
  if (!kept && parsed.Has("--no-backup")) kept = BackUpRadioRead(gDocument.contents);
  if (kept) {
    std::fprintf(stderr, "tavrix-cli read: what the radio sent is kept in %s\n", kept->c_str());
  }
  return 1;
}

// Sends FILE's image as "&Send data to..." does; FILE itself is never changed.
int CliWrite(const CliArgs& args) {
  const ParsedArgs parsed =
      ParseCliArgs(args, {"--ft40", "--recovery"},
                   {"--port", "--template", "--keypad", "--pace", "--timeout"}, 1);
  if (!parsed.problem.empty()) return CliUsageError("write", parsed.problem);
  const std::optional<std::string> port = parsed.Value("--port");
  if (!port || port->empty()) return CliUsageError("write", "--port DEVICE is needed");
  const bool recovery = parsed.Has("--recovery");
  const std::optional<std::string> keypadText = parsed.Value("--keypad");
  int keypad = 0;
  if (recovery != keypadText.has_value()) {
    return CliUsageError("write", "--recovery and --keypad 30|99 go together");
  }
  if (recovery && (!ReadCount(*keypadText, 30, 99, keypad) || (keypad != 30 && keypad != 99))) {
    return CliUsageError("write", "--keypad must be 30 or 99");
  }
  int pacing = 0;
  if (!ReadCount(parsed.Value("--pace").value_or("0"), 0, kMaxPacing, pacing)) {
    return CliUsageError("write", "--pace must be a number of milliseconds from 0 to 9");
  }
  Deadline deadline;
  if (!ReadDeadline(parsed, deadline)) return CliUsageError("write", kTimeoutProblem);
  const std::optional<std::string> templatePath = parsed.Value("--template");
  if (templatePath && templatePath->empty())
    return CliUsageError("write", "--template needs a file");

  if (!ReadRadioDataFile(gProgram.mainWindow, gDocument.contents, parsed.operands.front())) {
    return 1;
  }
  FileEdition("write", parsed, parsed.operands.front(), gDocument.contents);
  gDocument.changed = false;
  gProfile.useTemplate = templatePath.has_value();
  gProfile.templateFile = templatePath.value_or("");
  gProgram.writePacing = pacing;
  Console().SetCtrlDown(recovery);
  ScriptWriteDialogs(keypad, deadline);

  ChoosePort(*port);
  if (!OpenPort(gProgram.mainWindow, kCloneLineSettings)) return 1;
  gScratchDocument = gDocument.contents;
  const bool written = WriteRadio(gProgram.mainWindow, gScratchDocument.image);
  ClosePort();
  if (!written) {
    std::fputs("tavrix-cli write: the radio was not written\n", stderr);
    return 1;
  }
  return 0;
}
