// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the printing and serial modules of the Qt back end on first use, and the two services
// that stand in for what they make until then.
#include "platform/qt/qt_modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

#ifndef TAVRIX_MODULE_DIR_FROM_BINDIR
#error "the build names the folder of the installed modules, relative to the programs' folder"
#endif

ModuleFactory LoadModuleFactory(const std::string& path, const char* factoryName) {
  ModuleFactory loaded;
  // What dlerror says names the file in every case but one that comes with no text at all.
  auto failed = [&loaded, &path](const char* why) {
    loaded.error = why != nullptr ? why : "cannot be loaded";
    if (loaded.error.find(path) == std::string::npos) loaded.error = path + ": " + loaded.error;
    return loaded;
  };
  if (path.empty() || path.front() != '/') return failed("not an absolute path");
  // Everything it needs is bound now, so a module built against other libraries fails here, with
  // its reason, rather than at some later call; its own names stay its own.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return failed(dlerror());
  dlerror();
  loaded.symbol = dlsym(module, factoryName);
  if (loaded.symbol == nullptr) return failed(dlerror());
  return loaded;
}

std::string ModulePathFor(const std::string& programFolder, const std::string& file) {
  namespace fs = std::filesystem;
  const fs::path folder(programFolder);
  std::error_code ec;
  if (fs::is_regular_file(folder / file, ec)) return (folder / file).lexically_normal().string();
  return (folder / TAVRIX_MODULE_DIR_FROM_BINDIR / file).lexically_normal().string();
}

std::string ProgramModulePath(const std::string& file) {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ModulePathFor(ec ? std::string("/") : program.parent_path().string(), file);
}

// ---------------------------------------------------------------------------------------------
// Printing

namespace {

class PrintingModule final : public PrintingService {
 public:
  PrintingModule(std::string path, QtWindowWidget windowWidget, PlatformBackend& backend)
      : module_(std::move(path), kPrintingFactory),
        windowWidget_(std::move(windowWidget)),
        backend_(backend) {}

  std::unique_ptr<PrintJob> PrintDialog(PrintRequest& request) override {
    if (PrintingService* service = Loaded(request.owner)) return service->PrintDialog(request);
    return nullptr;  // as if cancelled: nothing was printed
  }

  bool PrintPreview(WindowId owner, const std::function<void(PrintJob& job)>& render) override {
    if (PrintingService* service = Loaded(owner)) return service->PrintPreview(owner, render);
    return true;  // the user was told why there is none
  }

 private:
  // The module's service; where it cannot be loaded, the user is told why, each time printing is
  // asked for, and nothing answers.
  PrintingService* Loaded(WindowId owner) {
    PrintingService* service = module_.Get([this](void* symbol) {
      return reinterpret_cast<decltype(&TavrixQtPrintingModule)>(symbol)(windowWidget_);
    });
    if (service == nullptr) {
      backend_.MessageBox(
          owner, "Printing is not available: its module could not be loaded.\n" + module_.Error(),
          "Printing", MsgButtons::Ok, MsgIcon::Stop);
    }
    return service;
  }

  ModuleService<PrintingService> module_;
  QtWindowWidget windowWidget_;
  PlatformBackend& backend_;
};

}  // namespace

std::unique_ptr<PrintingService> PrintingOnFirstUse(const std::string& modulePath,
                                                    QtWindowWidget windowWidget,
                                                    PlatformBackend& backend) {
  return std::make_unique<PrintingModule>(modulePath, std::move(windowWidget), backend);
}

// ---------------------------------------------------------------------------------------------
// The serial port

CommOnFirstUse::CommOnFirstUse(std::string modulePath)
    : module_(std::move(modulePath), kSerialFactory) {}

CommOnFirstUse::~CommOnFirstUse() = default;

CommService* CommOnFirstUse::Loaded() {
  return module_.Get(
      [](void* symbol) { return reinterpret_cast<decltype(&TavrixQtSerialModule)>(symbol)(); });
}

std::vector<SerialDevice> CommOnFirstUse::Devices() {
  CommService* service = Loaded();
  return service != nullptr ? service->Devices() : std::vector<SerialDevice>{};
}

int CommOnFirstUse::Open(const std::string& path, const LineSettings& settings,
                         std::string& reason) {
  if (CommService* service = Loaded()) return service->Open(path, settings, reason);
  reason = "the serial port module could not be loaded: " + module_.Error();
  return kCommErrCannotOpen;
}

// Without the module no device was ever opened: there is nothing to close, read or watch.
void CommOnFirstUse::Close(int id) {
  if (Made() != nullptr) Made()->Close(id);
}

bool CommOnFirstUse::Present(int id) {
  return Made() != nullptr && Made()->Present(id);
}

int CommOnFirstUse::Read(int id, std::uint8_t* buffer, int count) {
  return Made() != nullptr ? Made()->Read(id, buffer, count) : 0;
}

int CommOnFirstUse::Write(int id, const std::uint8_t* bytes, int count) {
  return Made() != nullptr ? Made()->Write(id, bytes, count) : 0;
}

void CommOnFirstUse::Flush(int id, CommQueue queue) {
  if (Made() != nullptr) Made()->Flush(id, queue);
}

bool CommOnFirstUse::TakeLineError(int id) {
  return Made() != nullptr && Made()->TakeLineError(id);
}

bool CommOnFirstUse::TakeLineEvent(int id) {
  return Made() != nullptr && Made()->TakeLineEvent(id);
}

bool CommOnFirstUse::Notify(int id, Dialog* dialog) {
  return Made() != nullptr && Made()->Notify(id, dialog);
}
