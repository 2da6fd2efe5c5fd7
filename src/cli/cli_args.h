// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a command's arguments into the options it knows and its operands.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_commands.h"
#include "image/edition.h"
#include "image/radio_document.h"

struct ParsedArgs {
  std::set<std::string> flags;                // given flags such as "--ft40"
  std::map<std::string, std::string> values;  // options with a value: "--keypad 99", "--keypad=99"
  std::vector<std::string> operands;          // everything else; all after "--"
  std::string problem;                        // empty when the arguments fit the command

  bool Has(std::string_view flag) const { return flags.contains(std::string(flag)); }
  std::optional<std::string> Value(std::string_view option) const;
};

// Any other word that starts with "-" is a problem, and so is a number of operands other than
// operandCount.
ParsedArgs ParseCliArgs(const CliArgs& args, const std::set<std::string>& knownFlags,
                        const std::set<std::string>& knownValues, std::size_t operandCount);

// The edition a command works on a file's document in: FT-40 with --ft40, else the one the image
// shows (the FT-10 where it shows none), since the file does not record it. A --ft40, or its
// absence, that contradicts the image is said on standard error. The program's edition follows,
// so captions and frequency limits are the ones of the edition used.
Edition FileEdition(std::string_view command, const ParsedArgs& parsed, const std::string& path,
                    const DocumentData& document);
