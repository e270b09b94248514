// The small props: spinners, look-ats, hiders, the tween restarter and the key toggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/camera/camera_look_at.h"
#include "game/camera/camera_math.h"
#include "game/camera/hide_gameobject.h"
#include "game/camera/key_toggle.h"
#include "game/camera/look_at.h"
#include "game/camera/restart_tween_animation.h"
#include "game/camera/rotator2.h"
#include "game/camera/tyre_rotation.h"
#include "packages/tween/tween_animation.h"
#include "tests/game/core/log_capture.h"

namespace torvu {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Both spinners count frames, not seconds: three steps of very different lengths turn the wheel 3
// * 10 = 30 degrees and the sign 3 * 15 = 45.
TEST(Spinners, TurnAFixedAmountEachFrameInTheirOwnFrameWhateverTheFrameTime) {
  Engine engine;
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->transform().localRotation = Quaternion::Euler({0, 90, 0});  // its own x is the world's -z
  auto* tyre = wheel->AddComponent<TyreRotation>();
  tyre->speed = 10;
  GameObject* sign = GameObject::Create("Sign");
  auto* rotator = sign->AddComponent<Rotator2>();
  rotator->y = 15;
  engine.Step(0.01);
  engine.Step(0.2);
  engine.Step(0.05);
  // The spin is the right-hand factor, so it is applied in the wheel's own frame, after which the
  // starting yaw places it in the world. In the other order the wheel would tip about the world's
  // x.
  Quaternion expected = Quaternion::Euler({0, 90, 0}) * Quaternion::Euler({30, 0, 0});
  EXPECT_LT(camera_math::Angle(wheel->transform().rotation(), expected), 0.01f);
  ExpectNear(wheel->transform().right(), {0, 0, -1});  // the axle stays put
  EXPECT_LT(camera_math::Angle(sign->transform().rotation(), Quaternion::Euler({0, 45, 0})), 0.01f);
}

// The guard and the camera both stand at the origin, so the expected forward is simply the
// player's position scaled to length one.
TEST(LookAts, FaceTheirObjectWhileLookingIsOn) {
  Engine engine;
  GameObject* guard = GameObject::Create("Guard");
  auto* look = guard->AddComponent<LookAt>();
  GameObject* player = GameObject::Create("Player");
  player->transform().SetPosition({5, 0, 0});
  engine.Step(1.0 / 60);
  EXPECT_EQ(guard->transform().rotation(), Quaternion::identity());  // nothing to look at yet
  // Setting the object is enough to start, as looking is on from the beginning; StartLook is
  // needed only after a stop.
  look->SetLookObject(player);
  engine.Step(1.0 / 60);
  ExpectNear(guard->transform().forward(), {1, 0, 0});
  look->StoptLook();
  player->transform().SetPosition({0, 0, -5});
  engine.Step(1.0 / 60);
  // The player has moved, but the guard keeps its last direction: stopping freezes the rotation
  // and does not reset it.
  ExpectNear(guard->transform().forward(), {1, 0, 0});
  look->StartLook();
  engine.Step(1.0 / 60);
  ExpectNear(guard->transform().forward(), {0, 0, -1});

  // This one has its object set directly and follows it with no start call.
  auto* camera = GameObject::Create("Camera")->AddComponent<CameraLookAt>();
  camera->obj = player;
  engine.Step(1.0 / 60);
  ExpectNear(camera->transform().forward(), {0, 0, -1});
}

TEST(Hiders, HideTheirObjectOrStopItsAnimator) {
  Engine engine;
  testing::LogCapture log;
  GameObject* popup = GameObject::Create("Popup");
  auto* animator = popup->AddComponent<Animator>();
  auto* hider = popup->AddComponent<HideGameobject>();
  // Only the animator component is disabled and the object stays active, which is why the order
  // matters here: HideThis afterwards switches off the whole object.
  hider->HideAnimator();
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(popup->activeSelf());
  hider->HideThis();
  EXPECT_FALSE(popup->activeSelf());
  // Without an animator on the object the call must log an error and return.
  GameObject::Create("Plain")->AddComponent<HideGameobject>()->HideAnimator();
  EXPECT_TRUE(log.Has(LogLevel::Error, "no animator"));
}

class TweenRestart : public ::testing::Test {
 protected:
  struct TextTween {
    Text* label;
    TweenAnimation* tween;
  };
  // Makes a child of parent with a label and the tween that writes into it. The tween does not
  // play by itself, so any text that appears must come from the restarter. At 60 frames per second
  // its half second is 30 frames.
  TextTween Label(const char* name, GameObject* parent, const char* text) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&parent->transform());
    auto* label = object->AddComponent<Text>();
    auto* tween = object->AddComponent<TweenAnimation>();
    tween->text = text;
    tween->duration = 0.5f;
    tween->autoPlay = false;
    return {label, tween};
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  Engine engine;
};

TEST_F(TweenRestart, EachShowingOfThePanelRevealsItsActiveLabelsFromTheStart) {
  GameObject* panel = GameObject::Create("RewardPanel");
  // The panel stays off while it is built, so the restarter's first activation finds both labels
  // in place.
  panel->SetActive(false);
  TextTween title = Label("Title", panel, "WELL DONE");
  TextTween hidden = Label("Hint", panel, "HINT");
  // The hint is switched off in its own right, so it stays inactive when the panel is shown and
  // must not be collected.
  hidden.label->gameObject()->SetActive(false);
  auto* restarter = panel->AddComponent<RestartTweenAnimation>();
  panel->SetActive(true);
  // An assertion that ends the test, because the next line reads the first element.
  ASSERT_EQ(restarter->listOfAnimations.size(), 1u);
  EXPECT_EQ(restarter->listOfAnimations[0].get(), title.tween);
  // One second, twice the tween's duration, so the reveal has surely finished.
  Frames(60);
  EXPECT_EQ(title.label->text, "WELL DONE");
  panel->SetActive(false);
  panel->SetActive(true);
  Frames(6);  // a fifth of the way: the reveal has begun again
  EXPECT_FALSE(title.label->text.empty());
  // A fifth of nine characters is 1.8, so at most two may show. A reveal that had not started
  // again would still hold the full text.
  EXPECT_LT(title.label->text.size(), 3u);
  // rfind with position 0 can match only at the start, so this asks whether the shown text is a
  // prefix.
  EXPECT_EQ(std::string("WELL DONE").rfind(title.label->text, 0), 0u);
  // The hint is now active and the title is gone, yet the hint does not play on the next showing:
  // the list is gathered once and not again each time. The title's entry is then empty and has to
  // be skipped.
  hidden.label->gameObject()->SetActive(true);
  Destroy(title.label->gameObject());
  Frames(1);
  panel->SetActive(false);
  panel->SetActive(true);  // a tween gone since is passed over
  EXPECT_FALSE(hidden.tween->isPlaying());
}

TEST(KeyToggles, F3SwitchesTheReadoutOnAndOff) {
  Engine engine;
  GameObject* readout = GameObject::Create("FPS");
  readout->SetActive(false);
  // The toggle sits on an object of its own, which stays active while the readout is switched off
  // and can therefore switch it back on.
  auto* toggle = GameObject::Create("Keys")->AddComponent<KeyToggle>();
  toggle->target = readout;
  Input::TapKey(KeyCode::F3);
  // Three frames leave room for the tap to be pressed and released; the tap must count as one
  // switch, however many frames it spans.
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
  EXPECT_TRUE(readout->activeSelf());
  Input::TapKey(KeyCode::F3);
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
  EXPECT_FALSE(readout->activeSelf());
  testing::LogCapture log;
  toggle->target = nullptr;
  // Called directly, without a key, to reach the missing target: it must log and not follow the
  // null pointer.
  toggle->Toggle();
  EXPECT_TRUE(log.Has(LogLevel::Error, "nothing to switch"));
  // There is no fixture to clean up here, so the static input state is cleared by hand.
  Input::ResetInputAxes();
}

}  // namespace
}  // namespace torvu
