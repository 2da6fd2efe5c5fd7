// SPDX-License-Identifier: GPL-3.0-or-later
// The program's Latin-1 text as a terminal or a pipe expects it: in the locale's encoding.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// On a UTF-8 locale every byte above 0x7F becomes its two-byte UTF-8 form ("±" is 0xB1 inside
// the program, C2 B1 out here). A text that already reads whole as UTF-8 holds a file name as the
// file system spells it and goes out unchanged; Latin-1 text above 0x7F never forms valid UTF-8
// in practice. Other locales get the bytes as they are.
std::string ToLocaleText(std::string_view latin1);
void WriteLocaleText(std::FILE* to, std::string_view latin1);
