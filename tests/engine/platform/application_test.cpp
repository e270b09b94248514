/*
 * Checks which web addresses may be opened and how they reach the desktop opener, and the device
 * state the application keeps: quit, vibration, sleep and quality level. That state is static, so
 * the test class resets it before and after every test. The opener tests replace PATH for their
 * duration, one to put a small script in the place of xdg-open and one so that no opener is found.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

#include "engine/platform/data_folder.h"
#include "engine/core/log.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

using namespace std::string_literals;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because the pointer getenv returns may no longer be valid
    // after the variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, while an empty string sets it to empty.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  // Empty when the variable was not set, so that the destructor removes it again instead of
  // leaving it set to nothing.
  std::optional<std::string> old_;
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::ResetForTests(); }
  void TearDown() override { Application::ResetForTests(); }
};

// The scheme may be in either case but must be http or https, followed by two slashes and a host
// that is not empty. Spaces, control characters and bytes outside ASCII are refused wherever they
// stand. The case with \0 needs its s suffix, since a plain literal would end at the zero byte and
// turn into an acceptable address.
TEST_F(ApplicationTest, OnlyPlainHttpAndHttpsAddressesAreOpenable) {
  const struct {
    std::string url;
    bool openable;
  } cases[] = {
      {"https://play.example.com/store/apps/details?id=com.torvu.game", true},
      {"HTTP://EXAMPLE.COM", true},
      {"hTTpS://a", true},
      {"https://example.com/?q=$(reboot);`id`&x='\"|<>", true},  // harmless: no shell ever sees it
      {"", false},
      {"example.com", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"httpx://example.com", false},
      {"http:/example.com", false},
      {"http://", false},
      {"https:///etc/passwd", false},
      {"https://?q", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"https://example.com/\t", false},
      {"https://example.com/\x7f", false},
      {"https://example.com/\0hidden"s, false},
      {"https://b\xc3\xbc" "cher.example", false},  // must be percent-encoded
  };
  for (const auto& c : cases) EXPECT_EQ(Application::IsOpenableURL(c.url), c.openable) << c.url;
}

TEST_F(ApplicationTest, OpenURLRecordsAcceptedAddressesAndHandsThemToTheOpener) {
  EXPECT_TRUE(Application::OpenURL("https://example.com/headless"));  // no opener: recorded only

  std::vector<std::string> handed;
  bool openerSucceeds = false;
  // The opener refers to two locals of this test, so it must not be called after the test body
  // ends.
  Application::SetUrlOpener([&](const std::string& url) {
    handed.push_back(url);
    return openerSucceeds;
  });
  // The opener's answer becomes the result, but the address is recorded even when the opener
  // fails.
  EXPECT_FALSE(Application::OpenURL("http://example.com/fails"));
  openerSucceeds = true;
  EXPECT_TRUE(Application::OpenURL("HTTPS://example.com/works"));
  // A refused address reaches neither the opener nor the record, as the two lists below show.
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));

  const std::vector<std::string> recorded = {"https://example.com/headless", "http://example.com/fails",
                                             "HTTPS://example.com/works"};
  EXPECT_EQ(Application::OpenedURLs(), recorded);
  EXPECT_EQ(handed, std::vector<std::string>(recorded.begin() + 1, recorded.end()));
}

TEST_F(ApplicationTest, TheDesktopOpenerGetsTheAddressAsItsOnlyArgument) {
  testing::TempFolder folder;
  const auto result = folder / "arguments";
  const auto opener = folder / "xdg-open";
  // Writes to a temporary name first, so the test never reads half a file.
  ASSERT_TRUE(DataFolder::WriteFileAtomic(
      opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + result.string() + ".part'\nmv '" + result.string() +
                  ".part' '" + result.string() + "'\n"));
  // The script has to be executable to be started by name.
  ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
  // The test folder comes first so that its xdg-open is the one found; the system folders stay so
  // that the script can find mv.
  ScopedEnvironment path("PATH", (folder.path().string() + ":/usr/bin:/bin").c_str());

  // Full of characters that a shell would act on: command substitutions, a separator and a
  // variable. Passed straight to the program as an argument, they arrive unchanged.
  const std::string url = "https://example.com/?a=1&b=$(touch%20pwned);touch${IFS}pwned2|`touch pwned3`";
  ASSERT_TRUE(Application::OpenWithDesktopOpener(url));
  // The call may return before the script has finished, so the test polls for its result for up to
  // 20 seconds. If none appears, the comparison below fails.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!DataFolder::Exists(result) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));

  // The script prints its argument count and then the first argument, so this shows a single
  // argument, unaltered.
  EXPECT_EQ(DataFolder::ReadFile(result), "1\n" + url + "\n");
  EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"arguments", "xdg-open"}));
}

TEST_F(ApplicationTest, AMissingDesktopOpenerFailsAndSaysWhy) {
  testing::TempFolder empty;
  // With one empty folder on PATH the opener cannot be found, and the log must carry the system's
  // own text for that error.
  ScopedEnvironment path("PATH", empty.path().c_str());
  std::vector<std::string> errors;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  EXPECT_FALSE(Application::OpenWithDesktopOpener("https://example.com"));
  // The sink writes to a local vector, so it is taken out before that vector goes away. The check
  // above is an EXPECT so that this line still runs when it fails.
  Log::SetSink({});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("xdg-open"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("No such file or directory"), std::string::npos) << errors[0];
}

TEST_F(ApplicationTest, QualityLevelIsClampedToTheLevelsThereAre) {
  const struct {
    int requested;
    int applied;
  } cases[] = {{0, 0}, {3, 3}, {5, 5}, {2, 2}, {-1, 0}, {6, 5}, {INT_MIN, 0}, {INT_MAX, 5}};
  for (const auto& c : cases) {
    // Even requests pass true and odd ones false. Comparing with 0 also works for negative
    // numbers, since -1 % 2 is -1. The flag has to follow the argument even when the level itself
    // is clamped, as with 6, which is applied as 5 with true.
    Application::SetQualityLevel(c.requested, c.requested % 2 == 0);
    EXPECT_EQ(Application::QualityLevel(), c.applied) << c.requested;
    EXPECT_EQ(Application::QualityExpensiveChangesApplied(), c.requested % 2 == 0) << c.requested;
  }
}

TEST_F(ApplicationTest, DeviceStateIsKeptUntilReset) {
  Application::Quit();
  Application::Vibrate();
  Application::Vibrate();
  Application::SetSleepTimeoutNever(true);
  Application::SetQualityLevel(3, false);
  Application::OpenURL("https://example.com");
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_EQ(Application::VibrationCount(), 2);
  EXPECT_TRUE(Application::SleepTimeoutNever());

  // The class relies on this same call between tests, so every value changed above must return to
  // its starting state.
  Application::ResetForTests();
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_EQ(Application::VibrationCount(), 0);
  EXPECT_FALSE(Application::SleepTimeoutNever());
  EXPECT_EQ(Application::QualityLevel(), 0);
  EXPECT_TRUE(Application::OpenedURLs().empty());
}

TEST_F(ApplicationTest, IdentifierComesFromTheEnvironmentWithADefault) {
  const struct {
    const char* value;
    const char* identifier;
  } cases[] = {{nullptr, "com.torvu.game"}, {"", "com.torvu.game"}, {"org.example.test", "org.example.test"}};
  for (const auto& c : cases) {
    // Created inside the loop, so the old value is back before the next case begins. The
    // identifier has to follow each change, which a value remembered from the first call would not
    // do. Unset and empty both give the default.
    ScopedEnvironment id("TORVU_APP_ID", c.value);
    EXPECT_EQ(Application::Identifier(), c.identifier);
  }
}

}  // namespace
}  // namespace torvu
