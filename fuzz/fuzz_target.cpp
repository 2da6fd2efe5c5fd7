// SPDX-License-Identifier: GPL-3.0-or-later
// The list of targets, the input reader and writer, and the report of a broken invariant.
#include "fuzz_target.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// In the order of their names.
const FuzzTarget* const kTargets[] = {
    &kAutodialTarget,      &kCloneReadTarget, &kCloneWriteTarget, &kCsvImportTarget,
    &kFrequencyTextTarget, &kMergeTarget,     &kPageCodesTarget,  &kRdfFileTarget,
};

std::string& InputName() {
  static std::string name;
  return name;
}

}  // namespace

std::span<const FuzzTarget* const> AllFuzzTargets() {
  return kTargets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name) {
  for (const FuzzTarget* target : kTargets) {
    if (name == target->name) return target;
  }
  return nullptr;
}

void SetFuzzInputName(std::string name) {
  InputName() = std::move(name);
}

void FuzzInvariantBroken(const char* file, int line, const char* condition,
                         const std::string& detail) {
  std::fprintf(stderr, "\n%s:%d: invariant broken: %s\n", file, line, condition);
  if (!detail.empty()) std::fprintf(stderr, "  %s\n", detail.c_str());
  if (!InputName().empty()) std::fprintf(stderr, "  input: %s\n", InputName().c_str());
  std::fflush(stderr);
  std::abort();
}

std::uint8_t FuzzReader::Byte() {
  return Empty() ? 0 : input_[pos_++];
}

int FuzzReader::Pick(int lo, int hi) {
  return lo + Byte() % (hi - lo + 1);
}

std::string FuzzReader::Text(std::size_t max) {
  const std::size_t length = std::min<std::size_t>(Byte(), max);
  std::string text;
  while (text.size() < length && !Empty()) text += static_cast<char>(Byte());
  return text;
}

FuzzBytes FuzzReader::Bytes(std::size_t count) {
  FuzzBytes bytes;
  for (std::size_t i = 0; i < count; ++i) bytes.push_back(Byte());
  return bytes;
}

FuzzBytes FuzzReader::Rest() {
  FuzzBytes rest(input_.begin() + static_cast<std::ptrdiff_t>(std::min(pos_, input_.size())),
                 input_.end());
  pos_ = input_.size();
  return rest;
}

FuzzWriter& FuzzWriter::Text(std::string_view text) {
  Byte(static_cast<std::uint8_t>(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return *this;
}

namespace {
// Eight bytes at p as one word, for comparing buffers a word at a time.
std::uint64_t WordAt(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}
}  // namespace

std::vector<int> DifferingOffsets(const std::uint8_t* a, const std::uint8_t* b, int size) {
  std::vector<int> offsets;
  // Most checks find nothing changed, which one memcmp answers; the rest go a word at a time and
  // look at the bytes of the words that differ.
  if (std::memcmp(a, b, static_cast<std::size_t>(size)) == 0) return offsets;
  int i = 0;
  for (; i + 8 <= size; i += 8) {
    if (WordAt(a + i) == WordAt(b + i)) continue;
    for (int k = i; k < i + 8; ++k) {
      if (a[k] != b[k]) offsets.push_back(k);
    }
  }
  for (; i < size; ++i) {
    if (a[i] != b[i]) offsets.push_back(i);
  }
  return offsets;
}

bool AllZero(const std::uint8_t* bytes, int size) {
  int i = 0;
  for (; i + 8 <= size; i += 8) {
    if (WordAt(bytes + i) != 0) return false;
  }
  for (; i < size; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}
