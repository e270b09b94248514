#pragma once
// A tab's look: element 0 of its sprite pair when normal, element 1 when highlighted.
#include <vector>

#include "engine/scene/asset.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace torvu {

inline void SetTabLook(Image* tab, const std::vector<Asset<Sprite>>& sprites, bool highlighted) {
  std::size_t element = highlighted ? 1 : 0;
  if (tab && element < sprites.size()) tab->sprite = sprites[element];
}

}  // namespace torvu
