#pragma once
// The horse screen: every horse in 3D with its name, bars and price. Horses
// stay locked until bought with cash; an owned horse can be equipped.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"
#include "engine/ui/text.h"

namespace torvu {

class MenuNavigator;
class HorseSpecsManager;

class HorseSelection final : public Component {
 public:
  Ref<MenuNavigator> canvasHandler;
  Asset<Prefab> horseCamera;
  Ref<GameObject> horseCameraViewPos;
  Ref<GameObject> cam;
  std::vector<Ref<GameObject>> horses;  // display models by horse index
  Ref<HorseSpecsManager> horseSpecs;
  int currentHorseIndex = 0;
  Ref<GameObject> rotHand;
  Ref<GameObject> equipHorseButton;
  Ref<GameObject> equipedHorseButton;
  Ref<GameObject> lockImage;
  Ref<GameObject> purchaseHorseButton;
  Ref<Text> horsePriceText;  // shown and hidden with its parent

  void OnClick_SelectHorseByIndex(int i);
  void OnClick_SelectHorse();
  // Unlocks the shown horse and takes its price, both or neither; a horse
  // already owned is never paid for again.
  void OnClick_BuyHorse();
  void HorseInitialization();
  void HideAllHorses();
  void UpdatePrices();
  void CheckForLocks();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  bool IsOwned(int index) const;
  // The game-data price of horse `index`; none when the table has no sound price for it.
  std::optional<int> PriceOf(int index) const;
  void SetShown(const Ref<GameObject>& object, bool shown);
  void ShowSpecs(int index);
};

}  // namespace torvu
