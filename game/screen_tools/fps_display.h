#pragma once
// The frame-rate readout: a smoothed frame time and the frames per second it
// makes, in a box across the top of the screen.
#include <string>

#include "engine/core/component.h"

namespace torvu {

class FPSDisplay final : public Component {
 public:
  // How much of each new frame time goes into the average.
  static constexpr float kSmoothing = 0.1f;

  float x = 0, y = 0, z = 1;  // the text's red, green and alpha; its blue is 0.5
  int fontSize = 2;           // percent of the screen's height
  int b = 2;                  // percent of the screen's height for the label's box
  int c = 0;                  // unused
  float deltaTime = 0;        // seconds, smoothed

  // "16.7 ms (60 fps)"; a readout before any frame shows "0.0 ms (0 fps)".
  static std::string Readout(float smoothedSeconds);

  void VisitFields(FieldVisitor& v) override;

 private:
  void Update() override;
  void OnGUI() override;
};

}  // namespace torvu
