/*
 * Tests the loaded flag only on enable, while closing the panel asks for hiding whether or not
 * anything was shown.
 */
#include "game/services/mrec_viewer.h"

#include "engine/scene/registry.h"
#include "game/services/ads_manager.h"

namespace torvu {

void MRECViewer::OnEnable() {
  AdsManager* ads = AdsManager::Instance();
  if (ads && ads->isMRecAdLoaded) ads->ShowMRecAd();
}

void MRECViewer::OnDisable() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideMRecAd();
}

TORVU_COMPONENT(MRECViewer) {}

}  // namespace torvu
