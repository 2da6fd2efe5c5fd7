// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up in its fixed order: the single-instance check, the edition, the help folder, the
// profile, the optional 3-D controls library, the main window and its panel, the switches, the
// port, the first document and the first-run hint; then the message loop and the clean-up.
#include "app/startup.h"

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/main_window.h"
#include "app/program_reset.h"
#include "app/recent_files.h"
#include "app/settings_panel.h"
#include "diag/debug_tools.h"
#include "image/document_lifecycle.h"
#include "image/program_state.h"
#include "link/comm_port.h"
#include "merge_print/stock_lists.h"
#include "platform/profile.h"
#include "resources/dialog_templates.h"
#include "resources/main_menu.h"

namespace {

constexpr const char* kMainWindowClass = "FT10MainWin";
constexpr std::int32_t kAnyFrequencyLow = 60000000;
constexpr std::int32_t kAnyFrequencyHigh = 999999999;

// The optional 3-D controls library, bound by name at run time. When it is missing, incomplete
// or refuses to register, the program runs with plain controls and says nothing.
struct Controls3d {
  void* library = nullptr;
  using Entry = int (*)(void*);
  Entry unregister = nullptr;

  void Load() {
    library = dlopen("libctl3dv2.so", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return;
    auto entry = [&](const char* name) { return reinterpret_cast<Entry>(dlsym(library, name)); };
    Entry registerFn = entry("Ctl3dRegister");
    Entry autoSubclass = entry("Ctl3dAutoSubclass");
    Entry colorChange = entry("Ctl3dColorChange");
    unregister = entry("Ctl3dUnregister");
    if (registerFn == nullptr || autoSubclass == nullptr || colorChange == nullptr ||
        unregister == nullptr || registerFn(nullptr) == 0) {
      Release();
      return;
    }
    autoSubclass(nullptr);
  }
  void Unload() {
    if (library == nullptr) return;
    unregister(nullptr);
    Release();
  }
  void Release() {
    dlclose(library);
    library = nullptr;
    unregister = nullptr;
  }
};

std::string UserName() {
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr) {
    return pw->pw_name;
  }
  const char* user = std::getenv("USER");
  return user != nullptr ? user : "";
}

// The profile's path goes into the key as a hash: the key must stay a plain name.
std::string PathDigest(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

// A key's first character, the way the profile's flags are read.
char FirstChar(const std::string& value) {
  return value.empty() ? '\0' : value[0];
}

}  // namespace

bool CreateMainWindowAndPanel() {
  MainWindowSpec spec;
  spec.className = kMainWindowClass;
  spec.title = gProgram.title;
  spec.menu = &kMainMenu;
  spec.iconName = "Ft10Icon";
  spec.proc = WNDPROCMAIN;
  const WindowId window = Platform().CreateMainWindow(spec);
  if (window == kNoWindow) {
    ShowMessage(kNoWindow, "Cannot create window", "Error", MsgButtons::Ok, MsgIcon::None);
    return false;
  }
  gProgram.mainWindow = window;
  gProgram.panel = Platform().CreateModeless(window, "DlgMain", DLGPROCMAIN, 0);
  return true;
}

namespace {

struct DebugMenuItem {
  const char* text;
  int id;
};
// In the order they appear, each inserted just before "E&xit".
constexpr std::array<DebugMenuItem, 4> kDebugMenuItems{{
    {"&1 List Doc", kCmdListDocument},
    {"&2 Reference Copy", kCmdReferenceCopy},
    {"&3 Reference Compare", kCmdReferenceCompare},
    {"&4 Edit", kCmdDebugEdit},
}};

void ShowFirstRunHint() {
  if (!gProfile.useTemplate || !gProfile.templateFile.empty()) return;
  ShowMessage(gProgram.mainWindow,
              "One of the first things you should do\nis create a template file.\n"
              "Select Help|Contents for instructions.",
              gProgram.title, MsgButtons::Ok, MsgIcon::None);
}

}  // namespace

void AddDebugMenuItems(WindowId mainWindow) {
  for (const DebugMenuItem& item : kDebugMenuItems) {
    Platform().InsertMenuItem(mainWindow, kCmdExit, item.text, item.id);
  }
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  bool pacingSeen = false;
  for (const std::string& arg : args) {
    if (arg == "/ft40") {
      result.ft40 = true;
    } else if (arg == "/debug") {
      result.debug = true;
    } else if (arg == "/s" || arg.starts_with("/s:")) {
      if (pacingSeen) continue;
      pacingSeen = true;
      if (arg.size() > 3 && arg[3] >= '0' && arg[3] <= '9') result.writePacing = arg[3] - '0';
    } else if (result.file.empty()) {
      result.file = arg;
    }
  }
  return result;
}

Edition EditionFor(const std::string& exePath, const CommandLine& commandLine) {
  const size_t slash = exePath.rfind('/');
  const std::string name = slash == std::string::npos ? exePath : exePath.substr(slash + 1);
  const bool ft40 = name.find('4') != std::string::npos || commandLine.ft40;
  return ft40 ? Edition::Ft40 : Edition::Ft10;
}

namespace {

// The folder sub of what the program ships beside it: next to the program in the build tree, or
// under ../share/tavrix when installed, whichever holds the file marker; else the one next to the
// program. No folder of the build that made the program is compiled in.
std::string FindProgramDataFolder(const std::string& exePath, const std::filesystem::path& sub,
                                  const std::string& marker) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::weakly_canonical(fs::absolute(exePath, ec), ec);
  const fs::path exeDir = exe.parent_path();
  const std::vector<fs::path> candidates{
      exeDir / sub,
      exeDir.parent_path() / "share" / "tavrix" / sub,
  };
  for (const fs::path& candidate : candidates) {
    if (fs::is_regular_file(candidate / marker, ec)) {
      return candidate.lexically_normal().string();
    }
  }
  return candidates.front().lexically_normal().string();
}

}  // namespace

std::string FindHelpFolder(const std::string& exePath, Edition edition) {
  const std::string folder = edition == Edition::Ft40 ? "ft40" : "ft10";
  return FindProgramDataFolder(exePath, std::filesystem::path("help") / folder, "contents.html");
}

std::string FindStockFolder(const std::string& exePath, Edition edition) {
  return FindProgramDataFolder(exePath, "stock", std::string(StockListsOf(edition).front().file));
}

std::string InstanceKey() {
  std::error_code ec;
  const std::string profile = std::filesystem::absolute(ProfilePath(), ec).string();
  return std::string(kMainWindowClass) + "-" + UserName() + "-" + PathDigest(profile);
}

void LoadProfileSettings() {
  const std::string& section = gProgram.title;
  const long com = std::strtol(GetProfileString(section, "Com", "0").c_str(), nullptr, 10);
  const int port = static_cast<std::int16_t>(static_cast<std::uint16_t>(com & 0xFFFF));
  gProfile.com = port < 0 ? 0 : port;
  gProfile.dataDir = GetProfileString(section, "DataDir", "");
  gProfile.templateFile = GetProfileString(section, "TemplateFile", "");
  gProfile.keypad = FirstChar(GetProfileString(section, "Keypad", "0")) != '0';
  gProfile.useTemplate = FirstChar(GetProfileString(section, "UseTemplate", "X")) != '0';
  const char anyFrequency = FirstChar(GetProfileString(section, "AllowAnyFrequency", "X"));
  if (anyFrequency == 'X') WriteProfileString(section, "AllowAnyFrequency", "0");
  gProfile.allowAnyFrequency = anyFrequency == '1';
  if (gProfile.allowAnyFrequency) {
    gProgram.lowLimit = kAnyFrequencyLow;
    gProgram.highLimit = kAnyFrequencyHigh;
  }
}

int TavrixMain(const std::vector<std::string>& args, const std::string& exePath) {
  RegisterProgramDialogTemplates();
  ConnectApplicationHooks();
  const CommandLine commandLine = ParseCommandLine(args);
  // A file named to a second start goes to the copy already running, with the path this start
  // would have opened.
  const std::string handedFile =
      commandLine.file.empty() ? std::string() : CommandLineDocumentPath(commandLine.file);
  if (Platform().ActivateRunningInstance(InstanceKey(), handedFile, OpenHandedOverFile)) return -1;

  const Edition edition = EditionFor(exePath, commandLine);
  SetEdition(edition);
  gProgram.programPath = exePath;
  gProgram.helpPath = FindHelpFolder(exePath, edition);
  gProgram.stockPath = FindStockFolder(exePath, edition);
  LoadProfileSettings();

  Controls3d controls3d;
  controls3d.Load();

  if (!CreateMainWindowAndPanel()) {
    controls3d.Unload();
    return -1;
  }
  const WindowId mainWindow = gProgram.mainWindow;
  if (commandLine.debug) {
    gProgram.debugMode = true;
    AddDebugMenuItems(mainWindow);
  }
  LoadRecentFiles();
  gProgram.writePacing = commandLine.writePacing;

  NewDocument();
  OpenFromCommandLine(commandLine.file);
  // The port (its failure message first, as ever) and the hint wait until the main window is on
  // the screen: the desktop loads its serial code when the port is first opened, and the window
  // needs neither to show. A copy that handed its file to the other edition's program ends
  // without either: the port is the new copy's.
  Platform().AfterFirstPaint([mainWindow] {
    if (gProgram.handedOver) return;
    OpenPort(mainWindow, kCloneLineSettings);
    ShowFirstRunHint();
  });

  const int exitCode = Platform().RunMessageLoop();

  DestroyDebugOutputWindow();
  ClosePort();
  controls3d.Unload();
  gProgram.mainWindow = kNoWindow;
  gProgram.panel = kNoWindow;
  return exitCode;
}
