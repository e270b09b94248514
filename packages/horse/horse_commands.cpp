// Script commands for riding: getting on the nearest horse and off again.
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/script/script_commands.h"
#include "packages/horse/horse.h"

namespace torvu {

namespace {

// `mount RIDER`: on the nearest free horse within reach; fails when there is none.
bool MountCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* rider = context.engine.world().FindByPath(line.words[1], error);
  if (!rider) return false;
  Horse* horse = Horse::NearestFree(*rider);
  if (!horse || !horse->Mount(rider)) {
    *error = "no free horse within reach of " + line.words[1];
    return false;
  }
  return true;
}

// `dismount RIDER`: fails when the rider is not on a horse.
bool DismountCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* rider = context.engine.world().FindByPath(line.words[1], error);
  if (!rider) return false;
  Horse* horse = Horse::RiddenBy(*rider);
  if (!horse) {
    *error = line.words[1] + " is not riding";
    return false;
  }
  horse->Dismount();
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("mount", "mount RIDER", 1, MountCommand);
TORVU_SCRIPT_COMMAND("dismount", "dismount RIDER", 1, DismountCommand);

}  // namespace torvu
