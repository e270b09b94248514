/*
 * Builds addresses from settings read on each call, and opens them through one function that logs
 * both outcomes.
 */
#include "game/services/store_links.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/web/web_request.h"
#include "game/services/service_settings.h"

namespace torvu {

std::string StoreLinks::AppDetails(std::string_view appId) {
  const std::string page = ServiceSettings::Get(kAppDetailsUrl, "https://play.google.com/store/apps/details");
  // A configured page may already carry a query: "page" becomes "page?id=x", while "page?a=b"
  // becomes "page?a=b&id=x". The other two addresses are used whole, with nothing added.
  return page + (page.find('?') == std::string::npos ? "?" : "&") + "id=" + WebRequest::Escape(appId);
}

std::string StoreLinks::DeveloperPage() {
  return ServiceSettings::Get(kDeveloperPageUrl, "https://play.google.com/store/apps/developer?id=Torvu+Games");
}

std::string StoreLinks::SocialPage() {
  return ServiceSettings::Get(kSocialPageUrl, "https://www.facebook.com/torvugame");
}

bool StoreLinks::Open(const std::string& url) {
  if (!Application::OpenURL(url)) {
    Log::Error("not an http or https address, not opened: " + url);
    return false;
  }
  Log::Debug("opened " + url);
  return true;
}

}  // namespace torvu
