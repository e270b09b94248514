/*
 * Shows a horse's name and its four bars for the index HorseSelection passes in. The two parts are
 * independent: an index without a name is logged and leaves the old label, while the bars are
 * still looked up through CharacterOrHorseBars.
 */
#include "game/menus/horse_specs_manager.h"

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/menus/display_stand.h"
#include "game/menus/spec_bars.h"

namespace torvu {

void HorseSpecsManager::SetHorseSpecs(int gunID) {
  if (!HasPlace(horseName, gunID)) LogError(this, "no name for horse " + std::to_string(gunID));
  else if (Text* label = horseNameLabel.get()) label->SetText(horseName[static_cast<std::size_t>(gunID)]);
  // No fills means no call to FillBars, so the images keep the previous horse's values.
  if (auto fills = CharacterOrHorseBars(gunID)) FillBars(*fills, damageImg, accuracyImg, fireRateImg, stabilityImg);
}

void HorseSpecsManager::VisitFields(FieldVisitor& v) {
  v.Field("horseName", horseName);
  v.Field("horseNameLabel", horseNameLabel, FieldNeed::Required);
  v.Field("damageImg", damageImg, FieldNeed::Required);
  v.Field("accuracyImg", accuracyImg, FieldNeed::Required);
  v.Field("fireRateImg", fireRateImg, FieldNeed::Required);
  v.Field("stabilityImg", stabilityImg, FieldNeed::Required);
}

TORVU_COMPONENT(HorseSpecsManager) { type.Op("SetHorseSpecs", &HorseSpecsManager::SetHorseSpecs); }

}  // namespace torvu
