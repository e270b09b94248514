/*
 * Checks how the host's command line becomes options: the screen size, recording and the renderer.
 * ParseHostOptions returns the options, or nothing and an error text, so refused cases check both.
 * The renderer takes a second step, ChosenRenderer, which also looks at the TORVU_RENDERER
 * variable.
 */
#include "engine/host/host_options.h"

#include <gtest/gtest.h>

#include <stdlib.h>

namespace torvu {
namespace {

TEST(HostOptions, TheScreenIsAWholeSizeOfPixels) {
  struct Case {
    const char* size;
    int width, height;  // 0: refused
  };
  // Each side may be 1 to 16384, so 16384 passes and 16385 does not. The separator is a small x,
  // nothing may follow the height, and 99999999999 is refused though it is all digits, being more
  // than a 32-bit int holds.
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

// A recording is of the player in the window: a headless or scripted run has none to write.
TEST(HostOptions, ARecordingIsOfTheWindowAlone) {
  std::string error;
  auto window = ParseHostOptions({"--record", "session.torvu", "--seed", "3"}, &error);
  ASSERT_TRUE(window) << error;
  ASSERT_TRUE(window->record);
  EXPECT_EQ(window->record->string(), "session.torvu");
  for (const auto& args : {std::vector<std::string>{"--headless", "--record", "a.torvu"},
                           std::vector<std::string>{"--record", "a.torvu", "--script", "b.torvu"}}) {
    // Cleared so that the text checked below can only come from this call.
    error.clear();
    EXPECT_FALSE(ParseHostOptions(args, &error));
    EXPECT_NE(error.find("--record records the player in the window"), std::string::npos) << error;
  }
  EXPECT_FALSE(ParseHostOptions({"--record"}, &error));
  EXPECT_EQ(error, "--record needs a file");
}

// The option first, then the setting, then OpenGL 3.3; nothing else is taken.
TEST(HostOptions, TheRendererComesFromTheOptionThenTheSetting) {
  struct Case {
    std::vector<std::string> args;
    const char* setting;  // null: unset
    const char* chosen;   // null: refused
  };
  // An empty setting counts as unset, and names must match in case. A bad setting does no harm
  // when the option is given: "gles" wins over "vulkan" without a refusal.
  const Case cases[] = {
      {{}, nullptr, "gl"},
      {{}, "", "gl"},
      {{}, "gles", "gles"},
      {{"--renderer", "gles"}, nullptr, "gles"},
      {{"--renderer", "gl"}, "gles", "gl"},
      {{"--renderer", "gles"}, "vulkan", "gles"},
      {{}, "GLES", nullptr},
      {{}, "vulkan", nullptr},
  };
  const char* before = std::getenv("TORVU_RENDERER");
  // Copied before the loop changes the variable. Afterwards the old pointer is only tested for
  // null, to tell whether there was a value to put back.
  const std::string saved = before ? before : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("setting ") + (c.setting ? c.setting : "unset"));
    if (c.setting) ::setenv("TORVU_RENDERER", c.setting, 1);
    else ::unsetenv("TORVU_RENDERER");
    std::string error;
    auto options = ParseHostOptions(c.args, &error);
    // Parsing succeeds even with a bad setting; the refusal comes from ChosenRenderer.
    ASSERT_TRUE(options) << error;
    auto chosen = ChosenRenderer(*options, &error);
    if (!c.chosen) {
      EXPECT_FALSE(chosen);
      EXPECT_NE(error.find("TORVU_RENDERER takes gl or gles, not '" + std::string(c.setting) + "'"), std::string::npos)
          << error;
      continue;
    }
    ASSERT_TRUE(chosen) << error;
    EXPECT_EQ(*chosen, c.chosen);
  }
  if (before) ::setenv("TORVU_RENDERER", saved.c_str(), 1);
  else ::unsetenv("TORVU_RENDERER");

  // A bad option is refused already in parsing, with its own message. Unlike an empty setting, an
  // empty option is an error and does not fall back to the default.
  for (const char* refused : {"gles3", "GL", ""}) {
    std::string error;
    EXPECT_FALSE(ParseHostOptions({"--renderer", refused}, &error)) << refused;
    EXPECT_NE(error.find("--renderer takes gl or gles"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ParseHostOptions({"--renderer"}, &error));
  EXPECT_NE(error.find("--renderer needs gl or gles"), std::string::npos) << error;
}

}  // namespace
}  // namespace torvu
