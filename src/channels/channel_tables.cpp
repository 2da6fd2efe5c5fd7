// SPDX-License-Identifier: GPL-3.0-or-later
// The edition-dependent lookups over the channel value tables.
#include "channels/channel_tables.h"

std::span<const StepChoice> StepTable(Edition edition) {
  if (edition == Edition::Ft40) return kFt40Steps;
  return kFt10Steps;
}
