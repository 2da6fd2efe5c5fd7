// SPDX-License-Identifier: GPL-3.0-or-later
// Running tavrix-cli as a user runs it, in a folder of the test's own: exit status and what it
// printed on standard output and standard error.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program_reset.h"
#include "temp_folder.h"

extern char** environ;

struct CliRun {
  int status = -1;
  std::string out, err;
};

// The test's environment with the locale set to one of the test's choosing, so that what the
// program writes does not depend on the locale of whoever runs the tests.
inline std::vector<std::string> EnvironmentWithLocale(const std::string& locale) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.starts_with("LC_") || entry.starts_with("LANG=")) continue;
    env.push_back(entry);
  }
  env.push_back("LC_ALL=" + locale);
  return env;
}

// Runs tavrix-cli with these arguments, without a shell, in the given locale; its output goes
// through files in folder.
inline CliRun RunCli(const TempFolder& folder, const std::vector<std::string>& args,
                     const std::string& locale = "C") {
  const std::string outPath = folder.PathOf(".out"), errPath = folder.PathOf(".err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<std::string> words{TAVRIX_CLI_PATH};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = EnvironmentWithLocale(locale);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  CliRun run;
  if (posix_spawn(&pid, TAVRIX_CLI_PATH, &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = TempFolder::ReadText(outPath);
  run.err = TempFolder::ReadText(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}

class CliTest : public ::testing::Test {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // The program's own state too, for the tests that build what the command should print.
  void SetUp() override {
    ResetProgramState();
    ASSERT_TRUE(folder.Valid());
  }
  void TearDown() override { ResetProgramState(); }

  std::string PathOf(const std::string& name) const { return folder.PathOf(name); }
  std::string WriteFile(const std::string& name, const Bytes& bytes) const {
    return folder.Write(name, bytes);
  }
  static Bytes ReadBytes(const std::string& path) { return TempFolder::ReadBytes(path); }

  // Runs tavrix-cli with these arguments, without a shell.
  CliRun Run(const std::vector<std::string>& args, const std::string& locale = "C") const {
    return RunCli(folder, args, locale);
  }

  TempFolder folder;
};
