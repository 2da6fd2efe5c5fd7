// SPDX-License-Identifier: GPL-3.0-or-later
// The installed comm service, the stand-in used when none is installed, and the line settings
// text.
#include "platform/comm.h"

#include <poll.h>

#include <charconv>
#include <filesystem>

namespace {

// Answers as a machine without serial ports would.
class NoCommService final : public CommService {
 public:
  std::vector<SerialDevice> Devices() override { return {}; }
  // Since no id is ever handed out here, the other methods answer as for an unknown id.
  int Open(const std::string&, const LineSettings&, std::string& reason) override {
    reason = "no serial back end in this program";
    return kCommErrNotFound;
  }
  void Close(int) override {}
  bool Present(int) override { return false; }
  int Read(int, std::uint8_t*, int) override { return 0; }
  int Write(int, const std::uint8_t*, int) override { return 0; }
  void Flush(int, CommQueue) override {}
  bool TakeLineError(int) override { return false; }
  bool TakeLineEvent(int) override { return false; }
  bool Notify(int, Dialog*) override { return false; }
};

NoCommService gNoComm;
CommService* gComm = nullptr;

// Takes the text up to the next comma and moves text past it. Once the text is used up, further
// calls give empty fields.
std::string_view NextField(std::string_view& text) {
  size_t comma = text.find(',');
  std::string_view field = text.substr(0, comma);
  // With no comma left, comma + 1 would wrap to 0 and hand out the same text again.
  text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return field;
}

// Sets value only on success, which is how a caller's default survives. The number must fill the
// whole field, so "8x" and "1.5" are refused, as are an empty field and zero.
bool ReadNumber(std::string_view field, int& value) {
  int parsed = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), parsed);
  if (ec != std::errc{} || end != field.data() + field.size() || parsed <= 0) return false;
  value = parsed;
  return true;
}

}  // namespace

CommService& Comm() {
  return gComm != nullptr ? *gComm : gNoComm;
}

void SetCommService(CommService* service) {
  gComm = service;
}

// A bad field does not stop the reading: "9600,X,7" sets baud 9600 and 7 data bits, keeps parity
// and stop bits, and answers false.
bool ParseLineSettings(std::string_view text, LineSettings& settings) {
  // An optional "COMn:" device prefix, as in a device control string.
  if (size_t colon = text.find(':'); colon != std::string_view::npos) text.remove_prefix(colon + 1);
  bool good = ReadNumber(NextField(text), settings.baud);
  std::string_view parity = NextField(text);
  if (parity.size() == 1 &&
      std::string_view("NEOMSneoms").find(parity[0]) != std::string_view::npos) {
    // Clearing bit 0x20 makes an ASCII letter upper case, 'e' (0x65) to 'E' (0x45).
    settings.parity = static_cast<char>(parity[0] & ~0x20);
  } else {
    good = false;
  }
  // Read into a local first, so an out-of-range number such as 9 never reaches settings.
  int dataBits = 0;
  if (ReadNumber(NextField(text), dataBits) && dataBits >= 5 && dataBits <= 8) {
    settings.dataBits = dataBits;
  } else {
    good = false;
  }
  int stopBits = 0;
  if (ReadNumber(NextField(text), stopBits) && stopBits <= 2) {
    settings.stopBits = stopBits;
  } else {
    good = false;
  }
  return good;
}

std::string StableDevicePath(const std::string& path, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path device = fs::canonical(path, ec);
  if (ec) return {};
  // A folder that cannot be opened gives an empty range, and so an empty answer.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    // Kept apart from ec so that one dangling link is passed over and the search goes on.
    std::error_code entryError;
    if (fs::canonical(entry.path(), entryError) == device && !entryError) {
      return entry.path().string();
    }
  }
  return {};
}

std::string AdapterDescription(const std::string& maker, const std::string& product) {
  if (maker.empty() || product.find(maker) != std::string::npos) return product;
  if (product.empty()) return maker;
  return product + " (" + maker + ")";
}

bool DeviceHungUp(int fd) {
  pollfd state{fd, 0, 0};  // hang-ups and errors are reported whatever is asked for
  // A failed poll says nothing about the device, so it does not count as a hang-up.
  if (::poll(&state, 1, 0) < 0) return false;
  return (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}
