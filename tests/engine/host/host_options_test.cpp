#include "engine/host/host_options.h"

#include <gtest/gtest.h>

namespace torvu {
namespace {

TEST(HostOptions, TheScreenIsAWholeSizeOfPixels) {
  struct Case {
    const char* size;
    int width, height;  // 0: refused
  };
  const Case cases[] = {{"1280x720", 1280, 720}, {"1x1", 1, 1},     {"16384x16384", 16384, 16384},
                        {"0x720", 0, 0},         {"1280x", 0, 0},   {"1280", 0, 0},
                        {"1280X720", 0, 0},      {"-5x10", 0, 0},   {"16385x10", 0, 0},
                        {"1280x720 ", 0, 0},     {"99999999999x1", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::string error;
    auto options = ParseHostOptions({"--headless", "--screen", c.size}, &error);
    if (c.width == 0) {
      EXPECT_FALSE(options);
      EXPECT_NE(error.find("--screen needs a size WxH"), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->screenWidth, c.width);
    EXPECT_EQ(options->screenHeight, c.height);
  }
  std::string error;
  auto defaults = ParseHostOptions({"--headless"}, &error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->screenWidth, 1920);
  EXPECT_EQ(defaults->screenHeight, 1080);
}

}  // namespace
}  // namespace torvu
