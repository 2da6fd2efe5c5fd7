// SPDX-License-Identifier: GPL-3.0-or-later
// The user's profile: an INI file of sections and keys, standing in for WIN.INI. It lives at
// $TAVRIX_PROFILE when that is set (tests use it), else $XDG_CONFIG_HOME/tavrix/win.ini (normally
// ~/.config/tavrix/win.ini). Writing a key keeps every other section, key and comment.
#pragma once

#include <string>
#include <string_view>

std::string ProfilePath();
// The value of key in section, or def when the file, the section or the key is absent.
std::string GetProfileString(std::string_view section, std::string_view key, std::string_view def);
// Sets key in section, creating the file, the section or the key as needed; false when the file
// cannot be written (the old file is then left as it was).
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
