#include "foundation/picture_names.h"

#include <string>

#include "foundation/context.h"

namespace fs = std::filesystem;

namespace pz {

bool hasFolderPart(std::string_view name) {
  return name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos;
}

fs::path fnImageBmpPath(const GameContext& ctx, std::string_view name) {
  if (hasFolderPart(name)) return ctx.paths.resolve(name);
  return imagesFolderFile(ctx, name);
}

fs::path imagesFolderFile(const GameContext& ctx, std::string_view name) {
  return ctx.paths.resolve("Images\\" + std::string(name) + ".bmp");
}

}  // namespace pz
