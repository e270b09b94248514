/*
 * Fills the panel for one character index. The name comes from this component's own list and the
 * bar values from CharacterOrHorseBars; the two lookups are independent, so one part can change
 * while the other stays.
 */
#include "game/menus/character_specs_manager.h"

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/menus/display_stand.h"
#include "game/menus/spec_bars.h"

namespace torvu {

void CharacterSpecsManager::SetCharacterSpecs(int gunID) {
  // With four names, index 4 is logged and the label keeps its former text.
  if (!HasPlace(characterName, gunID)) LogError(this, "no name for character " + std::to_string(gunID));
  else if (Text* label = characterNameLabel.get()) label->SetText(characterName[static_cast<std::size_t>(gunID)]);
  // An index without bars leaves the four images as they were.
  if (auto fills = CharacterOrHorseBars(gunID)) FillBars(*fills, damageImg, accuracyImg, fireRateImg, stabilityImg);
}

void CharacterSpecsManager::VisitFields(FieldVisitor& v) {
  v.Field("characterName", characterName);
  v.Field("characterNameLabel", characterNameLabel, FieldNeed::Required);
  v.Field("damageImg", damageImg, FieldNeed::Required);
  v.Field("accuracyImg", accuracyImg, FieldNeed::Required);
  v.Field("fireRateImg", fireRateImg, FieldNeed::Required);
  v.Field("stabilityImg", stabilityImg, FieldNeed::Required);
}

TORVU_COMPONENT(CharacterSpecsManager) { type.Op("SetCharacterSpecs", &CharacterSpecsManager::SetCharacterSpecs); }

}  // namespace torvu
