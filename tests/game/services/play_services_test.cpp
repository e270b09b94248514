/*
 * Checks the single-instance rule of PlayServices and where GamesServicesIds gets its values. The
 * first holder is the instance and persistent from creation on, a second one is gone after a step,
 * and a newcomer takes the place once the first has been destroyed. The ids come from
 * ServiceSettings, which is static state shared between tests, so the second test clears it at
 * both ends.
 */
#include "game/services/play_services.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/services/games_services_ids.h"
#include "game/services/service_settings.h"

namespace torvu {
namespace {

TEST(PlayServices, TheFirstHolderWinsSurvivesAndMakesRoomWhenItGoes) {
  Engine engine;
  auto* first = GameObject::Create("PlayServices")->AddComponent<PlayServices>();
  EXPECT_EQ(PlayServices::Instance(), first);
  EXPECT_EQ(first->gameObject()->scene(), World::kPersistentScene);

  Ref<GameObject> copy = GameObject::Create("Copy")->AddComponent<PlayServices>()->gameObject();
  engine.Step(1.0 / 60);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(PlayServices::Instance(), first);

  Destroy(first->gameObject());
  engine.Step(1.0 / 60);
  EXPECT_EQ(PlayServices::Instance(), nullptr);
  auto* next = GameObject::Create("PlayServices")->AddComponent<PlayServices>();
  EXPECT_EQ(PlayServices::Instance(), next);
}

TEST(GamesServicesIds, ComeFromSettingsAndAreEmptyWithout) {
  ServiceSettings::ClearAll();
  // The ids are looked up on each call and not kept: the same getter is empty here and filled
  // after Set().
  EXPECT_TRUE(GamesServicesIds::leaderboard_totalkilled().empty());
  ServiceSettings::Set("TORVU_GAMES_SERVICES_LEADERBOARD_TOTALKILLED", "CgkI-board");
  ServiceSettings::Set("TORVU_GAMES_SERVICES_ACHIEVEMENT_LOGIN", "CgkI-login");
  EXPECT_EQ(GamesServicesIds::leaderboard_totalkilled().value(), "CgkI-board");
  EXPECT_EQ(GamesServicesIds::achievement_login().value(), "CgkI-login");
  EXPECT_NE(GamesServicesIds::leaderboard_totalkilled(), GamesServicesIds::achievement_login());
  ServiceSettings::ClearAll();
}

}  // namespace
}  // namespace torvu
