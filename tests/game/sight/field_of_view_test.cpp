/*
 * Puts a watcher with a FieldOfView at the origin and checks its two results: the fan mesh that
 * DrawFieldOfView builds from rays, with extra vertices where a wall edge is found, and the list
 * that FindVisibleTargets fills. Some tests call these directly and read the result at once;
 * others step the engine to check when the cone does the work by itself. A parameterized group
 * feeds in unusable settings and expects bounded work and one logged error.
 */
#include "game/sight/field_of_view.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "tests/game/core/log_capture.h"

namespace torvu {
namespace {

constexpr int kTargets = 8;
constexpr int kWalls = 9;
constexpr double kFrame = 1.0 / 60;

// A watcher at the origin facing +z, with a reach of 10; walls and targets
// are placed by each test on layers of their own.
class ConeWorld : public ::testing::Test {
 protected:
  ConeWorld() {
    watcher = GameObject::Create("Watcher");
    renderer = watcher->AddComponent<MeshRenderer>();
    cone = watcher->AddComponent<FieldOfView>();
    cone->viewRadius = 10;
    cone->viewAngle = 90;
    // The masks are bit sets with no layer in common, so a target never blocks the view of
    // another.
    cone->targetMask = 1 << kTargets;
    cone->obstacleMask = 1 << kWalls;
    // 90 degrees x 0.1 gives 9 steps of 10 degrees. Both ends are cast, so a draw starts from 10
    // rays, and the counts in the tests below build on that.
    cone->meshResolution = 0.1f;
    cone->edgeResolveIterations = 6;
    cone->edgeDstThreshold = 2;
    cone->viewMeshFilter = renderer;
  }

  GameObject* Target(const std::string& name, Vector3 at) {
    GameObject* target = GameObject::Create(name);
    target->layer = kTargets;
    target->transform().localPosition = at;
    target->AddComponent<SphereCollider>()->radius = 0.3f;
    // The position was written straight to the transform, and many tests query without stepping
    // the engine, so the collider has to be brought up to date here.
    Physics::SyncTransforms();
    return target;
  }
  void Wall(Vector3 centre, Vector3 size) {
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = kWalls;
    wall->transform().localPosition = centre;
    wall->AddComponent<BoxCollider>()->size = size;
    Physics::SyncTransforms();
  }
  std::vector<std::string> Seen() const {
    std::vector<std::string> names;
    // A listed target can be destroyed before the next search; its Ref then tests false.
    for (const Ref<GameObject>& target : cone->visibleTargets) names.push_back(target ? target->name : "(gone)");
    return names;
  }
  // Dereferences without a check, so the cone must have drawn or run a frame first.
  const Mesh& ViewMesh() const { return *cone->viewMesh; }
  int Triangles() const { return static_cast<int>(ViewMesh().triangles().size() / 3); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }

  Engine engine;
  GameObject* watcher = nullptr;
  MeshRenderer* renderer = nullptr;
  FieldOfView* cone = nullptr;
};

struct StepCase {
  float angle, resolution;
  int steps;
};

TEST(FieldOfViewSteps, RoundToTheNearestAndHalvesToTheEvenAndStayBounded) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Halves go to the even number: 90 x 0.25 = 22.5 gives 22, 47 x 0.5 = 23.5 gives 24. 45 x 0.1f
  // gives 4 only if multiplied in float, where the product is exactly 4.5; in double it lies just
  // above and would round to 5. Negative and NaN angles give 0. 2048 is the upper limit, and 360 x
  // 5.68 = 2044.8 stays below it as 2045.
  const StepCase cases[] = {{90, 0.5f, 45},  {90, 0.25f, 22}, {47, 0.5f, 24},   {90, 1, 90},
                            {45, 0.1f, 4},   {1, 0.4f, 0},    {1, 0.5f, 0},     {3, 0.5f, 2},
                            {-90, 1, 0},     {nan, 1, 0},     {90, 1e9f, 2048}, {360, 5.68f, 2045}};
  for (const StepCase& c : cases)
    EXPECT_EQ(FieldOfView::StepCount(c.angle, c.resolution), c.steps) << c.angle << " x " << c.resolution;
}

TEST_F(ConeWorld, OpenGroundCastsEveryStepBothEndsIncludedAndFansFromTheOrigin) {
  // 90 x 0.5 = 45 steps of 2 degrees: 46 rays, 47 vertices with the origin, and 45 triangles, one
  // between each two neighbouring rays.
  cone->meshResolution = 0.5f;
  cone->DrawFieldOfView();
  EXPECT_EQ(cone->raysLastDraw(), 46);
  const std::vector<Vector3>& vertices = ViewMesh().vertices();
  ASSERT_EQ(vertices.size(), 47u);
  EXPECT_EQ(Triangles(), 45);
  EXPECT_EQ(vertices[0], Vector3::zero());
  // The outermost rays are 45 degrees off, so x and z are both 10 x sqrt(0.5) = 7.07 before the
  // push.
  const float rim = 10 * std::sqrt(0.5f);
  EXPECT_NEAR(vertices[1].x, -rim, 1e-3);
  EXPECT_NEAR(vertices[1].z, rim + 0.1f, 1e-3) << "the rim is pushed forward by maskCutawayDst";
  EXPECT_NEAR(vertices[46].x, rim, 1e-3);
  for (std::size_t i = 1; i < vertices.size(); ++i)
    EXPECT_NEAR((vertices[i] - Vector3{0, 0, 0.1f}).magnitude(), 10, 1e-3) << "nothing blocks ray " << i - 1;
  const std::vector<int>& triangles = ViewMesh().triangles();
  // Each triangle is the origin, a ray and the next ray, in that winding order.
  EXPECT_EQ((std::vector<int>(triangles.begin(), triangles.begin() + 6)), (std::vector<int>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(triangles.back(), 46);
}

TEST_F(ConeWorld, TheMeshIsInTheWatchersOwnFrameWhereverItStandsAndFaces) {
  cone->DrawFieldOfView();
  // A copy, because the next draw rebuilds the mesh and both sets of vertices are compared
  // afterwards.
  const std::vector<Vector3> facingNorth = ViewMesh().vertices();
  watcher->transform().localPosition = {5, 0, -3};
  // A yaw of 90 degrees turns +z into +x.
  watcher->transform().localRotation = Quaternion::Euler({0, 90, 0});
  EXPECT_NEAR(cone->DirFromAngle(0, false).x, 1, 1e-5) << "a local angle turns with the watcher";
  EXPECT_NEAR(cone->DirFromAngle(0, true).z, 1, 1e-5) << "a global one does not";
  EXPECT_NEAR(cone->DirFromAngle(-90, true).x, -1, 1e-5);
  cone->DrawFieldOfView();
  const std::vector<Vector3>& facingEast = ViewMesh().vertices();
  ASSERT_EQ(facingEast.size(), facingNorth.size());
  for (std::size_t i = 0; i < facingEast.size(); ++i) {
    EXPECT_NEAR(facingEast[i].x, facingNorth[i].x, 1e-3) << i;
    EXPECT_NEAR(facingEast[i].z, facingNorth[i].z, 1e-3) << i;
  }
}

// Rays every 10 degrees from -45 to 45; a wall from x = 2 on, 5 to 5.5 ahead,
// shows its far corner at atan(2 / 5.5) = 20 degrees, between the rays at 15
// and 25.
TEST_F(ConeWorld, ASweepFromOpenGroundOntoAWallAddsBothSidesOfTheEdge) {
  Wall({5, 0, 5.25f}, {6, 2, 0.5f});
  cone->DrawFieldOfView();
  EXPECT_EQ(cone->raysLastDraw(), 10 + 6) << "ten steps and six bisections";
  const std::vector<Vector3>& vertices = ViewMesh().vertices();
  // The origin, the ten steps and the two sides of the edge. The bisection rays themselves add no
  // vertices.
  ASSERT_EQ(vertices.size(), 1u + 10 + 2);
  EXPECT_EQ(Triangles(), 11);
  // Vertex 7 is the ray at 15 degrees; then the edge's open side, then its wall side.
  const Vector3 open = vertices[8] - Vector3{0, 0, 0.1f};
  const Vector3 onWall = vertices[9] - Vector3{0, 0, 0.1f};
  // atan2 takes x first because angles are measured from +z towards +x; 57.29578 turns radians
  // into degrees.
  const float edgeDegrees = std::atan2(2.0f, 5.5f) * 57.29578f;
  EXPECT_NEAR(open.magnitude(), 10, 1e-3) << "the open side reaches as far as the cone";
  EXPECT_LT(std::atan2(open.x, open.z) * 57.29578f, edgeDegrees);
  EXPECT_GT(std::atan2(open.x, open.z) * 57.29578f, edgeDegrees - 10.0f / 64) << "six halvings of 10 degrees";
  EXPECT_NEAR(onWall.x, 2, 1e-3) << "the wall side lies on the wall's end";
  // The angle is known only to 10/64 degree, and the hit slides along the wall's end with it. The
  // tolerance comes to 5.5 x 0.156 x 0.0175 x 3 = 0.045, with 0.0175 as one degree in radians.
  EXPECT_NEAR(onWall.z, 5.5f, 5.5f * 10.0f / 64 * 0.0175f * 3);
  EXPECT_NEAR(vertices[10].z - 0.1f, 5, 1e-3) << "the ray at 25 degrees stops at the wall";
}

TEST_F(ConeWorld, EdgeSidesThatComeBackAsTheZeroVectorAreLeftOut) {
  Wall({5, 0, 5.25f}, {6, 2, 0.5f});
  cone->edgeResolveIterations = 0;
  cone->DrawFieldOfView();
  EXPECT_EQ(cone->raysLastDraw(), 10);
  EXPECT_EQ(ViewMesh().vertices().size(), 11u) << "without bisection steps neither side of the edge is found";
}

// Along a wall straight ahead the hit distance grows slowly with the angle:
// each ray is close to the one before, but a ray counts as the near side only
// while it is within the threshold of the first ray given, so the search stops
// where the distance has grown by the threshold: 5 / cos(a) = 5.5 at 24.6 degrees.
TEST_F(ConeWorld, BisectionComparesEveryRayWithTheFirstRayGiven) {
  Wall({0, 0, 5.25f}, {40, 2, 0.5f});
  cone->edgeDstThreshold = 0.5f;
  cone->edgeResolveIterations = 8;
  const EdgeInfo edge = cone->FindEdge(cone->ViewCast(0), cone->ViewCast(40));
  const float expected = std::acos(5 / 5.5f) * 57.29578f;
  // Eight halvings of the 40 degrees between the two rays leave 40 / 256 = 0.16 degrees.
  EXPECT_NEAR(std::atan2(edge.pointA.x, edge.pointA.z) * 57.29578f, expected, 40.0f / 256);
  EXPECT_NEAR(std::atan2(edge.pointB.x, edge.pointB.z) * 57.29578f, expected, 40.0f / 256);
  // No 0.1 is taken off here: FindEdge returns the hit points as they are, and the forward push
  // appears only in the mesh.
  EXPECT_NEAR(edge.pointA.z, 5, 1e-3);
}

TEST_F(ConeWorld, ANearerWallBehindTheEdgeOfAFartherOneIsAnEdgeToo) {
  Wall({0, 0, 6.25f}, {20, 2, 0.5f});  // across the whole cone
  Wall({5, 0, 3.25f}, {6, 2, 0.5f});   // nearer, from 33.7 degrees on
  cone->DrawFieldOfView();
  // The rays at 25 and 35 degrees both hit, 6.6 and 3.7 away: more than the threshold apart.
  EXPECT_EQ(ViewMesh().vertices().size(), 1u + 10 + 2);
  // The jump is 6.62 - 3.66 = 2.96, above the fixture's threshold of 2 and well below 20.
  cone->edgeDstThreshold = 20;
  cone->DrawFieldOfView();
  EXPECT_EQ(ViewMesh().vertices().size(), 1u + 10) << "within the threshold the jump is not an edge";
}

TEST_F(ConeWorld, TargetsMustBeInReachStrictlyInsideTheAngleAndInTheOpen) {
  Target("Ahead", {0, 0, 5});
  Target("OnTheEdge", {5, 0, 5});       // exactly 45 degrees off
  // 7.6 away and 23 degrees off, so only the wall can hide it: the line of sight passes z = 3.5 at
  // x = -1.5, the middle of the wall.
  Target("BehindWall", {-3, 0, 7});
  Wall({-1.5f, 0, 3.5f}, {2, 2, 0.5f});
  Target("TooFar", {0, 0, 12});
  Target("Behind", {0, 0, -4});
  cone->FindVisibleTargets();
  EXPECT_EQ(Seen(), (std::vector<std::string>{"Ahead"}));
  // Half of 90.01 is 45.005, just past the target's 45 degrees.
  cone->viewAngle = 90.01f;
  cone->FindVisibleTargets();
  EXPECT_EQ(Seen(), (std::vector<std::string>{"Ahead", "OnTheEdge"})) << "just inside the half angle is seen";
  cone->obstacleMask = 0;
  cone->FindVisibleTargets();
  EXPECT_EQ(Seen(), (std::vector<std::string>{"Ahead", "OnTheEdge", "BehindWall"})) << "walls off the mask hide nothing";
}

TEST_F(ConeWorld, SearchesFirstAFifthOfASecondAfterStartThenFiveTimesASecond) {
  Target("Ahead", {0, 0, 5});
  Frames(1);
  ASSERT_TRUE(cone->viewMesh);
  EXPECT_EQ(cone->viewMesh->name, "View Mesh");
  EXPECT_EQ(renderer->mesh, cone->viewMesh) << "the mesh is handed to the renderer that shows it";
  const double started = engine.time().time;
  // Twelve frames of 1/60 make 0.2 s. The small margin absorbs the rounding of the summed frame
  // times, so the loop does not run one frame too long.
  while (engine.time().time + 1e-6 < started + 0.2) {
    EXPECT_TRUE(Seen().empty()) << "at " << engine.time().time;
    Frames(1);
  }
  EXPECT_EQ(Seen(), (std::vector<std::string>{"Ahead"}));
  // Nine steps and no edge: the target's layer is not in the obstacle mask, so the rays pass
  // through it.
  EXPECT_EQ(Triangles(), 9) << "the mesh is rebuilt every frame";
  Target("Late", {1, 0, 5});
  Frames(6);
  EXPECT_EQ(Seen().size(), 1u) << "not yet: the next search is 0.2 s after the first";
  Frames(6);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"Ahead", "Late"}));
}

TEST_F(ConeWorld, AWatcherSwitchedOffAndOnAgainGoesOnSearching) {
  Frames(1);
  watcher->SetActive(false);
  Frames(3);
  watcher->SetActive(true);
  Target("Ahead", {0, 0, 5});
  // One frame more than the 0.2 s between searches, so a search that goes on must have run after
  // the target appeared.
  Frames(13);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"Ahead"}));
  cone->SetEnabled(false);
  cone->SetEnabled(true);
  EXPECT_EQ(engine.scheduler().RoutineCount(), 1u) << "one search, however often the cone is switched on";
}

struct BadCone {
  const char* what;
  float radius, angle, resolution;
  int iterations;
  const char* told;  // part of the one line logged
  // An upper bound for the rays, whereas `triangles` is compared exactly.
  int mostRays;
  int triangles;
};

// Building on ConeWorld means that each case starts from sound settings and replaces only the four
// in BadCone.
class BadCones : public ConeWorld, public ::testing::WithParamInterface<BadCone> {};

TEST_P(BadCones, DrawWhatIsSoundLogOnceAndStayBounded) {
  const BadCone& c = GetParam();
  // In reach of the sound radius, so the cases that still draw have edges to bisect.
  Wall({5, 0, 5.25f}, {6, 2, 0.5f});
  Target("Ahead", {0, 0, 5});
  cone->viewRadius = c.radius;
  cone->viewAngle = c.angle;
  cone->meshResolution = c.resolution;
  cone->edgeResolveIterations = c.iterations;
  testing::LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {
    cone->DrawFieldOfView();
    cone->FindVisibleTargets();
  }
  EXPECT_EQ(log.Count(LogLevel::Error, c.told), 1) << "told once, not every frame";
  EXPECT_LE(cone->raysLastDraw(), c.mostRays);
  EXPECT_EQ(Triangles(), c.triangles);
  EXPECT_TRUE(ViewMesh().IsDrawable());
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// 90 x 0.001 = 0.09 rounds to no step. 360 x 1e6 is cut to 2048 steps, hence 2049 rays; in a full
// circle the wall has two edges, each adding two vertices, so 2048 + 2 x 2 triangles. The endless
// bisection is cut to 32 rays on top of the 10 steps, and one edge in view gives 9 + 2 = 11
// triangles.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCones,
    ::testing::Values(BadCone{"zero_radius", 0, 90, 1, 4, "viewRadius", 0, 0},
                      BadCone{"endless_radius", kInf, 90, 1, 4, "viewRadius", 0, 0},
                      BadCone{"zero_angle", 10, 0, 1, 4, "viewAngle", 0, 0},
                      BadCone{"unknown_angle", 10, kNaN, 1, 4, "viewAngle", 0, 0},
                      BadCone{"too_coarse", 10, 90, 0.001f, 4, "rounds to no step", 0, 0},
                      BadCone{"millions_of_steps", 10, 360, 1e6f, 4, "2048", 2049 + 2 * 4 * 4, 2048 + 2 * 2},
                      BadCone{"endless_bisection", 10, 90, 0.1f, INT_MAX, "32", 10 + 32, 11}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ConeWorld, ASoundConeLogsNothing) {
  testing::LogCapture log;
  cone->DrawFieldOfView();
  cone->FindVisibleTargets();
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace torvu
