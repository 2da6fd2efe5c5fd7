// The program's entry point behind the toolkit's main: start-up, the message loop and clean-up.
#pragma once

#include <string>
#include <vector>

// args are the command-line arguments after the program name; exePath is the program's own
// file (its name decides the edition). Answers 0 after a normal run, -1 when start-up stopped.
int TavrixMain(const std::vector<std::string>& args, const std::string& exePath);
