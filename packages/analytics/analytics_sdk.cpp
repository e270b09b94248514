/*
 * Names dependency statuses and owns the analytics SDK in use, which is the local log from
 * construction until Replace is given another.
 */
#include "packages/analytics/analytics_sdk.h"

#include "packages/analytics/local_analytics_log.h"

namespace torvu {

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "UnavailableOther";
}

AnalyticsSdkService::AnalyticsSdkService(Engine&) : sdk_(std::make_unique<LocalAnalyticsLog>()) {}
AnalyticsSdkService::~AnalyticsSdkService() = default;

// Null is ignored, so sdk() has an object to return. A swap destroys the old SDK, and references
// taken earlier from sdk() die with it.
void AnalyticsSdkService::Replace(std::unique_ptr<AnalyticsSdk> sdk) {
  if (sdk) sdk_ = std::move(sdk);
}

}  // namespace torvu
