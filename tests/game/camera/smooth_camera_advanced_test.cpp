/*
 * Steps a real engine frame by frame and checks where the follow camera ends up, which way it
 * faces and what it logs. The fixture ties one camera to one target with the bumper off, so a test
 * turns on only the collision mode, easing or input it is about. Wheel and keys change distance,
 * height and pans; those values and the target's transform give the wanted place, which the camera
 * then moves to at once or eases towards. The last tests build their own engine to check how the
 * camera is found or added, and that the prefab agrees with the default controls.
 */
#include "game/camera/smooth_camera_advanced.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"
#include "game/camera/bumper_detection_trigger.h"
#include "game/camera/camera_math.h"
#include "game/camera/framing_prop.h"
#include "tests/game/core/log_capture.h"

namespace torvu {
namespace {

constexpr float kFrame = 1.0f / 60;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// One target at the origin and one main camera following it. With the starting values the wanted
// place is (0, 1, -3), the number many expectations below are worked out from.
class FollowCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    target = GameObject::Create("Rider");
    cameraObject = GameObject::Create("FollowCamera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    follow = cameraObject->AddComponent<SmoothCameraAdvanced>();
    follow->controls = SmoothCameraAdvanced::DefaultControls();
    // With no collision mode the camera goes exactly where distance, height and pan put it; the
    // wall and volume tests switch a mode on for themselves.
    follow->bumper.collisionType = CollisionType::None;
    SmoothCameraAdvanced::SetTarget(target);
  }
  // Clears the wheel and keys a test has set, so that none stays held into the next one.
  void TearDown() override { Input::ResetInputAxes(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // The place in the target's own space, so it turns and moves with the target: pan sideways,
  // height up, distance behind, hence the minus. The upward pan has no part in it.
  Vector3 Wanted() const {
    return target->transform().TransformPoint(
        {follow->panX.Current(), follow->height.Current(), -follow->distance.Current()});
  }

  // A member, so it exists before SetUp creates the objects and outlasts TearDown. The pointers
  // below do not own what they point to.
  Engine engine;
  GameObject* target = nullptr;
  GameObject* cameraObject = nullptr;
  SmoothCameraAdvanced* follow = nullptr;
};

// A turn of -0.1 adds ten times a control's step size per second: for distance, step 2, that is 20
// a second, so one frame takes 3 to about 3.33. The turns of -10 and 10 then run past the limits
// within two frames, which is why the exact limits are expected.
TEST_F(FollowCamera, TheWheelMovesDistanceHeightAndUpwardPanEachWithinItsLimits) {
  Input::SetAxis("Mouse ScrollWheel", -0.1f);
  Frames(1);
  EXPECT_NEAR(follow->distance.Current(), 3 + kFrame * 20, 1e-4f);
  EXPECT_NEAR(follow->height.Current(), 1 + kFrame * 10, 1e-4f);
  EXPECT_NEAR(follow->panY.Current(), 0 + kFrame * 5, 1e-4f);
  Input::SetAxis("Mouse ScrollWheel", -10);
  Frames(2);
  EXPECT_EQ(follow->distance.Current(), 10);
  EXPECT_EQ(follow->height.Current(), 5);
  EXPECT_EQ(follow->panY.Current(), 2);
  Input::SetAxis("Mouse ScrollWheel", 10);
  Frames(2);
  EXPECT_EQ(follow->distance.Current(), 1);
  EXPECT_EQ(follow->height.Current(), 1);
  EXPECT_EQ(follow->panY.Current(), 0);
}

// Thirty frames at one unit a second give 0.5; sixty more would give 1.5 but stop at 1. The 200
// frames leftwards are worth 3.33 units, more than the 2 needed to cross from 1 to -1.
TEST_F(FollowCamera, ArrowsPanAUnitASecondUpToTheLimits) {
  Input::SetKey(KeyCode::RightArrow, true);
  Frames(30);
  EXPECT_NEAR(follow->panX.Current(), 0.5f, 1e-4f);
  Frames(60);
  EXPECT_EQ(follow->panX.Current(), 1);
  // Let go first: with both arrows held, their steps of 1 and -1 would cancel out.
  Input::SetKey(KeyCode::RightArrow, false);
  Input::SetKey(KeyCode::LeftArrow, true);
  Frames(200);
  EXPECT_EQ(follow->panX.Current(), -1);
}

// The step of 5 and a full wheel turn would show at once in any of the four values if the control
// were applied to them, so they must still have their starting values.
TEST_F(FollowCamera, APivotControlChangesNothing) {
  follow->controls = {{TargetEnum::Pivot, MouseCodeEnum::ScrollWheel, 5}};
  Input::SetAxis("Mouse ScrollWheel", 1);
  Frames(3);
  EXPECT_EQ(follow->distance.Current(), 3);
  EXPECT_EQ(follow->height.Current(), 1);
  EXPECT_EQ(follow->panX.Current(), 0);
  EXPECT_EQ(follow->panY.Current(), 0);
}

TEST_F(FollowCamera, EachWayOfMovingEasesAsItSays) {
  struct Case {
    MovementType type;
    Vector3 expected;  // from the origin towards (0, 1, -3) in one frame
  };
  const Vector3 wanted{0, 1, -3}, start{0, 1, 3};
  // The share of the way covered in one frame, 5/60 or about 0.083. The straight easing thus takes
  // z from 3 to 2.5 while y stays at 1.
  const float t = kFrame * 5;
  Vector3 slerped = camera_math::SlerpVector(start, wanted, t);
  const std::vector<Case> cases = {{MovementType::Instant, wanted},
                                   {MovementType::LinearInterpolation, Vector3::Lerp(start, wanted, t)},
                                   {MovementType::SphericalLinearInterpolation, slerped}};
  EXPECT_NEAR(slerped.magnitude(), start.magnitude(), 1e-4f);  // the same length: it swings round the origin
  for (const Case& c : cases) {
    follow->translationType = c.type;
    // Put back for each case, since the instant move before it has already brought the camera to
    // its goal.
    cameraObject->transform().SetPosition(start);
    Frames(1);
    ExpectNear(cameraObject->transform().position(), c.expected);
  }
}

// The offset is a point in the target's space. Here the camera stands at (4, 1, 1) and looks at
// (4, 2, 4), about 18 degrees upwards, so its up has a dot product of about 0.95 with the world's,
// just over the 0.9 asked for.
TEST_F(FollowCamera, ItLooksAtTheTargetWithTheTargetsUp) {
  follow->translationType = MovementType::Instant;
  follow->rotationType = MovementType::Instant;
  follow->lookAtOffset = {0, 2, 0};
  target->transform().SetPosition({4, 0, 4});
  Frames(1);
  Vector3 look = (target->transform().TransformPoint({0, 2, 0}) - cameraObject->transform().position()).normalized();
  ExpectNear(cameraObject->transform().forward(), look);
  EXPECT_GT(Vector3::Dot(cameraObject->transform().up(), Vector3::up()), 0.9f);
}

TEST_F(FollowCamera, AtItsPlaceItRestsAndDoesNotTurnEvenIfTheTargetHas) {
  follow->translationType = MovementType::Instant;
  follow->rotationType = MovementType::Instant;
  Frames(1);
  Quaternion settled = cameraObject->transform().rotation();
  // A roll about the line from the target to the camera leaves the camera's
  // place (and the point it looks at) where they were, but tips the target's up.
  Vector3 towardsCamera = Wanted() - target->transform().position();
  // The axis is (0, 1, -3), the wanted place itself, so turning about it leaves Wanted()
  // unchanged.
  target->transform().SetRotation(Quaternion::AngleAxis(40, towardsCamera));
  Frames(1);
  EXPECT_EQ(cameraObject->transform().rotation(), settled);
  // Anywhere else, it turns with the target's up.
  cameraObject->transform().SetPosition(cameraObject->transform().position() + Vector3{0, 0.01f, 0});
  // The instant move takes back the 0.01 within this frame, but having been out of place is enough
  // to make the camera turn with the tipped target.
  Frames(1);
  EXPECT_GT(camera_math::Angle(cameraObject->transform().rotation(), settled), 10);
}

// In ray mode a hit fixes the depth at once, while the height starts from the hit and eases up.
// The hit is at height 0, newCameraHeight adds 1, and one frame covers 0.083 of the 2 left to the
// wanted 3, giving y of about 1.17 at z = -1.
TEST_F(FollowCamera, ARayBehindTheTargetBringsTheCameraToTheWall) {
  follow->translationType = MovementType::Instant;
  follow->bumper.collisionType = CollisionType::Raycast;
  follow->height.SetCurrent(3);
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({0, 1, -1.5f});
  wall->AddComponent<BoxCollider>()->size = {4, 6, 1};  // its face 1 behind the target
  // Hands the transforms set by hand to the physics, so that the ray meets the wall where it now
  // stands.
  Physics::SyncTransforms();
  Frames(1);
  float t = kFrame * 5;
  float from = 0 + 1;  // the hit's height and newCameraHeight
  ExpectNear(cameraObject->transform().position(), {0, from + (3 - from) * t, -1});
  EXPECT_TRUE(follow->bumper.isColliderHit);
  // Out of the ray's reach (2.5), the wall no longer counts.
  wall->transform().SetPosition({0, 1, -3.5f});
  Physics::SyncTransforms();
  Frames(1);
  // The wall's near face is now at z = -3, so the instant move takes the camera the full way back
  // to (0, 3, -3).
  EXPECT_FALSE(follow->bumper.isColliderHit);
  ExpectNear(cameraObject->transform().position(), Wanted());
}

// The ray starts at z = 2 and would meet the front of the target's box at z = 0.5, well within its
// reach, so only the skipping of the target keeps the hit flag down.
TEST_F(FollowCamera, TheTargetItselfIsNoWall) {
  follow->translationType = MovementType::Instant;
  follow->bumper.collisionType = CollisionType::Raycast;
  follow->bumper.offset = {0, 0.5f, 2};  // the ray starts in front of the target and passes through it
  target->AddComponent<BoxCollider>()->size = {1, 2, 1};
  Physics::SyncTransforms();
  Frames(1);
  EXPECT_FALSE(follow->bumper.isColliderHit);
  ExpectNear(cameraObject->transform().position(), Wanted());
}

// Three colliders for three outcomes: the crate is ignored by component type, the target by the
// ignore list, and the rock counts.
TEST_F(FollowCamera, ATriggerVolumeCountsWhatIsNotIgnored) {
  GameObject* volume = GameObject::Create("Bumper");
  auto* detector = volume->AddComponent<BumperDetectionTrigger>();
  follow->bumper.collisionType = CollisionType::Collider;
  follow->bumper.ourBumper = volume;
  follow->bumper.ourDetectionTrigger = detector;
  follow->bumper.offset = {0, 1, 0};
  follow->bumper.ourIgnoreTypes = {"MeshRenderer"};
  follow->translationType = MovementType::Instant;

  GameObject* crate = GameObject::Create("Crate");
  auto* crateBox = crate->AddComponent<BoxCollider>();
  crate->AddComponent<MeshRenderer>();  // an ignored type
  auto* targetBox = target->AddComponent<BoxCollider>();  // the target is on the ignore list
  GameObject* rock = GameObject::Create("Rock");
  auto* rockBox = rock->AddComponent<BoxCollider>();

  // Called directly, with no overlap in the physics, so the result depends on the detector's own
  // filter.
  detector->OnTriggerEnter(crateBox);
  detector->OnTriggerEnter(targetBox);
  Frames(1);
  EXPECT_FALSE(follow->bumper.isColliderHit);
  // The volume is carried along by the camera's step: the target's position plus the offset, one
  // unit behind, here (0, 1, -1).
  ExpectNear(volume->transform().position(), target->transform().position() + Vector3{0, 1, 0} - Vector3::forward());
  detector->OnTriggerEnter(rockBox);
  // Moved far off so that reaching Wanted() proves the hit did not hold the camera back. Unlike
  // the ray, the volume only reports.
  cameraObject->transform().SetPosition({5, 5, 5});
  Frames(1);
  EXPECT_TRUE(follow->bumper.isColliderHit);
  ExpectNear(cameraObject->transform().position(), Wanted());  // it keeps to where it wants to be
  // The crate and the target never counted, so the rock leaving is enough to clear the hit without
  // any exit for them.
  detector->OnTriggerExit(rockBox);
  cameraObject->transform().SetPosition({5, 5, 5});
  Frames(1);
  EXPECT_FALSE(follow->bumper.isColliderHit);
}

// Height is the body's height plus 0.5 and distance is the body's height plus 1, each kept within
// its limits. A scale of 0.9 makes a body 1.8 high, giving 2.3 and 2.8; a scale of 6 makes it 12
// high, and 12.5 and 13 are cut to 5 and 10. The look-at offset is not limited.
TEST_F(FollowCamera, FocusingFramesTheTargetByItsLookWithinTheLimits) {
  struct Case {
    float bodyScaleY;
    float height, distance;
  };
  // A capsule is 2 high: the body is twice its scale high.
  const std::vector<Case> cases = {{0.9f, 2.3f, 2.8f}, {6, 5, 10}};
  for (const Case& c : cases) {
    GameObject* knight = GameObject::Create("Knight");
    GameObject* body = GameObject::Create("Body");
    body->transform().SetParent(&knight->transform());
    body->transform().localScale = {0.7f, c.bodyScaleY, 0.7f};
    body->AddComponent<MeshRenderer>()->shape = PrimitiveType::Capsule;
    knight->AddComponent<FramingProp>();
    // Both pans start away from zero so that their reset by FocusOn shows.
    follow->panX.SetCurrent(1);
    follow->panY.SetCurrent(2);
    follow->FocusOn(knight);
    float h = 2 * c.bodyScaleY;
    EXPECT_EQ(SmoothCameraAdvanced::Target(), knight);
    EXPECT_EQ(cameraObject->transform().parent(), &knight->transform());
    ExpectNear(follow->lookAtOffset, {0, h, 0});
    EXPECT_NEAR(follow->height.Current(), c.height, 1e-4f);
    EXPECT_NEAR(follow->distance.Current(), c.distance, 1e-4f);
    EXPECT_EQ(follow->panX.Current(), 0);
    EXPECT_EQ(follow->panY.Current(), 0);
  }
}

// The target has no FramingProp here, so FocusOn still parents the camera to it but leaves offset
// and distance as they were set.
TEST_F(FollowCamera, WithoutALookToFrameByFocusingOnlyFollows) {
  follow->lookAtOffset = {0, 0.25f, 0};
  follow->distance.SetCurrent(7);
  follow->FocusOn(target);
  EXPECT_EQ(cameraObject->transform().parent(), &target->transform());
  ExpectNear(follow->lookAtOffset, {0, 0.25f, 0});
  EXPECT_EQ(follow->distance.Current(), 7);
}

// The box is 1 high, so the offset becomes (0, 1, 0). Unlike FocusOn, a reset leaves height and
// upward pan alone and centres just the sideways pan.
TEST_F(FollowCamera, ResettingFramesAgainAndCentresThePanOnly) {
  GameObject* body = GameObject::Create("Body");
  body->transform().SetParent(&target->transform());
  body->AddComponent<MeshRenderer>()->shape = PrimitiveType::Box;
  target->AddComponent<FramingProp>();
  follow->panX.SetCurrent(0.75f);
  follow->panY.SetCurrent(1.5f);
  follow->height.SetCurrent(4);
  follow->ResetPosition();
  ExpectNear(follow->lookAtOffset, {0, 1, 0});
  EXPECT_EQ(follow->panX.Current(), 0);
  EXPECT_EQ(follow->panY.Current(), 1.5f);
  EXPECT_EQ(follow->height.Current(), 4);
}

// Of {4, 0, 9} only x is used, cut to the pan limit of 1; the 0 does not overwrite the upward pan
// and the 9 is dropped.
TEST_F(FollowCamera, TheRuntimeOffsetIsThePansAndSettingItMovesOnlyTheSidewaysOne) {
  follow->panX.SetCurrent(0.5f);
  follow->panY.SetCurrent(1.25f);
  ExpectNear(SmoothCameraAdvanced::RuntimeOffset(), {0.5f, 1.25f, 0});
  SmoothCameraAdvanced::SetRuntimeOffset({4, 0, 9});
  EXPECT_EQ(follow->panX.Current(), 1);
  EXPECT_EQ(follow->panY.Current(), 1.25f);
}

// Setting a new target replaces the old one in the ignore list: the fixture's rider is gone from
// it, so the bumper may count the rider again.
TEST_F(FollowCamera, TheBumperNeverCountsTheCameraOrTheCurrentTarget) {
  GameObject* second = GameObject::Create("Second");
  EXPECT_EQ(SmoothCameraAdvanced::CameraTransform(), cameraObject);
  SmoothCameraAdvanced::SetTarget(second);
  std::vector<GameObject*> ignored;
  for (const Ref<GameObject>& object : follow->bumper.ourIgnores) ignored.push_back(object.get());
  EXPECT_EQ(ignored, (std::vector<GameObject*>{cameraObject, second}));
}

// The error comes once for each time the target is lost, not once a frame: five frames without one
// log a single line.
TEST_F(FollowCamera, WithoutATargetItStaysPutAndSaysSoOnce) {
  testing::LogCapture log;
  SmoothCameraAdvanced::SetTarget(nullptr);
  cameraObject->transform().SetPosition({1, 2, 3});
  Frames(5);
  ExpectNear(cameraObject->transform().position(), {1, 2, 3});
  EXPECT_EQ(log.Count(LogLevel::Error, "no target to follow"), 1);
  follow->FocusOn(nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "nothing to focus on"));
  follow->ResetPosition();
  EXPECT_TRUE(log.Has(LogLevel::Error, "no target to frame"));
  // A target destroyed under it reads as none.
  SmoothCameraAdvanced::SetTarget(target);
  // A frame with a target again makes the next loss worth reporting, so the total below is 2, one
  // for each loss.
  Frames(1);
  Destroy(target);
  Frames(3);
  EXPECT_EQ(log.Count(LogLevel::Error, "no target to follow"), 2);
}

// Focusing puts the camera under its target; the target's end must not be the camera's.
TEST_F(FollowCamera, ACameraFocusedOnATargetOutlivesItWhereItStood) {
  struct Case {
    const char* what;
    bool underAnother;  // the target is a part of a larger object, which goes
  };
  const Case cases[] = {{"the target goes", false}, {"the target's holder goes", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, so the count of 1 at the end belongs to this case alone.
    testing::LogCapture log;
    GameObject* holder = GameObject::Create("Horse");
    GameObject* rider = GameObject::Create("Rider");
    if (c.underAnother) rider->transform().SetParent(&holder->transform());
    rider->transform().SetPosition({4, 0, 9});
    follow->FocusOn(rider);
    Frames(10);
    Destroy(c.underAnother ? holder : rider);
    Frames(1);  // the target goes at the end of this frame
    // Taken once the target is gone; the three frames after it must change neither place nor
    // facing.
    const Vector3 stood = cameraObject->transform().position();
    const Vector3 facing = cameraObject->transform().forward();
    Frames(3);
    ASSERT_EQ(GameObject::Find("FollowCamera"), cameraObject);
    EXPECT_EQ(cameraObject->transform().parent(), nullptr);
    ExpectNear(cameraObject->transform().position(), stood);
    ExpectNear(cameraObject->transform().forward(), facing);
    EXPECT_EQ(SmoothCameraAdvanced::Instance(), follow);
    EXPECT_EQ(Camera::main(), cameraObject->GetComponent<Camera>()) << "it still shows the scene";
    EXPECT_EQ(log.Count(LogLevel::Error, "no target to follow; the camera stays where it is"), 1);
  }
}

// Focusing twice on one object and then on another must leave nothing tied to the first, or
// destroying it would unparent the camera or lose its new target.
TEST_F(FollowCamera, ATargetLeftBehindTakesNothingWithIt) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  follow->FocusOn(first);
  follow->FocusOn(first);
  follow->FocusOn(second);
  Frames(1);
  Destroy(first);
  Frames(2);
  EXPECT_EQ(cameraObject->transform().parent(), &second->transform()) << "it follows the second still";
  EXPECT_EQ(SmoothCameraAdvanced::Target(), second);
}

// Instance looks for a camera already in the scene, then adds one to the main camera, and gives
// null when there is neither. Asking again returns the one added before and not a second.
TEST(FollowCameraInstance, FoundInTheSceneElseAddedToTheMainCameraElseNone) {
  Engine engine;
  EXPECT_EQ(SmoothCameraAdvanced::Instance(), nullptr);
  {
    testing::LogCapture log;
    SmoothCameraAdvanced::SetTarget(GameObject::Create("Nobody"));  // no camera to set it on
    EXPECT_TRUE(log.Has(LogLevel::Error, "no camera"));
  }
  GameObject* main = GameObject::Create("Main");
  main->tag = "MainCamera";
  main->AddComponent<Camera>();
  SmoothCameraAdvanced* added = SmoothCameraAdvanced::Instance();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->gameObject(), main);
  EXPECT_EQ(added->controls.size(), 5u);
  EXPECT_EQ(SmoothCameraAdvanced::Instance(), added);
  Destroy(main);
  // Destruction takes effect at the end of a frame; without this step the old camera could still
  // be found.
  engine.Step(kFrame);
  GameObject* other = GameObject::Create("Other");
  auto* placed = other->AddComponent<SmoothCameraAdvanced>();
  EXPECT_EQ(SmoothCameraAdvanced::Instance(), placed);
}

// One wheel drives three values at once, each at its own step, and the sign of a key's step gives
// the direction of the pan.
TEST(FollowCameraControls, TheFiveANewCameraStartsWith) {
  std::vector<CameraControl> controls = SmoothCameraAdvanced::DefaultControls();
  ASSERT_EQ(controls.size(), 5u);
  struct Expected {
    TargetEnum target;
    MouseCodeEnum mouse;
    KeyCode key;
    float step;
  };
  const Expected expected[] = {{TargetEnum::Distance, MouseCodeEnum::ScrollWheel, KeyCode::None, 2},
                               {TargetEnum::Height, MouseCodeEnum::ScrollWheel, KeyCode::None, 1},
                               {TargetEnum::PanY, MouseCodeEnum::ScrollWheel, KeyCode::None, 0.5f},
                               {TargetEnum::PanX, MouseCodeEnum::None, KeyCode::LeftArrow, -1},
                               {TargetEnum::PanX, MouseCodeEnum::None, KeyCode::RightArrow, 1}};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(controls[i].target, expected[i].target) << i;
    EXPECT_EQ(controls[i].mouseCode, expected[i].mouse) << i;
    EXPECT_EQ(controls[i].keyCode, expected[i].key) << i;
    EXPECT_EQ(controls[i].stepSize, expected[i].step) << i;
  }
}

TEST(FollowCameraControls, TheGamesFollowCameraComesWithThemAndItsKeysByName) {
  Engine engine;
  testing::LogCapture log;
  std::string error;
  Asset<Prefab> prefab = Assets::Load<Prefab>("prefabs/cameras/SmoothFollowCamera.json", &error);
  ASSERT_TRUE(prefab) << error;
  GameObject* camera = Instantiate(prefab);
  ASSERT_NE(camera, nullptr);
  auto* follow = camera->GetComponent<SmoothCameraAdvanced>();
  ASSERT_NE(follow, nullptr);
  std::vector<CameraControl> defaults = SmoothCameraAdvanced::DefaultControls();
  // Checked before the loop, which indexes both lists by the same number.
  ASSERT_EQ(follow->controls.size(), defaults.size());
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    EXPECT_EQ(follow->controls[i].target, defaults[i].target) << i;
    EXPECT_EQ(follow->controls[i].mouseCode, defaults[i].mouseCode) << i;
    EXPECT_EQ(follow->controls[i].keyCode, defaults[i].keyCode) << i;
    EXPECT_EQ(follow->controls[i].stepSize, defaults[i].stepSize) << i;
  }
  EXPECT_EQ(follow->bumper.collisionType, CollisionType::Raycast);
  EXPECT_EQ(follow->distance.Current(), 3);
  EXPECT_EQ(follow->distance.Max(), 10);
  EXPECT_FALSE(log.Has(LogLevel::Error, ""));
}

}  // namespace
}  // namespace torvu
