#pragma once
// One way for the player to adjust the follow camera: a mouse axis or a held
// key that moves its distance, its height or one of its pans by a step.
#include <span>

#include "engine/input/key_code.h"
#include "engine/scene/enum_names.h"

namespace torvu {

class FieldVisitor;

enum class TargetEnum { Height = 0, Distance = 1, PanX = 2, PanY = 3, Pivot = 4 };
enum class MouseCodeEnum { None = 0, ScrollWheel = 1, X = 2, Y = 3 };

inline constexpr EnumName<TargetEnum> kTargetEnumNames[] = {{TargetEnum::Height, "Height"},
                                                           {TargetEnum::Distance, "Distance"},
                                                           {TargetEnum::PanX, "PanX"},
                                                           {TargetEnum::PanY, "PanY"},
                                                           {TargetEnum::Pivot, "Pivot"}};
constexpr std::span<const EnumName<TargetEnum>> EnumNames(TargetEnum) { return kTargetEnumNames; }
inline constexpr EnumName<MouseCodeEnum> kMouseCodeEnumNames[] = {{MouseCodeEnum::None, "None"},
                                                                 {MouseCodeEnum::ScrollWheel, "ScrollWheel"},
                                                                 {MouseCodeEnum::X, "X"},
                                                                 {MouseCodeEnum::Y, "Y"}};
constexpr std::span<const EnumName<MouseCodeEnum>> EnumNames(MouseCodeEnum) { return kMouseCodeEnumNames; }

class CameraControl {
 public:
  TargetEnum target = TargetEnum::Distance;
  float stepSize = 1;
  MouseCodeEnum mouseCode = MouseCodeEnum::None;
  KeyCode keyCode = KeyCode::None;

  CameraControl() = default;
  CameraControl(TargetEnum argTarget, KeyCode argKey, float argStep)
      : target(argTarget), stepSize(argStep), keyCode(argKey) {}
  CameraControl(TargetEnum argTarget, MouseCodeEnum argMouse, float argStep)
      : target(argTarget), stepSize(argStep), mouseCode(argMouse) {}
  CameraControl(TargetEnum argTarget, KeyCode argKey, MouseCodeEnum argMouse, float argStep)
      : target(argTarget), stepSize(argStep), mouseCode(argMouse), keyCode(argKey) {}

  TargetEnum Target() const { return target; }
  float StepSize() const { return stepSize; }
  MouseCodeEnum MouseCode() const { return mouseCode; }
  KeyCode GetKeyCode() const { return keyCode; }
  bool IsPressed() const;
  // This frame's change: from the mouse axis when it moved (the wheel turned
  // forward brings the camera in), else from the held key, else 0.
  float Value() const;

  // The key is written by its name ("left", "right", "page up"...); an unknown
  // name is logged and the key stays as it was.
  void VisitFields(FieldVisitor& v);
};

}  // namespace torvu
