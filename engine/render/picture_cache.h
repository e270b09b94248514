#pragma once
// The pictures of sprites as textures, read from their PNG files once each.
#include <filesystem>
#include <map>
#include <string>

#include "engine/render/gl_texture.h"

namespace torvu {

class PictureCache {
 public:
  // The picture's texture; null when the file cannot be read as a PNG (logged once).
  const GlTexture* Get(const std::filesystem::path& file);

 private:
  std::map<std::string, GlTexture> pictures_;
};

}  // namespace torvu
