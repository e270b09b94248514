/*
 * Looks each id up by its setting name at the moment of the call and keeps no copy here, so a
 * value set later through ServiceSettings shows in the next call.
 */
#include "game/services/games_services_ids.h"

#include "game/services/service_settings.h"

namespace torvu {

namespace {
// The empty fallback turns an unconfigured name into an id built from empty text instead of an
// error, so a caller has to check for that itself.
GamesServicesId FromSetting(const char* name) { return GamesServicesId(ServiceSettings::Get(name, "")); }
}  // namespace

GamesServicesId GamesServicesIds::leaderboard_totalkilled() {
  return FromSetting("TORVU_GAMES_SERVICES_LEADERBOARD_TOTALKILLED");
}
GamesServicesId GamesServicesIds::leaderboard_high_score() {
  return FromSetting("TORVU_GAMES_SERVICES_LEADERBOARD_HIGH_SCORE");
}
GamesServicesId GamesServicesIds::achievement_collector() {
  return FromSetting("TORVU_GAMES_SERVICES_ACHIEVEMENT_COLLECTOR");
}
GamesServicesId GamesServicesIds::achievement_the_executioner() {
  return FromSetting("TORVU_GAMES_SERVICES_ACHIEVEMENT_THE_EXECUTIONER");
}
GamesServicesId GamesServicesIds::achievement_login() { return FromSetting("TORVU_GAMES_SERVICES_ACHIEVEMENT_LOGIN"); }
GamesServicesId GamesServicesIds::achievement_the_hunter() {
  return FromSetting("TORVU_GAMES_SERVICES_ACHIEVEMENT_THE_HUNTER");
}
GamesServicesId GamesServicesIds::achievement_blood_thrust() {
  return FromSetting("TORVU_GAMES_SERVICES_ACHIEVEMENT_BLOOD_THRUST");
}

}  // namespace torvu
