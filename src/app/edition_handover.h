// SPDX-License-Identifier: GPL-3.0-or-later
// Handing a file of the other edition to that edition's program: a radio data file does not
// record its edition, so the program that opens one whose image shows the other radio starts
// the right program on it and ends itself, rather than showing every frequency in the wrong
// units. One copy of the program runs at a time, and the port is the new copy's to open.
#pragma once

#include <string>
#include <vector>

#include "image/edition.h"

// The command that starts the edition's program on file: ft40-tavrix or ft10-tavrix beside
// programPath where that one is there, else programPath itself, with "/ft40" for the FT-40, where
// its own name does not decide the edition. The debug and pacing switches of this run go along.
// Empty when no program can be the edition.
std::vector<std::string> EditionProgramCommand(Edition edition, const std::string& programPath,
                                               const std::string& file);

// Closes the port, starts the edition's program on path and closes the main window; the document
// was saved or given up before the file was chosen. When the program cannot be started, shows
// "Cannot start FT-40 Tavrix" (or FT-10), reopens the port and answers false.
bool OpenInEdition(Edition edition, const std::string& path);
