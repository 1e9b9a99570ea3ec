#include "foundation/utilities.h"

namespace pz {

std::string fnRotateChars(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    unsigned char u = static_cast<unsigned char>(c);
    c = static_cast<char>(u < 80 ? u + 48 : u - 48);
  }
  return r;
}

}  // namespace pz
