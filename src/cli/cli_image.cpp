// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli new, check and dump: making a new radio data file, checking one with the program's
// own reader, and listing a file's image in hex.
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "channels/channel_ops.h"
#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "diag/image_listing.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "image/rdf_file.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Reads FILE as the program opens documents; the reader's message goes to standard error.
std::unique_ptr<DocumentData> ReadDocument(const std::string& path) {
  auto document = std::make_unique<DocumentData>();
  if (!ReadRadioDataFile(gProgram.mainWindow, *document, path)) return nullptr;
  return document;
}

}  // namespace

void LockDocumentFile(DocumentLock& lock, std::string_view command, const std::string& path) {
  lock.Take(path, [&] {
    std::fprintf(stderr, "tavrix-cli %.*s: waiting for another command to finish with %s\n",
                 static_cast<int>(command.size()), command.data(), path.c_str());
  });
}

// Writes what the program saves for a new document left unchanged: the header, the edition's
// default image with the keypad type, and the channel summary of that image. An existing file
// is replaced only with --force, as the program asks before overwriting.
int CliNew(const CliArgs& args) {
  const ParsedArgs parsed = ParseCliArgs(args, {"--ft40", "--force"}, {"--keypad"}, 1);
  if (!parsed.problem.empty()) return CliUsageError("new", parsed.problem);
  const std::string keypad = parsed.Value("--keypad").value_or("30");
  if (keypad != "30" && keypad != "99") return CliUsageError("new", "--keypad must be 30 or 99");
  const std::string& path = parsed.operands.front();
  if (!parsed.Has("--force") && Exists(path)) {
    std::fprintf(stderr, "tavrix-cli new: %s exists; use --force to replace it\n", path.c_str());
    return 1;
  }

  const Edition edition = parsed.Has("--ft40") ? Edition::Ft40 : Edition::Ft10;
  auto document = std::make_unique<DocumentData>();
  MakeNewDocumentContents(*document, edition, keypad == "99");
  BuildChannelSummary(*document, edition);
  DocumentLock lock;
  LockDocumentFile(lock, "new", path);
  return SaveRadioDataFile(gProgram.mainWindow, path, *document) ? 0 : 1;
}

int CliCheck(const CliArgs& args) {
  const ParsedArgs parsed = ParseCliArgs(args, {}, {}, 1);
  if (!parsed.problem.empty()) return CliUsageError("check", parsed.problem);
  return ReadDocument(parsed.operands.front()) ? 0 : 1;
}

int CliDump(const CliArgs& args) {
  const ParsedArgs parsed = ParseCliArgs(args, {}, {}, 1);
  if (!parsed.problem.empty()) return CliUsageError("dump", parsed.problem);
  const std::unique_ptr<DocumentData> document = ReadDocument(parsed.operands.front());
  if (!document) return 1;
  for (const std::string& line : ImageListingLines(document->image)) std::puts(line.c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}
