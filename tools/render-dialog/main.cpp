// SPDX-License-Identifier: GPL-3.0-or-later
// render-dialog: draws dialog templates as the desktop program shows them, to PNG files, so a
// template can be looked at without running the program. Off-screen unless QT_QPA_PLATFORM says
// otherwise.
//
//   render-dialog --list                 names of every registered template
//   render-dialog NAME [FILE.png]        one template (default file: NAME.png)
//   render-dialog --all [FOLDER]         every template, as FOLDER/NAME.png (default: .)
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_inspect.h"
#include "resources/dialog_templates.h"

namespace {

// Nothing runs behind the picture: controls show their template texts, lists are empty.
bool Silent(Dialog&, const Message&) {
  return false;
}

bool Render(QtBackend& backend, const std::string& name, const std::string& file) {
  const WindowId window = backend.CreateModeless(kNoWindow, name, Silent, 0);
  if (window == kNoWindow) {
    std::fprintf(stderr, "render-dialog: no dialog template named \"%s\" (see --list)\n",
                 name.c_str());
    return false;
  }
  ProcessEventsFor(20);
  const Point size = InspectClientSize(backend, window);
  const bool saved = SaveWindowImage(backend, window, file);
  if (saved) {
    std::printf("%s: %d x %d pixels -> %s\n", name.c_str(), size.x, size.y, file.c_str());
  } else {
    std::fprintf(stderr, "render-dialog: cannot write %s\n", file.c_str());
  }
  backend.DestroyWindow(window);
  return saved;
}

int Usage() {
  std::fputs(
      "usage: render-dialog --list | NAME [FILE.png] | --all [FOLDER]\n"
      "Draws dialog templates as the program shows them (QT_QPA_PLATFORM=offscreen by default).\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QtBackend backend;
  SetPlatform(&backend);
  RegisterProgramDialogTemplates();
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) return Usage();

  int result = 0;
  if (std::strcmp(argv[1], "--list") == 0) {
    for (const DialogTemplate* tmpl : AllDialogTemplates()) std::puts(tmpl->name.c_str());
  } else if (std::strcmp(argv[1], "--all") == 0) {
    const std::string folder = argc > 2 ? argv[2] : ".";
    for (const DialogTemplate* tmpl : AllDialogTemplates()) {
      if (!Render(backend, tmpl->name, folder + "/" + tmpl->name + ".png")) result = 1;
    }
  } else {
    const std::string name = argv[1];
    result = Render(backend, name, argc > 2 ? argv[2] : name + ".png") ? 0 : 1;
  }
  SetPlatform(nullptr);
  return result;
}
