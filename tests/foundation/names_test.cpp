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

// A name given as UTF-8 (a command line) is held as Latin-1 bytes, and then
// meets the same rule; what Latin-1 cannot hold is refused with its reason.
TEST(UserNames, Utf8NamesBecomeLatin1OrAreRefused) {
  struct Case {
    const char* utf8;
    const char* name;  // the Latin-1 bytes kept
    NameFault fault;
  } cases[] = {
      {"Anna", "Anna", NameFault::None},
      {" Jos\xC3\xA9 ", "Jos\xE9", NameFault::None},             // é
      {"\xC3\x84rger \xC2\xA1", "\xC4rger \xA1", NameFault::None},  // Ä, ¡
      {"\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9",
       "\xE9t\xE9\xE9t\xE9\xE9t\xE9\xE9t\xE9", NameFault::None},  // 12 letters in 20 bytes
      {"\xCE\xA9mega", "", NameFault::OutsideLatin1},               // Greek capital omega
      {"\xE2\x82\xAC", "", NameFault::OutsideLatin1},               // euro sign
      {"Jos\xE9", "", NameFault::OutsideLatin1},                    // Latin-1 bytes are no UTF-8
      {"a\xC3", "", NameFault::OutsideLatin1},                      // cut short
      {"a\xC2\x85", "a\x85", NameFault::ForbiddenCharacter},    // a C1 control
      {"a=\xC3\xA9", "a=\xE9", NameFault::ForbiddenCharacter},
  };
  for (const auto& c : cases) {
    const NameCheck r = fnCheckUtf8UserName(c.utf8, 12);
    EXPECT_EQ(r.fault, c.fault) << c.utf8;
    if (r.fault != NameFault::OutsideLatin1) {
      EXPECT_EQ(r.name, c.name) << c.utf8;
    }
  }
  EXPECT_NE(fnNameFaultMessage(NameFault::OutsideLatin1, 12).find("Western European"), std::string::npos);
}

}  // namespace
}  // namespace pz
