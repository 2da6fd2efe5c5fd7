// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide state every layer above reads: what start-up decided (the edition and what
// follows from it, the profile settings, the frequency limits, the debug and pacing switches,
// the two windows) and the document with its scratch copy. It lives here, below the subsystems,
// because every one of them asks for the edition, the caption or the document.
#pragma once

#include <cstdint>
#include <string>

#include "image/edition.h"
#include "image/radio_document.h"
#include "platform/platform.h"

struct ProgramState {
  Edition edition = Edition::Ft10;
  std::string title = "FT-10 Tavrix";  // main window title, message box caption, profile section
  std::string helpPath;                // folder of the edition's help pages
  std::string stockPath;               // folder of the stock channel lists
  std::int32_t lowLimit = 100000000;   // FrequencyLimits, hertz, both ends acceptable
  std::int32_t highLimit = 180000000;
  bool debugMode = false;
  int writePacing = 0;  // milliseconds after each byte of a clone write, 0 = none
  WindowId mainWindow = kNoWindow;
  WindowId panel = kNoWindow;
  std::string programPath;  // the program's file as started, which decides the edition
  bool handedOver = false;  // a file went to the other edition's program, and this copy ends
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

// What the file dialogs remember between openings.
struct DocumentFilesState {
  // The bare file name last chosen in an Open or Save As dialog; pre-fills the next Save As.
  std::string lastFileTitle;
};

// The image layer's state, all of it; each member is reached by its own name below.
struct ImageState {
  ProgramState program;
  ProfileSettings profile;
  RadioDocument document;  // the one live document of the program
  DocumentData scratch{};  // working copy of editors and transfers
  DocumentFilesState files;
};
inline ImageState gImage;

inline ProgramState& gProgram = gImage.program;
inline ProfileSettings& gProfile = gImage.profile;
inline RadioDocument& gDocument = gImage.document;
inline DocumentData& gScratchDocument = gImage.scratch;
inline DocumentFilesState& gDocumentFiles = gImage.files;

// "FT-10 Tavrix" or "FT-40 Tavrix": the title of the edition's program.
inline std::string ProgramTitle(Edition edition) {
  return std::string(RadioName(edition)) + " Tavrix";
}

// The two editions' state, for start-up and for tests.
inline void SetEdition(Edition edition) {
  gProgram.edition = edition;
  gProgram.title = ProgramTitle(edition);
  gProgram.lowLimit = EditionBand(edition).low;
  gProgram.highLimit = EditionBand(edition).high;
}
