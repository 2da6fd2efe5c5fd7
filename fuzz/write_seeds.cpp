// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of every fuzz target: tavrix-fuzz-seeds PROGRAM_FILES_DIR CORPUS_DIR.
// PROGRAM_FILES_DIR holds radio data files the program wrote (scripts/fuzz --seeds makes them
// with tavrix-cli new); each target builds its seeds from those and from documents it makes
// with the program's own functions. Files are named after the seed, so rewriting is stable.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_target.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: tavrix-fuzz-seeds PROGRAM_FILES_DIR CORPUS_DIR\n", stderr);
    return 2;
  }
  SeedSources sources;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(argv[1])) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    sources.programFiles.push_back(
        {path.stem().string(), FuzzBytes((std::istreambuf_iterator<char>(in)), {})});
  }
  for (const FuzzTarget* target : AllFuzzTargets()) {
    const fs::path folder = fs::path(argv[2]) / target->name;
    fs::create_directories(folder);
    int written = 0;
    for (const FuzzSeed& seed : target->seeds(sources)) {
      std::ofstream out(folder / ("seed-" + seed.name), std::ios::binary);
      out.write(reinterpret_cast<const char*>(seed.bytes.data()),
                static_cast<std::streamsize>(seed.bytes.size()));
      ++written;
    }
    std::printf("%s: %d seeds\n", target->name, written);
  }
  return 0;
}
