// Script commands that look at the follow camera: what it follows, its
// adjustable values and where it stands.
#include <algorithm>
#include <cmath>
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

float Degrees(float radians) { return radians * 57.2957795f; }

// Angles as the scene files give them (about z, then x, then y), each in
// (-180, 180] and written without a "-0.00".
std::string EulerText(Quaternion q) {
  const Vector3 forward = q * Vector3::forward();
  const Vector3 up = q * Vector3::up();
  const float pitch = std::asin(std::clamp(-forward.y, -1.0f, 1.0f));
  const float yaw = std::atan2(forward.x, forward.z);
  // Up and right of the same turn without its roll.
  const Vector3 levelRight{std::cos(yaw), 0, -std::sin(yaw)};
  const Vector3 levelUp{std::sin(yaw) * std::sin(pitch), std::cos(pitch), std::cos(yaw) * std::sin(pitch)};
  const float roll = std::atan2(-Vector3::Dot(up, levelRight), Vector3::Dot(up, levelUp));
  std::string text;
  for (float angle : {Degrees(pitch), Degrees(yaw), Degrees(roll)}) {
    std::string shown = Number(angle);
    if (shown == "-0.00") shown = "0.00";
    if (shown == "-180.00") shown = "180.00";
    text.append(text.empty() ? "" : " ").append(shown);
  }
  return text;
}

// `follow-camera` prints
// `follow-camera PATH target=T distance=D height=H panX=X panY=Y at X Y Z rotation RX RY RZ [bumped]`.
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
              << Number(p.x) << ' ' << Number(p.y) << ' ' << Number(p.z) << " rotation "
              << EulerText(camera->transform().rotation()) << (camera->bumper.isColliderHit ? " bumped" : "") << '\n';
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("follow-camera",
                     "follow-camera   (prints: follow-camera PATH target=T distance=D height=H panX=X panY=Y at X Y Z "
                     "rotation RX RY RZ, in degrees as scene files give them)",
                     0, PrintFollowCamera);

}  // namespace torvu
