// Linked into a copy of a command-line tool that only the tests run: arms
// the file layer's fault switch from the environment before main begins,
// and tells on stderr, as the run ends, how many write steps it took.
//
//   PZ_WRITE_FAULT=fail:N | stop:N | powerloss:N
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/file_io.h"

namespace {

struct ArmFromEnvironment {
  ArmFromEnvironment() {
    if (const char* v = std::getenv("PZ_WRITE_FAULT")) {
      const std::string text = v;
      const std::size_t colon = text.find(':');
      const std::string kind = text.substr(0, colon);
      const int step = colon == std::string::npos ? 0 : std::atoi(text.c_str() + colon + 1);
      pz::setWriteFault(kind == "fail"        ? pz::WriteFault::Fail
                        : kind == "stop"      ? pz::WriteFault::Stop
                        : kind == "powerloss" ? pz::WriteFault::PowerLoss
                                              : pz::WriteFault::None,
                        step);
    }
    std::atexit([] { std::fprintf(stderr, "write steps taken: %d\n", pz::writeStepsTaken()); });
  }
} arm;

}  // namespace
