// SPDX-License-Identifier: GPL-3.0-or-later
// Installing the build into a prefix of the test's own: the programs, the help pages, the stock
// channel lists and the desktop program's modules where the installed program looks for them, the
// desktop entries and the MIME type of radio data files registered for that prefix, the icon, the
// AppStream metainfo, the documentation, and manual pages for every program that carry the
// programs' own version.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "image/rdf_file.h"
#include "merge_print/stock_lists.h"
#include "pty_far_end.h"
#include "temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program without a shell, its output into a file; answers the exit status.
int RunProgram(std::vector<std::string> words, const std::string& outputPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    ::waitpid(pid, &status, 0);
    status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

class DesktopInstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TempFolder;
    prefix = folder->PathOf("prefix");
    const std::string log = folder->PathOf("install.log");
    status =
        RunProgram({TAVRIX_CMAKE_COMMAND, "--install", TAVRIX_BINARY_DIR, "--prefix", prefix}, log);
    installLog = TempFolder::ReadText(log);
  }
  static void TearDownTestSuite() { delete folder; }

  static std::string Installed(const std::string& relative) { return prefix + "/" + relative; }
  static bool HasDesktopProgram() { return fs::exists(TAVRIX_BINARY_DIR "/ft10-tavrix"); }

  static inline TempFolder* folder = nullptr;
  static inline std::string prefix;
  static inline int status = -1;
  static inline std::string installLog;
};

TEST_F(DesktopInstallTest, ProgramsGoToBinAndTheInstalledProgramFindsItsHelpPages) {
  ASSERT_EQ(status, 0) << installLog;
  EXPECT_TRUE(fs::is_regular_file(Installed("bin/tavrix-cli")));
  for (const char* edition : {"ft10", "ft40"}) {
    EXPECT_TRUE(fs::is_regular_file(Installed("share/tavrix/help/") + edition + "/contents.html"));
  }
  EXPECT_EQ(FindHelpFolder(Installed("bin/ft10-tavrix"), Edition::Ft10),
            Installed("share/tavrix/help/ft10"));
  EXPECT_EQ(FindHelpFolder(Installed("bin/ft40-tavrix"), Edition::Ft40),
            Installed("share/tavrix/help/ft40"));
  if (!HasDesktopProgram()) GTEST_SKIP() << "the desktop program is not part of this build";
  EXPECT_TRUE(fs::is_regular_file(Installed("bin/ft10-tavrix")));
  // The FT-40 edition is the same program under its own name.
  ASSERT_TRUE(fs::is_symlink(Installed("bin/ft40-tavrix")));
  EXPECT_EQ(fs::read_symlink(Installed("bin/ft40-tavrix")), "ft10-tavrix");
}

TEST_F(DesktopInstallTest, TheInstalledProgramFindsTheStockListsOfBothEditions) {
  ASSERT_EQ(status, 0) << installLog;
  for (const Edition edition : {Edition::Ft10, Edition::Ft40}) {
    const std::string program = edition == Edition::Ft40 ? "bin/ft40-tavrix" : "bin/ft10-tavrix";
    EXPECT_EQ(FindStockFolder(Installed(program), edition), Installed("share/tavrix/stock"));
    for (const StockList& list : StockListsOf(edition)) {
      EXPECT_TRUE(fs::is_regular_file(Installed("share/tavrix/stock/") + std::string(list.file)))
          << list.file;
    }
  }
}

TEST_F(DesktopInstallTest, EachEditionHasADesktopEntryThatOpensRadioDataFiles) {
  ASSERT_EQ(status, 0) << installLog;
  if (!HasDesktopProgram()) GTEST_SKIP() << "the desktop program is not part of this build";
  const struct {
    const char* file;
    const char* name;
    const char* exec;
  } entries[] = {{TAVRIX_APP_ID ".ft10.desktop", "Name=FT-10 Tavrix", "Exec=ft10-tavrix %f"},
                 {TAVRIX_APP_ID ".ft40.desktop", "Name=FT-40 Tavrix", "Exec=ft40-tavrix %f"}};
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.file);
    std::istringstream text(TempFolder::ReadText(Installed("share/applications/") + entry.file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    auto has = [&](const std::string& line) {
      return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "[Desktop Entry]");
    EXPECT_TRUE(has(entry.name));
    EXPECT_TRUE(has(entry.exec));
    EXPECT_TRUE(has("Icon=tavrix"));
    EXPECT_TRUE(has("MimeType=application/x-tavrix-rdf;"));
    EXPECT_TRUE(has("Categories=Network;HamRadio;"));  // one main category
  }
  // Registered for the prefix, so the file manager of a user who installed into ~/.local offers
  // the program for radio data files at once.
  const std::string handlers = TempFolder::ReadText(Installed("share/applications/mimeinfo.cache"));
  EXPECT_NE(handlers.find("application/x-tavrix-rdf=" TAVRIX_APP_ID ".ft10.desktop;" TAVRIX_APP_ID
                          ".ft40.desktop;"),
            std::string::npos)
      << handlers;
  // Software centres find the program under its id, with both launchers and the file type.
  const std::string metainfo =
      TempFolder::ReadText(Installed("share/metainfo/" TAVRIX_APP_ID ".metainfo.xml"));
  EXPECT_NE(metainfo.find("<id>" TAVRIX_APP_ID "</id>"), std::string::npos);
  EXPECT_NE(metainfo.find("<mediatype>application/x-tavrix-rdf</mediatype>"), std::string::npos);
  EXPECT_NE(metainfo.find("<release version=\"" TAVRIX_VERSION "\""), std::string::npos);
}

TEST_F(DesktopInstallTest, TheMimeTypeKnowsRadioDataFilesByNameAndByTheirFirstFourBytes) {
  ASSERT_EQ(status, 0) << installLog;
  const std::string xml = TempFolder::ReadText(Installed("share/mime/packages/tavrix.xml"));
  EXPECT_NE(xml.find("<mime-type type=\"application/x-tavrix-rdf\">"), std::string::npos);
  EXPECT_NE(xml.find("<glob pattern=\"*.rdf\"/>"), std::string::npos);
  // The magic is the header's "RDF" and zero byte, as one big-endian number.
  char magic[11];
  std::snprintf(magic, sizeof magic, "0x%02X%02X%02X%02X", kRdfMagic[0], kRdfMagic[1], kRdfMagic[2],
                kRdfMagic[3]);
  EXPECT_NE(xml.find("<match type=\"big32\" offset=\"0\" value=\"" + std::string(magic) + "\"/>"),
            std::string::npos)
      << magic;
  // Registered for the prefix: the shared MIME database there knows the pattern.
  EXPECT_NE(
      TempFolder::ReadText(Installed("share/mime/globs2")).find("application/x-tavrix-rdf:*.rdf"),
      std::string::npos);
}

TEST_F(DesktopInstallTest, TheIconIsThereScalableAndAt48Pixels) {
  ASSERT_EQ(status, 0) << installLog;
  EXPECT_NE(
      TempFolder::ReadText(Installed("share/icons/hicolor/scalable/apps/tavrix.svg")).find("<svg"),
      std::string::npos);
  const TempFolder::Bytes png =
      TempFolder::ReadBytes(Installed("share/icons/hicolor/48x48/apps/tavrix.png"));
  ASSERT_GE(png.size(), 24u) << "rsvg-convert (librsvg2-bin) renders the pixel sizes";
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  const auto be32 = [&](std::size_t at) {
    return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
  };
  EXPECT_EQ(be32(16), 48);  // IHDR width
  EXPECT_EQ(be32(20), 48);  // and height
}

TEST_F(DesktopInstallTest, TheManualPageDescribesEveryCommandOfTavrixCli) {
  ASSERT_EQ(status, 0) << installLog;
  const std::string pagePath = folder->PathOf("tavrix-cli.1");
  ASSERT_EQ(RunProgram({"gzip", "-dc", Installed("share/man/man1/tavrix-cli.1.gz")}, pagePath), 0);
  const std::string page = TempFolder::ReadText(pagePath);
  const std::string usagePath = folder->PathOf("usage.txt");
  ASSERT_EQ(RunProgram({TAVRIX_CLI_PATH, "--help"}, usagePath), 0);
  std::istringstream usage(TempFolder::ReadText(usagePath));
  int commands = 0;
  bool listing = false;
  for (std::string line; std::getline(usage, line);) {
    if (line == "commands:") {
      listing = true;
      continue;
    }
    if (!listing || line.size() < 3) continue;
    const std::string command = line.substr(2, line.find(' ', 2) - 2);
    ++commands;
    // Each command is a tagged paragraph of its own: ".TP", then ".B"/".BR"/".BI" and its name.
    const bool described = page.find("\n.TP\n.BR " + command + " ") != std::string::npos ||
                           page.find("\n.TP\n.BI " + command + " ") != std::string::npos;
    EXPECT_TRUE(described) << "tavrix-cli " << command
                           << " is not described in desktop/tavrix-cli.1";
  }
  EXPECT_GE(commands, 6);
}

// Every program answers --version with the project's version and --help with its usage, the
// desktop program without a display, and each has a manual page of that same version.
TEST_F(DesktopInstallTest, EveryProgramTellsItsVersionAndUsageAndHasAManualPage) {
  ASSERT_EQ(status, 0) << installLog;
  std::vector<std::string> programs{"tavrix-cli"};
  if (HasDesktopProgram()) programs.insert(programs.end(), {"ft10-tavrix", "ft40-tavrix"});
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    const std::string out = folder->PathOf(program + ".out");
    const std::vector<std::string> noDisplay{
        "env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
    auto run = [&](const std::string& option) {
      std::vector<std::string> words = noDisplay;
      words.push_back(Installed("bin/" + program));
      words.push_back(option);
      EXPECT_EQ(RunProgram(words, out), 0) << option;
      return TempFolder::ReadText(out);
    };
    const std::string version = run("--version");
    EXPECT_EQ(version.substr(0, version.find('\n')), program + " (Tavrix) " TAVRIX_VERSION);
    EXPECT_NE(version.find("GPL version 3 or later"), std::string::npos);
    const std::string usage = run("--help");
    EXPECT_EQ(usage.rfind("usage: " + program + " ", 0), 0u) << usage;

    const std::string page = folder->PathOf(program + ".1");
    ASSERT_EQ(RunProgram({"gzip", "-dc", Installed("share/man/man1/" + program + ".1.gz")}, page),
              0);
    const std::string text = TempFolder::ReadText(page);
    EXPECT_NE(text.find("\"Tavrix " TAVRIX_VERSION "\""), std::string::npos) << text.substr(0, 80);
  }
  if (HasDesktopProgram()) {
    EXPECT_NE(TempFolder::ReadText(folder->PathOf("ft40-tavrix.out")).find("FT-40"),
              std::string::npos);
  }
  // The licence and the changelog travel with the documentation.
  EXPECT_EQ(
      TempFolder::ReadText(Installed("share/doc/tavrix/copyright")).rfind("Format: https://", 0),
      0u);
  EXPECT_TRUE(fs::is_regular_file(Installed("share/doc/tavrix/changelog.gz")));
}

// The desktop program's printing and serial modules go into a folder of its own under the library
// folder, readable and not executable; the installed program, told by its profile to open a port
// at start-up, loads its serial module from there once its window is drawn.
TEST_F(DesktopInstallTest, TheInstalledProgramLoadsItsSerialModuleFromItsOwnLibraryFolder) {
  ASSERT_EQ(status, 0) << installLog;
  if (!HasDesktopProgram()) GTEST_SKIP() << "the desktop program is not part of this build";
  std::vector<fs::path> modules;
  for (const auto& entry : fs::recursive_directory_iterator(Installed("lib"))) {
    if (entry.path().extension() == ".so") modules.push_back(entry.path());
  }
  std::sort(modules.begin(), modules.end());
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0].filename(), "tavrix-qt-print.so");
  EXPECT_EQ(modules[1].filename(), "tavrix-qt-serial.so");
  for (const fs::path& module : modules) {
    EXPECT_EQ(module.parent_path().filename(), "tavrix") << module;
    EXPECT_EQ(fs::status(module).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read)
        << module;
  }

  FarEnd far;
  ASSERT_FALSE(far.Path().empty());
  const std::string profile = folder->PathOf("modules.ini");
  std::ofstream(profile) << "[FT-10 Tavrix]\nCom=1\nUseTemplate=0\n[Ports]\nCOM1=" << far.Path()
                         << "\n";
  const std::string runtime = folder->PathOf("runtime");
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("TAVRIX_PROFILE", profile.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_CONFIG_HOME", folder->PathOf("config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    const std::string program = Installed("bin/ft10-tavrix");
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const std::string maps = "/proc/" + std::to_string(pid) + "/maps";
  bool loaded = false;
  for (int wait = 0; wait < 2000 && !loaded; ++wait) {
    loaded = TempFolder::ReadText(maps).find(modules[1].string()) != std::string::npos;
    if (!loaded) ::usleep(10000);
  }
  const std::string mapped = TempFolder::ReadText(maps);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_TRUE(loaded);
  // Nothing is printed, so the printing module stays where it is.
  EXPECT_EQ(mapped.find(modules[0].string()), std::string::npos);
}

}  // namespace
