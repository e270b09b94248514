#include "game/bot/bot_route.h"

#include <cmath>

namespace torvu {

namespace {
constexpr double kReplanSeconds = 0.5;  // a moving goal or a shove off the way is caught this soon
constexpr float kGoalMoved = 0.75f;     // metres the goal may move before the way is looked up again
constexpr float kPassed = 0.35f;        // a corner this near is passed
constexpr float kAtWaysEnd = 1;         // the end of a way that stops short is this near when the body stops there
}  // namespace

float FlatDistance(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return Vector3::Distance(a, b);
}

void BotRoute::Plan(Vector3 from, Vector3 goal, double now) {
  goal_ = goal;
  plannedAt_ = now;
  planned_ = true;
  if (!NavMesh::IsBuilt() || !NavMesh::CalculatePath(from, goal, path_)) path_ = {};
}

Vector3 BotRoute::Next(Vector3 from, Vector3 goal, double now) {
  if (!planned_ || now - plannedAt_ >= kReplanSeconds || FlatDistance(goal, goal_) > kGoalMoved)
    Plan(from, goal, now);
  if (path_.status == NavMeshPathStatus::PathInvalid || path_.corners.empty()) return goal;
  // The first corner not yet reached; corners behind are dropped as they are passed.
  while (path_.corners.size() > 1 && FlatDistance(path_.corners.front(), from) < kPassed)
    path_.corners.erase(path_.corners.begin());
  // At the end of a way that stops short of the goal (at a river's edge, say)
  // the only way on is straight at it.
  if (!Reaches() && path_.corners.size() == 1 && FlatDistance(path_.corners.front(), from) < kAtWaysEnd) return goal;
  return path_.corners.front();
}

float BotRoute::Length(Vector3 from) const {
  if (path_.status == NavMeshPathStatus::PathInvalid || path_.corners.empty()) return FlatDistance(from, goal_);
  float length = FlatDistance(from, path_.corners.front());
  for (std::size_t i = 1; i < path_.corners.size(); ++i)
    length += FlatDistance(path_.corners[i - 1], path_.corners[i]);
  return length;
}

}  // namespace torvu
