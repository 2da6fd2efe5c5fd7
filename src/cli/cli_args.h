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
