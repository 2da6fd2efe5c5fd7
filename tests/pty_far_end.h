// SPDX-License-Identifier: GPL-3.0-or-later
// The far end of a pseudo-terminal, as the radio holds it: the comm services' tests open its
// device as the program's serial port and talk to it from here.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

class FarEnd {
 public:
  using Bytes = std::vector<std::uint8_t>;

  FarEnd() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    path_ = ptsname(master_);
  }
  ~FarEnd() {
    if (master_ >= 0) close(master_);
  }
  FarEnd(const FarEnd&) = delete;
  FarEnd& operator=(const FarEnd&) = delete;

  const std::string& Path() const { return path_; }
  // Lets go of the line, as an adapter pulled out does: the device open on it hangs up.
  void HangUp() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  // Bytes from the radio; a short pause lets the terminal layer hand them on.
  void Send(const Bytes& bytes) const {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    usleep(2000);
  }
  // What the program has put on the line so far.
  Bytes Take() const {
    usleep(2000);
    std::uint8_t buffer[256];
    ssize_t n = read(master_, buffer, sizeof buffer);
    return n > 0 ? Bytes(buffer, buffer + n) : Bytes{};
  }

 private:
  int master_ = -1;
  std::string path_;
};
