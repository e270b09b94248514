// A script command that looks at a view cone: what it saw at its last search
// and what its last mesh holds.
#include <cstddef>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh.h"
#include "engine/script/script_commands.h"
#include "game/sight/field_of_view.h"

namespace torvu {

namespace {

std::string SeenList(const FieldOfView& cone) {
  std::string seen;
  for (const Ref<GameObject>& target : cone.visibleTargets) {
    if (!seen.empty()) seen += ',';
    seen += target ? World::PathOf(target.get()) : std::string("(gone)");
  }
  return seen.empty() ? std::string("none") : seen;
}

// `sight OBJECT` prints `sight PATH seen=A,B|none rays=N triangles=T`.
bool SightCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* object = context.engine.world().FindByPath(line.words[1], error);
  if (!object) return false;
  const FieldOfView* cone = object->GetComponent<FieldOfView>();
  if (!cone) {
    *error = line.words[1] + " has no FieldOfView";
    return false;
  }
  const std::size_t triangles = cone->viewMesh ? cone->viewMesh->triangles().size() / 3 : 0;
  context.out << "sight " << World::PathOf(object) << " seen=" << SeenList(*cone) << " rays=" << cone->raysLastDraw()
              << " triangles=" << triangles << '\n';
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("sight", "sight OBJECT   (prints: sight PATH seen=TARGETS rays=N triangles=T)", 1, SightCommand);

}  // namespace torvu
