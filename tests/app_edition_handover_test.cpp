// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file of the other edition: the question, handing the file to that edition's program
// (beside this one, or this one with /ft40) and ending this copy, opening it here anyway, or not
// at all; and what happens when no program can take it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/edition_handover.h"
#include "app_fixture.h"
#include "image/document_lifecycle.h"
#include "link/comm_port.h"
#include "platform/headless/test_line.h"

namespace {

class EditionHandoverTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartProgram();
    SetCommService(&line);
    line.AddDevice({"/dev/ttyUSB0", "FT232R USB UART", true});
    gProfile.com = 1;
    ASSERT_TRUE(OpenPort(kNoWindow, kCloneLineSettings));
    gProgram.programPath = folder.PathOf("bin/ft10-tavrix");
  }
  void TearDown() override {
    ClosePort();
    SetCommService(nullptr);
    AppFixture::TearDown();
  }

  std::string WriteFileOf(Edition edition, const std::string& name) {
    DocumentData doc;
    MakeNewDocumentContents(doc, edition, false);
    const std::string path = folder.PathOf(name);
    EXPECT_EQ(WriteRadioDataFile(path, doc), WriteResult::Ok);
    return path;
  }
  void PutProgram(const std::string& name) {
    const std::string path = folder.Write(name, TempFolder::Bytes(4, 0x7F));
    ::chmod(path.c_str(), 0755);
  }

  TestLine line;
};

const char* kQuestion = "uhf.rdf is a file of the FT-40.\nOpen it in FT-40 Tavrix?";

TEST_F(EditionHandoverTest, YesStartsTheFt40ProgramBesideThisOneOnTheFileAndEndsThisCopy) {
  std::filesystem::create_directories(folder.PathOf("bin"));
  PutProgram("bin/ft40-tavrix");
  const std::string path = WriteFileOf(Edition::Ft40, "uhf.rdf");
  gDocument.changed = true;  // the user answered the save question with No before choosing
  backend.QueueAnswer(kIdYes);
  const size_t postedBefore = backend.PostedCount();

  EXPECT_FALSE(OpenDocumentFile(path, "uhf.rdf", DocumentFileNameOffset(path)));
  ASSERT_EQ(backend.Boxes().size(), 1u);
  EXPECT_EQ(LastBox().text, kQuestion);
  EXPECT_EQ(LastBox().caption, "FT-10 Tavrix");
  EXPECT_EQ(LastBox().buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(LastBox().icon, MsgIcon::Question);
  EXPECT_EQ(backend.StartedPrograms(),
            (std::vector<std::vector<std::string>>{{folder.PathOf("bin/ft40-tavrix"), path}}));
  // The port is the new copy's to open; this one closes its window without asking again.
  EXPECT_FALSE(IsPortOpen());
  EXPECT_FALSE(line.IsOpen("/dev/ttyUSB0"));
  EXPECT_FALSE(gDocument.changed);
  EXPECT_EQ(backend.PostedCount(), postedBefore + 1);
  EXPECT_EQ(gDocument.documentName, kNewDocumentName);
}

TEST_F(EditionHandoverTest, WithoutAProgramBesideThisOneStartsItselfWithTheFt40Switch) {
  gProgram.debugMode = true;
  const std::string path = WriteFileOf(Edition::Ft40, "uhf.rdf");
  backend.QueueAnswer(kIdYes);
  OpenFromCommandLine(path);
  EXPECT_EQ(backend.StartedPrograms(),
            (std::vector<std::vector<std::string>>{
                {folder.PathOf("bin/ft10-tavrix"), "/ft40", "/debug", path}}));
}

TEST_F(EditionHandoverTest, NoOpensTheFileHereAndCancelOpensNothing) {
  const std::string path = WriteFileOf(Edition::Ft40, "uhf.rdf");
  backend.QueueAnswer(kIdCancel);
  EXPECT_FALSE(OpenDocumentFile(path, "uhf.rdf", DocumentFileNameOffset(path)));
  EXPECT_EQ(gDocument.documentName, kNewDocumentName);
  EXPECT_TRUE(IsPortOpen());

  backend.QueueAnswer(kIdNo);
  EXPECT_TRUE(OpenDocumentFile(path, "uhf.rdf", DocumentFileNameOffset(path)));
  EXPECT_EQ(gDocument.documentName, "uhf.rdf");
  EXPECT_EQ(Title(), "FT-10 Tavrix - uhf.rdf");
  EXPECT_TRUE(backend.StartedPrograms().empty());
  EXPECT_TRUE(IsPortOpen());
}

TEST_F(EditionHandoverTest, AFileOfThisEditionOpensWithoutAQuestion) {
  const std::string path = WriteFileOf(Edition::Ft10, "vhf.rdf");
  EXPECT_TRUE(OpenDocumentFile(path, "vhf.rdf", DocumentFileNameOffset(path)));
  EXPECT_TRUE(backend.Boxes().empty());
  EXPECT_EQ(gDocument.documentName, "vhf.rdf");
}

TEST_F(EditionHandoverTest, WhenNoProgramCanTakeTheFileItSaysSoAndKeepsThePortAndDocument) {
  // An FT-40 program named so cannot be the FT-10, and none is beside it.
  ClosePort();
  ResetProgramState(Edition::Ft40);
  StartProgram();
  gProfile.com = 1;
  ASSERT_TRUE(OpenPort(kNoWindow, kCloneLineSettings));
  gProgram.programPath = folder.PathOf("bin/ft40-tavrix");
  const std::string path = WriteFileOf(Edition::Ft10, "vhf.rdf");

  backend.QueueAnswer(kIdYes);
  EXPECT_FALSE(OpenDocumentFile(path, "vhf.rdf", DocumentFileNameOffset(path)));
  ASSERT_EQ(backend.Boxes().size(), 2u);
  EXPECT_EQ(backend.Boxes()[0].text, "vhf.rdf is a file of the FT-10.\nOpen it in FT-10 Tavrix?");
  EXPECT_EQ(LastBox().text, "Cannot start FT-10 Tavrix");
  EXPECT_EQ(LastBox().caption, "FT-40 Tavrix");
  EXPECT_TRUE(IsPortOpen());
  EXPECT_EQ(gDocument.documentName, kNewDocumentName);

  // A program that fails to start is told the same way.
  backend.Reset();
  StartProgram();
  gProgram.programPath = folder.PathOf("bin/tavrix");
  backend.SetProgramsStart(false);
  backend.QueueAnswer(kIdYes);
  EXPECT_FALSE(OpenDocumentFile(path, "vhf.rdf", DocumentFileNameOffset(path)));
  EXPECT_EQ(LastBox().text, "Cannot start FT-10 Tavrix");
  EXPECT_TRUE(IsPortOpen());
}

}  // namespace
