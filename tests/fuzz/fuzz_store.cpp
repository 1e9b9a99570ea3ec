// The sectioned store of the statistics files. Input: three lines (section,
// key, value), then the file. Reading never changes the file; a write that
// is refused leaves the file byte for byte; a write that is made reads back
// (trailing blanks off) and leaves every other section's lines as they were.
#include <map>
#include <vector>

#include "foundation/sectioned_store.h"
#include "foundation/utilities.h"
#include "fuzz_support.h"
#include "support/test_support.h"

using namespace pz;

namespace {

std::map<std::string, std::vector<std::vector<std::string>>> otherSections(
    GameContext& ctx, const std::filesystem::path& file, const std::string& except) {
  std::map<std::string, std::vector<std::vector<std::string>>> out;
  for (const auto& name : fnListSections(ctx, file))
    if (name != except) out[name].push_back(fnReadSectionLines(ctx, file, name));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::string section = in.line();
  const std::string key = in.line();
  const std::string value = in.line();
  const std::string bytes = in.rest();
  test::TestContext t;
  GameContext& ctx = t.ctx;
  const auto file = t.dir.data() / "STAT.DAT";
  fuzz::writeBytes(file, bytes);

  const auto others = otherSections(ctx, file, section);
  std::string old;
  const bool had = fnReadKey(ctx, NoHandle, file, section, key, "", old);
  FUZZ_CHECK(fuzz::readBytes(file) == bytes, "reading changed the file");

  const bool written = fnWriteKey(ctx, file, section, key, value);
  if (!written) {
    FUZZ_CHECK(fuzz::readBytes(file) == bytes, "a refused write changed the file");
    return 0;
  }
  std::string got;
  FUZZ_CHECK(fnReadKey(ctx, NoHandle, file, section, key, "", got),
             "the written key is not found" + std::string(had ? " (it was there before)" : ""));
  FUZZ_CHECK(got == fnTrimRightSpaces(value), "wrote \"" + value + "\", read \"" + got + "\"");
  FUZZ_CHECK(otherSections(ctx, file, section) == others, "a write changed another section");
  return 0;
}
