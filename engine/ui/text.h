#pragma once
// A text label drawn inside its object's rect.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/scene/asset.h"
#include "engine/scene/enum_names.h"
#include "engine/ui/font.h"

namespace torvu {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Pairs each enumerator with its spelling, so a new anchor needs an entry here as well as in the
// enum.
inline constexpr EnumName<TextAnchor> kTextAnchorNames[] = {
    {TextAnchor::UpperLeft, "UpperLeft"},
    {TextAnchor::UpperCenter, "UpperCenter"},
    {TextAnchor::UpperRight, "UpperRight"},
    {TextAnchor::MiddleLeft, "MiddleLeft"},
    {TextAnchor::MiddleCenter, "MiddleCenter"},
    {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"},
    {TextAnchor::LowerCenter, "LowerCenter"},
    {TextAnchor::LowerRight, "LowerRight"},
};
// The argument's value is unused: its type alone picks this overload. The span stays valid because
// the array has static storage.
constexpr std::span<const EnumName<TextAnchor>> EnumNames(TextAnchor) { return kTextAnchorNames; }

// The host fits the text to the object's rect (text_layout.h): lines break
// between words, and the size shrinks from fontSize towards the smallest size
// allowed until the text fits.
class Text final : public Component {
 public:
  // Without a minFontSize of its own a label shrinks to three fifths of its
  // size, and to no less than kSmallestReadable (unless its size is smaller).
  static constexpr float kDefaultShrink = 0.6f;
  static constexpr int kSmallestReadable = 16;

  std::string text;  // UTF-8 in reading order; the host puts right-to-left lines in display order
  int fontSize = 14;
  int minFontSize = 0;  // reference pixels, as fontSize; 0: the default shrink; less: never shrinks
  Color color{0.196f, 0.196f, 0.196f, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;
  Asset<Font> font;  // none: the host's default typeface
  bool raycastTarget = true;

  void SetText(const std::string& value) { text = value; }
  // The smallest size the text may be drawn at, never above fontSize.
  int shrinkLimit() const;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
