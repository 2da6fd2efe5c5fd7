// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli list: the printed channel listing of a radio data file, line by line, as the print
// command puts it on paper.
#include <cstdio>
#include <memory>

#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "merge_print/print_listing.h"
#include "platform/console/console_text.h"

int CliList(const CliArgs& args) {
  const ParsedArgs parsed = ParseCliArgs(args, {"--ft40"}, {}, 1);
  if (!parsed.problem.empty()) return CliUsageError("list", parsed.problem);
  const std::string& path = parsed.operands.front();
  auto document = std::make_unique<DocumentData>();
  if (!ReadRadioDataFile(gProgram.mainWindow, *document, path)) return 1;
  const Edition edition = FileEdition("list", parsed, path, *document);

  // The title line names the document as the program does: the file name without its folder.
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto listing = BuildPrintListing(*document, name, edition);
  if (!listing) return 1;
  for (const std::string& line : *listing) {
    WriteLocaleText(stdout, line + '\n');
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
