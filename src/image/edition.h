// SPDX-License-Identifier: GPL-3.0-or-later
// The two editions of the program. The edition decides frequency units, step tables, the default
// image and the program title; every routine that depends on it is given it.
#pragma once

#include <cstdint>

enum class Edition { Ft10, Ft40 };

// The radio's name, as messages and titles give it.
constexpr const char* RadioName(Edition edition) {
  return edition == Edition::Ft40 ? "FT-40" : "FT-10";
}

// The band an edition's channels lie in, hertz, both ends included: the frequency limits the
// editor and the merge apply unless the profile widens them.
struct FrequencyBand {
  std::int32_t low;
  std::int32_t high;
  constexpr bool Holds(std::int64_t hz) const { return hz >= low && hz <= high; }
};
constexpr FrequencyBand EditionBand(Edition edition) {
  return edition == Edition::Ft40 ? FrequencyBand{420000000, 470000000}
                                  : FrequencyBand{100000000, 180000000};
}
