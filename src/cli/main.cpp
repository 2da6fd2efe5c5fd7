// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli: the command-line companion. A table of commands, each implemented by the subsystem
// that owns it; this file only picks the command, the edition and the console back end.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/program_info.h"
#include "cli/cli_commands.h"
#include "image/program_state.h"
#include "platform/console/console_backend.h"
#include "resources/dialog_templates.h"

namespace {

struct CliCommand {
  std::string_view name;
  int (*run)(const CliArgs& args);
  std::string_view usage;  // the arguments after the command word
  bool takesEdition;       // "--ft40" among its arguments chooses the FT-40 edition
};

constexpr CliCommand kCommands[] = {
    {"new", CliNew, "[--ft40] [--keypad 30|99] [--force] FILE", true},
    {"check", CliCheck, "FILE", false},
    {"dump", CliDump, "FILE", false},
    {"channels", CliChannels, "[--ft40] FILE", true},
    {"list", CliList, "[--ft40] FILE", true},
    {"export-csv", CliExportCsv, "[--ft40] FILE OUT.csv", true},
    {"import-csv", CliImportCsv, "[--ft40] FILE IN.csv [--start N] [--overwrite] [--skip-refused]",
     true},
    {"diff", CliDiff, "[--ft40] A.rdf B.rdf", true},
    {"backups", CliBackups, "", false},
    {"read", CliRead,
     "--port DEVICE [--ft40] [--retries N] [--timeout SECONDS] [--force] [--no-backup] FILE", true},
    {"write", CliWrite,
     "--port DEVICE [--ft40] [--template TEMPLATE] [--recovery --keypad 30|99] [--pace MS] "
     "[--timeout SECONDS] FILE",
     true},
};

const CliCommand* FindCommand(std::string_view name) {
  for (const CliCommand& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

void PrintUsageLine(std::FILE* to, const CliCommand& command) {
  std::fprintf(to, "usage: tavrix-cli %.*s %.*s\n", static_cast<int>(command.name.size()),
               command.name.data(), static_cast<int>(command.usage.size()), command.usage.data());
}

void PrintUsage(std::FILE* to) {
  std::fputs("usage: tavrix-cli COMMAND ARGUMENTS\n", to);
  std::fputs("       tavrix-cli --help | --version | COMMAND --help\ncommands:\n", to);
  for (const CliCommand& command : kCommands) {
    std::fprintf(to, "  %.*s %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                 static_cast<int>(command.usage.size()), command.usage.data());
  }
}

// "--help" before any "--" asks for the command's usage.
bool AsksForHelp(const CliArgs& args) {
  const auto end = std::find(args.begin(), args.end(), "--");
  return std::find(args.begin(), end, "--help") != end;
}

}  // namespace

int CliUsageError(std::string_view command, std::string_view problem) {
  std::fprintf(stderr, "tavrix-cli %.*s: %.*s\n", static_cast<int>(command.size()), command.data(),
               static_cast<int>(problem.size()), problem.data());
  if (const CliCommand* found = FindCommand(command)) PrintUsageLine(stderr, *found);
  return 2;
}

int main(int argc, char** argv) {
  // A write past the file-size limit then fails like any other, with its message, instead of
  // ending the program part way through a save.
  std::signal(SIGXFSZ, SIG_IGN);
  // Interrupted, a read or write still leaves the port free for the next program.
  ConsoleComm::ReleaseDevicesOnEndingSignals();
  ConsoleBackend console;
  SetPlatform(&console);
  RegisterProgramDialogTemplates();
  const std::string_view word = argc >= 2 ? argv[1] : "";
  if (word == "--help" || word == "-h") {
    PrintUsage(stdout);
    return 0;
  }
  if (word == "--version") {
    std::fputs(VersionText("tavrix-cli").c_str(), stdout);
    return 0;
  }
  const CliCommand* command = FindCommand(word);
  if (command == nullptr) {
    if (!word.empty()) {
      std::fprintf(stderr, "tavrix-cli: unknown command %.*s\n", static_cast<int>(word.size()),
                   word.data());
    }
    PrintUsage(stderr);
    return 2;
  }

  const CliArgs args(argv + 2, argv + argc);
  if (AsksForHelp(args)) {
    PrintUsageLine(stdout, *command);
    return 0;
  }
  // The edition gives the messages their caption and the channels their frequency units.
  const auto end = std::find(args.begin(), args.end(), "--");
  const bool ft40 = command->takesEdition && std::find(args.begin(), end, "--ft40") != end;
  SetEdition(ft40 ? Edition::Ft40 : Edition::Ft10);
  return command->run(args);
}
