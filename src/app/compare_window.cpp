// SPDX-License-Identifier: GPL-3.0-or-later
// The "Compare with..." command and the comparison window. The window only shows: nothing in it
// changes the document.
#include "app/compare_window.h"

#include <filesystem>
#include <memory>

#include "app/radio_backups.h"
#include "compare/image_compare.h"
#include "image/document_lifecycle.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "merge_print/merge_print.h"
#include "platform/center_dialog.h"
#include "resources/backup_compare_controls.h"

namespace {

// What the open window shows and what the chooser lists; each lives only while its dialog is
// open.
struct ComparisonView {
  std::string title;
  std::vector<std::string> lines;
};
ComparisonView gComparison;
std::vector<BackupEntry> gChoices;
// What the write's first dialog shows and opens.
ComparisonView gWriteComparison;
// WriteChangesAgainstLastRead hands out a pointer to this one note, so the next call that finds a
// backup overwrites what an earlier caller still holds.
WriteChangesNote gWriteNote;

// Takes row 0 of the chooser, which shifts the backups by one: row r is gChoices[r - 1].
constexpr const char* kAnotherFileRow = "A radio data file...";

void LoadComparison(Dialog& dlg) {
  CenterDialog(dlg);
  dlg.SetTitle(gComparison.title);
  for (const std::string& line : gComparison.lines) dlg.AddItem(CompareIds::kLines, line);
  if (gComparison.lines.empty()) dlg.AddItem(CompareIds::kLines, "No differences.");
}

// Builds the saved text from the same title and lines the window shows, including the sentence
// that stands in for an empty list.
std::string ComparisonText() {
  std::string text = gComparison.title + "\n\n";
  for (const std::string& line : gComparison.lines) text += line + "\n";
  if (gComparison.lines.empty()) text += "No differences.\n";
  return text;
}

void SaveComparison(Dialog& dlg) {
  FileDialogRequest request;
  request.owner = dlg.Window();
  request.title = "Save Comparison";
  request.filters = {{"Text Files (*.txt)", "*.txt"}};
  request.initialDir = gProfile.dataDir;
  request.defaultExt = "txt";
  request.overwritePrompt = true;
  request.hideReadOnly = true;
  // Leaving the file dialog without a choice is no error: nothing is written and the comparison
  // window stays open.
  if (!Platform().GetSaveFileName(request)) return;
  const std::string text = ComparisonText();
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  if (WriteWholeFile(request.path, bytes) != WriteResult::Ok) {
    ShowMessage(dlg.Window(), "Cannot create file:\n" + request.path, gProgram.title);
  }
}

void PrintComparison(Dialog& dlg) {
  std::vector<std::string> lines{gComparison.title, ""};
  lines.insert(lines.end(), gComparison.lines.begin(), gComparison.lines.end());
  PrintTextLines(dlg.Window(), lines);
}

// OK and Cancel both just close the window with 0, as there is nothing to accept or discard.
bool OnCompareCommand(Dialog& dlg, int id) {
  switch (id) {
    case kIdOk:
    case kIdCancel: dlg.End(0); return true;
    case CompareIds::kSaveAs: SaveComparison(dlg); return true;
    case CompareIds::kPrint: PrintComparison(dlg); return true;
    default: return false;
  }
}

// The document against the file at path, as the write would change the one into the other.
bool CompareDocumentWith(WindowId owner, const std::string& path) {
  // Read into a document of its own, so gDocument stays as it is whether or not the file can be
  // read.
  auto other = std::make_unique<DocumentData>();
  if (!ReadRadioDataFile(owner, *other, path)) return false;
  // The file goes in as the old side and the open document as the new one; swapping them would
  // turn every change around.
  const ImageComparison comparison = CompareImages(*other, gDocument.contents, gProgram.edition);
  ShowComparison(owner, std::filesystem::path(path).filename().string(), comparison.Lines());
  return true;
}

// Sets path only when a file was chosen; on false the caller's string is untouched.
bool ChooseAnotherFile(WindowId owner, std::string& path) {
  FileDialogRequest request = RadioFileOpenRequest(owner, "Compare With");
  if (!Platform().GetOpenFileName(request)) return false;
  path = request.path;
  return true;
}

// Rewrites the heading and the OK button of the shared backup list template. The rows must follow
// the order of gChoices, because CompareChosen finds the backup by its row number.
void LoadChoices(Dialog& dlg) {
  CenterDialog(dlg);
  dlg.SetTitle("Compare With");
  dlg.SetText(OpenBackupIds::kHeading, "Compare the document with a file or a backup:");
  dlg.AddItem(OpenBackupIds::kList, kAnotherFileRow);
  for (const BackupEntry& entry : gChoices)
    dlg.AddItem(OpenBackupIds::kList, BackupEntryText(entry));
  // Preselects the first backup when there is one, otherwise the file row.
  dlg.SetSelection(OpenBackupIds::kList, gChoices.empty() ? 0 : 1);
  dlg.SetText(kIdOk, "Compare");
  dlg.SetFocus(OpenBackupIds::kList);
}

// The chooser closes first, so the comparison window opens over the main window.
void CompareChosen(Dialog& dlg) {
  const int row = dlg.Selection(OpenBackupIds::kList);
  // The bound is > and not >= because of the extra row on top: with two backups, rows 0 to 2 are
  // valid. A negative row means nothing is selected.
  if (row < 0 || row > static_cast<int>(gChoices.size())) return;
  std::string path;
  if (row == 0) {
    if (!ChooseAnotherFile(dlg.Window(), path)) return;
  } else {
    path = gChoices[row - 1].path;
  }
  // On false the chooser stays open, so another row can be picked after a file that could not be
  // read.
  if (CompareDocumentWith(dlg.Window(), path)) dlg.End(0);
}

// "1 channel", "3 settings".
std::string Count(int count, const char* what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

bool DLGPROCCOMPARE(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: LoadComparison(dlg); return true;
    case Message::Command: return OnCompareCommand(dlg, msg.id);
    case Message::Close: dlg.End(0); return true;
    default: return false;
  }
}

bool DLGPROCCOMPAREWITH(Dialog& dlg, const Message& msg) {
  return BackupListDialog(dlg, msg, LoadChoices, CompareChosen);
}

// Fills gComparison before the dialog opens, since LoadComparison, saving and printing all read it
// from there, and empties it once the dialog has returned.
void ShowComparison(WindowId owner, const std::string& name, std::vector<std::string> lines) {
  gComparison = {"Compare with " + name, std::move(lines)};
  Platform().DialogBoxParam(owner, "DlgCompare", DLGPROCCOMPARE, 0);
  gComparison = {};
}

void CompareWith(WindowId owner) {
  gChoices = DescribeBackups(BackupFolder());
  // Unreadable backups go before the chooser is filled, so they get no row and the row numbers
  // still match gChoices.
  std::erase_if(gChoices, [](const BackupEntry& entry) { return !entry.readable; });
  // The chooser's template is the backup list's, with a row for any other file on top.
  Platform().DialogBoxParam(owner, "DlgOpenBackup", DLGPROCCOMPAREWITH, 0);
  gChoices.clear();
}

// Compares toWrite with the first listed backup that is marked readable, belongs to the current
// edition and can really be read. Later entries are not looked at. With no such backup the result
// is nullptr. The caller must not free the note.
const WriteChangesNote* WriteChangesAgainstLastRead(const DocumentData& toWrite) {
  gWriteComparison = {};
  for (const BackupEntry& entry : DescribeBackups(BackupFolder())) {
    if (!entry.readable || entry.edition != gProgram.edition) continue;
    auto backup = std::make_unique<DocumentData>();
    // A backup that fails to read is passed over and the next entry is tried.
    if (!ReadBackupQuietly(entry.path, *backup)) continue;
    const ImageComparison comparison = CompareImages(*backup, toWrite, gProgram.edition);
    gWriteComparison = {"the last read, " + entry.when, comparison.Lines()};
    // The two lines form one sentence, hence the comma at the end: "Against the last read, ...,"
    // and then, say, "this write changes 1 channel and 3 settings."
    gWriteNote.firstLine = "Against the last read, " + entry.when + ",";
    gWriteNote.secondLine =
        comparison.Same() ? "this write changes nothing."
                          : "this write changes " + Count(comparison.ChangedChannels(), "channel") +
                                " and " + Count(comparison.ChangedSettings(), "setting") + ".";
    // Reads gWriteComparison when it is called, not when the note is made, so that global has to
    // stay filled after this function returns. ShowComparison gets copies of the title and lines,
    // so the comparison can be opened repeatedly.
    gWriteNote.show = [](WindowId dialog) {
      ShowComparison(dialog, gWriteComparison.title, gWriteComparison.lines);
    };
    return &gWriteNote;
  }
  return nullptr;
}
