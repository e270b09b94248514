#pragma once
// A character drawn as a jointed figure: a person (head, body, arms, hands,
// legs) or a horse, with its look, moving by the clips its motion blends.
// The character tells it what it does each frame through `signals` and the
// strike, hit and loose calls; how fast it goes over the ground the figure
// measures itself. An Animator beside it speaks too: its "Death" state fells
// the figure, "Crawl" brings it down low, "IsBowEquiped" puts the bow up.
// The figure stands in for the plain shapes of the objects in `standIns`
// (which keep their colliders and hit zones), and whatever is below `hand`
// is held in its fist.
#include <vector>

#include "engine/anim/figure_body.h"
#include "engine/anim/figure_motion.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace torvu {

class Animator;
class GameObject;

class Figure final : public Component {
 public:
  FigureRig rig = FigureRig::Human;
  FigureLook look;
  Grip holding = Grip::None;  // what the hand holds until the character says otherwise
  bool shambling = false;     // arms out, head lolling: the walking dead
  Ref<GameObject> hand;
  std::vector<Ref<GameObject>> standIns;
  Ref<GameObject> clothesFrom;  // the clothes take the colour of this object's shape
  FigureSignals signals;

  void Strike(bool heavy, float seconds) { motion_.Strike(heavy, seconds); }
  void Hit() { motion_.Hit(); }
  void Loose() { motion_.Loose(); }

  const FigureMotion& motion() const { return motion_; }
  // Worked out on demand: only what is drawn needs it.
  Pose CurrentPose() const { return motion_.Evaluate(shambling); }
  const std::vector<FigurePart>& body();

  void Awake() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void MeasureSpeed(float seconds);
  void ReadAnimator(FigureSignals& s) const;

  FigureMotion motion_;
  Ref<Animator> animator_;
  Vector3 lastPosition_;
  bool measured_ = false;
  float speed_ = 0;
  std::vector<FigurePart> body_;
  bool built_ = false;
};

}  // namespace torvu
