#pragma once
// Something the minimap can show: a companion, an enemy, a horse or a
// waypoint. Hidden until shown, so a mission puts characters on the map
// when it starts.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/scene/enum_names.h"

namespace torvu {

enum class MiniMapKind { Companion, Enemy, Horse, Waypoint };

inline constexpr EnumName<MiniMapKind> kMiniMapKindNames[] = {{MiniMapKind::Companion, "Companion"},
                                                              {MiniMapKind::Enemy, "Enemy"},
                                                              {MiniMapKind::Horse, "Horse"},
                                                              {MiniMapKind::Waypoint, "Waypoint"}};
constexpr std::span<const EnumName<MiniMapKind>> EnumNames(MiniMapKind) { return kMiniMapKindNames; }

class MiniMapItem final : public Component {
 public:
  MiniMapKind kind = MiniMapKind::Enemy;
  bool shown = false;

  void Show() { shown = true; }
  void Hide() { shown = false; }

  // The items enabled now, in the order they were enabled: the map reads
  // these every frame instead of searching the scene.
  static const std::vector<MiniMapItem*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
