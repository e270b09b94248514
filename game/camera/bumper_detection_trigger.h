#pragma once
// The trigger volume the follow camera's bumper sets behind its target: it
// keeps the colliders inside it and says whether any of them is an obstacle,
// leaving out the objects and the component types it is told to ignore.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class BumperDetectionTrigger final : public Component {
 public:
  // Objects (with what is below them) and component types (by their names in
  // the scene files) that never count as obstacles.
  void SetIgnores(const std::vector<Ref<GameObject>>& objects, const std::vector<std::string>& types);
  bool IsOverlapping() const;

  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  void OnDisable() override;

 private:
  bool Ignored(const Collider& collider) const;

  std::vector<Ref<Collider>> inside_;
  std::vector<Ref<GameObject>> ignoredObjects_;
  std::vector<std::string> ignoredTypes_;
};

}  // namespace torvu
