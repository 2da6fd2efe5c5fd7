// SPDX-License-Identifier: GPL-3.0-or-later
// The corpus replay: every committed input of every fuzz target runs once, with the target's
// invariants checked, as part of the test suite. A target whose corpus folder is missing or
// empty fails, so a target cannot silently go unexercised.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_target.h"

namespace fs = std::filesystem;

namespace {

class CorpusReplay : public ::testing::TestWithParam<std::string> {
 protected:
  static const FuzzTarget& Target() { return *FindFuzzTarget(GetParam()); }
};

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const FuzzTarget* target : AllFuzzTargets()) names.emplace_back(target->name);
  return names;
}

std::vector<fs::path> CorpusFiles(const FuzzTarget& target) {
  std::vector<fs::path> files;
  const fs::path folder = fs::path(TAVRIX_FUZZ_CORPUS_DIR) / target.name;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST_P(CorpusReplay, EveryInputKeepsTheTargetsInvariants) {
  const FuzzTarget& target = Target();
  const std::vector<fs::path> files = CorpusFiles(target);
  ASSERT_FALSE(files.empty()) << "no corpus in fuzz/corpus/" << target.name;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const FuzzBytes bytes((std::istreambuf_iterator<char>(in)), {});
    SetFuzzInputName(file.string());
    target.run(FuzzInput(bytes.data(), bytes.size()));
  }
  SetFuzzInputName("");
}

// The seeds as built now run too, so a change of the program that a seed would catch fails
// here even before the corpus is rebuilt.
TEST_P(CorpusReplay, EverySeedKeepsTheTargetsInvariants) {
  const FuzzTarget& target = Target();
  SeedSources sources;  // the program's own files come in through the committed corpus
  for (const FuzzSeed& seed : target.seeds(sources)) {
    SetFuzzInputName(std::string(target.name) + " seed " + seed.name);
    target.run(FuzzInput(seed.bytes.data(), seed.bytes.size()));
  }
  SetFuzzInputName("");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });

}  // namespace
