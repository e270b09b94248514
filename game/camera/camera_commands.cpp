// Script commands that look at the follow camera: what it follows, its
// adjustable values and where it stands.
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/script/script_commands.h"
#include "game/camera/smooth_camera_advanced.h"

namespace torvu {

namespace {

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// `follow-camera` prints `follow-camera PATH target=T distance=D height=H panX=X panY=Y at X Y Z [bumped]`.
bool PrintFollowCamera(ScriptContext& context, const ScriptLine&, std::string* error) {
  // Looked for, not made: printing must not add a camera to the scene.
  auto* camera = context.engine.world().FindObjectOfType<SmoothCameraAdvanced>();
  if (!camera) {
    *error = "no follow camera in the scene";
    return false;
  }
  GameObject* target = camera->target.get();
  Vector3 p = camera->transform().position();
  context.out << "follow-camera " << World::PathOf(camera->gameObject())
              << " target=" << (target ? World::PathOf(target) : std::string("none"))
              << " distance=" << Number(camera->distance.Current()) << " height=" << Number(camera->height.Current())
              << " panX=" << Number(camera->panX.Current()) << " panY=" << Number(camera->panY.Current()) << " at "
              << Number(p.x) << ' ' << Number(p.y) << ' ' << Number(p.z)
              << (camera->bumper.isColliderHit ? " bumped" : "") << '\n';
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("follow-camera",
                     "follow-camera   (prints: follow-camera PATH target=T distance=D height=H panX=X panY=Y at X Y Z)",
                     0, PrintFollowCamera);

}  // namespace torvu
