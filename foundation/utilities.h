// General text, number, time and file utilities.
#pragma once

#include <string>
#include <string_view>

namespace pz {

// The per-character substitution of the game data file: codes below 80 go
// 48 up, all others 48 down. Its own inverse on codes 32-127.
std::string fnRotateChars(std::string_view s);

}  // namespace pz
