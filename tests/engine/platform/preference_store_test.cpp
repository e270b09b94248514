#include "engine/platform/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/core/log.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

using namespace std::string_literals;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_ / "prefs.sqlite"; }

  // Close commits what is pending and drops the values in memory, so reads after this come from
  // the file.
  void Reopen() {
    store_.Close();
    ASSERT_TRUE(store_.Open(File()));
  }

  // A failed ASSERT in SetUp makes the test framework skip the test body, so the tests can rely on
  // an open store.
  void SetUp() override { ASSERT_TRUE(store_.Open(File())); }

  // Runs `child` in a forked process, which must end the process itself.
  static int RunInChild(const std::function<void()>& child) {
    const pid_t process = ::fork();
    if (process == 0) {
      child();
      ::_exit(99);  // the child forgot to end: report it
    }
    // The raw wait status is returned, so callers must decode it with WIFEXITED and WEXITSTATUS. A
    // child killed by a signal has no exit code.
    int status = 0;
    ::waitpid(process, &status, 0);
    return status;
  }

  // Members are destroyed in reverse order, so store_ goes first, while the folder holding its
  // file still exists.
  testing::TempFolder folder_;
  PreferenceStore store_;
};

TEST_F(PreferenceStoreTest, ValuesOfEveryKindSurviveReopening) {
  // These are edge values that a detour through text or a careless conversion could change:
  // negative zero, infinity, the largest float and the smallest denormal.
  const float kFloats[] = {0.0f, -0.0f, 1.5f, -3.25e-38f, std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min()};
  // The last text would break out of a quoted SQL literal if values were pasted into the
  // statement, and the one before it would lose its end if its length were taken up to the first
  // NUL.
  const std::string kTexts[] = {"", "Torvu Valkar", "Ünïcødé ✓", "with\0nul"s, "'); DROP TABLE preferences; --"};
  const std::int32_t kInts[] = {0, 3, -1, std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max()};
  for (std::size_t i = 0; i < std::size(kInts); ++i) store_.SetInt("int" + std::to_string(i), kInts[i]);
  for (std::size_t i = 0; i < std::size(kFloats); ++i) store_.SetFloat("float" + std::to_string(i), kFloats[i]);
  for (std::size_t i = 0; i < std::size(kTexts); ++i) store_.SetString("text" + std::to_string(i), kTexts[i]);
  store_.SetInt("", 7);
  store_.SetInt("key\0with nul"s, 8);
  // SQLite stores a bound NaN as NULL, so the store needs another way to remember that this key
  // holds a float. The KindOf check below covers that.
  store_.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(store_.CommitFrame());
  Reopen();

  for (std::size_t i = 0; i < std::size(kInts); ++i) EXPECT_EQ(store_.GetInt("int" + std::to_string(i)), kInts[i]);
  for (std::size_t i = 0; i < std::size(kFloats); ++i) {
    const float read = store_.GetFloat("float" + std::to_string(i));
    EXPECT_EQ(read, kFloats[i]) << i;
    // 0.0f == -0.0f is true, so the comparison above cannot tell whether the sign of zero was
    // kept.
    EXPECT_EQ(std::signbit(read), std::signbit(kFloats[i])) << i;
  }
  for (std::size_t i = 0; i < std::size(kTexts); ++i) EXPECT_EQ(store_.GetString("text" + std::to_string(i)), kTexts[i]);
  EXPECT_EQ(store_.GetInt(""), 7);
  EXPECT_EQ(store_.GetInt("key\0with nul"s), 8);
  // The key with an embedded NUL must not be cut short to "key", which was never set and so reads
  // 0.
  EXPECT_EQ(store_.GetInt("key"), 0);
  EXPECT_TRUE(std::isnan(store_.GetFloat("nan")));
  EXPECT_EQ(store_.KindOf("nan"), PreferenceKind::Float);
}

TEST_F(PreferenceStoreTest, AbsentKeysAndOtherKindsReadTheDefault) {
  store_.SetInt("Cash", 500);
  store_.SetFloat("Sensitivity", 1.5f);
  // The text looks like a number so that the GetInt below shows there is no conversion: it reads
  // 0, not 42.
  store_.SetString("PlayerName", "42");
  // The first pass reads what was just set and then reopens, so the second pass makes the same
  // checks on values loaded from the file.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
    EXPECT_EQ(store_.GetInt("Missing"), 0);
    EXPECT_EQ(store_.GetFloat("Missing"), 0.0f);
    EXPECT_EQ(store_.GetString("Missing"), "");
    EXPECT_FALSE(store_.HasKey("Missing"));
    EXPECT_EQ(store_.KindOf("Missing"), std::nullopt);

    EXPECT_EQ(store_.GetFloat("Cash"), 0.0f);
    EXPECT_EQ(store_.GetString("Cash"), "");
    EXPECT_EQ(store_.GetInt("Sensitivity"), 0);
    EXPECT_EQ(store_.GetInt("PlayerName"), 0);
    EXPECT_TRUE(store_.HasKey("PlayerName"));
    EXPECT_EQ(store_.KindOf("Cash"), PreferenceKind::Int);
    EXPECT_EQ(store_.KindOf("Sensitivity"), PreferenceKind::Float);
    EXPECT_EQ(store_.KindOf("PlayerName"), PreferenceKind::String);
    Reopen();
  }
}

TEST_F(PreferenceStoreTest, WritingAnotherKindReplacesTheValue) {
  // The commit between the two sets puts an integer row in the file first, so the text has to
  // replace a stored row and not just a pending value.
  store_.SetInt("Quality", 3);
  store_.CommitFrame();
  store_.SetString("Quality", "high");
  store_.CommitFrame();
  Reopen();
  EXPECT_EQ(store_.GetInt("Quality"), 0);
  EXPECT_EQ(store_.GetString("Quality"), "high");
}

TEST_F(PreferenceStoreTest, DeletionsAreStored) {
  store_.SetInt("Keep", 1);
  store_.SetInt("Drop", 2);
  store_.CommitFrame();
  store_.DeleteKey("Drop");
  // Deleting a key that does not exist is allowed and must not disturb the rest of the frame.
  store_.DeleteKey("NeverWritten");
  EXPECT_FALSE(store_.HasKey("Drop"));
  store_.CommitFrame();
  Reopen();
  EXPECT_TRUE(store_.HasKey("Keep"));
  EXPECT_FALSE(store_.HasKey("Drop"));

  store_.DeleteAll();
  // The deletion is visible to reads at once, before any commit.
  EXPECT_FALSE(store_.HasKey("Keep"));
  store_.CommitFrame();
  Reopen();
  EXPECT_FALSE(store_.HasKey("Keep"));
}

TEST_F(PreferenceStoreTest, DeleteAllThenSetsInOneFrameKeepOnlyTheNewValues) {
  store_.SetInt("Cash", 900);
  store_.SetInt("FirstRunTorvu", 3);
  store_.CommitFrame();

  store_.SetInt("Cash", 5);  // overwritten, then erased by DeleteAll below
  store_.DeleteAll();
  // This is the value already stored before the frame. It must still be written, because DeleteAll
  // removes the old row: a store that skipped sets of unchanged values would lose the key.
  store_.SetInt("FirstRunTorvu", 3);
  store_.SetString("PlayerName", "Torvu Valkar");
  store_.CommitFrame();
  Reopen();
  EXPECT_FALSE(store_.HasKey("Cash"));
  EXPECT_EQ(store_.GetInt("FirstRunTorvu"), 3);
  EXPECT_EQ(store_.GetString("PlayerName"), "Torvu Valkar");
}

TEST_F(PreferenceStoreTest, WritesReachTheFileOnlyWhenTheFrameCommits) {
  store_.SetInt("Cash", 100);
  EXPECT_TRUE(store_.HasPendingChanges());
  EXPECT_EQ(store_.GetInt("Cash"), 100);  // reads see the frame's own writes at once

  // A second store on the same file shows what has reached the disk. It is closed and opened again
  // after the commit so that it reads the file afresh.
  PreferenceStore other;
  ASSERT_TRUE(other.Open(File()));
  EXPECT_FALSE(other.HasKey("Cash"));
  other.Close();

  ASSERT_TRUE(store_.CommitFrame());
  EXPECT_FALSE(store_.HasPendingChanges());
  ASSERT_TRUE(other.Open(File()));
  EXPECT_EQ(other.GetInt("Cash"), 100);
}

// The splash writes the return target at every start: while it is the value
// stored, there is nothing to commit. A value changed and changed back within
// one frame, or written after DeleteAll, is still stored.
TEST_F(PreferenceStoreTest, AValueWrittenAgainUnchangedLeavesNothingToCommit) {
  store_.SetInt("Next", 0);
  store_.SetFloat("Volume", 0.5f);
  ASSERT_TRUE(store_.CommitFrame());
  store_.SetInt("Next", 0);
  store_.SetFloat("Volume", 0.5f);
  EXPECT_FALSE(store_.HasPendingChanges());
  store_.SetFloat("Next", 0);  // another kind is another value
  EXPECT_TRUE(store_.HasPendingChanges());
  ASSERT_TRUE(store_.CommitFrame());

  store_.SetInt("Next", 3);
  store_.SetInt("Next", 0);
  store_.SetFloat("Volume", 1);
  store_.SetFloat("Volume", 0.5f);
  EXPECT_TRUE(store_.HasPendingChanges());
  ASSERT_TRUE(store_.CommitFrame());
  store_.DeleteAll();
  store_.SetFloat("Volume", 0.5f);
  ASSERT_TRUE(store_.CommitFrame());
  Reopen();
  EXPECT_FALSE(store_.HasKey("Next"));
  EXPECT_EQ(store_.GetFloat("Volume"), 0.5f);
}

TEST_F(PreferenceStoreTest, CloseCommitsThePendingFrame) {
  store_.SetInt("Next", 2);
  store_.Close();
  // Close also empties the memory, so the 2 read after reopening can only come from the file.
  EXPECT_FALSE(store_.HasKey("Next"));
  ASSERT_TRUE(store_.Open(File()));
  EXPECT_EQ(store_.GetInt("Next"), 2);
}

TEST_F(PreferenceStoreTest, AProcessDyingBeforeTheCommitKeepsExactlyTheCommittedFrame) {
  // A SQLite connection must not be carried across a fork, so the parent closes its own before the
  // child starts.
  store_.Close();
  for (const bool deleteAll : {false, true}) {
    SCOPED_TRACE(deleteAll ? "with DeleteAll" : "without DeleteAll");
    // Each round starts without a store, so the second cannot pass on rows left by the first.
    std::filesystem::remove(File());
    const int status = RunInChild([&] {
      PreferenceStore child;
      // The exit codes tell the steps apart: 1 for a failed open, 2 for a failed first commit.
      if (!child.Open(File())) ::_exit(1);
      child.SetInt("Cash", 100);
      child.SetInt("GrenadeCount", 3);
      child.SetString("PlayerName", "first");
      if (!child.CommitFrame()) ::_exit(2);
      // The second frame changes a value, adds a key and deletes one, so if any part of it leaked
      // into the file, one of the checks below would fail.
      child.SetInt("Cash", 40);
      child.SetInt("HealthKitCount", 1);
      child.DeleteKey("GrenadeCount");
      if (deleteAll) child.DeleteAll();
      child.SetString("PlayerName", "second");
      ::_exit(0);  // no commit, no close, no destructor
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    ASSERT_TRUE(store_.Open(File()));
    EXPECT_EQ(store_.GetInt("Cash"), 100);
    EXPECT_EQ(store_.GetInt("GrenadeCount"), 3);
    EXPECT_EQ(store_.GetString("PlayerName"), "first");
    EXPECT_FALSE(store_.HasKey("HealthKitCount"));
    store_.Close();
  }
}

// Killed at random moments while committing frames: the file holds one whole
// frame, never a part of one, nor the empty store between a frame's DeleteAll
// and its sets.
TEST_F(PreferenceStoreTest, AKilledProcessLeavesAWholeFrame) {
  store_.Close();
  // Each run opens the store the killed process of the run before left behind. The delays after
  // the first commit are 2, 9, 16, 23 and 30 ms, to hit different points of a frame.
  for (int run = 0; run < 5; ++run) {
    // The pipe tells the parent that the first frame is committed. Without it the kill could come
    // before the file holds anything, and the check for a frame of at least 1 would fail.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t process = ::fork();
    if (process == 0) {
      PreferenceStore child;
      if (!child.Open(File())) ::_exit(1);
      for (std::int32_t frame = 1;; ++frame) {
        child.DeleteAll();
        // The keys of a frame share one number, so rows from two different frames show up as a
        // mismatch.
        for (const char* key : {"a", "b", "c", "d"}) child.SetInt(key, frame);
        child.SetString("frame", std::to_string(frame));
        child.CommitFrame();
        // One byte is enough, and it is sent only once because the parent reads only once.
        if (frame == 1 && ::write(ready[1], "x", 1) != 1) ::_exit(2);
      }
    }
    ::close(ready[1]);
    char byte;
    // The parent has closed its own write end, so if the child exits early the read returns 0 and
    // the test fails instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(2000 + run * 7000));
    ::kill(process, SIGKILL);
    ::waitpid(process, nullptr, 0);

    ASSERT_TRUE(store_.Open(File()));
    // The frame number is not known in advance, so "a" supplies it and the other keys are compared
    // with it.
    const std::int32_t frame = store_.GetInt("a");
    EXPECT_GE(frame, 1);
    for (const char* key : {"b", "c", "d"}) EXPECT_EQ(store_.GetInt(key), frame) << key;
    EXPECT_EQ(store_.GetString("frame"), std::to_string(frame));
    store_.Close();
  }
}

// A statement failing halfway through a frame stores none of the frame; the
// frame stays pending and is stored whole once the store accepts it again.
TEST_F(PreferenceStoreTest, AFailedCommitStoresNothingAndRetriesTheWholeFrame) {
  store_.SetInt("Cash", 100);
  ASSERT_TRUE(store_.CommitFrame());

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  auto execute = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
  // RAISE(ABORT) undoes only the failing statement and leaves an open transaction open, so rows
  // written earlier in the frame disappear only if the store rolls the transaction back itself.
  ASSERT_EQ(execute("CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'Grenade' "
                    "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"),
            SQLITE_OK);
  std::vector<std::string> errors;
  // The sink refers to the local errors vector, so it has to be replaced before the test returns.
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });

  store_.SetInt("Cash", 60);   // sorts before the refused key
  store_.SetInt("Grenade", 1);
  store_.SetInt("Horse", 2);   // sorts after it
  EXPECT_FALSE(store_.CommitFrame());
  // The second failure has the same cause and must not be logged again, or a lasting fault would
  // fill the log once per frame.
  EXPECT_FALSE(store_.CommitFrame());
  EXPECT_TRUE(store_.HasPendingChanges());
  EXPECT_EQ(store_.GetInt("Cash"), 60);  // the game carries on from memory
  ASSERT_EQ(errors.size(), 1u) << "one report for a run of failed commits";
  EXPECT_NE(errors[0].find("disk says no"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
  {
    PreferenceStore reader;
    ASSERT_TRUE(reader.Open(File()));
    // The file still has the 100 of the first commit, although the refused frame also set Cash.
    EXPECT_EQ(reader.GetInt("Cash"), 100);
    EXPECT_FALSE(reader.HasKey("Horse"));
  }

  ASSERT_EQ(execute("DROP TRIGGER refuse"), SQLITE_OK);
  sqlite3_close(db);
  Log::SetSink({});
  // Nothing is set again before this commit. The three values come from the frame that stayed
  // pending through both failures.
  EXPECT_TRUE(store_.CommitFrame());
  Reopen();
  EXPECT_EQ(store_.GetInt("Cash"), 60);
  EXPECT_EQ(store_.GetInt("Grenade"), 1);
  EXPECT_EQ(store_.GetInt("Horse"), 2);
}

TEST_F(PreferenceStoreTest, ADamagedFileIsSetAsideAndReplaced) {
  store_.Close();
  // This has the size of a database page but no SQLite header, so the file cannot be read as a
  // database at all.
  const std::string garbage(4096, 'x');
  ASSERT_TRUE(DataFolder::WriteFileAtomic(File(), garbage));

  ASSERT_TRUE(store_.Open(File()));
  EXPECT_FALSE(store_.HasKey("x"));
  store_.SetInt("Cash", 7);
  ASSERT_TRUE(store_.CommitFrame());
  Reopen();
  EXPECT_EQ(store_.GetInt("Cash"), 7);

  std::vector<std::string> setAside;
  for (const auto& name : folder_.FileNames())
    if (name.starts_with("prefs.sqlite.corrupt-")) setAside.push_back(name);
  // Exactly one, even after the reopening above: the replacement store is accepted and not set
  // aside in turn.
  ASSERT_EQ(setAside.size(), 1u);
  EXPECT_EQ(DataFolder::ReadFile(folder_ / setAside[0]), garbage);
}

TEST_F(PreferenceStoreTest, AStoreThatCannotOpenWorksFromMemory) {
  store_.Close();
  std::vector<std::string> errors;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  // Open does not create missing parent folders, so this path cannot be opened.
  const auto unreachable = folder_ / "missing-folder" / "prefs.sqlite";
  std::string error;
  EXPECT_FALSE(store_.Open(unreachable, &error));
  Log::SetSink({});
  EXPECT_NE(error.find(unreachable.string()), std::string::npos) << error;
  EXPECT_FALSE(errors.empty());
  EXPECT_FALSE(store_.IsOpen());

  store_.SetInt("Cash", 10);
  EXPECT_EQ(store_.GetInt("Cash"), 10);
  EXPECT_FALSE(store_.CommitFrame());
  EXPECT_EQ(store_.GetInt("Cash"), 10);
  // Without a file the changes are dropped from the pending set, though their values stay
  // readable. This differs from a failed commit on an open store, which keeps its frame for a
  // retry.
  EXPECT_FALSE(store_.HasPendingChanges());
}

// A player's store after some play: thirty keys of every kind.
using StoredValue = std::variant<std::int32_t, float, std::string>;
struct StoredKey {
  std::string key;
  StoredValue value;
};

// The number and length of these entries decide the file size. The cut test needs a store of
// exactly 8,192 bytes, so changing the list can move its cuts away from the data.
std::vector<StoredKey> PlayersKeys() {
  std::vector<StoredKey> keys = {{"Cash", 48250},
                                 {"PlayerName", "Torvu Valkar"s},
                                 {"FirstRunTorvu", 3},
                                 {"GrenadeCount", 7},
                                 {"HealthKitCount", 4},
                                 {"Sensitivity", 1.75f},
                                 {"MusicVolume", 0.6f},
                                 {"SoundVolume", 0.85f},
                                 {"Quality", 2},
                                 {"Language", "Deutsch"s},
                                 {"SelectedCharacter", 2},
                                 {"SelectedWeapon", 5},
                                 {"SelectedHorse", 1},
                                 {"DailyRewardDay", 6},
                                 {"LastDailyReward", "2024-05-01T09:30:12Z"s}};
  // Fifteen keys are listed above, so this adds Mission1Stars to Mission15Stars with the values 1,
  // 2, 3, 0, 1 and so on.
  for (int mission = 1; keys.size() < 30; ++mission)
    keys.push_back({"Mission" + std::to_string(mission) + "Stars", mission % 4});
  return keys;
}

// A variant holds one alternative at a time, so exactly one of the three calls runs for a key. The
// values are only pending until the caller commits.
void Write(PreferenceStore& store, const std::vector<StoredKey>& keys) {
  for (const auto& [key, value] : keys) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) store.SetInt(key, *number);
    if (const auto* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
    if (const auto* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
  }
}

StoredValue Read(const PreferenceStore& store, const std::string& key) {
  // An absent key has no kind and is read as a string, giving "". That never equals an expected
  // number, because variants with different alternatives are unequal.
  switch (store.KindOf(key).value_or(PreferenceKind::String)) {
    case PreferenceKind::Int:
      return store.GetInt(key);
    case PreferenceKind::Float:
      return store.GetFloat(key);
    case PreferenceKind::String:
      break;
  }
  return store.GetString(key);
}

void ExpectHolds(const PreferenceStore& store, const std::vector<StoredKey>& keys) {
  for (const auto& [key, value] : keys) {
    // Presence needs its own check: Mission4Stars is stored as 0, the same value GetInt gives for
    // a missing key.
    EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(Read(store, key), value) << key;
  }
}

class DamagedStoreTest : public PreferenceStoreTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first, so the store is already open when the sink is installed, and
    // errors_ starts with what the test itself causes.
    PreferenceStoreTest::SetUp();
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors_.emplace_back(line);
    });
  }
  // The sink holds a pointer to this fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { Log::SetSink({}); }

  std::vector<std::string> SetAsideNames() const {
    std::vector<std::string> names;
    // The prefix does not match a good copy that was set aside, whose name starts with
    // "prefs.sqlite.backup.corrupt-". The test that needs those looks for them itself.
    for (const auto& name : folder_.FileNames())
      if (name.starts_with("prefs.sqlite.corrupt-")) names.push_back(name);
    return names;
  }
  bool Logged(std::string_view part) const {
    for (const auto& line : errors_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // Only lines of level Error are collected, so Logged also requires that messages about a
  // restored or reset store use that level.
  std::vector<std::string> errors_;
};

// Cut inside the data page, a store opened with no error and lost keys (at
// 8,000 bytes of 8,192 nine of them, Cash among them; at 7,744 the player's
// name came back with NULs in place of its end).
TEST_F(DamagedStoreTest, ACutStoreIsSetAsideAndRestoredFromTheGoodCopy) {
  const std::vector<StoredKey> keys = PlayersKeys();
  Write(store_, keys);
  ASSERT_TRUE(store_.CommitFrame());
  store_.Close();
  const auto fullSize = std::filesystem::file_size(File());
  // The second page covers bytes 4,096 to 8,191, so the cuts take its last 192 and 448 bytes.
  // SQLite fills a page with rows from its end, which is why a small cut there already loses data.
  ASSERT_EQ(fullSize, 8192u) << "the cuts below are placed for a store of two pages";
  const std::string whole = *DataFolder::ReadFile(File());

  for (const std::uintmax_t cut : {8000u, 7744u}) {
    for (const bool withGoodCopy : {true, false}) {
      SCOPED_TRACE("cut at " + std::to_string(cut) + (withGoodCopy ? ", with" : ", without") + " a good copy");
      // This also removes the good copy and the files set aside by the previous combination. A
      // copy left over would turn the case without one into a restore.
      for (const auto& name : folder_.FileNames()) std::filesystem::remove(folder_ / name);
      errors_.clear();
      ASSERT_TRUE(DataFolder::WriteFileAtomic(File(), whole));
      // The good copy is made while the store is still intact, and the store is closed before its
      // file is cut.
      if (withGoodCopy) {
        ASSERT_TRUE(store_.Open(File()));
        ASSERT_TRUE(store_.BackUp());
        store_.Close();
      }
      std::filesystem::resize_file(File(), cut);
      const std::string cutBytes = *DataFolder::ReadFile(File());

      ASSERT_TRUE(store_.Open(File()));
      if (withGoodCopy) {
        ExpectHolds(store_, keys);
        EXPECT_TRUE(Logged("restored")) << "the log says the store came back from its good copy";
      } else {
        // Rows that could still be read from the cut file are not kept either: without a good copy
        // the store starts empty, not half filled.
        for (const auto& [key, value] : keys) EXPECT_FALSE(store_.HasKey(key)) << key;
        EXPECT_TRUE(Logged("defaults")) << "the log says the store starts again from the defaults";
      }
      const std::vector<std::string> setAside = SetAsideNames();
      ASSERT_EQ(setAside.size(), 1u);
      EXPECT_EQ(DataFolder::ReadFile(folder_ / setAside[0]), cutBytes) << "the damaged store is kept as it was";
      EXPECT_TRUE(Logged(setAside[0])) << "the log says where the damaged store went";

      store_.SetInt("Cash", 12);
      // Close commits the new value, and the open that follows checks the replacement file as it
      // would any store.
      store_.Close();
      ASSERT_TRUE(store_.Open(File()));
      EXPECT_EQ(store_.GetInt("Cash"), 12) << "the replacement store keeps what the game writes";
      EXPECT_EQ(SetAsideNames().size(), 1u);
      // Closed so that the next combination can delete and rewrite the file with no connection on
      // it.
      store_.Close();
    }
  }
}

// A store deleted between setting aside its damaged file and restoring it
// (or by hand) comes back from the good copy too, rather than the good copy
// being overwritten later by an empty store.
TEST_F(DamagedStoreTest, AMissingStoreComesBackFromTheGoodCopy) {
  const std::vector<StoredKey> keys = PlayersKeys();
  Write(store_, keys);
  ASSERT_TRUE(store_.CommitFrame());
  ASSERT_TRUE(store_.BackUp());
  store_.Close();
  // Only the store itself is removed. Its good copy stays beside it and is the only source for the
  // values expected below.
  std::filesystem::remove(File());

  ASSERT_TRUE(store_.Open(File()));
  ExpectHolds(store_, keys);
  EXPECT_TRUE(Logged("restored"));
}

TEST_F(DamagedStoreTest, ADamagedGoodCopyIsSetAsideTooAndTheStoreStartsEmpty) {
  Write(store_, PlayersKeys());
  ASSERT_TRUE(store_.CommitFrame());
  ASSERT_TRUE(store_.BackUp());
  store_.Close();
  const auto goodCopy = PreferenceStore::GoodCopyOf(File());
  // Both files are cut at the same place, so the restore must check the good copy as well and not
  // simply trust it once the store has failed.
  std::filesystem::resize_file(goodCopy, 8000);
  std::filesystem::resize_file(File(), 8000);
  const std::string cutCopy = *DataFolder::ReadFile(goodCopy);

  ASSERT_TRUE(store_.Open(File()));
  EXPECT_FALSE(store_.HasKey("Cash"));
  // This counts the store alone. The good copy has its own name pattern and is counted separately
  // below.
  EXPECT_EQ(SetAsideNames().size(), 1u);
  std::vector<std::string> copiesSetAside;
  for (const auto& name : folder_.FileNames())
    if (name.starts_with("prefs.sqlite.backup.corrupt-")) copiesSetAside.push_back(name);
  ASSERT_EQ(copiesSetAside.size(), 1u) << "a later backup must not replace it";
  EXPECT_EQ(DataFolder::ReadFile(folder_ / copiesSetAside[0]), cutCopy);
  EXPECT_TRUE(Logged(copiesSetAside[0]));
  EXPECT_TRUE(Logged("defaults"));
}

// Such a store made every run keep its preferences in memory only.
TEST_F(DamagedStoreTest, AStoreOfAnotherShapeIsSetAsideAndReplaced) {
  struct Case {
    const char* what;
    const char* sql;
  };
  // These are sound databases, so a check for damage alone would accept them. Most even have
  // columns named key and value and could answer a query for Cash, so the store has to compare the
  // table's structure too.
  const Case cases[] = {
      {"other columns",
       "CREATE TABLE preferences (name TEXT PRIMARY KEY, amount); INSERT INTO preferences VALUES ('Cash', 5)"},
      {"an extra column",
       "CREATE TABLE preferences (key TEXT PRIMARY KEY, value, saved); INSERT INTO preferences VALUES ('Cash', 5, 1)"},
      {"a key that is not the primary key",
       "CREATE TABLE preferences (key TEXT, value); INSERT INTO preferences VALUES ('Cash', 5)"},
      {"a view", "CREATE VIEW preferences AS SELECT 'Cash' AS key, 5 AS value"},
  };
  store_.Close();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the folder removes the replacement store of the previous case, which would
    // otherwise already have a table of the name created below.
    for (const auto& name : folder_.FileNames()) std::filesystem::remove(folder_ / name);
    errors_.clear();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Read after the plain connection is closed, so these are the final bytes the file set aside
    // must match.
    const std::string original = *DataFolder::ReadFile(File());

    ASSERT_TRUE(store_.Open(File()));
    EXPECT_TRUE(store_.IsOpen());
    EXPECT_FALSE(store_.HasKey("Cash"));
    const std::vector<std::string> setAside = SetAsideNames();
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(DataFolder::ReadFile(folder_ / setAside[0]), original);
    EXPECT_TRUE(Logged(setAside[0]));

    store_.SetInt("Cash", 7);
    ASSERT_TRUE(store_.CommitFrame());
    // Opening again runs the structure check on the table the store created itself.
    Reopen();
    EXPECT_EQ(store_.GetInt("Cash"), 7);
    EXPECT_EQ(SetAsideNames().size(), 1u) << "the new store passes its own check";
    store_.Close();
  }
}

TEST_F(DamagedStoreTest, TheGoodCopyHoldsTheCommittedStoreOfItsTime) {
  store_.SetInt("Cash", 100);
  ASSERT_TRUE(store_.CommitFrame());
  EXPECT_TRUE(store_.HasChangesSinceBackUp());
  ASSERT_TRUE(store_.BackUp());
  EXPECT_FALSE(store_.HasChangesSinceBackUp());
  store_.SetInt("Cash", 40);  // pending only: not part of the copy
  // Only commits count as changes since the backup. A pending set cannot be in a copy of the
  // committed file, so it does not yet make the copy out of date.
  EXPECT_FALSE(store_.HasChangesSinceBackUp());

  PreferenceStore copy;
  // The good copy is a complete store of its own and opens like any other. It shows 100, not the
  // pending 40.
  ASSERT_TRUE(copy.Open(PreferenceStore::GoodCopyOf(File())));
  EXPECT_EQ(copy.GetInt("Cash"), 100);
  copy.Close();
  ASSERT_TRUE(store_.CommitFrame());
  // Once the 40 is committed the file is ahead of its copy, and a new backup is due.
  EXPECT_TRUE(store_.HasChangesSinceBackUp());
}

// A start that changes nothing need not write the good copy again; one after
// a start killed between its commit and its backup must.
TEST_F(DamagedStoreTest, TheGoodCopyIsWrittenAgainOnlyWhenTheStoreDiffersFromIt) {
  const std::filesystem::path copy = PreferenceStore::GoodCopyOf(File());
  const auto written = [&copy] { return std::filesystem::last_write_time(copy); };
  store_.SetInt("Cash", 100);
  store_.SetString("Name", "Ada");
  ASSERT_TRUE(store_.CommitFrame());
  ASSERT_TRUE(store_.BackUp());
  const auto longAgo = written() - std::chrono::hours(24);
  std::filesystem::last_write_time(copy, longAgo);

  Reopen();
  store_.SetInt("Cash", 100);  // the same value again: nothing to commit
  ASSERT_TRUE(store_.CommitFrame());
  EXPECT_TRUE(store_.HasChangesSinceBackUp()) << "a store just opened may differ from its copy";
  ASSERT_TRUE(store_.BackUp());
  EXPECT_FALSE(store_.HasChangesSinceBackUp());
  EXPECT_EQ(written(), longAgo) << "the copy already held the store";

  store_.SetString("Name", "Bea");
  ASSERT_TRUE(store_.CommitFrame());
  Reopen();  // killed before its backup: the copy still says "Ada"
  ASSERT_TRUE(store_.BackUp());
  EXPECT_NE(written(), longAgo);
  PreferenceStore kept;
  ASSERT_TRUE(kept.Open(copy));
  EXPECT_EQ(kept.GetString("Name"), "Bea");
  EXPECT_EQ(kept.GetInt("Cash"), 100);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace torvu
