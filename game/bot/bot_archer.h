#pragma once
// Draws a bead on a foe with the bow, as a touch player does: the bow looses
// along the view, so the view finger turns the view until the bow points
// where an arrow, falling on its way, meets the foe where it will be by then.
#include <optional>

#include "engine/core/math.h"

namespace torvu {

class BotFingers;
struct Foe;
struct MissionView;

// The way to loose an arrow from `from` at `speed` so that, falling by
// `gravity`, it passes through `to`: the flatter of the two ways, and the
// seconds it flies. None when `to` is out of reach.
struct Launch {
  Vector3 direction;
  float seconds = 0;
};
std::optional<Launch> LaunchTowards(Vector3 from, Vector3 to, float speed, float gravity);

class BotArcher {
 public:
  // Turns the view one frame's worth towards the shot at `foe`, which walks
  // at `velocity`; true when the bow points close enough to loose.
  bool Aim(const MissionView& view, const Foe& foe, Vector3 velocity, BotFingers& fingers);
  // Whether the arrow would fly clear of walls to the foe.
  static bool ClearShot(const MissionView& view, const Foe& foe);

 private:
  float ArrowFall(const MissionView& view) const;
  void LearnFromLastDrag(Vector3 viewForward);

  float degreesPerUnit_ = 0.2f;  // how far the view turns for a canvas unit of drag, learnt as it turns
  Vector2 lastDrag_;
  Vector3 lastViewForward_;
  bool dragged_ = false;
};

}  // namespace torvu
