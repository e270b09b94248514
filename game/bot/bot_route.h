#pragma once
// The way to a goal across the level's navigation mesh, looked up again
// when the goal has moved or a while has passed, and the next point to head
// for on it. Off the mesh (or with no mesh), and from the end of a way that
// stops short, the way is straight at the goal.
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh.h"

namespace torvu {

class BotRoute {
 public:
  // The point to walk towards now, on the way from `from` to `goal`; `now` in seconds of game time.
  Vector3 Next(Vector3 from, Vector3 goal, double now);
  // Along the last way found, from `from`; the straight distance without one.
  float Length(Vector3 from) const;
  // Whether the last way found reaches the goal.
  bool Reaches() const { return path_.status == NavMeshPathStatus::PathComplete; }
  void Forget() { planned_ = false; }

 private:
  void Plan(Vector3 from, Vector3 goal, double now);

  NavMeshPath path_;
  Vector3 goal_;
  double plannedAt_ = 0;
  bool planned_ = false;
};

// The distance across the ground, heights left out.
float FlatDistance(Vector3 a, Vector3 b);

}  // namespace torvu
