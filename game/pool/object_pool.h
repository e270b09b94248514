#pragma once
// Ready-made, inactive copies of a fixed set of templates, so that a mission
// can take objects and give them back instead of making and destroying them.
// Copies are asked for by type, the name of their template, and a copy given
// back is filed by its own name. Copies in the pool are inactive children of
// the "ObjectPool" container; copies handed out are active and at the top
// level. The newest pool is Instance().
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"

namespace torvu {

class ObjectPool final : public Component, public KeptInstance<ObjectPool> {
 public:
  // The most copies made of one template when the scene starts, whatever the
  // scene asks: a slip of the keyboard must not fill the machine's memory.
  static constexpr int kMostBuffered = 1000;

  std::vector<Asset<Prefab>> objectTemplates;  // each one's name is its object type
  std::vector<std::vector<Ref<GameObject>>> pooledObjects;  // per template: copies ready, oldest first
  std::vector<int> amountToBuffer;
  int defaultBufferAmount = 3;  // for templates past the end of amountToBuffer
  Ref<GameObject> containerObject;

  // A copy of the template named `objectType`: one from the pool, else (unless
  // `onlyPooled`) a new one; null when there is no such template or none is left.
  GameObject* GetObjectForType(const std::string& objectType, bool onlyPooled);
  GameObject* GetObjectForType(const std::string& objectType, bool onlyPooled, Vector3 pos);
  GameObject* GetObjectForType(const std::string& objectType, bool onlyPooled, Vector3 pos, Quaternion rotation);
  // Placed where `pos` stands, turned as it is turned.
  GameObject* GetObjectForType(const std::string& objectType, bool onlyPooled, const GameObject* pos);
  // Takes `obj` back now, or after `time` seconds of game time.
  void PoolObject(GameObject* obj);
  void PoolObject(GameObject* obj, float time);

  // Every copy this pool has made and that is still alive, oldest first,
  // whether it is in the pool or handed out: what `pool` lists.
  const std::vector<Ref<GameObject>>& copiesMade() const { return copiesMade_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  struct Placement {
    bool move = false;
    bool turn = false;
    Vector3 position;
    Quaternion rotation;
  };
  GameObject* Take(const std::string& objectType, bool onlyPooled, const Placement& placement);
  GameObject* MakeCopy(std::size_t index);
  // The index of the first template named `name`, or -1.
  int TemplateIndex(const std::string& name) const;
  std::string TemplateName(std::size_t index) const;
  int BufferAmount(std::size_t index) const;
  Routine PoolObjectWait(Ref<GameObject> obj, float time);

  std::vector<Ref<GameObject>> copiesMade_;
};

}  // namespace torvu
