// SPDX-License-Identifier: GPL-3.0-or-later
// The document's lifecycle: new, open, command-line open, save, save as, the save prompt, the
// title, and the bookkeeping of the data folder and the keypad type in the profile.
#include "image/document_lifecycle.h"

#include <filesystem>
#include <utility>

#include "image/image_layout.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "platform/profile.h"

namespace {

DocumentHooks gDocumentHooks;

void TellRecentFiles(const std::string& path) {
  if (gDocumentHooks.noteRecentFile != nullptr) gDocumentHooks.noteRecentFile(path);
}

void RebuildChannelSummary() {
  if (gDocumentHooks.buildChannelSummary != nullptr) {
    gDocumentHooks.buildChannelSummary(gDocument.contents, gProgram.edition);
  }
}

const std::vector<std::pair<std::string, std::string>> kRadioFileFilters{
    {"Radio Files (*.rdf)", "*.rdf"},
    {"All files (*.*)", "*.*"},
};

// The folder of a chosen file: the path cut just before the separator that precedes the file
// name (the root folder stays "/"). DataDir follows it, and the profile is written only when it
// really changed.
void RememberDataDir(const std::string& path, int fileOffset) {
  if (fileOffset <= 0) return;
  std::string dir = path.substr(0, static_cast<size_t>(fileOffset - 1));
  if (dir.empty() && path[0] == '/') dir = "/";
  if (dir != gProfile.dataDir) WriteProfileString(gProgram.title, "DataDir", dir);
  gProfile.dataDir = dir;
}

// A file does not record its edition, and opened in the other one every frequency is read in
// units half or twice the right size. Answers whether to open the scratch copy here.
bool OpenHereOrInItsEdition(const std::string& path, const std::string& name) {
  const std::optional<Edition> shown = DetectImageEdition(gScratchDocument.image);
  if (!shown || *shown == gProgram.edition) return true;
  const std::string text = name + " is a file of the " + RadioName(*shown) + ".\nOpen it in " +
                           ProgramTitle(*shown) + "?";
  switch (ShowMessage(gProgram.mainWindow, text, gProgram.title, MsgButtons::YesNoCancel,
                      MsgIcon::Question)) {
    case kIdYes:
      if (gDocumentHooks.openInEdition != nullptr) gDocumentHooks.openInEdition(*shown, path);
      return false;
    case kIdNo: return true;
    default: return false;
  }
}

// Takes the scratch copy, just read from a file, as the new clean document.
void AdoptOpenedFile(const std::string& path, const std::string& name,
                     const std::optional<FileStamp>& stamp) {
  gDocument.contents = gScratchDocument;
  gDocument.onDisk = stamp;
  gDocument.documentName = name;
  gDocument.documentPath = path;
  gDocument.changed = false;
  gDocument.untitled = false;
  UpdateTitle();
}

// The whole file is written beside the target and renamed over it, so a failed save leaves the
// previous file as it was; the failure has been shown.
bool WriteDocumentTo(const std::string& path) {
  if (!SaveRadioDataFile(gProgram.mainWindow, path, gDocument.contents)) return false;
  gDocument.onDisk = StampOf(path);
  return true;
}

// Another program (a second window, tavrix-cli, a copy from elsewhere) may have saved the file
// since this document was opened or saved; File Save would throw its change away unasked. A file
// that is gone loses nothing and is simply written again.
bool MayOverwriteDocumentFile() {
  const std::optional<FileStamp> now = StampOf(gDocument.documentPath);
  if (!gDocument.onDisk || !now || *now == *gDocument.onDisk) return true;
  const std::string text = gDocument.documentName +
                           " has been changed on disk since it was opened or saved.\n"
                           "Overwrite it with this document?";
  return ShowMessage(gProgram.mainWindow, text, gProgram.title, MsgButtons::YesNo,
                     MsgIcon::Question) == kIdYes;
}

}  // namespace

void SetDocumentHooks(const DocumentHooks& hooks) {
  gDocumentHooks = hooks;
}

void PullPanelIntoDocument() {
  if (gDocumentHooks.pullPanel != nullptr) gDocumentHooks.pullPanel();
}

void ShowDocumentInPanel() {
  if (gDocumentHooks.showInPanel != nullptr) gDocumentHooks.showInPanel();
}

void NewDocument() {
  MakeNewDocumentContents(gDocument.contents, gProgram.edition, gProfile.keypad);
  gDocument.documentName = kNewDocumentName;
  gDocument.documentPath = gProfile.dataDir + "/" + kNewDocumentName;
  gDocument.onDisk.reset();
  gDocument.changed = false;
  gDocument.untitled = true;
  UpdateTitle();
}

void UpdateTitle() {
  ShowDocumentInPanel();
  if (gProgram.mainWindow == kNoWindow) return;
  Platform().SetWindowTitle(gProgram.mainWindow, gProgram.title + " - " + gDocument.documentName);
  ShowChangedMark();
}

void ShowChangedMark() {
  if (gProgram.mainWindow != kNoWindow) {
    Platform().SetWindowModified(gProgram.mainWindow, gDocument.changed);
  }
}

bool ConfirmClose(WindowId owner) {
  PullPanelIntoDocument();
  if (!gDocument.changed) return true;
  const std::string text = gDocument.documentName + " has been changed.\nSave file before closing?";
  switch (ShowMessage(owner, text, gProgram.title, MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case kIdYes: return SaveDocument();
    case kIdNo: return true;
    default: return false;
  }
}

FileDialogRequest RadioFileOpenRequest(WindowId owner, std::string title) {
  FileDialogRequest request;
  request.owner = owner;
  request.title = std::move(title);
  request.filters = kRadioFileFilters;
  request.initialDir = gProfile.dataDir;
  request.defaultExt = "rdf";
  request.hideReadOnly = true;
  request.pathMustExist = true;
  request.fileMustExist = true;
  return request;
}

void OpenDocument() {
  if (!ConfirmClose(gProgram.mainWindow)) return;
  FileDialogRequest request = RadioFileOpenRequest(gProgram.mainWindow, "Open Radio File");
  if (!Platform().GetOpenFileName(request)) return;
  gDocumentFiles.lastFileTitle = request.fileTitle;
  OpenDocumentFile(request.path, request.fileTitle, request.fileOffset);
}

bool OpenDocumentFile(const std::string& path, const std::string& fileTitle, int fileOffset) {
  // Taken before the read: a change made while reading then counts as a change since.
  const std::optional<FileStamp> stamp = StampOf(path);
  if (!ReadRadioDataFile(gProgram.mainWindow, gScratchDocument, path)) return false;
  if (!OpenHereOrInItsEdition(path, fileTitle)) return false;
  AdoptOpenedFile(path, fileTitle, stamp);
  RememberDataDir(path, fileOffset);
  TellRecentFiles(path);
  return true;
}

int DocumentFileNameOffset(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : static_cast<int>(slash + 1);
}

std::string CommandLineDocumentPath(const std::string& argument) {
  std::string name = argument;
  const size_t slash = name.rfind('/');
  if (slash != std::string::npos && name.find('.', slash + 1) == std::string::npos) {
    name += ".rdf";
  }
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(name, ec);
  if (ec) return {};
  return full.lexically_normal().string();
}

void OpenFromCommandLine(const std::string& argument) {
  if (argument.empty()) return;
  const std::string path = CommandLineDocumentPath(argument);
  if (path.empty()) return;
  const int offset = DocumentFileNameOffset(path);
  OpenDocumentFile(path, path.substr(static_cast<size_t>(offset)), offset);
}

bool SaveDocumentAs() {
  PullPanelIntoDocument();
  RebuildChannelSummary();
  FileDialogRequest request;
  request.owner = gProgram.mainWindow;
  request.title = "Save Radio File";
  request.filters = kRadioFileFilters;
  request.initialDir = gProfile.dataDir;
  request.fileName = gDocumentFiles.lastFileTitle;
  request.defaultExt = "rdf";
  request.overwritePrompt = true;
  request.pathMustExist = true;
  if (!Platform().GetSaveFileName(request)) return false;
  gDocumentFiles.lastFileTitle = request.fileTitle;
  if (!WriteDocumentTo(request.path)) return false;
  gDocument.documentName = request.fileTitle;
  gDocument.documentPath = request.path;
  gDocument.changed = false;
  gDocument.untitled = false;
  UpdateTitle();
  RememberDataDir(request.path, request.fileOffset);
  SyncKeypadSetting();
  TellRecentFiles(request.path);
  return true;
}

bool SaveDocument() {
  PullPanelIntoDocument();
  if (gDocument.untitled) return SaveDocumentAs();
  RebuildChannelSummary();
  if (!MayOverwriteDocumentFile()) return false;
  if (!WriteDocumentTo(gDocument.documentPath)) return false;
  gDocument.changed = false;
  gDocument.untitled = false;
  SyncKeypadSetting();
  TellRecentFiles(gDocument.documentPath);
  return true;
}

void SyncKeypadSetting() {
  const bool keypad99 = HasNinetyNineChannels(gDocument.contents.image);
  if (keypad99 == gProfile.keypad) return;
  gProfile.keypad = keypad99;
  WriteProfileString(gProgram.title, "Keypad", keypad99 ? "1" : "0");
}
