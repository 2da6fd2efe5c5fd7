// SPDX-License-Identifier: GPL-3.0-or-later
// tavrix-cli new against the desktop program: the file it writes is the one the program saves for
// a new document left unchanged, settings panel and all, for both editions and keypad types.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "cli_fixture.h"

namespace {

struct NewCase {
  const char* name;
  Edition edition;
  bool keypad99;
  std::vector<std::string> options;  // the same choice on the command line
};

class CliNewDocumentTest : public AppFixture, public ::testing::WithParamInterface<NewCase> {};

TEST_P(CliNewDocumentTest, NewWritesWhatTheProgramSavesForAnUnchangedNewDocument) {
  const NewCase& c = GetParam();
  ResetProgramState(c.edition);
  gProfile.keypad = c.keypad99;
  StartProgram();
  const std::string saved = folder.PathOf("program.rdf");
  backend.QueueFileAnswer(saved);
  ASSERT_TRUE(SaveDocumentAs());

  const std::string written = folder.PathOf("cli.rdf");
  std::vector<std::string> args{"new"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.push_back(written);
  const CliRun run = RunCli(folder, args);
  ASSERT_EQ(run.status, 0) << run.err;

  const TempFolder::Bytes expected = TempFolder::ReadBytes(saved);
  const TempFolder::Bytes actual = TempFolder::ReadBytes(written);
  ASSERT_EQ(expected.size(), 6603u);
  ASSERT_EQ(actual.size(), expected.size());
  const auto differ = std::mismatch(actual.begin(), actual.end(), expected.begin());
  EXPECT_TRUE(differ.first == actual.end())
      << "first difference at byte " << (differ.first - actual.begin());
}

INSTANTIATE_TEST_SUITE_P(
    EditionsAndKeypads, CliNewDocumentTest,
    ::testing::Values(NewCase{"Ft10Keypad30", Edition::Ft10, false, {}},
                      NewCase{"Ft10Keypad99", Edition::Ft10, true, {"--keypad", "99"}},
                      NewCase{"Ft40Keypad30", Edition::Ft40, false, {"--ft40", "--keypad", "30"}},
                      NewCase{"Ft40Keypad99", Edition::Ft40, true, {"--ft40", "--keypad", "99"}}),
    [](const ::testing::TestParamInfo<NewCase>& param) { return std::string(param.param.name); });

}  // namespace
