// Script commands that look at characters: their health, and where they are
// and what they are doing.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/script/script_commands.h"
#include "packages/character/character_health.h"
#include "packages/character/character_motor.h"
#include "packages/character/item_manager.h"
#include "packages/character/lock_on.h"

namespace torvu {

namespace {

// Two decimals for all printed figures; text beyond 31 characters is cut to fit the buffer.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Null means failure. FindByPath is handed `error` for a bad path, and a missing component is
// worded here, so callers just return false.
CharacterHealth* HealthOf(ScriptContext& context, const std::string& path, std::string* error) {
  GameObject* object = context.engine.world().FindByPath(path, error);
  if (!object) return nullptr;
  auto* health = object->GetComponent<CharacterHealth>();
  if (!health) *error = path + " has no CharacterHealth";
  return health;
}

// `expect-health OBJECT VALUE`: fails unless its current health is VALUE (to a hundredth).
bool ExpectHealth(ScriptContext& context, const ScriptLine& line, std::string* error) {
  CharacterHealth* health = HealthOf(context, line.words[1], error);
  if (!health) return false;
  const std::string& word = line.words[2];
  float wanted = 0;
  // The whole word must be used up: "50x" parses as 50 but stops at the x and is refused.
  auto [stop, failure] = std::from_chars(word.data(), word.data() + word.size(), wanted);
  if (failure != std::errc() || stop != word.data() + word.size()) {
    *error = "'" + word + "' is not a number";
    return false;
  }
  // Half a hundredth either way: against 50, a health of 49.996 passes and 49.99 fails. The
  // tolerance also absorbs float rounding.
  if (std::fabs(health->currentHealth - wanted) < 0.005f) return true;
  *error = line.words[1] + " has health " + Number(health->currentHealth) + ", not " + Number(wanted);
  return false;
}

// The order decides the answer: climbing and swimming come before the ground test, so a climber
// off the ground is not called airborne. Crouching shows only on the ground.
std::string Doing(const CharacterMotor& motor) {
  if (motor.isClimbing()) return "climbing";
  if (motor.isSwimming()) return "swimming";
  if (!motor.isGrounded()) return "airborne";
  return motor.isCrouching() ? "crouching" : "grounded";
}

// `character OBJECT` prints `character PATH X Y Z STATE health=H/MAX weapon=ENTRY target=PATH`.
bool PrintCharacter(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* object = context.engine.world().FindByPath(line.words[1], error);
  if (!object) return false;
  const Vector3 p = object->transform().position();
  context.out << "character " << World::PathOf(object) << ' ' << Number(p.x) << ' ' << Number(p.y) << ' '
              << Number(p.z);
  // From here each part is printed only if the object has the component, so a plain object gives
  // just its path and position.
  if (auto* motor = object->GetComponent<CharacterMotor>()) context.out << ' ' << Doing(*motor);
  if (auto* health = object->GetComponent<CharacterHealth>())
    context.out << " health=" << Number(health->currentHealth) << '/' << Number(health->maxHealth)
                << (health->IsDead() ? " dead" : "");
  // "weapon=none" means an ItemManager with nothing in hand; without an ItemManager the word is
  // left out altogether. The target below follows the same rule.
  if (auto* items = object->GetComponent<ItemManager>()) {
    const WeaponItem* weapon = items->weaponInHand();
    context.out << " weapon=" << (weapon ? weapon->name : "none");
  }
  if (auto* lockOn = object->GetComponent<LockOn>())
    context.out << " target=" << (lockOn->target() ? World::PathOf(lockOn->target()) : "none");
  context.out << '\n';
  return true;
}

}  // namespace

// The number is how many words follow the command. The handlers read words[1] and words[2] relying
// on it, so it must change along with them.
TORVU_SCRIPT_COMMAND("expect-health", "expect-health OBJECT VALUE", 2, ExpectHealth);
TORVU_SCRIPT_COMMAND("character", "character OBJECT   (prints: character PATH X Y Z STATE health=H/MAX weapon=W target=T)", 1,
                     PrintCharacter);

}  // namespace torvu
