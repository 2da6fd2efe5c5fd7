// SPDX-License-Identifier: GPL-3.0-or-later
// Process-wide program state set at start-up: the edition and what follows from it, the profile
// settings, the frequency limits, the debug and pacing switches, and the two windows.
#pragma once

#include <cstdint>
#include <string>

#include "image/edition.h"
#include "platform/platform.h"

struct ProgramState {
  Edition edition = Edition::Ft10;
  std::string title = "FT-10 Tavrix";  // main window title, message box caption, profile section
  std::string helpPath;                // folder of the edition's help pages
  std::int32_t lowLimit = 100000000;   // FrequencyLimits, hertz, both ends acceptable
  std::int32_t highLimit = 180000000;
  bool debugMode = false;
  int writePacing = 0;  // milliseconds after each byte of a clone write, 0 = none
  WindowId mainWindow = kNoWindow;
  WindowId panel = kNoWindow;
};

// The keys of the program's profile section, as read at start-up and kept up to date by their
// writers.
struct ProfileSettings {
  int com = 0;                     // "Com": serial port number, 0 = none
  std::string dataDir;             // "DataDir"
  std::string templateFile;        // "TemplateFile"
  bool keypad = false;             // "Keypad": new documents get the 99-channel keypad type
  bool useTemplate = true;         // "UseTemplate"
  bool allowAnyFrequency = false;  // "AllowAnyFrequency"
};

inline ProgramState gProgram;
inline ProfileSettings gProfile;

// The two editions' state, for start-up and for tests.
inline void SetEdition(Edition edition) {
  gProgram.edition = edition;
  if (edition == Edition::Ft40) {
    gProgram.title = "FT-40 Tavrix";
    gProgram.lowLimit = 420000000;
    gProgram.highLimit = 470000000;
  } else {
    gProgram.title = "FT-10 Tavrix";
    gProgram.lowLimit = 100000000;
    gProgram.highLimit = 180000000;
  }
}
