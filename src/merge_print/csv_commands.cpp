// SPDX-License-Identifier: GPL-3.0-or-later
// File Export CSV and Import CSV: the common file dialogs, the messages, and the import dialog,
// whose OK places the channels with the merge's start and room rules.
#include "merge_print/csv_commands.h"

#include <algorithm>

#include "channels/channel_ops.h"
#include "image/program_state.h"
#include "image/radio_text.h"
#include "merge_print/merge.h"
#include "platform/center_dialog.h"

namespace {

using Ids = CsvImportIds;

// Refusals and notes shown in one message box, the rest counted.
constexpr std::size_t kMessageLines = 12;

const std::vector<std::pair<std::string, std::string>> kCsvFilters{
    {"CSV Files (*.csv)", "*.csv"},
    {"All files (*.*)", "*.*"},
};

void ShowError(const std::string& text) {
  ShowMessage(gProgram.mainWindow, text, gProgram.title, MsgButtons::Ok, MsgIcon::Stop);
}

// Every entry starts with a line break, so the result can be appended straight to a heading.
// Fifteen messages give twelve lines and "(and 3 more)"; an empty list gives an empty string.
std::string MessageLines(const std::vector<CsvMessage>& messages) {
  std::string text;
  for (std::size_t i = 0; i < messages.size() && i < kMessageLines; ++i) {
    text += "\nline " + std::to_string(messages[i].line) + ": " + messages[i].text;
  }
  if (messages.size() > kMessageLines) {
    text += "\n(and " + std::to_string(messages.size() - kMessageLines) + " more)";
  }
  return text;
}

// The document's name with .csv for the extension: NONAME.RDF gives NONAME.csv.
std::string SuggestedCsvName() {
  // Works on a copy, so the document keeps its name. A dot in first place is not taken as the
  // start of an extension: ".RDF" becomes ".RDF.csv".
  std::string name = gDocument.documentName;
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name + ".csv";
}

// The question after a list of rows that cannot be taken: No keeps everything as it is.
bool AskToImportTheRest(const std::string& heading, const std::vector<CsvMessage>& refused,
                        std::size_t fitting) {
  const std::string text = heading + MessageLines(refused) + "\n\nImport the " +
                           std::to_string(fitting) + " row(s) that fit and leave these out?";
  return ShowMessage(gProgram.mainWindow, text, gProgram.title, MsgButtons::YesNo, MsgIcon::Stop) ==
         kIdYes;
}

// Reads gCsvImport, which ImportCsvList fills before it opens the dialog. The Location box can be
// ticked only when the list has that column, and the start field is enabled only while the box is
// clear; OnImportCommand keeps the two opposed when the box is clicked.
void LoadImportFields(Dialog& dlg) {
  CenterDialog(dlg);
  dlg.SetText(Ids::kFile, gCsvImport.fileName);
  dlg.SetInt(Ids::kCount, static_cast<long>(gCsvImport.channels.size()));
  dlg.SetChecked(Ids::kByLocation, gCsvImport.hasLocation);
  dlg.Enable(Ids::kByLocation, gCsvImport.hasLocation);
  dlg.SetInt(Ids::kStart, DefaultStartChannel(gDocument.contents));
  dlg.Enable(Ids::kStart, !gCsvImport.hasLocation);
  dlg.SetChecked(Ids::kOverwrite, gCsvImport.overwrite);
}

// OK by Location: every row to its channel, or, when the user agrees, the rows that can go.
void OnImportAtLocationsOk(Dialog& dlg) {
  const std::vector<CsvMessage> refused =
      CheckCsvLocations(gDocument.contents, gCsvImport.channels, gCsvImport.overwrite);
  const std::string heading = "Cannot place these rows of " + gCsvImport.fileName + ":";
  // CheckCsvLocations reports a channel at most once, so equal sizes mean that no row can be
  // placed. The dialog stays open, and the user can tick overwrite and try again.
  if (refused.size() == gCsvImport.channels.size()) {
    ShowError(heading + MessageLines(refused));
    return;
  }
  if (!refused.empty() &&
      !AskToImportTheRest(heading, refused, gCsvImport.channels.size() - refused.size())) {
    return;
  }
  // The placement repeats the same check on unchanged input, so it skips exactly the rows just
  // listed to the user.
  PlaceCsvChannelsAtLocations(gDocument.contents, gCsvImport.channels, gCsvImport.overwrite);
  // ImportCsvList uses this after the dialog has closed, to drop the notes of rows that were not
  // placed.
  gCsvImport.leftOut = refused;
  gDocument.changed = true;
  dlg.End(0);
}

// OK: a start channel of the document and room for every channel; then the live document
// changes, is repaired and marked changed, as after a merge.
void OnImportOk(Dialog& dlg) {
  // Stored before any check, so the choice is remembered even when this OK is refused. Cancel does
  // not store it.
  gCsvImport.overwrite = dlg.IsChecked(Ids::kOverwrite);
  if (dlg.IsChecked(Ids::kByLocation)) {
    OnImportAtLocationsOk(dlg);
    return;
  }
  const std::int64_t start = ReadDecimal(dlg.Text(Ids::kStart));
  // A start outside the table becomes 0, which PlaceCsvChannels refuses as illegal because
  // channels count from 1. The range test comes before the cast, so a huge number cannot be
  // narrowed into a valid channel.
  const int s = start < 0 || start > kTableEntries ? 0 : static_cast<int>(start);
  // Start and room are checked before the first channel is stored, so both refusals leave the
  // document untouched and the dialog open for another try.
  switch (PlaceCsvChannels(gDocument.contents, gCsvImport.channels, s, gCsvImport.overwrite)) {
    case CsvPlacement::IllegalStart:
      ShowError("Illegal Start Channel");
      dlg.SetFocus(Ids::kStart);
      return;
    case CsvPlacement::NoRoom:
      ShowError("Cannot fit selected memories.\nUse lower start channel, and/or select overwrite.");
      return;
    case CsvPlacement::Placed:
      gDocument.changed = true;
      dlg.End(0);
      return;
  }
}

bool OnImportCommand(Dialog& dlg, int id) {
  switch (id) {
    case kIdOk: OnImportOk(dlg); return true;
    // Any result other than 0 tells ImportCsvList that nothing was placed, so it shows no notes.
    case kIdCancel: dlg.End(-1); return true;
    case Ids::kByLocation: dlg.Enable(Ids::kStart, !dlg.IsChecked(Ids::kByLocation)); return true;
    case Ids::kHelp:
      Platform().Help(dlg.Window(), gProgram.helpPath, HelpCommand::Context, Ids::kHelpContext);
      return true;
    default: return false;
  }
}

}  // namespace

bool DLGPROCIMPORTCSV(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: LoadImportFields(dlg); return true;
    case Message::Command: return OnImportCommand(dlg, msg.id);
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

void ExportCsvChannels() {
  FileDialogRequest request;
  request.owner = gProgram.mainWindow;
  request.title = "Export CSV Channel List";
  request.filters = kCsvFilters;
  request.initialDir = gProfile.dataDir;
  request.fileName = SuggestedCsvName();
  request.defaultExt = "csv";
  request.overwritePrompt = true;
  request.pathMustExist = true;
  request.hideReadOnly = true;
  if (!Platform().GetSaveFileName(request)) return;
  std::vector<std::string> notes;
  // Fills notes with the record values that had to be written as something else. They are shown
  // only once the file has been written.
  const std::string text = ChannelsToCsv(gDocument.contents, gProgram.edition, notes);
  std::string problem;
  if (!WriteCsvFile(request.path, text, problem)) {
    ShowError(problem);
    return;
  }
  if (!notes.empty()) {
    std::string lines;
    for (std::size_t i = 0; i < notes.size() && i < kMessageLines; ++i) lines += "\n" + notes[i];
    if (notes.size() > kMessageLines) {
      lines += "\n(and " + std::to_string(notes.size() - kMessageLines) + " more)";
    }
    ShowMessage(gProgram.mainWindow, "Exported with these changes:" + lines, gProgram.title,
                MsgButtons::Ok, MsgIcon::Information);
  }
}

void ImportCsvChannels() {
  FileDialogRequest request;
  request.owner = gProgram.mainWindow;
  request.title = "Import CSV Channel List";
  request.filters = kCsvFilters;
  request.initialDir = gProfile.dataDir;
  request.defaultExt = "csv";
  request.hideReadOnly = true;
  request.pathMustExist = true;
  request.fileMustExist = true;
  if (!Platform().GetOpenFileName(request)) return;
  ImportCsvFile(request.path, request.fileTitle);
}

void ImportCsvFile(const std::string& path, const std::string& listName) {
  std::string problem;
  const std::optional<std::string> bytes = ReadCsvFile(path, problem);
  if (!bytes) {
    ShowError(problem);
    return;
  }
  // The program's frequency limits go into the reader, so a row outside them is refused here,
  // before the dialog opens.
  ImportCsvList(ReadChannelsCsv(*bytes, gProgram.edition, {gProgram.lowLimit, gProgram.highLimit}),
                listName);
}

// Refused rows are settled first, then the dialog runs on the shared state, then that state is
// cleared. The list is taken by value so that its channels can be moved out.
void ImportCsvList(CsvChannelList list, const std::string& listName) {
  const std::string heading = "Cannot import " + listName + ":";
  if (!list.refused.empty() && list.channels.empty()) {
    ShowError(heading + MessageLines(list.refused));
    return;
  }
  // Reached with refused rows only if some others were taken; answering No ends the import before
  // the dialog appears.
  if (!list.refused.empty() && !AskToImportTheRest(heading, list.refused, list.channels.size())) {
    return;
  }
  // Only a list without refusals gets this far empty, such as a file with just a header line, so
  // this is information and not an error.
  if (list.channels.empty()) {
    ShowMessage(gProgram.mainWindow, "No channels in " + listName, gProgram.title, MsgButtons::Ok,
                MsgIcon::Information);
    return;
  }
  // These fields must be set before DialogBoxParam, because the dialog's Init message reads them
  // and its OK places these channels.
  gCsvImport.fileName = listName;
  gCsvImport.channels = std::move(list.channels);
  gCsvImport.hasLocation = list.hasLocation;
  const int result =
      Platform().DialogBoxParam(gProgram.mainWindow, "DlgImportCsv", DLGPROCIMPORTCSV, 0);
  // A row left out changed nothing, so its notes are not shown.
  const std::vector<CsvMessage> notes = NotesOfRowsTaken(list.notes, gCsvImport.leftOut);
  // Cleared after OK and Cancel alike. The overwrite choice is left as it is for the next import.
  // A leftover leftOut would hide notes of the next list that happen to have the same line
  // numbers, and it is cleared only after the notes above have been filtered with it.
  gCsvImport.channels.clear();
  gCsvImport.fileName.clear();
  gCsvImport.hasLocation = false;
  gCsvImport.leftOut.clear();
  // The dialog ends with 0 only from its two OK paths, after channels were placed.
  if (result == 0 && !notes.empty()) {
    ShowMessage(gProgram.mainWindow, "Imported with these changes:" + MessageLines(notes),
                gProgram.title, MsgButtons::Ok, MsgIcon::Information);
  }
}
