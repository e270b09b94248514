#pragma once
// Walks its object along a WaypointPath at a steady speed, facing the way it
// goes, from wherever it stands to the first point and on to the last. It can
// crawl: slower, and lower to the ground. At the end of a path that does not
// loop it stops and tells whoever listens.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/bindings.h"

namespace torvu {

class WaypointPath;

class WaypointMover final : public Component {
 public:
  Ref<WaypointPath> path;
  float speed = 2;             // metres a second, on foot
  float crawlSpeedFactor = 0.35f;
  float crawlHeightFactor = 0.5f;  // how much of its height stays up when crawling
  bool moveOnStart = false;

  // At the end of a path that does not loop: the scene's calls, then the
  // listeners code added.
  Bindings onPathEnd;

  // A new path, walked from its first point once moving.
  void SetPath(WaypointPath* newPath);
  void StartMoving();
  void StopMoving();
  // SetPath then StartMoving.
  void Follow(WaypointPath* newPath);
  void Crawl();
  void StandUp();

  bool isMoving() const { return moving_; }
  bool isCrawling() const { return crawling_; }
  float currentSpeed() const { return crawling_ ? speed * crawlSpeedFactor : speed; }
  int nextPoint() const { return next_; }

  void Start() override;
  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ReachEnd();

  bool moving_ = false;
  bool crawling_ = false;
  int next_ = 0;
  float standingHeight_ = 1;
};

}  // namespace torvu
