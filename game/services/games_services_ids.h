#pragma once
// The games-services console's leaderboard and achievement ids. They come
// from settings (see ServiceSettings), empty when not configured; no code of
// the game reads them yet.
#include "packages/games_services/games_services_id.h"

namespace torvu {

class GamesServicesIds {
 public:
  static GamesServicesId leaderboard_totalkilled();
  static GamesServicesId leaderboard_high_score();
  static GamesServicesId achievement_collector();
  static GamesServicesId achievement_the_executioner();
  static GamesServicesId achievement_login();
  static GamesServicesId achievement_the_hunter();
  static GamesServicesId achievement_blood_thrust();
};

}  // namespace torvu
