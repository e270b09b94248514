/*
 * Lends out copies of templates and files them again for reuse. Start fills the pool through
 * MakeCopy and PoolObject; the GetObjectForType overloads end in Take, which hands out the oldest
 * ready copy or makes one, and PoolObject puts it back. The lists in pooledObjects run parallel to
 * objectTemplates, so one index from TemplateIndex serves both. Filing goes by the object's name,
 * so a borrowed copy must keep its name to be taken back.
 */
#include "game/pool/object_pool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/component_log.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void ObjectPool::Awake() { ClaimNewest(this); }

void ObjectPool::OnDestroy() { Release(this); }

void ObjectPool::Start() {
  // Objects given back before the scene started are already filed: keep them.
  if (!containerObject) containerObject = GameObject::Create("ObjectPool");
  pooledObjects.resize(objectTemplates.size());
  for (std::size_t i = 0; i < objectTemplates.size(); ++i) {
    if (!objectTemplates[i]) {
      LogError(this, "template " + std::to_string(i) + " ('" + objectTemplates[i].path() + "') is not loaded");
      continue;
    }
    const std::string name = TemplateName(i);
    // TemplateIndex stops at the first match, so another index means an earlier template has this
    // name. The copies below are still built from template i but land in the earlier one's list,
    // so Take may hand out either kind.
    if (TemplateIndex(name) != static_cast<int>(i))
      LogError(this, "two templates are named '" + name + "'; copies of that name are filed with the first");
    const int count = BufferAmount(i);
    for (int made = 0; made < count; ++made) {
      GameObject* copy = MakeCopy(i);
      if (!copy) break;  // the template does not build; MakeCopy said why
      PoolObject(copy);
    }
  }
}

// With amountToBuffer {5, -1} and a default of 3, template 0 gets 5 copies, template 1 gets none
// and an error, and template 2 gets 3.
int ObjectPool::BufferAmount(std::size_t index) const {
  const int asked = index < amountToBuffer.size() ? amountToBuffer[index] : defaultBufferAmount;
  if (asked < 0) {
    LogError(this, "asks for " + std::to_string(asked) + " copies of '" + TemplateName(index) + "'; making none");
    return 0;
  }
  if (asked > kMostBuffered) {
    LogError(this, "asks for " + std::to_string(asked) + " copies of '" + TemplateName(index) + "'; making " +
                       std::to_string(kMostBuffered));
    return kMostBuffered;
  }
  return asked;
}

std::string ObjectPool::TemplateName(std::size_t index) const {
  const Prefab* prefab = index < objectTemplates.size() ? objectTemplates[index].get() : nullptr;
  return prefab ? prefab->name : std::string();
}

int ObjectPool::TemplateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < objectTemplates.size(); ++i)
    if (objectTemplates[i] && objectTemplates[i]->name == name) return static_cast<int>(i);
  return -1;
}

GameObject* ObjectPool::MakeCopy(std::size_t index) {
  GameObject* copy = Instantiate(objectTemplates[index]);
  if (!copy) {
    LogError(this, "could not make a copy of '" + TemplateName(index) + "'");
    return nullptr;
  }
  // PoolObject finds the list by this name, so the copy must carry exactly its template's.
  copy->name = TemplateName(index);
  // Dropping destroyed copies before each addition keeps the list from growing with every copy
  // ever made; those left stay in the order they were made.
  std::erase_if(copiesMade_, [](const Ref<GameObject>& made) { return !made; });
  copiesMade_.emplace_back(copy);
  return copy;
}

GameObject* ObjectPool::GetObjectForType(const std::string& objectType, bool onlyPooled) {
  return Take(objectType, onlyPooled, {});
}

GameObject* ObjectPool::GetObjectForType(const std::string& objectType, bool onlyPooled, Vector3 pos) {
  Placement placement;
  placement.move = true;
  placement.position = pos;
  return Take(objectType, onlyPooled, placement);
}

GameObject* ObjectPool::GetObjectForType(const std::string& objectType, bool onlyPooled, Vector3 pos,
                                         Quaternion rotation) {
  Placement placement;
  placement.move = placement.turn = true;
  placement.position = pos;
  placement.rotation = rotation;
  return Take(objectType, onlyPooled, placement);
}

GameObject* ObjectPool::GetObjectForType(const std::string& objectType, bool onlyPooled, const GameObject* pos) {
  if (!pos) {
    LogError(this, "was asked for a '" + objectType + "' at no object; it stays where it is");
    return Take(objectType, onlyPooled, {});
  }
  return GetObjectForType(objectType, onlyPooled, pos->transform().position(), pos->transform().rotation());
}

GameObject* ObjectPool::Take(const std::string& objectType, bool onlyPooled, const Placement& placement) {
  const int index = TemplateIndex(objectType);
  if (index < 0) {
    LogError(this, "holds no '" + objectType + "'");
    return nullptr;
  }
  // Objects can be asked for before Start has sized the lists, and the index below would then be
  // out of range. Resizing must also come before the reference is taken, since it can move the
  // lists.
  pooledObjects.resize(objectTemplates.size());
  std::vector<Ref<GameObject>>& pooled = pooledObjects[static_cast<std::size_t>(index)];
  // Copies destroyed while in the pool (with its container, say) read as null: pass them by.
  GameObject* obj = nullptr;
  while (!obj && !pooled.empty()) {
    obj = pooled.front().get();
    pooled.erase(pooled.begin());
  }
  if (!obj) {
    if (onlyPooled) {
      Log::Debug(LogPrefix(this) + ": no '" + objectType + "' left in the pool");
      return nullptr;
    }
    obj = MakeCopy(static_cast<std::size_t>(index));
    if (!obj) return nullptr;
  }
  // The copy leaves the container and is placed while still inactive, so it is never active at its
  // old position.
  obj->transform().SetParent(nullptr);
  if (placement.move) obj->transform().SetPosition(placement.position);
  if (placement.turn) obj->transform().SetRotation(placement.rotation);
  obj->SetActive(true);
  return obj;
}

// The checks come before the object is changed, so one that is refused keeps its parent and its
// active state.
void ObjectPool::PoolObject(GameObject* obj) {
  if (!obj || !obj->IsAlive()) {
    LogError(this, "was given no object to take back");
    return;
  }
  const int index = TemplateIndex(obj->name);
  if (index < 0) {
    LogError(this, "holds no kind named '" + obj->name + "'; the object is left as it is");
    return;
  }
  // Filing deactivates the object and everything below it, so a pool underneath would be switched
  // off with it.
  if (transform().IsChildOf(&obj->transform())) {
    LogError(this, "was given '" + obj->name + "', which holds the pool itself; it is left as it is");
    return;
  }
  GameObject* container = containerObject.get();
  if (!container) container = (containerObject = GameObject::Create("ObjectPool")).get();
  // Parenting the object to its own descendant would make a loop in the hierarchy.
  if (container->transform().IsChildOf(&obj->transform())) {
    LogError(this, "was given '" + obj->name + "', which holds the pool's container; it is left as it is");
    return;
  }
  pooledObjects.resize(objectTemplates.size());
  std::vector<Ref<GameObject>>& pooled = pooledObjects[static_cast<std::size_t>(index)];
  // With two entries for one object, Take could hand it to two callers at once.
  if (std::any_of(pooled.begin(), pooled.end(), [obj](const Ref<GameObject>& held) { return held.get() == obj; })) {
    LogError(this, "was given '" + obj->name + "' a second time; it is in the pool once");
    return;
  }
  obj->SetActive(false);
  obj->transform().SetParent(&container->transform());
  pooled.emplace_back(obj);
}

void ObjectPool::PoolObject(GameObject* obj, float time) {
  // NaN or infinity names no moment at which the object could come back, so it is filed at once.
  if (!std::isfinite(time)) {
    LogError(this, "was asked to take an object back after " + std::to_string(time) + " s; taking it back now");
    PoolObject(obj);
    return;
  }
  StartCoroutine(PoolObjectWait(obj, time));
}

// A copy destroyed while it waits is not taken back.
Routine ObjectPool::PoolObjectWait(Ref<GameObject> obj, float time) {
  co_await WaitForSeconds(time);
  // The coroutine holds its own Ref across the wait, so this lookup is where a destroyed copy
  // shows as null. One already given back in the meantime is still alive, and PoolObject then
  // refuses it as a duplicate.
  if (GameObject* alive = obj.get()) PoolObject(alive);
}

// pooledObjects and copiesMade_ are not visited; they are built up as copies are made and filed.
void ObjectPool::VisitFields(FieldVisitor& v) {
  v.Field("objectTemplates", objectTemplates);
  v.Field("amountToBuffer", amountToBuffer);
  v.Field("defaultBufferAmount", defaultBufferAmount);
  v.Field("containerObject", containerObject);
}

// PoolObject is overloaded, so the cast is needed to pick the version that takes back at once.
TORVU_COMPONENT(ObjectPool) {
  type.Op("PoolObject", static_cast<void (ObjectPool::*)(GameObject*)>(&ObjectPool::PoolObject));
}

}  // namespace torvu
