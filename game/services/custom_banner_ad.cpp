/*
 * After each pick at most one panel of the list is active, since all are switched off before one
 * goes on; _value keeps the picked index even when that slot holds no object.
 */
#include "game/services/custom_banner_ad.h"

#include "engine/core/component_log.h"
#include "engine/core/random.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/services/store_links.h"

namespace torvu {

void CustomBannerAd::ShowAd() {
  // An empty list leaves _value as it was.
  if (ads.empty()) {
    LogError(this, "has no banner panels to show");
    return;
  }
  for (const Ref<GameObject>& ad : ads)
    if (ad) ad->SetActive(false);
  const std::size_t shown = Random::Presentation().PickIndex(ads.size()).value_or(0);
  _value = static_cast<int>(shown);
  if (GameObject* ad = ads[shown].get()) ad->SetActive(true);
}

void CustomBannerAd::DownloadButton(const std::string& bundleID) {
  StoreLinks::Open(StoreLinks::AppDetails(bundleID));
  // Runs whatever Open returned, so a refused address still changes the panel.
  ShowAd();
}

void CustomBannerAd::VisitFields(FieldVisitor& v) {
  v.Field("ads", ads);
  v.Field("_value", _value);
}

TORVU_COMPONENT(CustomBannerAd) {
  type.Op("ShowAd", &CustomBannerAd::ShowAd).Op("DownloadButton", &CustomBannerAd::DownloadButton);
  type.Rule([](const CustomBannerAd& banner, TableCheck& check) { check.NotEmpty("ads", banner.ads); });
}

}  // namespace torvu
