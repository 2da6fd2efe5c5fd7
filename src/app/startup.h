// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry point behind the toolkit's main: start-up, the message loop and clean-up,
// with the pieces of start-up that decide the edition, read the command line and the profile.
#pragma once

#include <string>
#include <vector>

#include "image/edition.h"
#include "platform/platform.h"

// args are the command-line arguments after the program name; exePath is the program's own
// file (its name decides the edition). Answers 0 after a normal run, -1 when start-up stopped
// (another copy runs, or the main window could not be made).
int TavrixMain(const std::vector<std::string>& args, const std::string& exePath);

// The command line. Switches are whole arguments: "/ft40", "/debug", "/s" and "/s:N" (N the
// digit after the colon, so "/s:12" gives 1). Every other argument names a file, so an absolute
// path never turns on a switch; the first one is opened.
struct CommandLine {
  bool ft40 = false;
  bool debug = false;
  int writePacing = 0;  // milliseconds after each byte of a clone write
  std::string file;
};
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// FT-40 when the program's file name (not its folder) contains a "4", or with "/ft40".
Edition EditionFor(const std::string& exePath, const CommandLine& commandLine);

// The folder of the edition's help pages: beside the program in the build tree, under
// ../share/tavrix/help when installed, else the build tree's generated pages.
std::string FindHelpFolder(const std::string& exePath, Edition edition);
// The folder of the stock channel lists, found the same way: stock/ beside the program, or
// ../share/tavrix/stock when installed.
std::string FindStockFolder(const std::string& exePath, Edition edition);

// The single-instance key: the window class, the user and the profile file in use, so a copy
// with a profile of its own (as in the tests) never meets another.
std::string InstanceKey();

// Creates the main window (class "FT10MainWin", the menu, the icon, WNDPROCMAIN) and the
// settings panel inside it, and keeps both in gProgram. Shows "Cannot create window" and
// answers false when the window cannot be made.
bool CreateMainWindowAndPanel();

// The four debug items of the File menu ("&1 List Doc" .. "&4 Edit"), each just before "E&xit".
void AddDebugMenuItems(WindowId mainWindow);

// Reads the program's profile section into gProfile (Com, DataDir, TemplateFile, Keypad,
// UseTemplate, AllowAnyFrequency) and widens the frequency limits when AllowAnyFrequency is on.
void LoadProfileSettings();
