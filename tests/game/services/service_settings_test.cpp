/*
 * Takes one setting through its sources from weakest to strongest: default, environment variable,
 * value set in the process. Each step adds a source on top of those still in place, and the final
 * Clear uncovers the environment again. TearDown removes both, since either would outlive the
 * test.
 */
#include "game/services/service_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace torvu {
namespace {

class ServiceSettingsTest : public ::testing::Test {
 protected:
  static constexpr const char* kName = "TORVU_TEST_SERVICE_SETTING";
  void TearDown() override {
    ::unsetenv(kName);
    ServiceSettings::ClearAll();
  }
};

TEST_F(ServiceSettingsTest, ASetValueWinsOverTheEnvironmentWhichWinsOverTheDefault) {
  EXPECT_EQ(ServiceSettings::Get(kName, "placeholder"), "placeholder");
  ::setenv(kName, "", 1);
  EXPECT_EQ(ServiceSettings::Get(kName, "placeholder"), "placeholder") << "an empty variable is not a value";
  ::setenv(kName, "from-environment", 1);
  EXPECT_EQ(ServiceSettings::Get(kName, "placeholder"), "from-environment");
  ServiceSettings::Set(kName, "set-by-host");
  EXPECT_EQ(ServiceSettings::Get(kName, "placeholder"), "set-by-host");
  ServiceSettings::Clear(kName);
  EXPECT_EQ(ServiceSettings::Get(kName, "placeholder"), "from-environment");
}

}  // namespace
}  // namespace torvu
