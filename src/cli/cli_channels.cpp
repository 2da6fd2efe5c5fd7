// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli channels: the channel list of a radio data file, one line per existing slot, as the
// channel list dialog shows it.
#include <cstdio>
#include <memory>

#include "channels/channel_line.h"
#include "channels/channel_ops.h"
#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "platform/console/console_text.h"

int CliChannels(const CliArgs& args) {
  const ParsedArgs parsed = ParseCliArgs(args, {"--ft40"}, {}, 1);
  if (!parsed.problem.empty()) return CliUsageError("channels", parsed.problem);
  const std::string& path = parsed.operands.front();
  auto document = std::make_unique<DocumentData>();
  if (!ReadRadioDataFile(gProgram.mainWindow, *document, path)) return 1;
  const Edition edition = FileEdition("channels", parsed, path, *document);

  const int count = ChannelCount(*document);
  for (int n = 0; n < count; ++n) {
    // The lines are Latin-1 (the split mark is 0xB1), written in the locale's encoding.
    WriteLocaleText(stdout, FormatChannelLine(*document, n, edition) + '\n');
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
