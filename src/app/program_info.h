// SPDX-License-Identifier: GPL-3.0-or-later
// What the programs say of themselves: the version and licence lines of "--version" and the
// desktop program's "--help", answered without opening a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// "NAME (Tavrix) VERSION", the copyright and the licence, one line each, as GNU programs print.
std::string VersionText(std::string_view program);

// The desktop program's usage: its switches and the file it opens, in the words of the edition
// the program's file name gives.
std::string DesktopUsageText(const std::string& exePath);

// Answers "--help"/"-h" and "--version" on the desktop program's command line: the text to print
// on standard output, or nothing when the command line asks for the program itself. The program
// asks before the toolkit starts, so both work without a display.
std::string DesktopInfoRequest(const std::vector<std::string>& args, const std::string& exePath);
