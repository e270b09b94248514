/*
 * Checks that a built navigation mesh is kept in a file and used again only while it still fits
 * the level and the build settings. The fixture names a temporary folder as the store, and Build
 * with a level name then either reads the kept file or builds and writes it. The tests tell the
 * two apart by the file's bytes, its write time and the logged errors, and use the length of a
 * path round a wall to show which mesh is in use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/navigation/nav_mesh.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {
namespace {

using testing::LoggedErrors;

// The slash matters: used as it stands, the name would point into a subfolder of the store.
constexpr const char* kLevel = "Keep/Level";

// Opened as binary so that no line-end translation alters the bytes that the tests compare.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the next Build reads it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Ground with a wall across it, and a folder that keeps built meshes.
class KeptNavMesh : public testing::PhysicsWorld, public ::testing::Test {
 protected:
  KeptNavMesh() {
    NavMesh::KeepBuiltMeshesIn(folder.path());
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    wall = Box("Wall", {0, 1.5f, 0}, {30, 3, 1});
    Physics::SyncTransforms();
  }
  // The store is set on NavMesh as a whole and not on this fixture, so it is cleared here, before
  // the folder member is destroyed and while later tests could still inherit it.
  ~KeptNavMesh() override { NavMesh::KeepBuiltMeshesIn({}); }

  // Returns the first entry, or an empty path if there is none. This names the right file only
  // while the folder holds a single one.
  std::filesystem::path KeptFile() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) return entry.path();
    return {};
  }
  // How far it is across the wall: the way round one of its ends.
  static float WayAcross() {
    // Adds up the legs between corners; -1 stands for no path, which no real length can be.
    NavMeshPath path;
    if (!NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path)) return -1;
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i) length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    return length;
  }

  testing::TempFolder folder;
  BoxCollider* wall = nullptr;
};

TEST_F(KeptNavMesh, TheMeshBuiltAtTheFirstLoadIsTakenFromItsFileAtTheNext) {
  LoggedErrors errors;
  ASSERT_TRUE(NavMesh::Build({}, kLevel));
  const float built = WayAcross();
  const std::filesystem::path file = KeptFile();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.parent_path(), folder.path()) << "the level's name may not lead out of the folder";
  const std::string kept = ReadAll(file);
  // The unchanged time is what shows that the second Build did not write: a new build of the same
  // level could give the same bytes.
  const auto written = std::filesystem::last_write_time(file);

  ASSERT_TRUE(NavMesh::Build({}, kLevel));
  EXPECT_EQ(WayAcross(), built);
  EXPECT_EQ(std::filesystem::last_write_time(file), written) << "built again instead of taken from the file";
  EXPECT_EQ(ReadAll(file), kept);
  EXPECT_TRUE(errors.lines().empty()) << testing::JoinLines(errors.lines());
}

TEST_F(KeptNavMesh, TheMeshIsBuiltAgainWhenTheLevelsGeometryOrSettingsChange) {
  ASSERT_TRUE(NavMesh::Build({}, kLevel));
  const float roundTheLongWall = WayAcross();
  const std::string keptForLongWall = ReadAll(KeptFile());

  // The wall's end moves from x = 15 to x = 5, so the way round drops from about 32 m to about 14
  // m, well past the margin of 5 below.
  wall->size = {10, 3, 1};
  Physics::SyncTransforms();
  ASSERT_TRUE(NavMesh::Build({}, kLevel));
  const float roundTheShortWall = WayAcross();
  EXPECT_LT(roundTheShortWall, roundTheLongWall - 5) << "the mesh kept for the longer wall was used";
  const std::string keptForShortWall = ReadAll(KeptFile());
  EXPECT_NE(keptForShortWall, keptForLongWall);

  // The geometry stays as it was, so only the changed setting can make the kept file unfit.
  NavMeshBuildSettings wider;
  wider.agentRadius = 1.5f;
  ASSERT_TRUE(NavMesh::Build(wider, kLevel));
  EXPECT_NE(ReadAll(KeptFile()), keptForShortWall);
  EXPECT_GT(WayAcross(), roundTheShortWall) << "a wider agent keeps further from the wall's end";
}

// A way to spoil the kept file, applied to its bytes in memory before they are written back.
struct Damage {
  const char* name;
  void (*apply)(std::string& bytes);
};

class DamagedKeptNavMesh : public KeptNavMesh, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedKeptNavMesh, IsReportedOnceAndBuiltAgain) {
  ASSERT_TRUE(NavMesh::Build({}, kLevel));
  const float built = WayAcross();
  const std::filesystem::path file = KeptFile();
  const std::string sound = ReadAll(file);
  std::string damaged = sound;
  GetParam().apply(damaged);
  WriteAll(file, damaged);
  {
    LoggedErrors errors;
    ASSERT_TRUE(NavMesh::Build({}, kLevel));
    EXPECT_EQ(errors.lines().size(), 1u) << testing::JoinLines(errors.lines());
    EXPECT_EQ(errors.Matching({"navigation", kLevel, "damaged", "building it again"}).size(), 1u)
        << testing::JoinLines(errors.lines());
  }
  EXPECT_EQ(WayAcross(), built);
  // The rebuilt file must match the first one byte for byte, so the same level and settings have
  // to give the same output each time.
  EXPECT_EQ(ReadAll(file), sound) << "the damaged file was not replaced";
  LoggedErrors afterwards;
  ASSERT_TRUE(NavMesh::Build({}, kLevel));
  EXPECT_TRUE(afterwards.lines().empty()) << testing::JoinLines(afterwards.lines());
}

// OneByteOfTheMeshChanged keeps the length, so only a check of the contents can find it. Overlong
// leaves the mesh whole and adds 100 bytes, so the length must be checked too. NotAMesh passes the
// count 8 because its text ends in a zero byte, which would otherwise be cut off.
INSTANTIATE_TEST_SUITE_P(
    Navigation, DamagedKeptNavMesh,
    ::testing::Values(Damage{"Empty", [](std::string& b) { b.clear(); }},
                      Damage{"CutInHalf", [](std::string& b) { b.resize(b.size() / 2); }},
                      Damage{"CutInTheHeader", [](std::string& b) { b.resize(12); }},
                      Damage{"OneByteOfTheMeshChanged", [](std::string& b) { b[b.size() - 40] ^= 0x5a; }},
                      Damage{"NotAMesh", [](std::string& b) { b.replace(0, 8, "PNG\r\n\x1a\n\0", 8); }},
                      Damage{"Overlong", [](std::string& b) { b += std::string(100, '\0'); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvu
