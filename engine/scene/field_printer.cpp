#include "engine/scene/field_printer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/field_json.h"
#include "engine/scene/registry.h"

namespace torvu {

namespace {
nlohmann::json Describe(const Object* target) {
  if (auto* object = dynamic_cast<const GameObject*>(target)) return World::PathOf(object);
  if (auto* component = dynamic_cast<const Component*>(target)) {
    const ComponentType* type = Registry::Get().Of(*component);
    return World::PathOf(component->gameObject()) + " (" + (type ? type->name : "Component") + ")";
  }
  return nullptr;
}
}  // namespace

std::string DescribeComponent(const Component& component) {
  const ComponentType* type = Registry::Get().Of(component);
  JsonFieldWriter writer(Describe);
  // Writing only reads the fields; VisitFields is one walk for reading and writing alike.
  const_cast<Component&>(component).VisitFields(writer);
  // A text field may hold bytes that are not UTF-8: they print as replacement characters.
  return (type ? type->name : std::string("Component")) + " " +
         writer.Take().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DescribeComponentState(const Component& component) {
  const Registry& registry = Registry::Get();
  for (const ComponentType* type = registry.Of(component); type; type = registry.Find(type->base))
    if (type->describeState) return type->describeState(component);
  return {};
}

}  // namespace torvu
