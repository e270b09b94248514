#pragma once
// A picture or a plain coloured rectangle filling its object's rect, possibly
// only partly filled (progress bars, cool-down dials).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/scene/asset.h"
#include "engine/scene/enum_names.h"
#include "engine/ui/sprite.h"

namespace torvu {

class Image final : public Component {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Asset<Sprite> sprite;  // none: a plain rectangle of `color`
  Color color = Color::white();
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where a Filled image starts filling. Horizontal: 0 left, 1 right.
  // Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;  // Radial360 only
  // The part shown of a Filled image, 0 to 1; other values are read as the nearest of those.
  float fillAmount = 1;
  // Takes pointer presses (and so hides what lies under it from them).
  bool raycastTarget = true;
  bool preserveAspect = false;

  // fillAmount as drawn: within 0..1, and 0 for a value that is not a number.
  float shownFill() const;
  void SetFillAmount(float amount) { fillAmount = amount; }

  void VisitFields(FieldVisitor& v) override;
};

inline constexpr EnumName<Image::Type> kImageTypeNames[] = {
    {Image::Type::Simple, "Simple"},
    {Image::Type::Filled, "Filled"},
};
constexpr std::span<const EnumName<Image::Type>> EnumNames(Image::Type) { return kImageTypeNames; }
inline constexpr EnumName<Image::FillMethod> kImageFillMethodNames[] = {
    {Image::FillMethod::Horizontal, "Horizontal"},
    {Image::FillMethod::Vertical, "Vertical"},
    {Image::FillMethod::Radial360, "Radial360"},
};
constexpr std::span<const EnumName<Image::FillMethod>> EnumNames(Image::FillMethod) { return kImageFillMethodNames; }

}  // namespace torvu
