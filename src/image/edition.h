// SPDX-License-Identifier: GPL-3.0-or-later
// The two editions of the program. The edition decides frequency units, step tables, the default
// image and the program title; every routine that depends on it is given it.
#pragma once

enum class Edition { Ft10, Ft40 };

// The radio's name as its owner reads it on the radio and in the program's texts.
constexpr const char* RadioName(Edition edition) {
  return edition == Edition::Ft40 ? "FT-40" : "FT-10";
}
