// SPDX-License-Identifier: GPL-3.0-or-later
// The printing and serial modules as the desktop program loads them on first use: the build's own
// module files print a listing and carry bytes over a line, and a module that is missing, is no
// module at all or lacks its factory leaves its service unavailable with the reason, shown to the
// user, and nothing else happens.
#include "platform/qt/qt_modules.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../channel_fixture.h"
#include "../pty_far_end.h"
#include "../temp_folder.h"
#include "image/program_state.h"
#include "link/comm_port.h"
#include "link/link_state.h"
#include "merge_print/merge_print.h"
#include "qt_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kBuiltPrinting = TAVRIX_MODULE_BUILD_DIR "/" + std::string(kPrintingModuleFile);
const std::string kBuiltSerial = TAVRIX_MODULE_BUILD_DIR "/" + std::string(kSerialModuleFile);

class QtModulesTest : public QtBackendTest {
 protected:
  QtModulesTest() {
    pdf = folder.PathOf("listing.pdf");
    ::setenv("TAVRIX_PRINT_TO_PDF", pdf.c_str(), 1);
    SetEdition(Edition::Ft10);
    gDocument.contents = EmptyRadio(99);
    SetBankCounts(gDocument.contents, {99});
    gDocument.documentName = "CLUB.RDF";
  }
  ~QtModulesTest() override { ::unsetenv("TAVRIX_PRINT_TO_PDF"); }

  // Prints the channel list through the module at path; answers the message box shown instead,
  // empty when none was.
  MessageBoxView PrintThrough(const std::string& path) {
    QtWindows& windows = backend.Windows();
    backend.SetPrinting(PrintingOnFirstUse(
        path, [&windows](WindowId id) { return windows.Widget(id); }, backend));
    MessageBoxView shown;
    constexpr int kWaitMs = 500;
    RunWhenMessageBoxOpens(
        [&] {
          shown = OpenMessageBoxView();
          UserAnswerMessageBox("OK");
        },
        kWaitMs);
    PrintChannelList(kNoWindow);
    ProcessEventsFor(shown.text.empty() ? kWaitMs + 100 : 0);  // the watch ends before shown does
    return shown;
  }

  TempFolder folder;
  std::string pdf;
};

TEST_F(QtModulesTest, TheBuiltPrintingModulePrintsTheListing) {
  EXPECT_TRUE(PrintThrough(kBuiltPrinting).text.empty());
  EXPECT_EQ(TempFolder::ReadText(pdf).substr(0, 5), "%PDF-");
}

TEST_F(QtModulesTest, TheBuiltSerialModuleOpensThePortAndPutsBytesOnTheLine) {
  CommOnFirstUse comm(kBuiltSerial);
  SetCommService(&comm);
  FarEnd far;
  gCommPort.deviceOverrides[1] = far.Path();
  gProfile.com = 1;
  ASSERT_TRUE(OpenPort(kNoWindow, kCloneLineSettings));
  const std::uint8_t ack = 0x06;
  EXPECT_EQ(Comm().Write(PortDeviceId(), &ack, 1), 1);
  EXPECT_EQ(far.Take(), FarEnd::Bytes{0x06});
  EXPECT_TRUE(Comm().Present(PortDeviceId()));
  ClosePort();
  SetCommService(nullptr);
}

// Each kind of unusable module, made in the test's folder under the module's own name.
struct BadModule {
  const char* kind;
  std::string (*make)(const TempFolder& folder, const std::string& file);
  const char* reason;  // what the loader says about it, beside the file's path
};

const BadModule kBadModules[] = {
    {.kind = "missing",
     .make = [](const TempFolder& folder, const std::string& file) { return folder.PathOf(file); },
     .reason = "No such file or directory"},
    {.kind = "not a shared object",
     .make =
         [](const TempFolder& folder, const std::string& file) {
           const std::string text(200, 'x');
           return folder.Write(file, TempFolder::Bytes(text.begin(), text.end()));
         },
     .reason = "invalid ELF header"},
    // The other module: a shared object that loads but has no factory of this name.
    {.kind = "without its factory",
     .make =
         [](const TempFolder& folder, const std::string& file) {
           const std::string other = file == kSerialModuleFile ? kBuiltPrinting : kBuiltSerial;
           fs::copy_file(other, folder.PathOf(file));
           return folder.PathOf(file);
         },
     .reason = "undefined symbol: TavrixQt"},
};

TEST_F(QtModulesTest, AnUnusablePrintingModuleIsReportedWhenPrintingAndNothingIsPrinted) {
  for (const BadModule& bad : kBadModules) {
    SCOPED_TRACE(bad.kind);
    TempFolder modules;
    const std::string path = bad.make(modules, kPrintingModuleFile);
    const MessageBoxView shown = PrintThrough(path);
    EXPECT_EQ(shown.caption, "Printing");
    EXPECT_NE(shown.text.find("Printing is not available"), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find(path), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find(bad.reason), std::string::npos) << shown.text;
    EXPECT_FALSE(fs::exists(pdf));
    // Asked again, it says so again; the preview too.
    MessageBoxView again;
    RunWhenMessageBoxOpens([&] {
      again = OpenMessageBoxView();
      UserAnswerMessageBox("OK");
    });
    PreviewChannelList(kNoWindow);
    EXPECT_EQ(again.text, shown.text);
  }
}

TEST_F(QtModulesTest, AnUnusableSerialModuleListsNoDeviceAndThePortSaysWhyItCannotOpen) {
  for (const BadModule& bad : kBadModules) {
    SCOPED_TRACE(bad.kind);
    TempFolder modules;
    const std::string path = bad.make(modules, kSerialModuleFile);
    CommOnFirstUse comm(path);
    SetCommService(&comm);
    EXPECT_TRUE(Comm().Devices().empty());
    FarEnd far;
    gCommPort.deviceOverrides[1] = far.Path();
    gProfile.com = 1;
    std::string shown;
    RunWhenMessageBoxOpens([&] {
      shown = OpenMessageBoxText();
      UserAnswerMessageBox("OK");
    });
    EXPECT_FALSE(OpenPort(kNoWindow, kCloneLineSettings));
    // The device is named as the user gave it.
    EXPECT_EQ(shown.rfind(far.Path() + ": Cannot open port.\nthe serial port module", 0), 0u)
        << shown;
    EXPECT_NE(shown.find(path), std::string::npos) << shown;
    EXPECT_NE(shown.find(bad.reason), std::string::npos) << shown;
    EXPECT_FALSE(IsPortOpen());
    SetCommService(nullptr);
  }
}

// The module beside the program is the build tree's; without one there, the installed folder is
// the place, relative to the program.
TEST_F(QtModulesTest, TheModuleIsLookedForBesideTheProgramThenWhereTheInstallPutsIt) {
  const std::string program = folder.PathOf("bin");
  fs::create_directory(program);
  const std::string installed = ModulePathFor(program, kSerialModuleFile);
  EXPECT_EQ(installed.rfind(folder.Path().string() + "/", 0), 0u) << installed;
  EXPECT_NE(installed, program + "/" + kSerialModuleFile);
  EXPECT_EQ(fs::path(installed).filename(), kSerialModuleFile);
  folder.Write("bin/" + std::string(kSerialModuleFile), {});
  EXPECT_EQ(ModulePathFor(program, kSerialModuleFile), program + "/" + kSerialModuleFile);
}

}  // namespace
