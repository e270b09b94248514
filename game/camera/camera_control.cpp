/*
 * Turns a mouse axis or a held key into one signed change per frame, scaled by the frame time. The
 * mouse is asked first, and the key counts only when the axis gives exactly 0.
 */
#include "game/camera/camera_control.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/field_visitor.h"

namespace torvu {

namespace {
const char* AxisOf(MouseCodeEnum code) {
  switch (code) {
    case MouseCodeEnum::Y: return "Mouse Y";
    case MouseCodeEnum::X: return "Mouse X";
    case MouseCodeEnum::ScrollWheel: return "Mouse ScrollWheel";
    case MouseCodeEnum::None: break;
  }
  return nullptr;
}
}  // namespace

bool CameraControl::IsPressed() const { return keyCode != KeyCode::None && Input::GetKey(keyCode); }

float CameraControl::Value() const {
  if (const char* axis = AxisOf(mouseCode)) {
    float reading = Input::GetAxis(axis);
    if (mouseCode == MouseCodeEnum::ScrollWheel) reading = -reading;
    // With stepSize 2, a reading of 0.5 and a frame of 0.02 s this is 0.02 * (0.5 * 2 * 100) = 2,
    // while the held key would give 0.04.
    float value = Time::deltaTime() * (reading * stepSize * 100);
    if (value != 0) return value;
  }
  return IsPressed() ? stepSize * Time::deltaTime() : 0;
}

void CameraControl::VisitFields(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("stepSize", stepSize);
  v.Field("mouseCode", mouseCode);
  // The key travels through the visitor as text: it starts as the current name, and whatever the
  // visitor leaves there is parsed back.
  std::string keyName(KeyCodeName(keyCode));
  v.Field("keyCode", keyName);
  if (keyName.empty() || keyName == "none") {
    keyCode = KeyCode::None;
  } else if (auto parsed = KeyCodeFromName(keyName)) {
    keyCode = *parsed;
  } else {
    Log::Error("CameraControl: unknown key '" + keyName + "', keeping '" +
               std::string(KeyCodeName(keyCode)) + "'");
  }
}

}  // namespace torvu
