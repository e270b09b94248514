#include "engine/web/web_request.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/web/loopback_server.h"
#include "engine/web/web_request_system.h"

namespace torvu {
namespace {

using testing::LoopbackServer;

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { WebRequestSystem::SetWaitForResults(true); }
  // The switch is static and outlives the fixture's engine, so it is put back for the tests that
  // follow.
  void TearDown() override { WebRequestSystem::SetWaitForResults(false); }

  // Frames until the request is done, at most `limit`.
  int FramesUntilDone(const WebRequest& request, int limit = 10) {
    // The step comes before the check, so the result is at least 1 even for a request that was
    // already done; -1 means the limit ran out.
    for (int frames = 1; frames <= limit; ++frames) {
      engine.Step(1.0 / 60);
      if (request.isDone()) return frames;
    }
    return -1;
  }

  Engine engine;
};

TEST_F(WebRequestTest, ABodyArrivesInTheFrameAfterTheRequestAndNotBefore) {
  LoopbackServer server([](const httplib::Request&) { return LoopbackServer::Answer{200, "[[[\"hallo\"]]]"}; });
  auto request = WebRequest::Get(server.host() + "/a?q=1");
  EXPECT_FALSE(request->isDone()) << "results reach the game on the main thread, in a later frame";
  EXPECT_EQ(FramesUntilDone(*request), 1);
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->text(), "[[[\"hallo\"]]]");
  EXPECT_EQ(server.targets(), std::vector<std::string>{"/a?q=1"});
}

TEST_F(WebRequestTest, FailuresComeBackAsTheirReasonWithoutABody) {
  struct Case {
    const char* name;
    LoopbackServer::Answer answer;
    WebRequestLimits limits;
    const char* reasonPart;
  };
  const Case cases[] = {
      {"an error status", {503, "busy"}, {}, "HTTP status 503"},
      {"a body over the size limit", {200, std::string(101, 'x')}, {10, 100}, "larger than 100 bytes"},
      {"no answer within the time limit", {200, "", true}, {0.3, 1000}, "timed out"},
      {"a redirect", {302, "moved", false, "http://elsewhere.example/sorry"}, {},
       "redirects elsewhere (HTTP status 302) to http://elsewhere.example/sorry; redirects are not followed"},
      {"a redirect to an address not worth showing", {301, "", false, "http://x/" + std::string(300, 'y')}, {},
       "redirects elsewhere (HTTP status 301); redirects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server([&](const httplib::Request&) { return c.answer; });
    auto request = WebRequest::Get(server.host() + "/", c.limits);
    ASSERT_EQ(FramesUntilDone(*request), 1);
    EXPECT_NE(request->error().find(c.reasonPart), std::string::npos) << request->error();
    EXPECT_EQ(request->text(), "");
  }
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAreFetched) {
  auto request = WebRequest::Get("file:///etc/passwd");
  ASSERT_EQ(FramesUntilDone(*request), 1);
  EXPECT_NE(request->error(), "");
  EXPECT_EQ(request->text(), "");
}

TEST(WebRequestEscape, EscapesEveryByteButUnreservedOnes) {
  // Escaping goes byte by byte: a space becomes %20 and not a plus sign, and the two UTF-8 bytes
  // of é give two escapes.
  EXPECT_EQ(WebRequest::Escape("Play now & win/lose?"), "Play%20now%20%26%20win%2Flose%3F");
  EXPECT_EQ(WebRequest::Escape("a-b._~"), "a-b._~");
  EXPECT_EQ(WebRequest::Escape("é"), "%C3%A9");
}

}  // namespace
}  // namespace torvu
