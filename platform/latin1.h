// The widget edge of the program's 8-bit texts: every string inside is
// Latin-1 bytes; Unicode exists only in the widgets.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace pz {

inline QString fromLatin1(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// The Latin-1 bytes of a text typed in a widget, or nothing when it holds a
// character outside Latin-1 (such a text cannot be stored).
inline std::optional<std::string> toLatin1Strict(const QString& s) {
  std::string out;
  out.reserve(static_cast<std::size_t>(s.size()));
  for (QChar c : s) {
    if (c.unicode() > 0xFF) return std::nullopt;
    out.push_back(static_cast<char>(c.unicode()));
  }
  return out;
}

}  // namespace pz
