// Script command that shows where a waypoint mover has got to.
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/script/script_commands.h"
#include "packages/waypoints/waypoint_mover.h"

namespace torvu {

namespace {

// `mover OBJECT` prints `mover PATH moving|stopped [crawling] at X Y Z`.
bool MoverCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* object = context.engine.world().FindByPath(line.words[1], error);
  if (!object) return false;
  const WaypointMover* mover = object->GetComponent<WaypointMover>();
  if (!mover) {
    *error = line.words[1] + " has no WaypointMover";
    return false;
  }
  const Vector3 at = object->transform().position();
  char text[200];
  std::snprintf(text, sizeof text, "mover %s %s%s at %.2f %.2f %.2f\n", World::PathOf(object).c_str(),
                mover->isMoving() ? "moving" : "stopped", mover->isCrawling() ? " crawling" : "",
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z));
  context.out << text;
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("mover", "mover OBJECT", 1, MoverCommand);

}  // namespace torvu
