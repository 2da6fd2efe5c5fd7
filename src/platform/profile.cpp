// SPDX-License-Identifier: GPL-3.0-or-later
// The INI profile. Reading looks a key up line by line; writing rewrites the file through a
// temporary file and a rename, changing only the one line (or adding the key or the section), so
// every other section, key, comment and blank line survives as it was.
#include "platform/profile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::string Trim(std::string_view s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

// Section and key names compare without regard to the case of ASCII letters, as the classic
// profile functions do.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

bool SectionHeader(const std::string& line, std::string* name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  *name = t.substr(1, t.size() - 2);
  return true;
}

// A "key=value" line (not a comment); answers the trimmed key and value.
bool KeyLine(const std::string& line, std::string* key, std::string* value) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '#') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  *key = Trim(std::string_view(t).substr(0, eq));
  *value = Trim(std::string_view(t).substr(eq + 1));
  return true;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::string ProfilePath() {
  if (const char* p = std::getenv("TAVRIX_PROFILE"); p != nullptr && *p != '\0') return p;
  std::string base;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x != nullptr && *x == '/') {
    base = x;
  } else if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0') {
    base = std::string(h) + "/.config";
  } else {
    base = ".";
  }
  return base + "/tavrix/win.ini";
}

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view def) {
  bool inSection = false;
  for (const std::string& line : ReadLines(ProfilePath())) {
    std::string name;
    std::string k;
    std::string v;
    if (SectionHeader(line, &name)) {
      inSection = SameName(name, section);
    } else if (inSection && KeyLine(line, &k, &v) && SameName(k, key)) {
      return v;
    }
  }
  return std::string(def);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string path = ProfilePath();
  std::vector<std::string> lines = ReadLines(path);
  const std::string newLine = std::string(key) + "=" + std::string(value);

  bool inSection = false;
  bool written = false;
  int sectionEnd = -1;  // index after the last non-blank line of our section
  for (size_t i = 0; i < lines.size() && !written; ++i) {
    std::string name;
    std::string k;
    std::string v;
    if (SectionHeader(lines[i], &name)) {
      inSection = SameName(name, section);
      if (inSection) sectionEnd = static_cast<int>(i) + 1;
    } else if (inSection) {
      if (KeyLine(lines[i], &k, &v) && SameName(k, key)) {
        lines[i] = newLine;
        written = true;
      } else if (!Trim(lines[i]).empty()) {
        sectionEnd = static_cast<int>(i) + 1;
      }
    }
  }
  if (!written) {
    if (sectionEnd >= 0) {
      lines.insert(lines.begin() + sectionEnd, newLine);
    } else {
      if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
      lines.push_back("[" + std::string(section) + "]");
      lines.push_back(newLine);
    }
  }

  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const std::string& line : lines) out << line << '\n';
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}
