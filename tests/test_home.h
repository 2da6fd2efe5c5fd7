// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps every test away from the user's own files: before any test runs, the XDG configuration
// and data folders point into a folder of the tests' own, so a test that forgets to name a
// profile or a backup folder of its own can never write the real ~/.config/tavrix/win.ini or a
// backup into ~/.local/share/tavrix. A test that sets these variables itself still wins.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline bool PointXdgFoldersAtTestHome() {
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("tavrix-test-home-" + std::to_string(::getuid()));
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  return true;
}
