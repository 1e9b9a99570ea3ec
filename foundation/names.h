// The one rule for names a user types: player names and the names of
// customised games. A name is a key in the statistics files, a section name
// and a fixed-width field, so it is trimmed and must not hold "[", "]", "=",
// control characters (C0, DEL and C1) or, at the widget edge, characters
// outside Latin-1 (see platform/latin1.h). Every reader and writer of such a
// name goes through fnCheckUserName.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pz {

// OutsideLatin1 is found at the widget edge, where the typed text is
// turned into the program's 8-bit text.
enum class NameFault { None, Empty, TooLong, ForbiddenCharacter, OutsideLatin1 };

struct NameCheck {
  std::string name;  // the trimmed name
  NameFault fault = NameFault::None;
  bool ok() const { return fault == NameFault::None; }
};

// Trims leading and trailing blanks of `raw` and checks the rest: not empty,
// at most maxLength bytes, no forbidden character.
NameCheck fnCheckUserName(std::string_view raw, std::size_t maxLength);

// A name typed as UTF-8 text (a command line): converted to its Latin-1
// bytes, then checked as fnCheckUserName does. OutsideLatin1 when it holds a
// character outside Latin-1 or is no UTF-8 text.
NameCheck fnCheckUtf8UserName(std::string_view utf8, std::size_t maxLength);

// The message shown for a refused name ("" for NameFault::None).
std::string fnNameFaultMessage(NameFault fault, std::size_t maxLength);

}  // namespace pz
