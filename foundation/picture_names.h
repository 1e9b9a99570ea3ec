// The name rules of the pictures in the Images folder of the program
// directory.
#pragma once

#include <filesystem>
#include <string_view>

namespace pz {

struct GameContext;

// True when a picture name carries a folder part ('/' or '\').
bool hasFolderPart(std::string_view name);
// The file of fnLoadImageBmp: a bare name is Images\<Name>.bmp of the
// program directory; a name with a folder part is used as it stands (no
// ".bmp" added; relative names are taken from the program directory).
std::filesystem::path fnImageBmpPath(const GameContext& ctx, std::string_view name);
// The file of fnDrawImageBmp: always Images\<Name>.bmp.
std::filesystem::path imagesFolderFile(const GameContext& ctx, std::string_view name);

}  // namespace pz
