/*
 * Drives RunAuthoring from end to end against an HTTP server on the loopback interface and a
 * database file in a temporary folder. A typical test writes waiting words to the file, starts a
 * run, and then judges it by the returned status, the request paths the server recorded, the file
 * read back from disk and the text in the two streams. A second run in the same test picks up from
 * what the first left in the file, which is how resuming is tested. The last test needs neither
 * server nor file and checks the arithmetic of the on-screen bar.
 */
#include "game/localization/authoring_run.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/temp_folder.h"
#include "engine/web/loopback_server.h"
#include "engine/web/web_request_system.h"
#include "game/localization/language_database.h"
#include "game/localization/progress_bar_controller.h"

namespace torvu {
namespace {

using testing::LoopbackServer;
using Answer = LoopbackServer::Answer;

// Target languages are a 64-bit mask with one bit per code, so several are joined with |. The one
// is widened before the shift because shifting a plain int past its width is undefined; the code's
// value must lie in 0 to 63.
constexpr std::uint64_t Bit(LanguageCodes code) { return std::uint64_t{1} << static_cast<int>(code); }

// The endpoint's shape of answer, translating q into tl as "tl:q".
Answer Echo(const httplib::Request& request) {
  const std::string text = request.get_param_value("tl") + ":" + request.get_param_value("q");
  // For q=play, sl=en, tl=de the body is [[["de:play","play"]],null,"en"], with the translation at
  // [0][0][0]. The explicit array calls matter: nlohmann would turn a bare braced list holding a
  // pair of strings into an object instead of nested arrays.
  return {200, nlohmann::json::array({nlohmann::json::array({nlohmann::json::array({text, request.get_param_value("q")})}),
                                      nullptr, request.get_param_value("sl")})
                   .dump()};
}

class AuthoringRunTest : public ::testing::Test {
 protected:
  // The flag is set through a static call and so outlives the fixture. Clearing it here works even
  // when an ASSERT has left the test body early, so the next test in the process does not start
  // with it on.
  void TearDown() override { WebRequestSystem::SetWaitForResults(false); }

  // Fills only the waiting list; the finished entries stay as a new database has them. The count
  // of finished words is written unchecked, which lets a test store one that does not fit the
  // list. A failed ASSERT in here leaves this helper, not the calling test.
  void WriteDatabase(std::vector<LanguageData> words, Languages source = Languages::English, int done = 0) {
    LanguageDatabase db;
    db.sourceLanguage = source;
    db.data = std::move(words);
    db.successfullDownloaded = done;
    ASSERT_TRUE(DataFolder::WriteFileAtomic(file(), db.ToJson()));
  }
  // Also fails the test if the reader had anything to report, so each file a run leaves must parse
  // in full. It uses EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  std::shared_ptr<LanguageDatabase> ReadBack() {
    std::string problems;
    auto db = LanguageDatabase::ReadFile(file(), &problems);
    EXPECT_EQ(problems, "");
    return db;
  }
  // Empties both streams first, so after a second run the text checked is from that run alone.
  // Tests that call RunAuthoring directly have to do this themselves.
  AuthoringRunStatus Run(const LoopbackServer& server, double timeout = 5, std::size_t maxBytes = 64 * 1024) {
    out.str("");
    err.str("");
    return RunAuthoring({file(), server.host(), timeout, maxBytes}, out, err);
  }
  std::filesystem::path file() const { return folder / "LanguageDatabase.json"; }
  // Flattens the translations to "Language=meaning" in stored order, so comparing the result
  // checks the order and the absence of extras as well as the texts.
  static std::vector<std::string> Meanings(const Word& word) {
    std::vector<std::string> meanings;
    for (const WordTranslation& t : word.wordTranslation) meanings.push_back(std::string(NameOf(t.country)) + "=" + t.meaning);
    return meanings;
  }

  testing::TempFolder folder;
  std::ostringstream out;
  std::ostringstream err;
};

// The mask is built as pt_BR, ar, zh_CN, yet the requests go out as ar, zh-CN, pt-BR: the order
// follows the codes' values, and the results are stored in that same order.
TEST_F(AuthoringRunTest, AsksForEachTargetInCodeOrderWithTheSourceTextEscaped) {
  LoopbackServer server(Echo);
  WriteDatabase({{Bit(LanguageCodes::pt_BR) | Bit(LanguageCodes::ar) | Bit(LanguageCodes::zh_CN), "Play now & win"}});
  ASSERT_EQ(Run(server), kRunFinished) << err.str();
  // Left unescaped, the & would end q after "Play now " and the server would see only part of the
  // text.
  const std::string query = "&dt=t&q=Play%20now%20%26%20win";
  EXPECT_EQ(server.targets(), (std::vector<std::string>{
                                  "/translate_a/single?client=gtx&sl=en&tl=ar" + query,
                                  "/translate_a/single?client=gtx&sl=en&tl=zh-CN" + query,
                                  "/translate_a/single?client=gtx&sl=en&tl=pt-BR" + query,
                              }));
  auto db = ReadBack();
  ASSERT_EQ(db->database.size(), 1u);
  EXPECT_EQ(Meanings(db->database[0]), (std::vector<std::string>{"Arabic=ar:Play now & win", "Chinese=zh-CN:Play now & win",
                                                                 "Portuguese=pt-BR:Play now & win"}));
  EXPECT_EQ(db->successfullDownloaded, 1);
}

// A target code is sent with a hyphen (zh-CN), a source code with its underscore (zh_CN). The two
// characters of the text are three UTF-8 bytes each, hence six percent escapes.
TEST_F(AuthoringRunTest, ASourceOfChineseIsSentByItsCodeName) {
  LoopbackServer server(Echo);
  WriteDatabase({{Bit(LanguageCodes::en), "开始"}}, Languages::Chinese);
  ASSERT_EQ(Run(server), kRunFinished) << err.str();
  EXPECT_EQ(server.targets(),
            std::vector<std::string>{"/translate_a/single?client=gtx&sl=zh_CN&tl=en&dt=t&q=%E5%BC%80%E5%A7%8B"});
}

// An empty mask still yields a finished entry without translations, so the entries stay in step
// with the waiting list. It also moves the bar: one word of two gives the 50% looked for at the
// end.
TEST_F(AuthoringRunTest, AWordWithNoTargetAsksNothingButCountsAndTheRunGoesOn) {
  LoopbackServer server(Echo);
  WriteDatabase({{0, "nothing"}, {Bit(LanguageCodes::de), "play"}});
  ASSERT_EQ(Run(server), kRunFinished) << err.str();
  EXPECT_EQ(server.targets().size(), 1u);
  auto db = ReadBack();
  ASSERT_EQ(db->database.size(), 2u);
  EXPECT_TRUE(db->database[0].wordTranslation.empty());
  EXPECT_EQ(Meanings(db->database[1]), std::vector<std::string>{"German=de:play"});
  EXPECT_NE(out.str().find("] 50%"), std::string::npos) << out.str();
}

TEST_F(AuthoringRunTest, ShowsTheBarsProgressAfterEachWord) {
  LoopbackServer server(Echo);
  WriteDatabase({{Bit(LanguageCodes::fr), "a"}, {Bit(LanguageCodes::fr), "b"}, {Bit(LanguageCodes::fr), "c"},
                 {Bit(LanguageCodes::fr), "d"}});
  ASSERT_EQ(Run(server), kRunFinished) << err.str();
  // The bar is 30 cells wide. Three words of four fill 22.5 cells, which is shown as 23 marks and
  // 7 dashes.
  EXPECT_NE(out.str().find("[#######################-------] 75%\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("[##############################] 100%\n"), std::string::npos) << out.str();
}

// The first run asks for play in de and ru, then retry in de and ru, and the fourth request fails.
// The count stays at 1 because only play is complete, while the German half of retry is still
// saved. The second run starts again at the word the count points to and asks four more times.
TEST_F(AuthoringRunTest, AFailedRequestStopsAtItsWordKeepingWhatCameBeforeAndTheNextRunResumesThere) {
  bool failing = true;
  // The handler holds failing by reference, so changing the variable later repairs the same server
  // between the two runs.
  LoopbackServer server([&](const httplib::Request& request) {
    if (failing && request.get_param_value("q") == "retry" && request.get_param_value("tl") == "ru")
      return Answer{500, "down"};
    return Echo(request);
  });
  const std::uint64_t twoTargets = Bit(LanguageCodes::de) | Bit(LanguageCodes::ru);
  WriteDatabase({{twoTargets, "play"}, {twoTargets, "retry"}, {twoTargets, "quit"}});
  ASSERT_EQ(Run(server), kRunStopped);
  EXPECT_NE(err.str().find("stopped at word 2 of 3 (\"retry\"): HTTP status 500"), std::string::npos) << err.str();
  auto db = ReadBack();
  EXPECT_EQ(db->successfullDownloaded, 1);
  ASSERT_EQ(db->database.size(), 2u);
  EXPECT_EQ(Meanings(db->database[0]), (std::vector<std::string>{"German=de:play", "Russian=ru:play"}));
  EXPECT_EQ(Meanings(db->database[1]), std::vector<std::string>{"German=de:retry"});
  EXPECT_EQ(server.targets().size(), 4u) << "nothing asked after the failure";

  failing = false;
  ASSERT_EQ(Run(server), kRunFinished) << err.str();
  const auto targets = server.targets();
  ASSERT_EQ(targets.size(), 8u);
  // The server keeps its record across both runs, so index 4 is the first request of the second
  // run.
  EXPECT_NE(targets[4].find("tl=de&dt=t&q=retry"), std::string::npos) << "resumes at the unfinished word";
  db = ReadBack();
  ASSERT_EQ(db->database.size(), 3u);
  // Appending to the saved half would leave German in the entry twice.
  EXPECT_EQ(Meanings(db->database[1]), (std::vector<std::string>{"German=de:retry", "Russian=ru:retry"}))
      << "the unfinished word is rebuilt, not added to";
  EXPECT_EQ(db->successfullDownloaded, 3);
}

// Every case answers the first word properly and the second one badly. That shows both halves of
// the rule: the finished word is kept and counted, and the bad answer adds no translation to its
// word.
TEST_F(AuthoringRunTest, AnAnswerThatIsNotATranslationStopsTheRunLikeAFailedRequest) {
  struct Case {
    const char* what;
    Answer answer;
    const char* reason;
  };
  // The reasons tell apart how far the reader got. In [[]] the path [0][0][0] breaks off, while
  // 500 nested lists do have an element there, only it is another list and not a text. In the
  // control character cases the doubled backslash keeps a JSON escape in the body, so the
  // character appears only once the JSON is decoded.
  const Case cases[] = {
      {"not JSON", {200, "<html>rate limited</html>"}, "the answer is not JSON"},
      {"cut short", {200, "[[[\"hal"}, "the answer is not JSON"},
      {"an object", {200, "{\"q\": [[[\"x\"]]]}"}, "no element [0][0][0]"},
      {"empty lists", {200, "[[]]"}, "no element [0][0][0]"},
      {"a number where the text goes", {200, "[[[7]]]"}, "is not a text"},
      {"deeply nested", {200, std::string(500, '[') + std::string(500, ']')}, "is not a text"},
      {"over the size limit", {200, "[[[\"" + std::string(2000, 'x') + "\"]]]"}, "larger than 1024 bytes"},
      {"no answer at all", {200, "", true}, "timed out"},
      {"a redirect", {302, "<html>moved</html>", false, "https://elsewhere.example/sorry"},
       "redirects elsewhere (HTTP status 302) to https://elsewhere.example/sorry"},
      {"an escape sequence", {200, "[[[\"red \\u001b[31m\"]]]"}, "a control character (U+001B)"},
      {"a line break", {200, "[[[\"two\\nlines\"]]]"}, "a control character (U+000A)"},
      {"a C1 control", {200, "[[[\"next\\u0085line\"]]]"}, "a control character (U+0085)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer server([&](const httplib::Request& request) {
      return request.get_param_value("q") == "play" ? Echo(request) : c.answer;
    });
    WriteDatabase({{Bit(LanguageCodes::it), "play"}, {Bit(LanguageCodes::it), "retry"}});
    // The limits are tighter than the default ones: 1024 bytes is below the 2000 characters of the
    // oversized answer, and the short timeout keeps the case without an answer from holding up the
    // test.
    ASSERT_EQ(Run(server, 1, 1024), kRunStopped);
    EXPECT_NE(err.str().find("(\"retry\"): "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    auto db = ReadBack();
    EXPECT_EQ(db->successfullDownloaded, 1);
    ASSERT_EQ(db->database.size(), 2u);
    EXPECT_EQ(Meanings(db->database[0]), std::vector<std::string>{"Italian=it:play"});
    // The word that failed has an entry already, but an empty one, since its only target gave
    // nothing usable.
    EXPECT_TRUE(db->database[1].wordTranslation.empty());
  }
}

// Both refusals come before any request, which the empty record at the end confirms. The hosts
// fail for different reasons, among them another scheme, a path with a query, a space and a
// missing scheme.
TEST_F(AuthoringRunTest, RefusesToStartOnABadHostOrADatabaseItCouldNotReadWhole) {
  LoopbackServer server(Echo);
  WriteDatabase({{Bit(LanguageCodes::it), "play"}});
  for (const char* host : {"ftp://127.0.0.1", "http://127.0.0.1/evil?x=", "http://a b", "127.0.0.1", ""}) {
    EXPECT_EQ(RunAuthoring({file(), host, 1, 1024}, out, err), kRunNotStarted) << host;
  }
  // The JSON is well formed, but the word is a number. Going on with what could be read would
  // write the file back without that entry, so the run must refuse and leave the bytes alone.
  const std::string damaged = R"({"data": [{"word": 5}], "database": []})";
  ASSERT_TRUE(DataFolder::WriteFileAtomic(file(), damaged));
  EXPECT_EQ(Run(server), kRunNotStarted);
  EXPECT_NE(err.str().find("data[0]"), std::string::npos) << err.str();
  EXPECT_EQ(DataFolder::ReadFile(file()), damaged) << "left as it was";
  EXPECT_TRUE(server.targets().empty());
}

// With two waiting words the valid counts are 0 to 2. The case of 3 is the first one past the end,
// and the largest 32-bit value would overflow if anything were added to it.
TEST_F(AuthoringRunTest, RefusesACountOfFinishedWordsThatIsNotOneOfTheList) {
  LoopbackServer server(Echo);
  for (int done : {std::numeric_limits<std::int32_t>::max(), 3}) {
    SCOPED_TRACE(done);
    WriteDatabase({{Bit(LanguageCodes::it), "play"}, {Bit(LanguageCodes::it), "retry"}}, Languages::English, done);
    const std::string before = *DataFolder::ReadFile(file());
    EXPECT_EQ(Run(server), kRunNotStarted);
    EXPECT_NE(err.str().find("\"successfullDownloaded\" (" + std::to_string(done) +
                             ") is not a count of the 2 waiting words"),
              std::string::npos)
        << err.str();
    // A count beyond the list must not pass for a finished one, which a plain "count is at least
    // the size" test would allow.
    EXPECT_EQ(out.str().find("every word is translated"), std::string::npos) << out.str();
    EXPECT_EQ(DataFolder::ReadFile(file()), before) << "left as it was";
  }
  EXPECT_TRUE(server.targets().empty());
}

// A count equal to the size of the list is the upper valid value: one of one is done, so the run
// succeeds without a request.
TEST_F(AuthoringRunTest, ACountAtTheEndOfTheListHasNothingLeftToDo) {
  LoopbackServer server(Echo);
  WriteDatabase({{Bit(LanguageCodes::it), "play"}}, Languages::English, 1);
  EXPECT_EQ(Run(server), kRunFinished) << err.str();
  EXPECT_TRUE(server.targets().empty());
}

TEST_F(AuthoringRunTest, AnEndpointHostOfAnyLengthIsRefusedWithoutRepeatingIt) {
  WriteDatabase({{Bit(LanguageCodes::it), "play"}});
  for (const std::string& host : {"http://" + std::string(50000, 'a'), "http://" + std::string(50000, '9') + ":80",
                                  "https://" + std::string(600, 'x') + ".example"}) {
    SCOPED_TRACE(host.size());
    EXPECT_EQ(RunAuthoring({file(), host, 1, 1024}, out, err), kRunNotStarted);
    // The failure message is cut to 300 characters, so a run that did echo the host would not
    // flood the test log.
    EXPECT_NE(err.str().find("characters long"), std::string::npos) << err.str().substr(0, 300);
    EXPECT_LT(err.str().size(), 1000u) << "the host is not printed back";
    // RunAuthoring is called directly here, so nothing else empties the stream, and the size check
    // would otherwise add up the messages of earlier hosts.
    err.str("");
  }
}

// Simply joining host and path would ask for "//translate_a/single".
TEST_F(AuthoringRunTest, AHostWithATrailingSlashAsksTheSamePath) {
  LoopbackServer server(Echo);
  WriteDatabase({{Bit(LanguageCodes::de), "play"}});
  ASSERT_EQ(RunAuthoring({file(), server.host() + "/", 5, 64 * 1024}, out, err), kRunFinished) << err.str();
  EXPECT_EQ(server.targets(), std::vector<std::string>{"/translate_a/single?client=gtx&sl=en&tl=de&dt=t&q=play"});
}

// A run killed while writing the database back leaves its temporary file; the next run removes it.
TEST_F(AuthoringRunTest, RemovesTheTemporaryFilesOfEarlierRunsThatWereCutShort) {
  // Obtains a process id that belonged to a real process and is now free. The child leaves by
  // _exit so that it runs none of the test program's exit handlers, and waiting for it matters
  // because an unreaped child still holds its id.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  // The id in the file name tells the two apart: this one names the ended child, the next one the
  // running test process, whose file has to survive.
  const std::filesystem::path stale = folder / (".LanguageDatabase.json.tmp-" + std::to_string(ended) + "-0");
  const std::filesystem::path live = folder / (".LanguageDatabase.json.tmp-" + std::to_string(::getpid()) + "-99");
  ASSERT_TRUE(DataFolder::WriteFileAtomic(stale, "{\"data\": [{\"wo"));
  ASSERT_TRUE(DataFolder::WriteFileAtomic(live, "being written"));
  LoopbackServer server(Echo);
  WriteDatabase({{Bit(LanguageCodes::de), "play"}});
  ASSERT_EQ(Run(server), kRunFinished) << err.str();
  EXPECT_FALSE(DataFolder::Exists(stale));
  EXPECT_TRUE(DataFolder::Exists(live)) << "its writer is still at work";
}

TEST(ProgressBarController, FillsByTheShareDoneAndLabelsItInPercent) {
  Engine engine;
  auto* bar = GameObject::Create("Bar")->AddComponent<ProgressBarController>();
  bar->progressbar = GameObject::Create("Fill")->AddComponent<Image>();
  bar->progressValue = GameObject::Create("Label")->AddComponent<Text>();
  struct Case {
    int value, total;
    float fill;
    const char* label;
  };
  // One third shows the float arithmetic: 0.33333334 times 100 prints as 33.333336, so the label
  // is not rounded. A total of 0 gives an empty bar instead of a division by zero.
  const Case cases[] = {{3, 4, 0.75f, "75%"}, {1, 3, 1.0f / 3, "33.333336%"}, {0, 4, 0, "0%"}, {2, 0, 0, "0%"}};
  for (const Case& c : cases) {
    bar->ValueChange(c.value, c.total);
    EXPECT_FLOAT_EQ(bar->progressbar->fillAmount, c.fill) << c.value << "/" << c.total;
    EXPECT_EQ(bar->progressValue->text, c.label);
  }
  // The last case left the bar at 0%, so the full bar and its label come from this call alone.
  bar->ProgressComplete();
  EXPECT_EQ(bar->progressbar->fillAmount, 1);
  EXPECT_EQ(bar->progressValue->text, "100%");
}

}  // namespace
}  // namespace torvu
