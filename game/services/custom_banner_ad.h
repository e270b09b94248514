#pragma once
// The game's own cross-promotion banner: one of its prepared panels, picked
// at random each time it opens; a panel's download button opens the promoted
// game's store page and picks again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class CustomBannerAd final : public Component {
 public:
  std::vector<Ref<GameObject>> ads;
  std::int32_t _value = 0;

  void ShowAd();
  void DownloadButton(const std::string& bundleID);

  void OnEnable() override { ShowAd(); }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
