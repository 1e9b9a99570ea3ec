#include "support/test_support.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pz::test {

TempProgramDir::TempProgramDir() {
  static std::atomic<int> counter{0};
  dir_ = fs::temp_directory_path() /
         ("pz-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "DATA");
}

TempProgramDir::~TempProgramDir() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void TempProgramDir::write(const std::string& relative, const std::string& bytes) const {
  fs::path p = dir_ / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TempProgramDir::read(const std::string& relative) const {
  std::ifstream in(dir_ / relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TestContext::TestContext() : ctx(Paths(dir.path())) {
  ctx.svc.ui = &ui;
  ctx.svc.clock = &clock;
  ctx.svc.random = &random;
  ctx.svc.sound = &sound;
  ctx.svc.waiter = &waiter;
}

IWaiter& noWait() {
  static RecordingWaiter w;
  return w;
}

}  // namespace pz::test
