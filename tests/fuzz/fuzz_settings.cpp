// CFG.DAT into the state record. Input: one line, the value to store in
// [Game_Numbers] Game001, then the file. Reading the settings never changes
// the file and gives the same record twice; the card size read is one the
// table can draw; a write that is made reads back and leaves every other
// preference as it was, and a refused write leaves the file as it was.
#include <vector>

#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "fuzz_support.h"
#include "support/test_support.h"

using namespace pz;

namespace {

std::vector<std::string> preferences(const GameContext& ctx) {
  std::vector<std::string> values;
  IniFile ini = fnOpenSettings(ctx);
  for (const PreferenceKey& k : fnPreferenceKeys())
    values.push_back(ini.ReadString(SectionPreference, k.key, "\x01"));
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::string value = in.line();
  const std::string bytes = in.rest();
  test::TestContext t;
  GameContext& ctx = t.ctx;
  const auto file = fnSettingsFile(ctx);
  fuzz::writeBytes(file, bytes);
  const ScreenInfo screen;

  fnLoadPreferences(ctx, screen);
  FUZZ_CHECK(fuzz::readBytes(file) == bytes, "reading the settings changed CFG.DAT");
  const TStateRecord first = ctx.StateRecord;
  fnLoadPreferences(ctx, screen);
  FUZZ_CHECK(ctx.StateRecord.Block == first.Block, "a second read gives another state record");
  const std::string size_ = fnGetStateField(ctx, CardSize);
  FUZZ_CHECK(size_ == "B" || size_ == "M" || size_ == "L", "card size \"" + size_ + "\"");

  const auto before = preferences(ctx);
  IniFile ini = fnOpenSettings(ctx);
  try {
    ini.WriteString("Game_Numbers", "Game001", value);
  } catch (const IniFileError&) {
    FUZZ_CHECK(fuzz::readBytes(file) == bytes, "a refused write changed CFG.DAT");
    return 0;
  }
  const std::string expected = trim(value);  // values read back trimmed
  const std::string got = ini.ReadString("Game_Numbers", "Game001", "\x01");
  FUZZ_CHECK(got == expected, "wrote \"" + value + "\", read \"" + got + "\"");
  FUZZ_CHECK(preferences(ctx) == before, "a write to [Game_Numbers] changed a preference");
  return 0;
}
