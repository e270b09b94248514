#pragma once
// The ears of the scene, usually on the camera; its static volume is the
// master volume of every sound the game plays.
#include "engine/core/component.h"

namespace torvu {

class AudioListener : public Component {
 public:
  // 0 (silent) to 1 (full).
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace torvu
