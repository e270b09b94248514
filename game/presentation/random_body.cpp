#include "game/presentation/random_body.h"

#include "engine/core/component_log.h"
#include "engine/core/random.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void RandomBody::OnEnable() {
  if (mats.empty()) {
    LogError(this, "no looks to choose from (mats)");
    return;
  }
  value = Random::Range(0, static_cast<int>(mats.size()));
  for (const Ref<MeshRenderer>& renderer : meshes) {
    if (renderer) renderer->color = mats[static_cast<std::size_t>(value)];
    else LogError(this, "a renderer in meshes is missing");
  }
}

void RandomBody::VisitFields(FieldVisitor& v) {
  v.Field("meshes", meshes);
  v.Field("mats", mats);
  v.Field("value", value);
}

TORVU_COMPONENT(RandomBody) {}

}  // namespace torvu
