#include "foundation/names.h"

namespace pz {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool forbidden(unsigned char u) {
  return u < 32 || (u >= 127 && u < 160) || u == '[' || u == ']' || u == '=';
}

}  // namespace

NameCheck fnCheckUserName(std::string_view raw, std::size_t maxLength) {
  std::size_t b = 0, e = raw.size();
  while (b < e && isBlank(raw[b])) ++b;
  while (e > b && isBlank(raw[e - 1])) --e;
  NameCheck out;
  out.name.assign(raw.substr(b, e - b));
  if (out.name.empty()) {
    out.fault = NameFault::Empty;
  } else if (out.name.size() > maxLength) {
    out.fault = NameFault::TooLong;
  } else {
    for (char c : out.name)
      if (forbidden(static_cast<unsigned char>(c))) {
        out.fault = NameFault::ForbiddenCharacter;
        break;
      }
  }
  return out;
}

NameCheck fnCheckUtf8UserName(std::string_view utf8, std::size_t maxLength) {
  std::string latin1;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      latin1.push_back(static_cast<char>(lead));
      continue;
    }
    // Latin-1 above ASCII is U+0080..U+00FF: two bytes, C2 or C3 and a
    // continuation byte. Anything else is beyond Latin-1 or no UTF-8.
    const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if ((lead != 0xC2 && lead != 0xC3) || (next & 0xC0) != 0x80)
      return {std::string(utf8), NameFault::OutsideLatin1};
    latin1.push_back(static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F)));
    ++i;
  }
  return fnCheckUserName(latin1, maxLength);
}

std::string fnNameFaultMessage(NameFault fault, std::size_t maxLength) {
  switch (fault) {
    case NameFault::None:
      return {};
    case NameFault::Empty:
      return "Please type a name.";
    case NameFault::TooLong:
      return "The name is too long: at most " + std::to_string(maxLength) + " characters.";
    case NameFault::ForbiddenCharacter:
      return "The name may not contain the characters [ ] = or control characters.";
    case NameFault::OutsideLatin1:
      return "The name may contain only the letters and signs of Western European languages.";
  }
  return {};
}

}  // namespace pz
