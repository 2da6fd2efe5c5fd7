// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli export-csv and import-csv: a radio data file's channels to and from a CSV channel
// list. An import changes the file only when every row could be taken and all of them fit, or,
// with --skip-refused, takes the rows that fit and still fails to say that some did not.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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
  std::vector<std::string> notes;
  const std::string text = ChannelsToCsv(*document, edition, notes);
  std::string problem;
  if (!WriteCsvFile(parsed.operands[1], text, problem)) return Failed("export-csv", problem);
  for (const std::string& note : notes) {
    std::fprintf(stderr, "%s: %s\n", parsed.operands[1].c_str(), note.c_str());
  }
  return 0;
}

int CliImportCsv(const CliArgs& args) {
  const ParsedArgs parsed =
      ParseCliArgs(args, {"--ft40", "--overwrite", "--skip-refused"}, {"--start"}, 2);
  if (!parsed.problem.empty()) return CliUsageError("import-csv", parsed.problem);
  const std::string& documentPath = parsed.operands[0];
  const std::string& csvPath = parsed.operands[1];
  const std::optional<std::string> startText = parsed.Value("--start");
  const int start = startText ? StartNumber(*startText) : 0;
  if (startText && start == 0) return CliUsageError("import-csv", "--start needs a channel number");
  const bool overwrite = parsed.Has("--overwrite");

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
  // Rows go to their Location unless --start asks for them in sequence.
  const bool byLocation = list.hasLocation && !startText;
  std::vector<CsvMessage> refused = list.refused;
  if (byLocation) {
    const std::vector<CsvMessage> misplaced =
        CheckCsvLocations(*document, list.channels, overwrite);
    refused.insert(refused.end(), misplaced.begin(), misplaced.end());
  }
  for (const CsvMessage& message : CsvMessagesInLineOrder(refused, list.notes)) {
    std::fprintf(stderr, "%s\n", CsvMessageLine(csvPath, message).c_str());
  }
  const std::string refusedCount = std::to_string(refused.size()) + " row(s) refused";
  if (!refused.empty() && !parsed.Has("--skip-refused")) {
    return Failed("import-csv", refusedCount + "; " + documentPath + " is unchanged");
  }
  const std::size_t fitting = list.channels.size() - (refused.size() - list.refused.size());
  if (fitting == 0) {
    if (!refused.empty()) {
      return Failed("import-csv", refusedCount + ", none fits; " + documentPath + " is unchanged");
    }
    return Failed("import-csv", csvPath + " holds no channels");
  }

  std::string placedText;
  if (byLocation) {
    const int placed = PlaceCsvChannelsAtLocations(*document, list.channels, overwrite);
    placedText = std::to_string(placed) + " channels placed at their Location";
  } else {
    const int first = startText ? start : DefaultStartChannel(*document);
    switch (PlaceCsvChannels(*document, list.channels, first, overwrite)) {
      case CsvPlacement::Placed: break;
      case CsvPlacement::IllegalStart:
        return Failed("import-csv", "Illegal Start Channel " + std::to_string(first) + " (1-" +
                                        std::to_string(ChannelCount(*document)) + ")");
      case CsvPlacement::NoRoom:
        return Failed("import-csv", "Cannot fit " + std::to_string(list.channels.size()) +
                                        " channels from channel " + std::to_string(first) +
                                        ". Use a lower --start, and/or --overwrite.");
    }
    placedText = std::to_string(list.channels.size()) + " channels placed from channel " +
                 std::to_string(first);
  }
  BuildChannelSummary(*document, edition);
  if (!SaveRadioDataFile(gProgram.mainWindow, documentPath, *document)) return 1;
  std::printf("%s\n", placedText.c_str());
  if (std::fflush(stdout) != 0) return 1;
  // The file holds the rows that fit, but a script still learns that some did not.
  if (!refused.empty()) return Failed("import-csv", refusedCount + " and left out");
  return 0;
}
