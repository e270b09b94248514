#pragma once
// The pictures of sprites as textures, each PNG asset read once.
#include <map>
#include <string>

#include "engine/render/gl_texture.h"

namespace torvu {

class PictureCache {
 public:
  // The texture of the PNG asset at `path`; null when it cannot be read as a PNG (logged once).
  const GlTexture* Get(const std::string& path);

 private:
  std::map<std::string, GlTexture> pictures_;
};

}  // namespace torvu
