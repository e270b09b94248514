/*
 * Checks that RandomBody picks one look from mats whenever its object is switched on, stores the
 * index in value and gives that colour to the renderers in meshes. The fixture builds a sleeping
 * soldier of three parts, and Respawn switches it off and on to force a new pick.
 */
#include "game/presentation/random_body.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "tests/game/core/log_capture.h"

namespace torvu {
namespace {

class RandomBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    soldier = GameObject::Create("Soldier");
    // Asleep from the start, so a test can fill mats before the first pick is made.
    soldier->SetActive(false);
    for (const char* part : {"Head", "Body", "Legs"}) {
      GameObject* piece = GameObject::Create(part);
      piece->transform().SetParent(&soldier->transform());
      parts.push_back(piece->AddComponent<MeshRenderer>());
    }
    body = soldier->AddComponent<RandomBody>();
    for (MeshRenderer* part : parts) body->meshes.emplace_back(part);
  }
  void Respawn() {
    // Switching off first makes the next line a real change even when the soldier is already
    // awake.
    soldier->SetActive(false);
    soldier->SetActive(true);
  }

  Engine engine{3};
  GameObject* soldier = nullptr;
  std::vector<MeshRenderer*> parts;
  RandomBody* body = nullptr;
};

TEST_F(RandomBodyTest, ASingleLookIsAlwaysTheOneChosen) {
  body->mats = {{0.1f, 0.2f, 0.3f, 1}};
  for (int i = 0; i < 10; ++i) {
    Respawn();
    EXPECT_EQ(body->value, 0);
    for (MeshRenderer* part : parts) EXPECT_EQ(part->color, (Color{0.1f, 0.2f, 0.3f, 1}));
  }
}

TEST_F(RandomBodyTest, EachSpawnPicksOneOfAllTheLooksForEveryPart) {
  body->mats = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  std::set<int> picked;
  // With three equally likely looks, the chance that 60 picks miss one is below one in a billion,
  // so the set should hold all three.
  for (int i = 0; i < 60; ++i) {
    Respawn();
    ASSERT_GE(body->value, 0);
    ASSERT_LT(body->value, 3);
    picked.insert(body->value);
    for (MeshRenderer* part : parts) EXPECT_EQ(part->color, body->mats[static_cast<std::size_t>(body->value)]);
  }
  EXPECT_EQ(picked.size(), 3u);
}

TEST_F(RandomBodyTest, MissingLooksOrPartsAreLoggedAndTheRestDressed) {
  testing::LogCapture log;
  Respawn();
  EXPECT_TRUE(log.Has(LogLevel::Error, "no looks to choose from"));
  body->mats = {{0.5f, 0.5f, 0.5f, 1}};
  // The middle part is destroyed, so finding the third one coloured shows that the loop carries on
  // past the gap.
  Destroy(parts[1]->gameObject());
  engine.Step(1.0 / 60);
  Respawn();
  EXPECT_TRUE(log.Has(LogLevel::Error, "a renderer in meshes is missing"));
  EXPECT_EQ(parts[2]->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace torvu
