#pragma once
// Position, rotation and scale of a game object, relative to its parent.
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace torvu {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::one();

  GameObject* gameObject() const { return gameObject_; }
  Transform* parent() const { return parent_; }
  Transform* root();
  // Moves this transform under `newParent` (null: to the top level). With
  // `worldPositionStays` the world position, rotation and scale are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  bool IsChildOf(const Transform* other) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Child by name, or by a slash-separated path of names below this transform.
  Transform* Find(std::string_view path) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(childCount()); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void LookAt(Vector3 target);

 private:
  friend class World;
  void DetachFromParent();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace torvu
