// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a command's arguments into options and operands.
#include "cli/cli_args.h"

#include <cstdio>

#include "image/image_layout.h"
#include "image/program_state.h"

std::optional<std::string> ParsedArgs::Value(std::string_view option) const {
  const auto found = values.find(std::string(option));
  if (found == values.end()) return std::nullopt;
  return found->second;
}

ParsedArgs ParseCliArgs(const CliArgs& args, const std::set<std::string>& knownFlags,
                        const std::set<std::string>& knownValues, std::size_t operandCount) {
  ParsedArgs parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" or an empty word is an operand. "--" is long enough to pass on to the test below,
    // but once options have ended a second "--" is an operand too.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    // Without '=' the find gives npos and name is the whole word; "--keypad=99" gives "--keypad".
    const std::string name = arg.substr(0, equals);
    if (knownFlags.contains(arg)) {
      parsed.flags.insert(arg);
    } else if (knownValues.contains(name) && equals != std::string::npos) {
      // "--keypad=" stores an empty value, and a repeated option keeps its last one.
      parsed.values[name] = arg.substr(equals + 1);
    } else if (knownValues.contains(arg) && i + 1 < args.size()) {
      // The next word is taken whatever it looks like, even "--force", and ++i keeps the loop from
      // parsing it again.
      parsed.values[arg] = args[++i];
    } else if (knownValues.contains(arg)) {
      parsed.problem = arg + " needs a value";
      return parsed;
    } else {
      parsed.problem = "unknown option " + arg;
      return parsed;
    }
  }
  // Callers index operands without checking the size, so they must test problem first.
  if (parsed.operands.size() != operandCount) {
    parsed.problem = parsed.operands.size() < operandCount ? "missing FILE" : "too many operands";
  }
  return parsed;
}

Edition FileEdition(std::string_view command, const ParsedArgs& parsed, const std::string& path,
                    const DocumentData& document) {
  const bool ft40 = parsed.Has("--ft40");
  const std::optional<Edition> shown = DetectImageEdition(document.image);
  const Edition asked = ft40 ? Edition::Ft40 : Edition::Ft10;
  const Edition edition = ft40 ? Edition::Ft40 : shown.value_or(Edition::Ft10);
  // An image that shows FT-40 without --ft40 is read as FT-40 and still warned about; one that
  // shows no edition never is.
  if (shown && *shown != asked) {
    std::fprintf(stderr, "tavrix-cli %.*s: warning: %s looks like an %s file; read as %s%s\n",
                 static_cast<int>(command.size()), command.data(), path.c_str(), RadioName(*shown),
                 RadioName(edition),
                 ft40 ? ", as --ft40 asks" : " (--ft40 says so without this warning)");
  }
  // CliImportCsv reads gProgram's frequency limits after this call.
  SetEdition(edition);
  return edition;
}
