#pragma once
// Position, rotation and scale of a game object, relative to its parent.
#include <cstdint>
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

  // A number that changes whenever this transform's place in the world may
  // have: its local position, rotation or scale, its parent, or any of its
  // parents' own. Found by comparing them with what they were at the last
  // call, so fields set directly count too. No two transforms share one.
  std::uint64_t WorldRevision() const;
  // While one lives, each transform's revision is worked out once and then
  // taken as known: for a pass over many transforms that share parents (each
  // collider's, say) while nothing moves any of them.
  class RevisionScan {
   public:
    RevisionScan();
    ~RevisionScan();
    RevisionScan(const RevisionScan&) = delete;
    RevisionScan& operator=(const RevisionScan&) = delete;

   private:
    std::uint64_t outer_;
  };

 private:
  // What the last WorldRevision saw.
  struct Seen {
    const Transform* parent = nullptr;
    std::uint64_t parentRevision = 0;
    Vector3 position, scale;
    Quaternion rotation;
  };

  friend class World;
  void DetachFromParent();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Seen seen_;
  mutable std::uint64_t revision_ = 0;
  mutable std::uint64_t scannedIn_ = 0;  // the scan that last worked revision_ out
};

}  // namespace torvu
