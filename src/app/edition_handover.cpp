// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the other edition's program on a file and ending this one.
#include "app/edition_handover.h"

#include <filesystem>

#include "image/program_state.h"
#include "link/comm_port.h"

namespace {

bool IsProgram(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  return !ec && fs::is_regular_file(status) &&
         (status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec |
                                  fs::perms::others_exec)) != fs::perms::none;
}

}  // namespace

std::vector<std::string> EditionProgramCommand(Edition edition, const std::string& programPath,
                                               const std::string& file) {
  namespace fs = std::filesystem;
  const fs::path self(programPath);
  const fs::path beside =
      self.parent_path() / (edition == Edition::Ft40 ? "ft40-tavrix" : "ft10-tavrix");
  std::vector<std::string> command;
  if (IsProgram(beside)) {
    command = {beside.string()};
  } else if (self.filename().string().find('4') == std::string::npos) {
    // A name without a "4" is the FT-10's unless /ft40 says otherwise.
    command = {programPath};
    if (edition == Edition::Ft40) command.emplace_back("/ft40");
  } else {
    return {};
  }
  if (gProgram.debugMode) command.emplace_back("/debug");
  if (gProgram.writePacing > 0) command.push_back("/s:" + std::to_string(gProgram.writePacing));
  command.push_back(file);
  return command;
}

bool OpenInEdition(Edition edition, const std::string& path) {
  const std::vector<std::string> command =
      EditionProgramCommand(edition, gProgram.programPath, path);
  const bool portWasOpen = IsPortOpen();
  ClosePort();
  if (command.empty() || !Platform().StartProgram(command)) {
    if (portWasOpen) OpenPort(gProgram.mainWindow, kCloneLineSettings);
    ShowMessage(gProgram.mainWindow, "Cannot start " + ProgramTitle(edition), gProgram.title);
    return false;
  }
  // The save question was answered before the file was chosen; it is not asked again.
  gDocument.changed = false;
  gProgram.handedOver = true;
  if (gProgram.mainWindow != kNoWindow) Platform().PostClose(gProgram.mainWindow);
  return true;
}
