#pragma once
// Draws a bead on a foe with the bow, as a touch player does: the bow looses
// along the view, so the view finger turns the view until the bow points
// where an arrow, falling on its way, meets the foe where it will be by then.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace torvu {

class Arrow;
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

  // Follows the player's arrows: each new one is taken as loosed at `foe`
  // (the one being shot at, or none), and where each lands is noted.
  void WatchArrows(const MissionView& view, const Foe* foe, double now);
  // Whether the last arrows loosed at `foe` landed wide of it (in a wall,
  // the ground), so that the bow does not reach it from where the player
  // stood; it stays so for a while, long enough to walk round.
  bool LandsWide(const Foe& foe, double now) const;

 private:
  float ArrowFall(const MissionView& view) const;
  void LearnFromLastDrag(Vector3 viewForward);

  float degreesPerUnit_ = 0.2f;  // how far the view turns for a canvas unit of drag, learnt as it turns
  Vector2 lastDrag_;
  Vector3 lastViewForward_;
  bool dragged_ = false;

  struct Flight {
    Ref<Arrow> arrow;
    int foe = 0;  // the instance id of the foe it was loosed at
  };
  void Landed(int foe, bool onTarget, double now);
  std::vector<Flight> flights_;
  std::vector<int> watched_;            // the instance ids of the arrows seen so far
  std::map<int, int> wideInARow_;       // by the foe's instance id
  std::map<int, double> wideUntil_;     // by the foe's instance id
};

}  // namespace torvu
