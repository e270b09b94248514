/*
 * Keeps the tree of transforms and converts between local and world space. Only local values are
 * stored: world ones are worked out on each call by climbing the parents, and the world setters
 * turn their argument back into local terms. A link is held at both ends, parent_ and the parent's
 * children_, and the methods that relink change both together.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace torvu {

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself, which is how SetParent also refuses to put one under
// itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // Read before relinking, because these values and the active state all depend on the old parent.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject_->activeInHierarchy();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
    // A world scale of 3 under a parent scaled by 2 becomes 1.5; under a parent scale of nearly 0
    // the world figure is taken as it is.
    auto divide = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                  divide(worldScale.z, parentScale.z)};
  }
  // Comes last, so that hooks run by the change find the links and local values settled.
  gameObject_->OnHierarchyChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Takes the first child of each name and never backtracks: for "a/b" with two children named "a",
// only the first is searched for "b". An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->gameObject()->name == name) {
        next = child;
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Clamped after the removal, so the end is one lower: among three siblings, index 5 becomes 2.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quaternion world) {
  localRotation = parent_ ? parent_->rotation().inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

// Scales, rotates, then moves, at each level up. Unrotated, with scale 2 and position 3, a local x
// of 1 gives 5; InverseTransformPoint undoes the steps in reverse order, (5 - 3) / 2 = 1.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 scaled = Vector3::Scale(local, localScale);
  Vector3 inParent = localRotation * scaled + localPosition;
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = localRotation.inverse() * (inParent - localPosition);
  // An axis scaled to nearly 0 has no inverse, so its coordinate becomes 0 instead of infinite.
  auto divide = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
  return {divide(unrotated.x, localScale.x), divide(unrotated.y, localScale.y), divide(unrotated.z, localScale.z)};
}

namespace {
std::uint64_t lastScan = 0;
std::uint64_t currentScan = 0;  // none while 0
}  // namespace

// Scans may nest: the outer number is kept and put back at the end. Numbers are not reused, so a
// mark left by an earlier scan never matches a new one.
Transform::RevisionScan::RevisionScan() : outer_(currentScan) { currentScan = ++lastScan; }

Transform::RevisionScan::~RevisionScan() { currentScan = outer_; }

std::uint64_t Transform::WorldRevision() const {
  static std::uint64_t lastRevision = 0;
  if (currentScan != 0 && scannedIn_ == currentScan) return revision_;
  scannedIn_ = currentScan;
  // The parent is brought up to date first, so a change high in the tree reaches this transform as
  // a new parent revision, even when its own fields are untouched.
  const std::uint64_t parentRevision = parent_ ? parent_->WorldRevision() : 0;
  if (revision_ == 0 || parent_ != seen_.parent || parentRevision != seen_.parentRevision ||
      !(localPosition == seen_.position) || !(localRotation == seen_.rotation) || !(localScale == seen_.scale)) {
    seen_ = {parent_, parentRevision, localPosition, localScale, localRotation};
    revision_ = ++lastRevision;
  }
  return revision_;
}

void Transform::LookAt(Vector3 target) {
  Vector3 direction = (target - position()).normalized();
  // A target at this very position gives no direction, so the rotation stays.
  if (direction.sqrMagnitude() < 1e-12f) return;
  float yaw = std::atan2(direction.x, direction.z) * 57.2957795f;
  // Negated because looking up is a negative pitch: a target straight above gives -90. The clamp
  // keeps rounding just past 1 from making asin return NaN.
  float pitch = -std::asin(Clamp(direction.y, -1.0f, 1.0f)) * 57.2957795f;
  SetRotation(Quaternion::Euler({pitch, yaw, 0}));
}

}  // namespace torvu
