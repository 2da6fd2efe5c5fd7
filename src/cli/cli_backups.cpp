// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli backups: the backups of radio reads, newest first, so a script or a user can pick
// the radio's memory as it was before a write.
#include <cstdio>

#include "app/radio_backups.h"
#include "cli/cli_args.h"
#include "cli/cli_commands.h"

int CliBackups(const CliArgs& args) {
  const ParsedArgs parsed = ParseCliArgs(args, {}, {}, 0);
  if (!parsed.problem.empty()) return CliUsageError("backups", parsed.problem);
  // The time, edition, channel type and programmed count, then the path to open or diff.
  for (const BackupEntry& entry : DescribeBackups(BackupFolder())) {
    std::printf("%s  %s\n", BackupEntryText(entry).c_str(), entry.path.c_str());
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
