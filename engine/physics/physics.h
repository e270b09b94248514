#pragma once
// Questions put to the colliders of the running engine. Every query takes a
// mask of layers (bit n set: objects of layer n count) and says whether
// triggers count; they see colliders where the last fixed step left them,
// or where SyncTransforms put them.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace torvu {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The triangles of the level's solid static colliders in world space, wound
// so that Cross(b - a, c - a) points out of the solid.
struct StaticGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
};

class Physics {
 public:
  static constexpr int AllLayers = -1;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  // Whether queries that say UseGlobal see triggers.
  static inline bool queriesHitTriggers = true;

  // The nearest collider along the ray, within `maxDistance`.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr, float maxDistance = Infinity,
                      int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, nearest first, each once.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                            int layerMask = AllLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Whether something lies between `start` and `end`; the nearest such in `hit`.
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit* hit = nullptr, int layerMask = AllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The colliders touching the ball, in the order they were enabled.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same among the colliders `among` takes, asked of each before its
  // contact is worked out: a search for characters passes over the level's
  // walls and floors without testing them.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers,
                                              const std::function<bool(const Collider&)>& among);
  // A ball moved along `direction`: the first collider it would meet. Colliders
  // it touches where it starts are not reported.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit = nullptr,
                         float maxDistance = Infinity, int layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same for a capsule whose round ends are centred on `point1` and `point2`.
  static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit* hit = nullptr,
                          float maxDistance = Infinity, int layerMask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Whether colliders of the two layers touch (and report contacts) at all.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Brings every collider to where its object is now.
  static void SyncTransforms();
  static StaticGeometry CollectStaticGeometry(int layerMask = AllLayers);
  // Goes up by one whenever a static collider (one under no Rigidbody) is
  // added, removed, moved or reshaped as queries see it: while it stands
  // still, a query that meets only static colliders gives the same answer.
  static std::uint64_t StaticRevision();
  // Changes whenever a query may answer differently: a collider added,
  // removed, moved or reshaped as queries see it, or one's layer or trigger
  // flag changed. (A query that says UseGlobal also depends on queriesHitTriggers.)
  static std::uint64_t QueryRevision();
  // The solid colliders under a Rigidbody whose bounds, as queries see them,
  // meet the box from `min` to `max`.
  static std::vector<Collider*> MovingCollidersIn(Vector3 min, Vector3 max, int layerMask = AllLayers);
};

}  // namespace torvu
