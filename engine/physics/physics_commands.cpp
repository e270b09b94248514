// Script commands that look at the physical world: what a ray meets, and how
// far apart two objects stand.
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/script/script_commands.h"

namespace torvu {

namespace {

// Words first..first+count-1 as numbers; false naming the first that is not one.
bool ParseNumbers(const ScriptLine& line, std::size_t first, std::size_t count, float* out, std::string* error) {
  for (std::size_t i = 0; i < count; ++i)
    if (!ParseScriptNumber(line.words[first + i], &out[i])) {
      *error = "'" + line.words[first + i] + "' is not a number";
      return false;
    }
  return true;
}

std::string Metres(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// `raycast X Y Z DX DY DZ [MAXDIST]` prints `hit PATH DISTANCE` or `hit none`.
bool RaycastCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  float n[7] = {0, 0, 0, 0, 0, 0, Physics::Infinity};
  if (!ParseNumbers(line, 1, line.size() > 7 ? 7 : 6, n, error)) return false;
  Physics::SyncTransforms();
  RaycastHit hit;
  if (!Physics::Raycast({n[0], n[1], n[2]}, {n[3], n[4], n[5]}, &hit, n[6])) {
    context.out << "hit none\n";
    return true;
  }
  context.out << "hit " << World::PathOf(hit.gameObject()) << ' ' << Metres(hit.distance) << '\n';
  return true;
}

// `expect-near OBJECT OBJECT DISTANCE`: fails unless their positions are at most DISTANCE apart.
bool ExpectNearCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  const World& world = context.engine.world();
  GameObject* a = world.FindByPath(line.words[1], error);
  if (!a) return false;
  GameObject* b = world.FindByPath(line.words[2], error);
  if (!b) return false;
  float most = 0;
  if (!ParseNumbers(line, 3, 1, &most, error)) return false;
  const float apart = Vector3::Distance(a->transform().position(), b->transform().position());
  if (apart <= most) return true;
  *error = line.words[1] + " and " + line.words[2] + " are " + Metres(apart) + " apart, more than " + Metres(most);
  return false;
}

}  // namespace

TORVU_SCRIPT_COMMAND("raycast", "raycast X Y Z DX DY DZ [MAXDIST]", 6, RaycastCommand);
TORVU_SCRIPT_COMMAND("expect-near", "expect-near OBJECT OBJECT DISTANCE", 3, ExpectNearCommand);

}  // namespace torvu
