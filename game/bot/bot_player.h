#pragma once
// The bot: a player of the mission on screen who has only a touch player's
// means. Each frame it reads the screen (the controls shown, the panels in
// the way) and the level (itself, the enemies, the flags, the horses) and
// moves its fingers: play on the objective screen, OK on the panels, the
// stick along the navigation mesh to what it must reach or fight, the lock-on
// and the strike in reach, the bow from afar (from nearer once its arrows
// land wide), a health kit when low. It climbs the ladder to a goal the
// ground does not lead to, swims where the way ends at water short of the
// goal, and keeps inside a zone it must not leave. It decides from what it
// sees, never from which level it is in, and the same screen and level
// always get the same answer.
#include <map>
#include <optional>

#include "engine/core/math.h"
#include "game/bot/bot_archer.h"
#include "game/bot/bot_fingers.h"
#include "game/bot/bot_route.h"
#include "game/bot/mission_view.h"
#include "game/bot/on_screen_controls.h"

namespace torvu {

class Engine;
class Ladder;

class BotPlayer {
 public:
  explicit BotPlayer(Engine& engine);

  // Reads the screen and the level and moves the fingers for the next frame.
  void Step();
  // Lifts every finger.
  void Stop() { fingers_.LiftAll(); }

  // Whether play has been pressed on the objective screen, and when (game time).
  bool started() const { return started_; }
  double startedAt() const { return startedAt_; }
  const OnScreenControls& controls() const { return controls_; }

 private:
  std::optional<Vector3> NearestGoal() const;
  bool InTheWay(const Foe& foe) const;
  bool PressGoOn();
  bool StandUp();
  bool Heal();
  const Foe* ChooseFoe() const;
  void Fight(const Foe& foe);
  bool ChooseWeapon(const Foe& foe, float distance);
  bool ClearShot(const Foe& foe) const;
  void Shoot(const Foe& foe, float distance);
  void Strike(const Foe& foe, float distance);
  bool InStrikeReach(const Foe& foe) const;
  bool Facing(Vector3 point, float withinDegrees) const;
  void LockOnto(const Foe& foe, float distance);
  void GoTo(Vector3 goal);
  bool Climb(Vector3 goal);
  const Ladder* LadderUpTo(Vector3 goal) const;
  bool Mount();
  void Push(Vector3 direction, float amount);
  Vector3 KeptInside(Vector3 direction) const;
  void Ride(Vector3 direction, float amount);
  void RideRound(const Foe& foe);
  void Rest();
  Vector3 Unstuck(Vector3 direction, float amount);
  bool TapOnce(GameObject* control, double wait);
  void TrackFoes();
  Vector3 VelocityOf(const Foe& foe) const;

  Engine& engine_;
  BotFingers fingers_;
  BotArcher archer_;
  BotRoute route_;
  BotRoute toLadder_;
  OnScreenControls controls_;
  MissionView view_;
  double now_ = 0;
  bool started_ = false;
  double startedAt_ = 0;

  std::map<int, double> tappedAt_;  // by the control's instance id
  struct Track {
    Vector3 last;
    Vector3 velocity;
  };
  std::map<int, Track> tracks_;  // by the foe's instance id
  double lastLoose_ = -1e9;
  // Where the player stood when last seen making way, and when.
  Vector3 madeWayFrom_;
  double madeWayAt_ = 0;
  double sidestepUntil_ = -1;
  float sidestepSide_ = 1;
};

}  // namespace torvu
