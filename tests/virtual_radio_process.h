// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual radio run as a separate program, as a user runs it: started with its arguments,
// its pseudo-terminal's path read from its first line, its report lines read once it has ended.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

extern char** environ;

// The virtual radio, run as a user runs it; its report lines are read when it has ended.
class VirtualRadio {
 public:
  VirtualRadio(const TempFolder& folder, std::vector<std::string> args)
      : outPath_(folder.PathOf(".radio")) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words{TAVRIX_VIRTUAL_RADIO_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, TAVRIX_VIRTUAL_RADIO_PATH, &actions, nullptr, argv.data(), environ) !=
        0) {
      pid_ = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 200 && pid_ != 0 && device_.empty(); ++i) {
      const std::string out = TempFolder::ReadText(outPath_);
      const size_t end = out.find('\n');
      if (out.rfind("device: ", 0) == 0 && end != std::string::npos)
        device_ = out.substr(8, end - 8);
      if (device_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~VirtualRadio() { Stop(); }

  const std::string& Device() const { return device_; }
  // Waits for the radio to end by itself (it lingers a second after a transfer); answers its
  // exit status.
  int Wait() {
    if (pid_ == 0) return status_;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }
  void Stop() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGTERM);
    Wait();
  }
  // Whether it still runs (reaping it when it has ended).
  bool Running() {
    if (pid_ == 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    pid_ = 0;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
  }
  // The radio switched off at once: the process dies and its side of the line goes with it.
  void PullThePlug() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGKILL);
    Wait();
  }
  std::string Report() const { return TempFolder::ReadText(outPath_); }

 private:
  std::string outPath_;
  pid_t pid_ = 0;
  std::string device_;
  int status_ = -1;
};
