#pragma once
// Values that analytics events carry, and the ordered dictionaries of them
// that callers hand over: pairs keep the order they were added in.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace torvu {

using AnalyticsValue = std::variant<std::string, std::int64_t, double, std::int32_t, float, bool>;
using AnalyticsDictionary = std::vector<std::pair<std::string, AnalyticsValue>>;

// A value as text: integers in decimal, numbers in their shortest exact form
// ("1.5"), switches as "True" and "False".
std::string TextForm(const AnalyticsValue& value);

}  // namespace torvu
