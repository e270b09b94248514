#pragma once
// Templates (prefab files under assets/prefabs) and copies of live objects.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/asset.h"

namespace torvu {

class GameObject;
class Transform;
struct SceneDocument;

// A template file: exactly one root object with its components and children.
// Loaded with Assets::Load<Prefab>("prefabs/Enemy.json") or held by an asset field.
struct Prefab {
  std::string name;  // the root object's name
  std::shared_ptr<const SceneDocument> document;
  // Problems of the file are logged by the first copy only, not by every one.
  mutable bool problemsTold = false;
};

// Copies of a template, named after it with "(Clone)": the whole tree is built
// before any of it wakes, and it is active when the template's root is. Under
// `parent` the template's position, rotation and scale are taken relative to it.
GameObject* Instantiate(const Asset<Prefab>& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Asset<Prefab>& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// Copies of a live object tree with every field its components show. References
// between objects of the tree point at the copies; references out of it keep
// their targets. Without `parent` the copy stands where the original stands.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace torvu
