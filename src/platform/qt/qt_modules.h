// SPDX-License-Identifier: GPL-3.0-or-later
// The printing and serial parts of the Qt back end, kept in two shared modules of their own so
// the desktop program starts without the print support and serial port libraries: each module
// exports one factory, and a stand-in service loads it the first time it is asked for anything.
// A module is looked for only beside the running program (its build tree) or in the folder the
// install puts it in, relative to the program; one that is missing or broken leaves its service
// unavailable with the loader's reason, and the program goes on. Plain C++.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/comm.h"
#include "platform/printing.h"
#include "platform/qt/qt_printing.h"

inline constexpr char kPrintingModuleFile[] = "tavrix-qt-print.so";
inline constexpr char kSerialModuleFile[] = "tavrix-qt-serial.so";

// The factories, one in each module, looked up by these names. The caller owns what they make.
#define TAVRIX_MODULE_EXPORT __attribute__((visibility("default")))
extern "C" {
TAVRIX_MODULE_EXPORT PrintingService* TavrixQtPrintingModule(const QtWindowWidget& windowWidget);
TAVRIX_MODULE_EXPORT CommService* TavrixQtSerialModule();
}
inline constexpr char kPrintingFactory[] = "TavrixQtPrintingModule";
inline constexpr char kSerialFactory[] = "TavrixQtSerialModule";

// A module's factory as loaded: the symbol, or why there is none ("...: cannot open shared object
// file: No such file or directory"), the module's path always in it.
struct ModuleFactory {
  void* symbol = nullptr;
  std::string error;
};
// Loads the module at path (absolute; nothing is searched) and looks up its factory. A module
// once loaded stays for the life of the process: what it made may outlive any one user.
ModuleFactory LoadModuleFactory(const std::string& path, const char* factoryName);

// The service a module's factory makes, made the first time it is asked for (make turns the
// factory's symbol into the service); none, with the loader's reason, where the module cannot
// be loaded. The module is tried once.
template <class Service>
class ModuleService {
 public:
  ModuleService(std::string path, const char* factoryName)
      : path_(std::move(path)), factoryName_(factoryName) {}
  template <class Make>
  Service* Get(Make make) {
    if (!tried_) {
      tried_ = true;
      const ModuleFactory factory = LoadModuleFactory(path_, factoryName_);
      if (factory.symbol != nullptr) {
        service_.reset(make(factory.symbol));
      } else {
        error_ = factory.error;
      }
    }
    return service_.get();
  }
  Service* Made() const { return service_.get(); }  // nullptr until made
  const std::string& Error() const { return error_; }

 private:
  std::string path_;
  const char* factoryName_;
  bool tried_ = false;
  std::unique_ptr<Service> service_;
  std::string error_;
};

// Where the module file of the program running in programFolder is: beside the program where it
// is there (the build tree), else in the program's folder for modules as installed
// (../lib/<triplet>/tavrix from bin, as the build was configured).
std::string ModulePathFor(const std::string& programFolder, const std::string& file);
// The same for this process's program (/proc/self/exe, links resolved).
std::string ProgramModulePath(const std::string& file);

// The printing service of the back end, in its module, its dialogs owned by the windows
// windowWidget answers. Where the module cannot be loaded, every print and preview tells the user
// so in a message box of backend naming the module and the reason, and prints nothing.
std::unique_ptr<PrintingService> PrintingOnFirstUse(const std::string& modulePath,
                                                    QtWindowWidget windowWidget,
                                                    PlatformBackend& backend);

// The comm service of the desktop program, in its module. Where the module cannot be loaded no
// device is listed and every open answers kCommErrCannotOpen with the module and the reason.
class CommOnFirstUse final : public CommService {
 public:
  explicit CommOnFirstUse(std::string modulePath);
  ~CommOnFirstUse() override;
  CommOnFirstUse(const CommOnFirstUse&) = delete;
  CommOnFirstUse& operator=(const CommOnFirstUse&) = delete;

  std::vector<SerialDevice> Devices() override;
  int Open(const std::string& path, const LineSettings& settings, std::string& reason) override;
  void Close(int id) override;
  bool Present(int id) override;
  int Read(int id, std::uint8_t* buffer, int count) override;
  int Write(int id, const std::uint8_t* bytes, int count) override;
  void Flush(int id, CommQueue queue) override;
  bool TakeLineError(int id) override;
  bool TakeLineEvent(int id) override;
  bool Notify(int id, Dialog* dialog) override;

 private:
  CommService* Loaded();  // nullptr when the module could not be loaded
  CommService* Made() const { return module_.Made(); }

  ModuleService<CommService> module_;
};
