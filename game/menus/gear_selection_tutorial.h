#pragma once
// The first visit of the gear screen walks the player through equipping a
// club: only the club tab can be tapped, then only the guided club weapon,
// then only Equip, then only Next. Every button the walk-through locked gets
// back the state it had before, also when the screen closes half way; the
// walk-through runs again on each opening until it was finished once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"

namespace torvu {

class GearSelection;
class GearsButtonsToggle;

class GearSelectionTutorial final : public Component {
 public:
  Ref<GearSelection> gearSelection;
  Ref<GearsButtonsToggle> buttonsToggle;
  Ref<Button> clubButton;  // the club tab
  Ref<GameObject> clubButtonAnim;
  std::vector<Ref<Button>> allButtons;  // filled when the walk-through starts
  std::vector<Ref<Button>> axeButtons;
  Ref<ScrollRect> axeScrollRect;
  std::vector<Ref<Button>> clubButtons;
  Ref<ScrollRect> clubScrollRect;
  Ref<Button> clubUpgrableButton;  // club weapon 1
  Ref<GameObject> clubUpgrableAnimation;
  Ref<Button> equipButton;
  Ref<GameObject> equipButtonAnim;
  Ref<Button> nextButton;
  Ref<GameObject> nextButtonAnim;

  static constexpr int kGuidedClub = 1;  // the club weapon the walk-through equips

  // The saved game says the walk-through was never finished.
  bool IsRunning() const;

  void ClubButtonClicked();
  void ClubWeaponClicked();
  void ClubWeaponEquiped();
  void BackButtonClicked();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Begin();
  // Every locked button as it was before the walk-through, the scroll views free.
  void Unlock();
  void Lock(const std::vector<Ref<Button>>& buttons);

  struct Saved {
    Ref<Button> button;
    bool interactable;
  };
  std::vector<Saved> before_;  // each button the walk-through touched, once
  bool nextListening_ = false;
};

}  // namespace torvu
