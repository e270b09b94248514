// The script command that shows what an object pool holds: each kind's
// copies, those ready to be handed out (in the order they will be) and those
// out in the mission.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/script/script_commands.h"
#include "game/pool/object_pool.h"

namespace torvu {

namespace {

const char* Activity(const GameObject& object) { return object.activeInHierarchy() ? "active" : "inactive"; }

// "HitSpark#2": the second copy of its kind the pool made, of those still alive; a
// foreign object given back under the kind's name has no number.
std::string CopyName(const std::string& type, const std::vector<const GameObject*>& made, const GameObject* copy) {
  const auto found = std::find(made.begin(), made.end(), copy);
  if (found == made.end()) return type;
  return type + "#" + std::to_string(found - made.begin() + 1);
}

void ListKind(std::ostream& out, const ObjectPool& pool, std::size_t index) {
  const std::string type = pool.objectTemplates[index] ? pool.objectTemplates[index]->name : std::string();
  if (type.empty()) return;  // a template that did not load holds nothing
  for (std::size_t earlier = 0; earlier < index; ++earlier)
    if (pool.objectTemplates[earlier] && pool.objectTemplates[earlier]->name == type) return;  // filed with that one
  std::vector<const GameObject*> made;
  for (const Ref<GameObject>& copy : pool.copiesMade())
    if (copy && copy->name == type) made.push_back(copy.get());
  std::vector<const GameObject*> ready;
  if (index < pool.pooledObjects.size())
    for (const Ref<GameObject>& copy : pool.pooledObjects[index])
      if (copy) ready.push_back(copy.get());
  for (const GameObject* copy : ready)
    out << "pool " << CopyName(type, made, copy) << " ready " << World::PathOf(copy) << ' ' << Activity(*copy) << '\n';
  for (const GameObject* copy : made)
    if (std::find(ready.begin(), ready.end(), copy) == ready.end())
      out << "pool " << CopyName(type, made, copy) << " out " << World::PathOf(copy) << ' ' << Activity(*copy) << '\n';
  if (ready.empty() && made.empty()) out << "pool " << type << " none\n";
}

// `pool OBJECT`: per kind, `pool TYPE#N ready|out PATH active|inactive` for each copy, or `pool TYPE none`.
bool ListPool(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* object = context.engine.world().FindByPath(line.Rest(1), error);
  if (!object) return false;
  const ObjectPool* pool = object->GetComponent<ObjectPool>();
  if (!pool) {
    *error = "'" + World::PathOf(object) + "' has no ObjectPool";
    return false;
  }
  for (std::size_t i = 0; i < pool->objectTemplates.size(); ++i) ListKind(context.out, *pool, i);
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("pool",
                     "pool OBJECT   (each kind's copies, those ready first in the order they are handed out: pool "
                     "TYPE#N ready|out PATH active|inactive, or pool TYPE none)",
                     1, ListPool);

}  // namespace torvu
