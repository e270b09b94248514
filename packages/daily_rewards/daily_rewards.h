#pragma once
// A daily prize: a list of rewards by day (unit, amount, picture). The first
// is waiting on the very first start; after each claim the next one waits
// until 24 hours have passed on the wall clock. Progress is kept in the
// preference store under keys of its own. After the last day the list starts
// again at day 1.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/scene/asset.h"
#include "engine/ui/sprite.h"

namespace torvu {

struct DailyReward {
  std::string unit;  // what it gives: "Coins", "Grenade", "HealthKit"...
  int reward = 0;    // how many
  Asset<Sprite> sprite;

  void VisitFields(FieldVisitor& v);
};

class DailyRewards final : public Component {
 public:
  static constexpr const char* kLastClaimKey = "DailyRewardsLastClaim";  // text: seconds since 1970
  static constexpr const char* kLastDayKey = "DailyRewardsLastDay";      // int: the day claimed last, 0 none
  static constexpr std::int64_t kSecondsBetweenPrizes = 24 * 60 * 60;

  std::vector<DailyReward> rewards;

  // Raised with the day number (from 1) each time a prize is claimed.
  Event<int> onClaimPrize;

  bool IsPrizeAvailable() const;
  // The day whose prize waits now (from 1), or 0 when none waits.
  int availableReward() const;
  // The reward of `day` (from 1); an empty reward outside the list.
  const DailyReward& GetReward(int day) const;
  // Seconds until the next prize; 0 while one waits.
  std::int64_t SecondsUntilNextPrize() const;
  // Claims the waiting prize, if any.
  void ClaimPrize();

  void VisitFields(FieldVisitor& v) override;

 private:
  int NextDay() const;
};

}  // namespace torvu
