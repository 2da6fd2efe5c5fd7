// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz targets: each takes one input of arbitrary bytes, feeds it to a reader of outside
// input the way the program does, and checks the invariants that matter. A broken invariant
// stops the process with a message, which both libFuzzer and the corpus replay report as a
// finding. The same targets build as libFuzzer programs (clang) and into the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using FuzzBytes = std::vector<std::uint8_t>;
using FuzzInput = std::span<const std::uint8_t>;

struct FuzzSeed {
  std::string name;
  FuzzBytes bytes;
};

// What a seed builder gets: the radio data files the program itself wrote (tavrix-cli new), by
// file name.
struct SeedSources {
  std::vector<FuzzSeed> programFiles;
};

struct FuzzTarget {
  const char* name;                                    // the corpus folder fuzz/corpus/<name>
  void (*run)(FuzzInput input);                        // one execution
  std::vector<FuzzSeed> (*seeds)(const SeedSources&);  // the seed corpus
};

// Each target is defined in its own source file (<name>_fuzz.cpp) and listed in fuzz_target.cpp.
extern const FuzzTarget kAutodialTarget;
extern const FuzzTarget kCloneReadTarget;
extern const FuzzTarget kCloneWriteTarget;
extern const FuzzTarget kCsvImportTarget;
extern const FuzzTarget kFrequencyTextTarget;
extern const FuzzTarget kMergeTarget;
extern const FuzzTarget kPageCodesTarget;
extern const FuzzTarget kRdfFileTarget;

// Every target, by name.
std::span<const FuzzTarget* const> AllFuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);

// Names the input being run, for the message of a broken invariant.
void SetFuzzInputName(std::string name);

[[noreturn]] void FuzzInvariantBroken(const char* file, int line, const char* condition,
                                      const std::string& detail);

#define FUZZ_EXPECT(condition)                                                 \
  do {                                                                         \
    if (!(condition)) FuzzInvariantBroken(__FILE__, __LINE__, #condition, ""); \
  } while (false)
#define FUZZ_EXPECT_MSG(condition, detail)                                           \
  do {                                                                               \
    if (!(condition)) FuzzInvariantBroken(__FILE__, __LINE__, #condition, (detail)); \
  } while (false)

// Takes an input apart into the pieces a target needs. Once the bytes run out every piece is
// zero or empty, so any input, however short, is a complete run.
class FuzzReader {
 public:
  explicit FuzzReader(FuzzInput input) : input_(input) {}

  bool Empty() const { return pos_ >= input_.size(); }
  std::uint8_t Byte();
  bool Bool() { return (Byte() & 1) != 0; }
  // A value in lo..hi (inclusive) from one byte.
  int Pick(int lo, int hi);
  // A length byte (cut to max) and that many bytes.
  std::string Text(std::size_t max);
  FuzzBytes Bytes(std::size_t count);
  // Everything not taken yet.
  FuzzBytes Rest();

 private:
  FuzzInput input_;
  std::size_t pos_ = 0;
};

// Builds inputs in the shape FuzzReader takes them apart, for seeds.
class FuzzWriter {
 public:
  FuzzWriter& Byte(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  FuzzWriter& Bool(bool value) { return Byte(value ? 1 : 0); }
  FuzzWriter& Pick(int lo, int value) { return Byte(static_cast<std::uint8_t>(value - lo)); }
  FuzzWriter& Text(std::string_view text);
  FuzzWriter& Bytes(const FuzzBytes& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  FuzzBytes Take() { return std::move(bytes_); }

 private:
  FuzzBytes bytes_;
};

// The document offsets at which two buffers of the same size differ.
std::vector<int> DifferingOffsets(const std::uint8_t* a, const std::uint8_t* b, int size);
// Whether every one of these bytes is zero.
bool AllZero(const std::uint8_t* bytes, int size);
