// SHA-256 digest of a byte string (FIPS 180-4), used to seal the resource
// module so that a damaged file is refused before it is registered.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pz {

using Sha256Digest = std::array<uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes);
// The digest as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace pz
