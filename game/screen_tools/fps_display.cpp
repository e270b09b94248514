/*
 * Update keeps a running average of the frame time, and OnGUI draws it as milliseconds and frames
 * per second, with the box and text sized from the screen's height.
 */
#include "game/screen_tools/fps_display.h"

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/gui.h"
#include "engine/ui/screen.h"

namespace torvu {

namespace {
// Integer percent of the screen's height, as whole pixels.
int PercentOfHeight(int percent) { return Screen::height() * percent / 100; }
}  // namespace

// For 0.01667 seconds, 166.7 rounds to 167 and shows as 16.7 ms, and 59.99 rounds to 60 fps.
std::string FPSDisplay::Readout(float smoothedSeconds) {
  // Halves round away from zero: 62.5 frames a second read as 63.
  double ms = std::round(static_cast<double>(smoothedSeconds) * 10000) / 10;
  double fps = smoothedSeconds > 0 ? std::round(1.0 / static_cast<double>(smoothedSeconds)) : 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", ms, fps);
  return text;
}

// Starting from 0, steady frames of 0.02 seconds give 0.002, then 0.0038, so the readout climbs
// towards the true time.
void FPSDisplay::Update() { deltaTime += (Time::unscaledDeltaTime() - deltaTime) * kSmoothing; }

void FPSDisplay::OnGUI() {
  // At a height of 1080, b = 2 gives 21 pixels, the fraction dropped.
  Rect box{0, 0, static_cast<float>(Screen::width()), static_cast<float>(PercentOfHeight(b))};
  GuiStyle style;
  style.fontSize = PercentOfHeight(fontSize);
  style.color = {x, y, 0.5f, z};
  style.centred = true;
  Gui::Label(box, Readout(deltaTime), style);
}

void FPSDisplay::VisitFields(FieldVisitor& v) {
  v.Field("x", x);
  v.Field("y", y);
  v.Field("z", z);
  v.Field("fontSize", fontSize);
  v.Field("b", b);
  v.Field("c", c);
  v.Field("deltaTime", deltaTime);
}

TORVU_COMPONENT(FPSDisplay) {}

}  // namespace torvu
