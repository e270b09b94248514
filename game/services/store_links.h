#pragma once
// The addresses the game opens outside itself: an app's page on the app
// store, the maker's developer page and social page. Each comes from a
// setting (ServiceSettings) with the public pages as the default.
#include <string>
#include <string_view>

namespace torvu {

class StoreLinks {
 public:
  static constexpr const char* kAppDetailsUrl = "TORVU_STORE_APP_DETAILS_URL";  // the query key `id` is added
  static constexpr const char* kDeveloperPageUrl = "TORVU_STORE_DEVELOPER_URL";
  static constexpr const char* kSocialPageUrl = "TORVU_SOCIAL_PAGE_URL";

  // The store's details page of the app `appId`, the id escaped for a query.
  static std::string AppDetails(std::string_view appId);
  static std::string DeveloperPage();
  static std::string SocialPage();
  // Opens an http or https address (headless records and logs it); anything
  // else is refused and logged. True when it was opened.
  static bool Open(const std::string& url);
};

}  // namespace torvu
