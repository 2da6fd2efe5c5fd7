// SPDX-License-Identifier: GPL-3.0-or-later
// virtual-radio: plays an FT-10 or FT-40 in clone mode on the other end of a pseudo-terminal.
//
// SEND mode is the radio after its PTT key in clone mode: it sends its memory as one block
// (30 channels) or three (99 channels) and waits after each for the PC's 0x06. LOAD mode is the
// radio after Monitor/T.Call: it takes blocks, checks header and checksum, answers 0x06 (or a
// negative answer) and stores what it took into a radio data file. Like the one-wire clone cable
// it echoes every byte the PC sends, and it paces its bytes at the real line speed (4800 baud,
// 8 data bits, 2 stop bits: 11 bits a byte) unless told not to.
//
// The radio starts a SEND when the PC arms its port: the pseudo-terminal runs in packet mode,
// which reports the PC's queue flushes. This file shares no code with the program on purpose.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The radio's memory and the file that carries it.
constexpr int kImageSize = 1552;
constexpr int kFileSize = 6603;
constexpr int kFileImageOffset = 1368;
constexpr int kTypeByte = 0x600;
constexpr std::uint8_t kThreeBlocks = 0x02;
constexpr std::uint8_t kRecoveryBits = 0x09;
struct Block {
  int offset, length;
};
constexpr Block kBlocks[3] = {{0x000, 498}, {0x200, 490}, {0x400, 450}};

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;

// 1 start bit, 8 data bits, 2 stop bits at 4800 baud.
constexpr long long kByteNs = 11LL * 1000000000LL / 4800;
constexpr long long kSettleNs = 10LL * 1000000;           // quiet time after the PC's flushes
constexpr long long kRestartNs = 300LL * 1000000;         // flush without an ack: start again
constexpr long long kSilenceLimitNs = 15LL * 1000000000;  // the radio gives up
constexpr long long kLingerNs = 1000LL * 1000000;         // quiet PC after a transfer

struct Options {
  bool send = false;
  std::string image, out, link, cli = TAVRIX_CLI_PATH;
  bool ft40 = false;
  int channels = 99;
  bool pacing = true;
  bool repeat = false;
  int badChecksum = -1, badHeader = -1, badLength = -1, nak = -1;
  long silenceAfter = -1;
  bool stray = false;
  int ackDelayMs = 0;
  int typeByte = -1;
  bool quiet = false;
};

long long Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void SleepUntil(long long when) {
  timespec ts{static_cast<time_t>(when / 1000000000LL), static_cast<long>(when % 1000000000LL)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

Options gOptions;

void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...) {
  if (gOptions.quiet) return;
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// ---- The line: the pseudo-terminal's master side in packet mode.

class Line {
 public:
  bool Open(std::string& slavePath) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return false;
    const char* name = ptsname(master_);
    if (name == nullptr) return false;
    slavePath = name;
    int on = 1;
    if (ioctl(master_, TIOCPKT, &on) != 0) return false;
    // Holding the slave open keeps the line up between the PC's opens, and raw mode keeps the
    // line discipline from echoing or translating before the PC sets the line up itself.
    hold_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (hold_ < 0) return false;
    termios tio{};
    tcgetattr(hold_, &tio);
    cfmakeraw(&tio);
    tcsetattr(hold_, TCSANOW, &tio);
    return true;
  }

  // Waits until the deadline for bytes from the PC; answers them, and notes a flush by the PC.
  Bytes Receive(long long deadline) {
    Bytes got;
    while (got.empty()) {
      long long left = deadline - Now();
      if (left <= 0) break;
      pollfd p{master_, POLLIN | POLLPRI, 0};
      int ready = poll(&p, 1, static_cast<int>(left / 1000000) + 1);
      if (ready <= 0) continue;
      std::uint8_t buffer[1024];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      if (buffer[0] == TIOCPKT_DATA) {
        got.assign(buffer + 1, buffer + n);
      } else if (buffer[0] & (TIOCPKT_FLUSHREAD | TIOCPKT_FLUSHWRITE)) {
        flushed_ = true;
        lastFlush_ = Now();
      }
      if (flushed_ && got.empty()) break;  // let the caller see the flush
    }
    return got;
  }

  bool TakeFlush() { return std::exchange(flushed_, false); }
  long long LastFlush() const { return lastFlush_; }

  void Put(const std::uint8_t* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
      ssize_t n = write(master_, bytes + done, count - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
      } else if (n < 0 && errno == EAGAIN) {
        pollfd p{master_, POLLOUT, 0};
        poll(&p, 1, 100);
      } else if (n < 0 && errno != EINTR) {
        return;
      }
    }
  }

 private:
  int master_ = -1;
  int hold_ = -1;
  bool flushed_ = false;
  long long lastFlush_ = 0;
};

Line gLine;
long gLineBytes = 0;  // bytes of this transfer the radio took part in, for --silence-after

bool Silent() {
  return gOptions.silenceAfter >= 0 && gLineBytes >= gOptions.silenceAfter;
}

long long ByteTime() {
  return gOptions.pacing ? kByteNs : 0;
}

// The radio's bytes, each finished on the wire one byte time after the last.
void SendPaced(const Bytes& bytes) {
  long long at = Now();
  for (std::uint8_t b : bytes) {
    if (Silent()) return;
    at += ByteTime();
    SleepUntil(at);
    gLine.Put(&b, 1);
    ++gLineBytes;
  }
}

// Bytes from the PC arrive one byte time apart at the radio, which echoes each as it comes.
class Arrivals {
 public:
  void Start() { last_ = 0; }
  // Answers the bytes that arrived, after waiting out their time on the wire.
  void Take(const Bytes& bytes, const std::function<void(std::uint8_t)>& each) {
    const long long readAt = Now();
    for (std::uint8_t b : bytes) {
      last_ = std::max(last_, readAt) + ByteTime();
      SleepUntil(last_);
      if (!Silent()) gLine.Put(&b, 1);
      ++gLineBytes;
      each(b);
    }
  }

 private:
  long long last_ = 0;
};

// ---- Blocks

std::uint8_t Checksum(const Bytes& header, const std::uint8_t* data, int length) {
  unsigned sum = 0;
  for (std::uint8_t b : header) sum += b;
  for (int i = 0; i < length; ++i) sum += data[i];
  return static_cast<std::uint8_t>(sum);
}

Bytes BlockOnWire(const Bytes& image, std::uint8_t type, int n, bool firstTransfer) {
  const Block& block = kBlocks[n];
  int lengthField = block.length + 2;
  if (firstTransfer && gOptions.badLength == n) ++lengthField;
  Bytes header{type, static_cast<std::uint8_t>(lengthField >> 8),
               static_cast<std::uint8_t>(lengthField & 0xFF), static_cast<std::uint8_t>(n)};
  if (firstTransfer && gOptions.badHeader == n) header[3] = static_cast<std::uint8_t>(n + 1);
  std::uint8_t sum = Checksum(header, image.data() + block.offset, block.length);
  if (firstTransfer && gOptions.badChecksum == n) sum = static_cast<std::uint8_t>(sum + 1);
  Bytes wire = header;
  wire.insert(wire.end(), image.begin() + block.offset,
              image.begin() + block.offset + block.length);
  wire.push_back(sum);
  return wire;
}

// ---- The radio's memory on disk

std::optional<Bytes> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool LooksLikeRadioFile(const Bytes& file) {
  return file.size() == kFileSize && file[0] == 'R' && file[1] == 'D' && file[2] == 'F' &&
         file[3] == 0;
}

// The edition's factory default, as tavrix-cli new writes it (run without a shell).
std::optional<Bytes> DefaultRadioFile() {
  char folder[] = "/tmp/virtual-radio-XXXXXX";
  if (mkdtemp(folder) == nullptr) return std::nullopt;
  std::string path = std::string(folder) + "/default.rdf";
  std::vector<std::string> words{gOptions.cli, "new", "--keypad",
                                 std::to_string(gOptions.channels)};
  if (gOptions.ft40) words.push_back("--ft40");
  words.push_back(path);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  std::optional<Bytes> file;
  if (posix_spawn(&pid, gOptions.cli.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) file = ReadFileBytes(path);
  }
  unlink(path.c_str());
  rmdir(folder);
  return file;
}

bool WriteRadioFile(const std::string& path, const Bytes& file) {
  std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    if (!out.flush()) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// ---- SEND

enum class Outcome { Done, Failed, Again };

// Waits for the PC's 0x06 after a block, echoing what comes. A flush by the PC with no 0x06
// soon after means it wants the transfer from the start.
Outcome AwaitAck(Arrivals& arrivals) {
  const long long giveUp = Now() + kSilenceLimitNs;
  std::optional<long long> flushedAt;
  while (Now() < giveUp) {
    long long deadline = flushedAt ? std::min(giveUp, *flushedAt + kRestartNs) : giveUp;
    Bytes got = gLine.Receive(deadline);
    if (gLine.TakeFlush() && !flushedAt) flushedAt = Now();
    if (got.empty()) {
      if (flushedAt && Now() >= *flushedAt + kRestartNs) return Outcome::Again;
      continue;
    }
    std::optional<Outcome> outcome;
    arrivals.Take(got, [&](std::uint8_t b) {
      if (outcome) return;
      if (b == kAck) {
        outcome = Outcome::Done;
      } else {
        Say("send: unexpected byte %02x from the PC", b);
        outcome = Outcome::Failed;
      }
    });
    if (outcome) return *outcome;
  }
  Say("send: no acknowledge from the PC");
  return Outcome::Failed;
}

void AwaitArm() {
  for (;;) {
    gLine.Receive(Now() + 3600LL * 1000000000LL);
    if (!gLine.TakeFlush()) continue;
    // The PC flushes its queues several times in a row: wait until it is done.
    while (Now() < gLine.LastFlush() + kSettleNs) {
      gLine.Receive(gLine.LastFlush() + kSettleNs);
      gLine.TakeFlush();
    }
    return;
  }
}

Outcome SendTransfer(const Bytes& image, bool firstTransfer) {
  gLineBytes = 0;
  const std::uint8_t type =
      gOptions.typeByte >= 0 ? static_cast<std::uint8_t>(gOptions.typeByte) : image[kTypeByte];
  const int blocks = (type & kThreeBlocks) ? 3 : 1;
  Arrivals arrivals;
  if (firstTransfer && gOptions.stray) {
    SendPaced({type});
    Say("send: stray byte %02x, then silence", type);
    return Outcome::Failed;
  }
  for (int n = 0; n < blocks; ++n) {
    SendPaced(BlockOnWire(image, type, n, firstTransfer));
    if (Silent()) {
      Say("send: silent after %ld bytes", gLineBytes);
      return Outcome::Failed;
    }
    Say("send: block %d sent", n);
    Outcome answer = AwaitAck(arrivals);
    if (answer != Outcome::Done) return answer;
    Say("send: block %d acknowledged", n);
  }
  return Outcome::Done;
}

// After a transfer the radio stays on the line until the PC has been quiet for a while: closing
// the pseudo-terminal at once would hang the line up and discard the last echo unread.
void Linger() {
  Arrivals arrivals;
  for (;;) {
    Bytes got = gLine.Receive(Now() + kLingerNs);
    gLine.TakeFlush();
    if (got.empty()) return;
    arrivals.Take(got, [](std::uint8_t) {});
  }
}

int RunSend(const Bytes& image) {
  bool first = true;
  for (;;) {
    AwaitArm();
    Say("armed");
    Outcome outcome = SendTransfer(image, first);
    while (outcome == Outcome::Again) {
      Say("send: the PC asks again");
      first = false;
      outcome = SendTransfer(image, first);
    }
    first = false;
    if (outcome == Outcome::Done) Say("send: done");
    if (!gOptions.repeat) {
      Linger();
      return outcome == Outcome::Done ? 0 : 1;
    }
  }
}

// ---- LOAD

class Receiver {
 public:
  explicit Receiver(Bytes memory) : memory_(std::move(memory)) {}

  void Restart() {
    block_ = 0;
    header_.clear();
    data_.clear();
    phase_ = Phase::Header;
    gLineBytes = 0;
  }
  // Takes one byte from the PC; answers true when the transfer has ended (done_ says how).
  bool Take(std::uint8_t b) {
    switch (phase_) {
      case Phase::Header: return TakeHeader(b);
      case Phase::Data:
        data_.push_back(b);
        if (static_cast<int>(data_.size()) == kBlocks[block_].length) phase_ = Phase::Checksum;
        return false;
      case Phase::Checksum: return TakeChecksum(b);
      case Phase::Ignore: return false;
    }
    return false;
  }
  bool Done() const { return done_; }
  const Bytes& Memory() const { return memory_; }

 private:
  enum class Phase { Header, Data, Checksum, Ignore };

  bool TakeHeader(std::uint8_t b) {
    header_.push_back(b);
    if (header_.size() < 4) return false;
    const int lengthField = header_[1] * 256 + header_[2];
    if (block_ == 0) {
      type_ = header_[0];
      recovery_ = (type_ & kRecoveryBits) == kRecoveryBits;
      blocks_ = (type_ & kThreeBlocks) || recovery_ ? 3 : 1;
    }
    Say("load: block %d header %02x %02x %02x %02x", block_, header_[0], header_[1], header_[2],
        header_[3]);
    if (header_[0] != type_ || header_[3] != block_ || lengthField != kBlocks[block_].length + 2) {
      Say("load: bad header for block %d", block_);
      phase_ = Phase::Ignore;
      done_ = false;
      return true;
    }
    data_.clear();
    phase_ = Phase::Data;
    return false;
  }

  bool TakeChecksum(std::uint8_t b) {
    const std::uint8_t want = Checksum(header_, data_.data(), kBlocks[block_].length);
    if (gOptions.ackDelayMs > 0) SleepUntil(Now() + gOptions.ackDelayMs * 1000000LL);
    const bool refuse = firstTransfer_ && gOptions.nak == block_;
    if (b != want || refuse) {
      Say(b != want ? "load: block %d checksum %02x, expected %02x" : "load: block %d refused",
          block_, b, want);
      Answer(kNak);
      phase_ = Phase::Ignore;
      done_ = false;
      return true;
    }
    std::copy(data_.begin(), data_.end(), memory_.begin() + kBlocks[block_].offset);
    Answer(kAck);
    Say("load: block %d acknowledged", block_);
    header_.clear();
    phase_ = Phase::Header;
    if (++block_ < blocks_) return false;
    memory_[kTypeByte] = recovery_ ? static_cast<std::uint8_t>(type_ & ~kRecoveryBits) : type_;
    done_ = true;
    return true;
  }

  void Answer(std::uint8_t answer) {
    if (Silent()) return;
    SleepUntil(Now() + ByteTime());
    gLine.Put(&answer, 1);
  }

 public:
  bool firstTransfer_ = true;

 private:
  Bytes memory_;
  Phase phase_ = Phase::Header;
  int block_ = 0, blocks_ = 1;
  std::uint8_t type_ = 0;
  bool recovery_ = false;
  Bytes header_, data_;
  bool done_ = false;
};

int RunLoad(Bytes file) {
  Receiver receiver(
      Bytes(file.begin() + kFileImageOffset, file.begin() + kFileImageOffset + kImageSize));
  receiver.Restart();
  Arrivals arrivals;
  bool inTransfer = false;
  long long lastByte = Now();
  for (;;) {
    Bytes got = gLine.Receive(Now() + 1000000000LL);
    if (gLine.TakeFlush()) {
      // The PC starts (again) from block 0.
      receiver.Restart();
      inTransfer = false;
    }
    if (got.empty()) {
      if (inTransfer && Now() - lastByte > kSilenceLimitNs) {
        Say("load: the PC went silent");
        if (!gOptions.repeat) return 1;
        receiver.Restart();
        inTransfer = false;
      }
      continue;
    }
    inTransfer = true;
    lastByte = Now();
    bool ended = false;
    arrivals.Take(got, [&](std::uint8_t b) {
      if (!ended) ended = receiver.Take(b);
    });
    if (!ended) continue;
    if (receiver.Done()) {
      std::copy(receiver.Memory().begin(), receiver.Memory().end(),
                file.begin() + kFileImageOffset);
      if (!gOptions.out.empty() && !WriteRadioFile(gOptions.out, file)) {
        Say("load: cannot write %s", gOptions.out.c_str());
        return 1;
      }
      Say("load: done");
      if (!gOptions.repeat) {
        Linger();
        return 0;
      }
    } else if (!gOptions.repeat) {
      Linger();
      return 1;
    }
    receiver.firstTransfer_ = false;
    receiver.Restart();
    inTransfer = false;
  }
}

// ---- Start-up

int Usage(std::FILE* to = stderr) {
  std::fputs(
      "usage: virtual-radio send|load [options]\n"
      "  --image FILE       the radio holds this radio data file's image (default: the\n"
      "                     edition's factory default, from tavrix-cli new)\n"
      "  --ft40             FT-40 factory default      --channels 30|99 (default 99)\n"
      "  --out FILE         load: store what was received into this radio data file\n"
      "  --link PATH        make PATH a symbolic link to the pseudo-terminal\n"
      "  --no-pacing        no line-speed pacing       --repeat  serve transfer after transfer\n"
      "  --type-byte HEX    send: this type byte in the headers\n"
      "faults:\n"
      "  --bad-checksum N   send: wrong checksum on block N\n"
      "  --bad-header N     send: wrong block number in block N's header\n"
      "  --bad-length N     send: length field of block N one too large\n"
      "  --nak N            load: negative answer to block N\n"
      "  --silence-after K  stop sending and answering after K bytes of a transfer\n"
      "  --stray            send: one stray byte, then silence\n"
      "  --ack-delay MS     load: wait before each answer\n"
      "  --quiet            print only the device path\n",
      to);
  return to == stderr ? 2 : 0;
}

bool ParseNumber(const char* text, long& value, int base = 10) {
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text, &end, base);
  return errno == 0 && end != text && *end == '\0' && value >= 0;
}

bool ParseOptions(int argc, char** argv) {
  if (argc < 2) return false;
  std::string mode = argv[1];
  if (mode != "send" && mode != "load") return false;
  gOptions.send = mode == "send";
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    auto number = [&](long& out, int base = 10) {
      const char* v = value();
      return v != nullptr && ParseNumber(v, out, base);
    };
    long n = 0;
    if (arg == "--image" || arg == "--out" || arg == "--link" || arg == "--cli") {
      const char* v = value();
      if (v == nullptr) return false;
      (arg == "--image"  ? gOptions.image
       : arg == "--out"  ? gOptions.out
       : arg == "--link" ? gOptions.link
                         : gOptions.cli) = v;
    } else if (arg == "--ft40") {
      gOptions.ft40 = true;
    } else if (arg == "--channels") {
      if (!number(n) || (n != 30 && n != 99)) return false;
      gOptions.channels = static_cast<int>(n);
    } else if (arg == "--no-pacing") {
      gOptions.pacing = false;
    } else if (arg == "--repeat") {
      gOptions.repeat = true;
    } else if (arg == "--stray") {
      gOptions.stray = true;
    } else if (arg == "--quiet") {
      gOptions.quiet = true;
    } else if (arg == "--bad-checksum" || arg == "--bad-header" || arg == "--bad-length" ||
               arg == "--nak") {
      if (!number(n) || n > 2) return false;
      int& field = arg == "--bad-checksum" ? gOptions.badChecksum
                   : arg == "--bad-header" ? gOptions.badHeader
                   : arg == "--bad-length" ? gOptions.badLength
                                           : gOptions.nak;
      field = static_cast<int>(n);
    } else if (arg == "--silence-after") {
      if (!number(n)) return false;
      gOptions.silenceAfter = n;
    } else if (arg == "--ack-delay") {
      if (!number(n) || n > 60000) return false;
      gOptions.ackDelayMs = static_cast<int>(n);
    } else if (arg == "--type-byte") {
      if (!number(n, 16) || n > 255) return false;
      gOptions.typeByte = static_cast<int>(n);
    } else {
      return false;
    }
  }
  return true;
}

// A link is made only where nothing but an older link stands.
bool MakeLink(const std::string& link, const std::string& target) {
  struct stat info {};
  if (lstat(link.c_str(), &info) == 0) {
    if (!S_ISLNK(info.st_mode)) {
      std::fprintf(stderr, "virtual-radio: %s exists and is not a link\n", link.c_str());
      return false;
    }
    unlink(link.c_str());
  }
  if (symlink(target.c_str(), link.c_str()) != 0) {
    std::fprintf(stderr, "virtual-radio: cannot make %s: %s\n", link.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

std::string gLinkMade;
void RemoveLink(int) {
  if (!gLinkMade.empty()) unlink(gLinkMade.c_str());
  _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    return Usage(stdout);
  }
  if (!ParseOptions(argc, argv)) return Usage();
  // A radio goes when whatever started it goes (a test that crashed, a script that was stopped),
  // so no forgotten radio keeps holding a line and answering on it.
  const pid_t starter = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != starter) return 1;

  std::optional<Bytes> file =
      gOptions.image.empty() ? DefaultRadioFile() : ReadFileBytes(gOptions.image);
  if (!file || !LooksLikeRadioFile(*file)) {
    std::fprintf(stderr, "virtual-radio: no radio data file to hold (%s)\n",
                 gOptions.image.empty() ? gOptions.cli.c_str() : gOptions.image.c_str());
    return 1;
  }

  std::string device;
  if (!gLine.Open(device)) {
    std::fprintf(stderr, "virtual-radio: cannot open a pseudo-terminal: %s\n",
                 std::strerror(errno));
    return 1;
  }
  if (!gOptions.link.empty()) {
    if (!MakeLink(gOptions.link, device)) return 1;
    gLinkMade = gOptions.link;
    signal(SIGTERM, RemoveLink);
    signal(SIGINT, RemoveLink);
  }
  std::printf("device: %s\n", device.c_str());
  std::fflush(stdout);

  Bytes image(file->begin() + kFileImageOffset, file->begin() + kFileImageOffset + kImageSize);
  int status = gOptions.send ? RunSend(image) : RunLoad(*file);
  if (!gLinkMade.empty()) unlink(gLinkMade.c_str());
  return status;
}
