// SPDX-License-Identifier: GPL-3.0-or-later
// The libFuzzer program of one target, named when it is built (TAVRIX_FUZZ_TARGET).
#include <cstdio>
#include <cstdlib>

#include "fuzz_program.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzTarget* target = [] {
    const FuzzTarget* found = FindFuzzTarget(TAVRIX_FUZZ_TARGET);
    if (found == nullptr) {
      std::fprintf(stderr, "no fuzz target named %s\n", TAVRIX_FUZZ_TARGET);
      std::abort();
    }
    return found;
  }();
  target->run(FuzzInput(data, size));
  SettleProgram();
  return 0;
}
