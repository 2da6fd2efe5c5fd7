// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the program keeps copies in: the backups of what the radio sent, and the previous
// contents of a file while a save rewrites it in place. It sits with the file writer, which
// needs it, rather than with the backups, which the writer must not include.
#pragma once

#include <string>

// $XDG_DATA_HOME/tavrix/backups when that is an absolute path, else $HOME/.local/share/...
std::string BackupFolder();
