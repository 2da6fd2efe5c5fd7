// The commands of tavrix-cli, one function each, in the files of the subsystems' CLI parts.
// Each gets the arguments after the command word and answers the exit status:
// 0 success, 1 failure (the message went to standard error), 2 usage error.
#pragma once

#include <string>
#include <vector>

using CliArgs = std::vector<std::string>;

int CliNew(const CliArgs& args);       // new [--ft40] [--keypad 30|99] FILE
int CliCheck(const CliArgs& args);     // check FILE
int CliDump(const CliArgs& args);      // dump FILE
int CliChannels(const CliArgs& args);  // channels [--ft40] FILE
