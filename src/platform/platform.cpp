// SPDX-License-Identifier: GPL-3.0-or-later
// The installed back end and the dialog template registry.
#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
PlatformBackend* gBackend = nullptr;

std::vector<const DialogTemplate*>& Registry() {
  static std::vector<const DialogTemplate*> registry;
  return registry;
}
}  // namespace

PlatformBackend& Platform() {
  if (gBackend == nullptr) {
    std::fputs("tavrix: no platform back end installed\n", stderr);
    std::abort();
  }
  return *gBackend;
}

void SetPlatform(PlatformBackend* backend) {
  gBackend = backend;
}

void RegisterDialogTemplate(const DialogTemplate* tmpl) {
  auto& registry = Registry();
  // Every reset registers the whole list again: that template in its place already is the
  // common case, and a pointer comparison answers it without comparing names.
  if (std::find(registry.begin(), registry.end(), tmpl) != registry.end()) return;
  auto same = [&](const DialogTemplate* t) { return t->name == tmpl->name; };
  // A template registered again keeps its place, so every back end made lists them alike.
  const auto found = std::find_if(registry.begin(), registry.end(), same);
  if (found != registry.end()) {
    *found = tmpl;
  } else {
    registry.push_back(tmpl);
  }
}

void RegisterDialogTemplates(std::span<const DialogTemplate* const> templates) {
  // Every reset registers the program's list again: after the first it leads the registry, in
  // its order, and one pass over it answers that.
  const auto& registry = Registry();
  if (registry.size() >= templates.size() &&
      std::equal(templates.begin(), templates.end(), registry.begin())) {
    return;
  }
  for (const DialogTemplate* tmpl : templates) RegisterDialogTemplate(tmpl);
}

const DialogTemplate* FindDialogTemplate(std::string_view name) {
  for (const DialogTemplate* t : Registry()) {
    if (t->name == name) return t;
  }
  return nullptr;
}

std::vector<const DialogTemplate*> AllDialogTemplates() {
  return Registry();
}
