/*
 * Checks the text form of each kind of AnalyticsValue, and which kind a string literal becomes.
 */
#include "packages/analytics/analytics_value.h"

#include <gtest/gtest.h>

namespace torvu {
namespace {

TEST(AnalyticsValue, TextForms) {
  const struct {
    AnalyticsValue value;
    const char* text;
  } cases[] = {
      {std::string("USD"), "USD"},
      {std::int64_t{-9000000000}, "-9000000000"},
      {0.1, "0.1"},
      {2.0, "2"},
      {std::int32_t{5}, "5"},
      {1.5f, "1.5"},
      {0.1f, "0.1"},
      {true, "True"},
      {false, "False"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextForm(c.value), c.text);
}

// A literal decays to a pointer, and a pointer converts to bool by a built-in conversion that
// overload resolution prefers to building a std::string, so a plain variant could end up holding
// true.
TEST(AnalyticsValue, ALiteralTextStaysText) {
  const AnalyticsValue value = "rewarded";
  EXPECT_TRUE(std::holds_alternative<std::string>(value)) << "not taken for a switch";
}

}  // namespace
}  // namespace torvu
