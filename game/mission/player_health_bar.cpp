/*
 * Once a frame, late in the update, looks up the tagged character if none is held and compares its
 * health with the last reading to start a flash. It then sets the bar and the warning, and fades
 * the flash.
 */
#include "game/mission/player_health_bar.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "packages/character/character_health.h"

namespace torvu {

namespace {

std::string DescribeBar(const PlayerHealthBar& bar) {
  // Adding a half rounds to the nearest percent: 0.456 gives 46. Without a bar image the state
  // reads -1.
  const int fill = bar.fill ? static_cast<int>(bar.fill->shownFill() * 100 + 0.5f) : -1;
  const bool low = bar.lowHealthWarning && bar.lowHealthWarning->activeSelf();
  return "fill=" + std::to_string(fill) + "% flash=" + (bar.flashLeft() > 0 ? "on" : "off") +
         " warning=" + (low ? "shown" : "hidden");
}

}  // namespace

TORVU_COMPONENT(PlayerHealthBar) { type.State(DescribeBar); }

CharacterHealth* PlayerHealthBar::Followed() {
  GameObject* tagged = followed_ ? nullptr : GameObject::FindWithTag(playerTag);
  if (tagged) {
    followed_ = tagged->GetComponent<CharacterHealth>();
    // Forgets the former character's health, so a new one that starts lower does not flash.
    lastHealth_ = -1;
  }
  return followed_.get();
}

void PlayerHealthBar::LateUpdate() {
  const CharacterHealth* health = Followed();
  if (health) {
    // A drop since the last frame is a blow: healing and the first look do not flash.
    if (lastHealth_ >= 0 && health->health() < lastHealth_) flash_ = flashAlpha;
    lastHealth_ = health->health();
  }
  Show(health);
  Fade();
}

void PlayerHealthBar::Show(const CharacterHealth* health) {
  // Without a character, or with a maximum of 0, the bar is empty; the warning also needs a living
  // character.
  const float share = health && health->maxHealth > 0 ? health->health() / health->maxHealth : 0;
  if (Image* bar = fill.get()) bar->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
  const bool low = health && !health->IsDead() && share <= lowShare;
  if (GameObject* warning = lowHealthWarning.get(); warning && warning->activeSelf() != low) warning->SetActive(low);
}

void PlayerHealthBar::Fade() {
  // The fade is linear: at the default values a frame of 0.1 s takes off 0.07 of the 0.35. A
  // flashTime of 0 clears the flash before it is drawn.
  if (flash_ > 0) flash_ = flashTime > 0 ? std::max(0.0f, flash_ - flashAlpha * Time::deltaTime() / flashTime) : 0;
  if (Image* cover = damageFlash.get()) cover->color.a = flash_;
}

void PlayerHealthBar::VisitFields(FieldVisitor& v) {
  v.Field("fill", fill);
  v.Field("damageFlash", damageFlash);
  v.Field("lowHealthWarning", lowHealthWarning);
  v.Field("playerTag", playerTag);
  v.Field("lowShare", lowShare);
  v.Field("flashAlpha", flashAlpha);
  v.Field("flashTime", flashTime);
}

}  // namespace torvu
