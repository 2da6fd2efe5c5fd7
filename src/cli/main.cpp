// tavrix-cli: the command-line companion. Commands are added by the subsystems that own them.
#include <cstdio>
#include <cstring>

#include "platform/console/console_backend.h"

int main(int argc, char** argv) {
  ConsoleBackend console;
  SetPlatform(&console);
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::puts("usage: tavrix-cli COMMAND ...");
    return argc < 2 ? 2 : 0;
  }
  std::fputs("tavrix-cli: unknown command\n", stderr);
  return 2;
}
