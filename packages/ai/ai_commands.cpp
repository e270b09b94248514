// Script commands that look at a fight: how a character stands, and which
// deaths have been reported.
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/script/script_commands.h"
#include "packages/ai/character_ai.h"
#include "packages/character/character_events.h"
#include "packages/character/character_health.h"

namespace torvu {

namespace {

// `ai OBJECT` prints `ai PATH STATE health=H`; STATE is the
// AI's, or `-` for a character without one.
bool CharacterCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* object = context.engine.world().FindByPath(line.words[1], error);
  if (!object) return false;
  const CharacterHealth* health = object->GetComponent<CharacterHealth>();
  if (!health) {
    *error = line.words[1] + " has no CharacterHealth";
    return false;
  }
  const CharacterAI* ai = object->GetComponent<CharacterAI>();
  char text[160];
  std::snprintf(text, sizeof text, "ai %s %s health=%g\n", World::PathOf(object).c_str(),
                ai ? AIStateName(ai->state()) : "-", static_cast<double>(health->currentHealth));
  context.out << text;
  return true;
}

// `deaths` prints `deaths enemies=N companions=N player=N`, as reported so far.
bool DeathsCommand(ScriptContext& context, const ScriptLine&, std::string*) {
  const CharacterEvents::Counts counts = CharacterEvents::reported();
  context.out << "deaths enemies=" << counts.enemies << " companions=" << counts.companions
              << " player=" << counts.player << '\n';
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("ai", "ai OBJECT   (prints: ai PATH STATE health=H)", 1, CharacterCommand);
TORVU_SCRIPT_COMMAND("deaths", "deaths", 0, DeathsCommand);

}  // namespace torvu
