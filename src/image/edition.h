// SPDX-License-Identifier: GPL-3.0-or-later
// The two editions of the program. The edition decides frequency units, step tables, the default
// image and the program title; every routine that depends on it is given it.
#pragma once

enum class Edition { Ft10, Ft40 };
