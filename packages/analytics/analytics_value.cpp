/*
 * Turns an analytics value into text by the type it currently holds.
 */
#include "packages/analytics/analytics_value.h"

#include <charconv>
#include <type_traits>

namespace torvu {

namespace {
template <class Number>
std::string ShortestText(Number value) {
  char buffer[64];
  // Each type is converted as itself, so the float 0.1f gives "0.1" without a double's extra
  // digits. The buffer outsizes any 64-bit integer or shortest double.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string TextForm(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
        else return ShortestText(v);
      },
      value);
}

}  // namespace torvu
