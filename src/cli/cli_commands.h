// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of tavrix-cli, one function each, in the files of the subsystems' CLI parts.
// Each gets the arguments after the command word and answers the exit status:
// 0 success, 1 failure (the message went to standard error), 2 usage error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

using CliArgs = std::vector<std::string>;

int CliNew(const CliArgs& args);        // new [--ft40] [--keypad 30|99] [--force] FILE
int CliCheck(const CliArgs& args);      // check FILE
int CliDump(const CliArgs& args);       // dump FILE
int CliChannels(const CliArgs& args);   // channels [--ft40] FILE
int CliList(const CliArgs& args);       // list [--ft40] FILE
int CliExportCsv(const CliArgs& args);  // export-csv [--ft40] FILE OUT.csv
int CliImportCsv(const CliArgs& args);  // import-csv [--ft40] FILE IN.csv [--start N] [--overwrite]
// diff [--ft40] A.rdf B.rdf: 0 the images are the same, 1 they differ, 2 trouble
int CliDiff(const CliArgs& args);
int CliBackups(const CliArgs& args);  // backups: the backups of radio reads, newest first
// read --port DEVICE [--ft40] [--retries N] [--force] [--no-backup] FILE
int CliRead(const CliArgs& args);
// write --port DEVICE [--ft40] [--template TEMPLATE] [--recovery --keypad 30|99] [--pace MS] FILE
int CliWrite(const CliArgs& args);

// Prints "tavrix-cli COMMAND: problem" and the command's usage line to standard error; answers 2.
int CliUsageError(std::string_view command, std::string_view problem);

class DocumentLock;
// For a command that rewrites FILE: holds the advisory lock on it (when it exists) until lock
// goes, saying on standard error when it waits for another command to finish with the file.
void LockDocumentFile(DocumentLock& lock, std::string_view command, const std::string& path);
