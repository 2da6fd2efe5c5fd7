// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' version, licence and desktop usage texts.
#include "app/program_info.h"

#include "app/startup.h"

// Builds the texts that answer the informational switches and returns them as strings, leaving the
// printing to the caller. DesktopInfoRequest scans the arguments and picks DesktopUsageText or
// VersionText; an empty result means that neither switch was given. Both texts carry the program's
// file name without its folder.
std::string VersionText(std::string_view program) {
  std::string text(program);
  text += " (Tavrix) " TAVRIX_VERSION "\n";
  text +=
      "Copyright (C) 2026 the Tavrix developers\n"
      "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n";
  return text;
}

// The edition is worked out from the path with a default CommandLine, so a "/ft40" typed beside
// "--help" does not change which radio the text names.
std::string DesktopUsageText(const std::string& exePath) {
  const size_t slash = exePath.rfind('/');
  const std::string name = slash == std::string::npos ? exePath : exePath.substr(slash + 1);
  const bool ft40 = EditionFor(exePath, CommandLine{}) == Edition::Ft40;
  const std::string radio = ft40 ? "FT-40" : "FT-10";
  return "usage: " + name + " [/ft40] [/debug] [/s:N] [FILE]\n" + "       " + name +
         " --help | --version\n" + "Reads, edits and writes the memory of the " + radio +
         " hand-held radio over its clone cable.\n"
         "\n"
         "  /ft40      the FT-40 edition (also when the program's name holds a 4)\n"
         "  /debug     the debug tools in the File menu\n"
         "  /s:N       wait N milliseconds (0 to 9) after each byte written to the radio\n"
         "  FILE       a radio data file (.rdf) to open\n"
         "  --help     show this text\n"
         "  --version  show the version\n"
         "\n"
         "Settings are kept in ~/.config/tavrix/win.ini; the help pages are under Help | "
         "Contents.\n";
}

// The first switch that matches decides: "--version --help" gives the version. Other arguments are
// passed over without complaint.
std::string DesktopInfoRequest(const std::vector<std::string>& args, const std::string& exePath) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return DesktopUsageText(exePath);
    if (arg == "--version") {
      const size_t slash = exePath.rfind('/');
      return VersionText(slash == std::string::npos ? exePath : exePath.substr(slash + 1));
    }
  }
  return {};
}
