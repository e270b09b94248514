/*
 * Each enable draws one index from mats, keeps it in value and writes that colour to the
 * renderers; a table rule also checks that mats is not empty.
 */
#include "game/presentation/random_body.h"

#include "engine/core/component_log.h"
#include "engine/core/random.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void RandomBody::OnEnable() {
  // An empty mats gives no index, so value and the renderers keep what they had.
  const std::optional<std::size_t> look = Random::Presentation().PickIndex(mats.size());
  if (!look) {
    LogError(this, "no looks to choose from (mats)");
    return;
  }
  value = static_cast<int>(*look);
  for (const Ref<MeshRenderer>& renderer : meshes) {
    // One missing renderer does not stop the rest from being coloured.
    if (renderer) renderer->color = mats[*look];
    else LogError(this, "a renderer in meshes is missing");
  }
}

void RandomBody::VisitFields(FieldVisitor& v) {
  v.Field("meshes", meshes);
  v.Field("mats", mats);
  v.Field("value", value);
}

TORVU_COMPONENT(RandomBody) {
  type.Rule([](const RandomBody& body, TableCheck& check) { check.NotEmpty("mats", body.mats); });
}

}  // namespace torvu
