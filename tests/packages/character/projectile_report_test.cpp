// Every collider an arrow strikes is reported once through CharacterEvents,
// after the damage it dealt, so that the game's own hit zones can answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/character/arrow.h"
#include "packages/character/character_events.h"
#include "tests/packages/character/character_fixture.h"

namespace torvu {
namespace {

using testing::CharacterWorld;

class ProjectileReports : public CharacterWorld, public ::testing::Test {
 protected:
  // The health is read inside the handler because the value at the moment of the report is what
  // counts; -1 stands for a collider without CharacterHealth. Both lists grow together, so entry i
  // of each belongs to the same report.
  ProjectileReports() {
    listening = CharacterEvents::onProjectileHit().Add([this](GameObject* struck) {
      reported.push_back(struck->name);
      const CharacterHealth* health = struck->GetComponent<CharacterHealth>();
      healthWhenReported.push_back(health ? health->currentHealth : -1);
    });
  }
  // The handler captures this and the event is reached statically, so it has to be removed before
  // the fixture's lists are gone.
  ~ProjectileReports() override { CharacterEvents::onProjectileHit().Remove(listening); }

  Arrow* Loose(Vector3 from, Vector3 velocity) {
    GameObject* object = GameObject::Create("Arrow");
    object->transform().localPosition = from;
    auto* arrow = object->AddComponent<Arrow>();
    arrow->velocity = velocity;
    // Without gravity the arrow keeps the height and line a case gives it.
    arrow->gravity = 0;
    return arrow;
  }

  std::vector<std::string> reported;
  std::vector<float> healthWhenReported;
  HandlerId listening = 0;
};

TEST_F(ProjectileReports, AStruckTargetIsReportedOnceAfterItsDamage) {
  Target("Raider", {0, 0, 8});
  Loose({0, 1, 0}, {0, 0, 30})->damage = 35;
  Seconds(1);
  EXPECT_EQ(reported, std::vector<std::string>{"Raider"});
  // 35 damage leaves 65; a report sent ahead of the damage would have recorded the health still
  // whole.
  EXPECT_EQ(healthWhenReported, std::vector<float>{65});
}

TEST_F(ProjectileReports, AColliderWithoutHealthIsReportedTooAndAMissIsNot) {
  Box("Shield", {0, 1, 6}, {1, 1, 0.2f});
  Loose({0, 1, 0}, {0, 0, 30});
  Loose({0, 1, 0}, {0, 0, -30});  // into the open field behind
  Seconds(2);
  EXPECT_EQ(reported, std::vector<std::string>{"Shield"});
}

}  // namespace
}  // namespace torvu
