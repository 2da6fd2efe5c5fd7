// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli export-csv and import-csv: a radio data file's channels to and from a CSV channel
// list. An import changes the file only when every row could be taken and all of them fit.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "channels/channel_ops.h"
#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "merge_print/csv_exchange.h"
#include "merge_print/merge.h"

namespace {

std::unique_ptr<DocumentData> ReadDocument(const std::string& path) {
  auto document = std::make_unique<DocumentData>();
  if (!ReadRadioDataFile(gProgram.mainWindow, *document, path)) return nullptr;
  return document;
}

int Failed(std::string_view command, const std::string& problem) {
  std::fprintf(stderr, "tavrix-cli %.*s: %s\n", static_cast<int>(command.size()), command.data(),
               problem.c_str());
  return 1;
}

// A whole positive number, or 0.
int StartNumber(const std::string& text) {
  if (text.empty() || text.size() > 3 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return 0;
  }
  return std::atoi(text.c_str());
}

}  // namespace

int CliExportCsv(const CliArgs& args) {
  const ParsedArgs parsed = ParseCliArgs(args, {"--ft40"}, {}, 2);
  if (!parsed.problem.empty()) return CliUsageError("export-csv", parsed.problem);
  const std::unique_ptr<DocumentData> document = ReadDocument(parsed.operands[0]);
  if (!document) return 1;
  const Edition edition = FileEdition("export-csv", parsed, parsed.operands[0], *document);
  std::string problem;
  if (!WriteCsvFile(parsed.operands[1], ChannelsToCsv(*document, edition), problem)) {
    return Failed("export-csv", problem);
  }
  return 0;
}

int CliImportCsv(const CliArgs& args) {
  const ParsedArgs parsed = ParseCliArgs(args, {"--ft40", "--overwrite"}, {"--start"}, 2);
  if (!parsed.problem.empty()) return CliUsageError("import-csv", parsed.problem);
  const std::string& documentPath = parsed.operands[0];
  const std::string& csvPath = parsed.operands[1];
  const std::optional<std::string> startText = parsed.Value("--start");
  const int start = startText ? StartNumber(*startText) : 0;
  if (startText && start == 0) return CliUsageError("import-csv", "--start needs a channel number");

  // Held from reading the document to saving it, so a second import waits and then adds its
  // channels to what this one saved.
  DocumentLock lock;
  LockDocumentFile(lock, "import-csv", documentPath);
  const std::unique_ptr<DocumentData> document = ReadDocument(documentPath);
  if (!document) return 1;
  const Edition edition = FileEdition("import-csv", parsed, documentPath, *document);
  std::string problem;
  const std::optional<std::string> bytes = ReadCsvFile(csvPath, problem);
  if (!bytes) return Failed("import-csv", problem);

  const CsvChannelList list =
      ReadChannelsCsv(*bytes, edition, {gProgram.lowLimit, gProgram.highLimit});
  for (const CsvMessage& note : list.notes) {
    std::fprintf(stderr, "%s\n", CsvMessageLine(csvPath, note).c_str());
  }
  if (!list.refused.empty()) {
    for (const CsvMessage& refusal : list.refused) {
      std::fprintf(stderr, "%s\n", CsvMessageLine(csvPath, refusal).c_str());
    }
    return Failed("import-csv", std::to_string(list.refused.size()) + " row(s) refused; " +
                                    documentPath + " is unchanged");
  }
  if (list.channels.empty()) return Failed("import-csv", csvPath + " holds no channels");

  const int first = startText ? start : DefaultStartChannel(*document);
  switch (PlaceCsvChannels(*document, list.channels, first, parsed.Has("--overwrite"))) {
    case CsvPlacement::Placed: break;
    case CsvPlacement::IllegalStart:
      return Failed("import-csv", "Illegal Start Channel " + std::to_string(first) + " (1-" +
                                      std::to_string(ChannelCount(*document)) + ")");
    case CsvPlacement::NoRoom:
      return Failed("import-csv", "Cannot fit " + std::to_string(list.channels.size()) +
                                      " channels from channel " + std::to_string(first) +
                                      ". Use a lower --start, and/or --overwrite.");
  }
  BuildChannelSummary(*document, edition);
  if (!SaveRadioDataFile(gProgram.mainWindow, documentPath, *document)) return 1;
  std::printf("%zu channels placed from channel %d\n", list.channels.size(), first);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
