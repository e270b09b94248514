#include "packages/daily_rewards/daily_rewards.h"

#include <charconv>
#include <optional>

#include "engine/core/component_log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_keys.h"
#include "engine/platform/wall_clock.h"
#include "engine/scene/asset.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_PREFERENCE_KEYS(keys) {
  keys.Add(DailyRewards::kLastClaimKey, PreferenceKind::String);
  keys.Add(DailyRewards::kLastDayKey, PreferenceKind::Int);
}

namespace {
std::optional<std::int64_t> SecondsIn(const std::string& text) {
  std::int64_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seconds;
}

// The stored claim time, or none when no prize was ever claimed (or the
// text is not a time). A claim time stored as another kind of value is not
// "never claimed", which would give a prize at once: the claim moves to now,
// and the next prize waits a day from here.
std::optional<std::int64_t> LastClaim(const Component* rewards) {
  const std::optional<PreferenceKind> kind = PlayerPrefs::KindOf(DailyRewards::kLastClaimKey);
  if (!kind) return std::nullopt;
  if (*kind == PreferenceKind::String) return SecondsIn(PlayerPrefs::GetString(DailyRewards::kLastClaimKey));
  const std::int64_t now = WallClock::Now();
  LogError(rewards, std::string("the last claim time ") + DailyRewards::kLastClaimKey + " holds " +
                        PlayerPrefs::Describe(DailyRewards::kLastClaimKey) +
                        ", which is not a time: the next prize waits a day from now");
  PlayerPrefs::SetString(DailyRewards::kLastClaimKey, std::to_string(now));
  return now;
}

// May write the preference, although const queries reach it through SecondsUntilNextPrize.
std::int64_t SecondsSinceClaim(std::int64_t lastClaim) {
  const std::int64_t now = WallClock::Now();
  if (now >= lastClaim) return now - lastClaim;
  // The clock was set back before the last claim: the claim moves to now, so
  // the wait is one day from here, neither shorter nor for ever.
  PlayerPrefs::SetString(DailyRewards::kLastClaimKey, std::to_string(now));
  return 0;
}
}  // namespace

void DailyReward::VisitFields(FieldVisitor& v) {
  v.Field("unit", unit);
  v.Field("reward", reward);
  v.Field("sprite", sprite);
}

bool DailyRewards::IsPrizeAvailable() const { return SecondsUntilNextPrize() == 0; }

std::int64_t DailyRewards::SecondsUntilNextPrize() const {
  const std::optional<std::int64_t> last = LastClaim(this);
  if (!last) return 0;
  const std::int64_t since = SecondsSinceClaim(*last);
  return since >= kSecondsBetweenPrizes ? 0 : kSecondsBetweenPrizes - since;
}

int DailyRewards::NextDay() const {
  if (rewards.empty()) return 0;
  const int last = PlayerPrefs::GetInt(kLastDayKey);
  // With 7 rewards, a last day of 3 gives 4; 0, 7 or a number outside the list gives 1.
  return last >= 1 && last < static_cast<int>(rewards.size()) ? last + 1 : 1;
}

int DailyRewards::availableReward() const { return IsPrizeAvailable() ? NextDay() : 0; }

const DailyReward& DailyRewards::GetReward(int day) const {
  // Static, so the reference handed out for a day outside the list stays valid.
  static const DailyReward none;
  if (day < 1 || day > static_cast<int>(rewards.size())) return none;
  return rewards[static_cast<std::size_t>(day - 1)];
}

void DailyRewards::ClaimPrize() {
  const int day = availableReward();
  if (day == 0) {
    LogError(this, rewards.empty() ? "has no rewards to give" : "no prize is waiting yet");
    return;
  }
  // Both preferences are written before the event, so a listener that asks again already sees this
  // prize as claimed.
  PlayerPrefs::SetString(kLastClaimKey, std::to_string(WallClock::Now()));
  PlayerPrefs::SetInt(kLastDayKey, day);
  onClaimPrize.Raise(day);
}

void DailyRewards::VisitFields(FieldVisitor& v) { v.Field("rewards", rewards); }

TORVU_COMPONENT(DailyRewards) {
  type.Op("ClaimPrize", &DailyRewards::ClaimPrize);
  type.Rule([](const DailyRewards& calendar, TableCheck& check) {
    for (std::size_t day = 0; day < calendar.rewards.size(); ++day)
      check.NotNegative("rewards[" + std::to_string(day) + "].reward", calendar.rewards[day].reward);
  });
}

}  // namespace torvu
