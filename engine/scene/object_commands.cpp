// The script command that lists the world's objects, so that a script can
// check what was made and in which order.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/script/script_commands.h"

namespace torvu {

namespace {

// `objects [FILTER]`: `object "NAME" PATH active|inactive` for each object whose
// name holds FILTER, oldest first. Objects on their way out are left out.
bool ListObjects(ScriptContext& context, const ScriptLine& line, std::string*) {
  const std::string filter = line.Rest(1);
  std::vector<const GameObject*> listed;
  for (const GameObject* object : context.engine.world().objects())
    if (!object->IsDestroyPending()) listed.push_back(object);
  // The world keeps its objects in no particular order; instance ids count up as objects are made.
  std::sort(listed.begin(), listed.end(),
            [](const GameObject* a, const GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  for (const GameObject* object : listed) {
    if (object->name.find(filter) == std::string::npos) continue;
    context.out << "object \"" << object->name << "\" " << World::PathOf(object) << ' '
                << (object->activeInHierarchy() ? "active" : "inactive") << '\n';
  }
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("objects",
                     "objects [FILTER]   (oldest first, each object whose name holds FILTER: object \"NAME\" PATH "
                     "active|inactive)",
                     0, ListObjects);

}  // namespace torvu
