// tavrix-cli channels: the channel list of a radio data file, one line per existing slot, as the
// channel list dialog shows it.
#include <cstdio>
#include <memory>

#include "app/program_state.h"
#include "channels/channel_line.h"
#include "channels/channel_ops.h"
#include "cli/cli_commands.h"
#include "image/rdf_file.h"

namespace {

int ChannelsUsage() {
  std::fputs("usage: tavrix-cli channels [--ft40] FILE\n", stderr);
  return 2;
}

}  // namespace

int CliChannels(const CliArgs& args) {
  Edition edition = Edition::Ft10;
  const std::string* path = nullptr;
  for (const std::string& arg : args) {
    if (arg == "--ft40") {
      edition = Edition::Ft40;
    } else if (!arg.empty() && arg[0] == '-') {
      return ChannelsUsage();
    } else if (path) {
      return ChannelsUsage();
    } else {
      path = &arg;
    }
  }
  if (!path) return ChannelsUsage();

  SetEdition(edition);  // the reader's messages carry the edition's title
  auto document = std::make_unique<DocumentData>();
  if (!ReadRadioDataFile(kNoWindow, *document, *path)) return 1;

  const int count = ChannelCount(*document);
  for (int n = 0; n < count; ++n) {
    // The lines are Latin-1 bytes (the split mark is 0xB1) and go out unchanged.
    const std::string line = FormatChannelLine(*document, n, edition) + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
