// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli diff: what changed between two radio data files, one line a difference, with the
// exit status of diff(1) so scripts can test it.
#include <cstdio>
#include <memory>

#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "compare/image_compare.h"
#include "image/program_state.h"
#include "image/rdf_file.h"

int CliDiff(const CliArgs& args) {
  const ParsedArgs parsed = ParseCliArgs(args, {"--ft40"}, {}, 2);
  if (!parsed.problem.empty()) return CliUsageError("diff", parsed.problem);
  auto before = std::make_unique<DocumentData>();
  auto after = std::make_unique<DocumentData>();
  // A file that cannot be read is trouble, not a difference: the reader's message went to
  // standard error.
  if (!ReadRadioDataFile(gProgram.mainWindow, *before, parsed.operands[0]) ||
      !ReadRadioDataFile(gProgram.mainWindow, *after, parsed.operands[1])) {
    return 2;
  }
  const ImageComparison comparison = CompareImages(*before, *after, gProgram.edition);
  for (const std::string& line : comparison.Lines()) std::puts(line.c_str());
  if (std::fflush(stdout) != 0) return 2;
  return comparison.Same() ? 0 : 1;
}
