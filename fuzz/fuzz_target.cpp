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

std::vector<int> DifferingOffsets(const std::uint8_t* a, const std::uint8_t* b, int size) {
  std::vector<int> offsets;
  // Most of two buffers is alike: memcmp passes over each alike stretch of 64 bytes, and only
  // the stretches that differ are looked at byte by byte.
  constexpr int kStretch = 64;
  for (int start = 0; start < size; start += kStretch) {
    const int end = std::min(size, start + kStretch);
    if (std::memcmp(a + start, b + start, static_cast<std::size_t>(end - start)) == 0) continue;
    for (int i = start; i < end; ++i) {
      if (a[i] != b[i]) offsets.push_back(i);
    }
  }
  return offsets;
}
