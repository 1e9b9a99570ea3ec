#include "foundation/names.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

TEST(UserNames, TrimsThenRefusesWhatTheFilesCannotHold) {
  struct Case {
    const char* raw;
    const char* name;
    NameFault fault;
  } cases[] = {
      {"  Anna  ", "Anna", NameFault::None},
      {"\tMario Rossi ", "Mario Rossi", NameFault::None},
      {"Jos\xE9", "Jos\xE9", NameFault::None},  // Latin-1 letters are fine
      {"   ", "", NameFault::Empty},
      {"", "", NameFault::Empty},
      {"a[b", "a[b", NameFault::ForbiddenCharacter},
      {"a]b", "a]b", NameFault::ForbiddenCharacter},
      {"a=b", "a=b", NameFault::ForbiddenCharacter},
      {"a\rb", "a\rb", NameFault::ForbiddenCharacter},
      {"a\x7F", "a\x7F", NameFault::ForbiddenCharacter},
      {"a\x85", "a\x85", NameFault::ForbiddenCharacter},  // C1 control
      {"abcdefghijklm", "abcdefghijklm", NameFault::TooLong},
  };
  for (const auto& c : cases) {
    const NameCheck r = fnCheckUserName(c.raw, 12);
    EXPECT_EQ(r.name, c.name) << c.raw;
    EXPECT_EQ(r.fault, c.fault) << c.raw;
    EXPECT_EQ(r.ok(), c.fault == NameFault::None);
    EXPECT_EQ(fnNameFaultMessage(r.fault, 12).empty(), r.ok());
  }
}

}  // namespace
}  // namespace pz
