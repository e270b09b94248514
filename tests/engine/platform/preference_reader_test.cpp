// A store opened with the keys the program knows reads those and nothing
// else, and keeps what a damaged file holds under them without erasing it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/preference_keys.h"
#include "engine/platform/preference_reader.h"
#include "engine/platform/preference_store.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

class KnownKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    known_.Add("Cash", PreferenceKind::Int);
    known_.Add("FirstRunTorvu", PreferenceKind::Int);
    known_.Add("PlayerName", PreferenceKind::String);
    known_.Add("Sensitivity", PreferenceKind::Float);
    known_.AddIndexed("UnlockHorse", PreferenceKind::Int, 1000);
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors_.emplace_back(line);
    });
  }
  void TearDown() override { Log::SetSink({}); }

  std::filesystem::path File() const { return folder_ / "prefs.sqlite"; }

  // Writes rows as an earlier run, or something else, left them.
  void Store(const std::function<void(PreferenceStore&)>& write) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File()));
    write(store);
    ASSERT_TRUE(store.CommitFrame());
  }
  // Runs SQL on the file itself, for what the store never writes.
  void Execute(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
  }
  bool Logged(std::string_view part) const {
    for (const auto& line : errors_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  testing::TempFolder folder_;
  PreferenceKeys known_;
  std::vector<std::string> errors_;
};

TEST_F(KnownKeysTest, OtherKeysAreNotReadAndStayInTheFile) {
  Store([](PreferenceStore& s) {
    s.SetInt("Cash", 1690);
    s.SetString("LeftByALaterVersion", "keep me");
    s.SetInt("UnlockHorse3", 3);
    for (const char* near : {"UnlockHorse03", "UnlockHorse1000", "UnlockHorsefoo", "UnlockHorse"}) s.SetInt(near, 3);
  });
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File(), known_));
    EXPECT_EQ(store.GetInt("Cash"), 1690);
    EXPECT_EQ(store.GetInt("UnlockHorse3"), 3);
    for (const char* unknown : {"LeftByALaterVersion", "UnlockHorse03", "UnlockHorse1000", "UnlockHorsefoo", "UnlockHorse"})
      EXPECT_FALSE(store.HasKey(unknown)) << unknown;
    store.SetInt("Cash", 1790);
  }
  PreferenceStore everything;
  ASSERT_TRUE(everything.Open(File()));
  EXPECT_EQ(everything.GetInt("Cash"), 1790);
  EXPECT_EQ(everything.GetString("LeftByALaterVersion"), "keep me");
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A value of another kind under a known key is damage, not absence: present,
// kept as it is, and logged with what it holds.
TEST_F(KnownKeysTest, AKnownKeyOfAnotherKindIsKeptPresentAndLogged) {
  struct Case {
    const char* key;
    std::function<void(PreferenceStore&)> write;
    PreferenceKind stored;
    const char* logged;
  };
  const Case cases[] = {
      {"FirstRunTorvu", [](PreferenceStore& s) { s.SetString("FirstRunTorvu", "x"); }, PreferenceKind::String,
       "'FirstRunTorvu' holds the text 'x' where an int is kept"},
      {"FirstRunTorvu", [](PreferenceStore& s) { s.SetFloat("FirstRunTorvu", 2.5f); }, PreferenceKind::Float,
       "'FirstRunTorvu' holds the float 2.5 where an int is kept"},
      {"PlayerName", [](PreferenceStore& s) { s.SetInt("PlayerName", 7); }, PreferenceKind::Int,
       "'PlayerName' holds the int 7 where a text is kept"},
      {"Sensitivity", [](PreferenceStore& s) { s.SetString("Sensitivity", std::string(100, 'q')); },
       PreferenceKind::String, "(100 bytes) where a float is kept"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.logged);
    errors_.clear();
    Store(each.write);
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File(), known_));
    EXPECT_TRUE(store.HasKey(each.key));
    EXPECT_EQ(store.KindOf(each.key), each.stored);
    EXPECT_TRUE(Logged(each.logged)) << (errors_.empty() ? "nothing logged" : errors_.front());
  }
}

TEST_F(KnownKeysTest, AValueTheStoreNeverWritesIsPresentAndReadsAsEmptyText) {
  Store([](PreferenceStore& s) { s.SetInt("Sensitivity", 0); });
  Execute("INSERT INTO preferences VALUES ('FirstRunTorvu', x'0102'), ('Cash', 4294967296)");
  PreferenceStore store;
  ASSERT_TRUE(store.Open(File(), known_));
  for (const char* key : {"FirstRunTorvu", "Cash"}) {
    EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetString(key), "") << key;
    EXPECT_TRUE(Logged("'" + std::string(key) + "' holds a value the store never writes")) << key;
  }
}

TEST_F(KnownKeysTest, ATextLongerThanAStoredTextMayBeIsCutAtACharacterAndStoredCut) {
  std::string name;
  while (name.size() < 10'000) name += "Torvu é ";  // "é" takes two bytes
  Store([](PreferenceStore& s) { s.SetInt("Cash", 1690); });
  Execute("INSERT INTO preferences VALUES ('PlayerName', '" + name + "')");  // the store would cut it
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File(), known_));
    const std::string read = store.GetString("PlayerName");
    EXPECT_LE(read.size(), PreferenceStore::kMaxTextBytes);
    EXPECT_GT(read.size(), PreferenceStore::kMaxTextBytes - 2);
    EXPECT_EQ(read, name.substr(0, read.size()));
    EXPECT_NE(static_cast<unsigned char>(read.back()) & 0xC0, 0xC0) << "no character cut in half";
    EXPECT_TRUE(Logged("'PlayerName' holds a text of " + std::to_string(name.size()) + " bytes"));
  }
  PreferenceStore again;
  ASSERT_TRUE(again.Open(File()));
  EXPECT_LE(again.GetString("PlayerName").size(), PreferenceStore::kMaxTextBytes) << "stored cut";
}

TEST_F(KnownKeysTest, WritingALongerTextStoresItCut) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(File(), known_));
  store.SetString("PlayerName", std::string(5000, 'n'));
  EXPECT_EQ(store.GetString("PlayerName"), std::string(PreferenceStore::kMaxTextBytes, 'n'));
  EXPECT_TRUE(Logged("the text for 'PlayerName' is 5000 bytes"));
}

// SQLite hands over no value longer than its limit: such a value under a
// known key is replaced unread, the keys around it are read, and the file
// gives back its space. One under an unknown key is never looked at.
TEST_F(KnownKeysTest, AValueTooLongToReadIsReplacedByAnEmptyTextAndTheRestIsRead) {
  const std::string huge = std::to_string(PreferenceReader::kLongestValueBytes * 4);
  Store([&](PreferenceStore& s) {
    s.SetInt("Cash", 1690);
    s.SetFloat("Sensitivity", 1.5f);
    for (int i = 0; i < 200; ++i) s.SetInt("Junk" + std::to_string(i), i);
  });
  Execute("INSERT INTO preferences VALUES ('PlayerName', printf('%." + huge + "c', 'a'))");
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File(), known_));
    EXPECT_EQ(store.GetInt("Cash"), 1690);
    EXPECT_EQ(store.GetFloat("Sensitivity"), 1.5f);
    EXPECT_TRUE(store.HasKey("PlayerName"));
    EXPECT_EQ(store.GetString("PlayerName"), "");
    EXPECT_TRUE(Logged("'PlayerName' holds a value longer than"));
  }
  EXPECT_LT(std::filesystem::file_size(File()), std::stoul(huge)) << "the replaced value's space is given back";
  PreferenceStore everything;
  ASSERT_TRUE(everything.Open(File()));
  EXPECT_EQ(everything.GetString("PlayerName"), "");
  EXPECT_EQ(everything.GetInt("Junk199"), 199);
}

TEST_F(KnownKeysTest, AValueTooLongToReadUnderAnUnknownKeyIsLeftAlone) {
  const std::string huge = std::to_string(PreferenceReader::kLongestValueBytes * 4);
  Store([&](PreferenceStore& s) { s.SetInt("Cash", 1690); });
  Execute("INSERT INTO preferences VALUES ('Junk', printf('%." + huge + "c', 'b'))");
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File(), known_));
    EXPECT_EQ(store.GetInt("Cash"), 1690);
    store.SetInt("Cash", 1790);
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* length = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT length(value) FROM preferences WHERE key = 'Junk'", -1, &length, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(length), SQLITE_ROW);
  EXPECT_EQ(std::to_string(sqlite3_column_int64(length, 0)), huge);
  sqlite3_finalize(length);
  sqlite3_close(db);
}

// A key longer than SQLite hands over cannot even be named: the file is no
// store the game wrote, and is set aside as a damaged one.
TEST_F(KnownKeysTest, AKeyTooLongToReadSetsTheFileAside) {
  Store([](PreferenceStore& s) { s.SetInt("Cash", 1690); });
  Execute("INSERT INTO preferences VALUES (printf('%." + std::to_string(PreferenceReader::kLongestValueBytes * 2) +
          "c', 'k'), 1)");
  PreferenceStore store;
  ASSERT_TRUE(store.Open(File(), known_));
  EXPECT_TRUE(Logged("a key longer than"));
  bool setAside = false;
  for (const auto& name : folder_.FileNames()) setAside = setAside || name.starts_with("prefs.sqlite.corrupt-");
  EXPECT_TRUE(setAside);
}

}  // namespace
}  // namespace torvu
