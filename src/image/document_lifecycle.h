// SPDX-License-Identifier: GPL-3.0-or-later
// The document's lifecycle: making a new document, opening one from a file or from the command
// line, saving, asking before unsaved changes are lost, and the main window's title that
// follows the document. Every step that needs the contents first pulls the settings panel into
// the document; every step that replaces the contents ends with UpdateTitle, which reloads it.
#pragma once

#include <string>

#include "image/edition.h"
#include "image/radio_document.h"
#include "platform/platform.h"

constexpr const char* kNewDocumentName = "NONAME.RDF";

// What the lifecycle needs from the layers above it, installed by the application. The settings
// panel holds edits not yet in the document: pullPanel moves them in before the contents are
// needed, showInPanel reloads the panel after the contents were replaced (both do nothing while
// no panel exists). The recent-files list hears of every file opened or saved, and the channel
// summary table of the file is rebuilt before every save. A file of the other edition is handed
// to that edition's program by openInEdition, which answers whether it started it (this copy
// then ends). A hook not installed is skipped.
struct DocumentHooks {
  void (*pullPanel)() = nullptr;
  void (*showInPanel)() = nullptr;
  void (*noteRecentFile)(const std::string& path) = nullptr;
  int (*buildChannelSummary)(DocumentData& doc, Edition edition) = nullptr;
  bool (*openInEdition)(Edition edition, const std::string& path) = nullptr;
};
void SetDocumentHooks(const DocumentHooks& hooks);

// The panel rule for every layer below the application: the panel's pending edits into the
// live document, and the live document back into the panel.
void PullPanelIntoDocument();
void ShowDocumentInPanel();

// The edition's factory defaults with the profile's keypad type, named "NONAME.RDF", untitled.
void NewDocument();
// Pulls the panel in and, when the document has changed, asks whether to save it. Answers true
// to go on (saved, or the user chose No), false when the user cancelled or the save failed.
bool ConfirmClose(WindowId owner);
// Reloads the panel and shows "<program title> - <document name>" in the main window's title.
void UpdateTitle();
// The title's unsaved-changes mark follows the document's Changed flag; the main window shows it
// again after every command, since any of them may have changed the document.
void ShowChangedMark();
// File Open: the save prompt, the "Open Radio File" dialog, then the file.
void OpenDocument();
// The open-file window for a radio data file: the radio file filters, the DataDir folder, "rdf"
// and only a file that exists.
FileDialogRequest RadioFileOpenRequest(WindowId owner, std::string title);
// The file part of File Open, also behind the recent-files items: reads the file (on failure the
// reader has shown why and the document is as it was), makes it the clean titled document, keeps
// its folder as DataDir and puts it at the top of the recent files. A file whose image shows the
// other edition is offered to that edition's program first; false when it went there, or the
// user chose to open nothing. fileOffset is where the file name starts in path.
bool OpenDocumentFile(const std::string& path, const std::string& fileTitle, int fileOffset);
// Where the file name starts in a path (0 when it has no folder part).
int DocumentFileNameOffset(const std::string& path);
// Opens the radio data file named on the command line (empty: nothing). A name with a folder
// part whose last part has no "." gets ".rdf"; the name is made absolute.
void OpenFromCommandLine(const std::string& argument);
// File Save; an untitled document goes through Save As. True when saved.
bool SaveDocument();
// File Save As through the "Save Radio File" dialog. True when saved.
bool SaveDocumentAs();
// After a save: the next new document gets the keypad type of the document just saved.
void SyncKeypadSetting();

// The path OpenFromCommandLine opens for an argument: ".rdf" appended where due, absolute.
std::string CommandLineDocumentPath(const std::string& argument);
