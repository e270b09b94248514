/*
 * Runs the player data controller against a real file in a temporary folder and compares both its
 * in-memory record and the bytes on disk with what the codec gives. The fixture redirects the data
 * folder, and tests create a controller, change or damage the save, then destroy it to imitate the
 * end of a run. Creation alone loads or writes the file, so no engine step comes before the checks
 * on the record. Since one controller at a time holds the instance, a second run can be imitated
 * after the first controller is gone.
 */
#include "game/core/player_data_controller.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/temp_folder.h"
#include "game/core/log_capture.h"
#include "game/core/player_prefs_manager.h"

namespace torvu {
namespace {

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened reads as
// an empty string, which still fails a comparison with an encoded record.
std::string FileContent(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a
// controller opens the file. Existing content is replaced.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Members are destroyed in reverse order, so the engine goes first, while the log capture and the
// folder still exist. TearDown runs before that and drops the redirected path, so it does not
// carry over into the next test.
class PlayerDataControllerTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so no test goes on with a folder that
  // was not accepted.
  void SetUp() override { ASSERT_TRUE(DataFolder::SetPath(folder.path())); }
  void TearDown() override { DataFolder::ResetForTests(); }

  PlayerDataController* CreateController(const char* name = "PlayerData") {
    return GameObject::Create(name)->AddComponent<PlayerDataController>();
  }
  // Destruction takes effect during the step, not in the Destroy call, so one frame is run before
  // returning. The pointer passed in must not be used afterwards.
  void DestroyController(PlayerDataController* controller) {
    Destroy(controller->gameObject());
    engine.Step(1.0 / 60);
  }
  std::filesystem::path SaveFile() const { return folder / "GameState.Gd"; }

  testing::TempFolder folder;
  testing::LogCapture log;
  Engine engine;
};

TEST_F(PlayerDataControllerTest, FirstStartWritesTheDefaultRecordAtOnce) {
  PlayerDataController* controller = CreateController();
  EXPECT_EQ(PlayerDataController::FilePath(), SaveFile());
  EXPECT_EQ(controller->playerData, PlayerDataSerializeable{});
  // No Save call comes before this: the controller stores the default record itself while it is
  // being created.
  EXPECT_EQ(FileContent(SaveFile()), EncodePlayerData(PlayerDataSerializeable{}));
  EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"GameState.Gd"}) << "no temporary file is left behind";
}

TEST_F(PlayerDataControllerTest, SavedMarksReadBackInTheNextRun) {
  PlayerDataController* first = CreateController();
  first->playerData.usedMainMenuBefore = true;
  first->playerData.clickedCharacterSelection = true;
  first->Save();
  DestroyController(first);
  // The next controller reads the file only if this one has given up the instance; otherwise it
  // would count as a copy and destroy its own object.
  ASSERT_EQ(PlayerDataController::Instance(), nullptr);

  PlayerDataController* next = CreateController();
  // The three marks left at their defaults take part in the comparison, so a mark that got set by
  // mistake fails the test as well.
  PlayerDataSerializeable expected;
  expected.usedMainMenuBefore = true;
  expected.clickedCharacterSelection = true;
  EXPECT_EQ(next->playerData, expected);
}

TEST_F(PlayerDataControllerTest, UnsavedChangesStayInMemoryOnly) {
  PlayerDataController* controller = CreateController();
  controller->playerData.claimedFirstDailyReward = true;
  DestroyController(controller);
  // The first controller had already written a default file, so this one reads that file back. A
  // save on destruction would bring the mark back here.
  EXPECT_EQ(CreateController()->playerData, PlayerDataSerializeable{});
}

TEST_F(PlayerDataControllerTest, LoadSaveDeafultDataClearsAndStores) {
  PlayerDataController* controller = CreateController();
  controller->playerData.usedWeaponSelectionBefore = true;
  // Puts a mark on disk first. Without this the file would still hold the default record, and the
  // last check would pass even if nothing were stored.
  controller->Save();
  controller->LoadSaveDeafultData();
  EXPECT_EQ(controller->playerData, PlayerDataSerializeable{});
  EXPECT_EQ(FileContent(SaveFile()), EncodePlayerData(PlayerDataSerializeable{}));
}

TEST_F(PlayerDataControllerTest, ErasingThePreferencesLeavesTheSavedGame) {
  PlayerDataController* controller = CreateController();
  controller->playerData.usedMainMenuBefore = true;
  controller->Save();
  PlayerPrefsManager::DeleteAllData();
  engine.Step(1.0 / 60);
  // Decodes the file itself instead of asking the controller, whose memory would keep the mark
  // even if the file were gone.
  EXPECT_TRUE(DecodePlayerData(FileContent(SaveFile())).record->usedMainMenuBefore);
}

TEST_F(PlayerDataControllerTest, TheFirstControllerWinsAndSurvivesSceneLoads) {
  PlayerDataController* first = CreateController("First");
  first->playerData.usedMainMenuBefore = true;  // not saved: a reload by the copy would lose it
  // The Ref reads as null once its object is destroyed, so it can be checked after the step, where
  // a plain pointer would dangle.
  Ref<GameObject> copy = CreateController("Copy")->gameObject();
  engine.Step(1.0 / 60);

  EXPECT_EQ(copy.get(), nullptr) << "a later controller destroys its own object";
  EXPECT_EQ(PlayerDataController::Instance(), first);
  EXPECT_TRUE(first->playerData.usedMainMenuBefore);
  EXPECT_EQ(first->gameObject()->scene(), World::kPersistentScene);

  // Destroying the winner must clear the instance, or the replacement below would be taken for a
  // copy.
  DestroyController(first);
  EXPECT_EQ(PlayerDataController::Instance(), nullptr);
  PlayerDataController* replacement = CreateController();
  EXPECT_EQ(PlayerDataController::Instance(), replacement);
}

// The bytes are a std::string and not a C string because saved records contain zero bytes. The
// label becomes part of the test name.
struct DamagedFile {
  const char* what;
  std::string bytes;
};

// The old name must occur in the bytes, since replacing at npos throws. Both names used here have
// 23 characters, so the length byte before the name stays right and the name itself is the sole
// difference.
std::string WithClassName(std::string bytes, std::string_view from, std::string_view to) {
  bytes.replace(bytes.find(from), from.size(), to);
  return bytes;
}

// One mark is set so that a controller that salvaged the damaged data would differ from the
// default record the test expects.
std::string ValidFileWithMarks() {
  PlayerDataSerializeable record;
  record.usedMainMenuBefore = true;
  return EncodePlayerData(record);
}

class DamagedSaveFile : public PlayerDataControllerTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSaveFile, IsSetAsideAndReplacedByTheDefault) {
  const std::string& damaged = GetParam().bytes;
  WriteFile(SaveFile(), damaged);

  PlayerDataController* controller = CreateController();
  EXPECT_EQ(controller->playerData, PlayerDataSerializeable{});
  EXPECT_EQ(FileContent(SaveFile()), EncodePlayerData(PlayerDataSerializeable{}));

  const std::vector<std::string> names = folder.FileNames();
  ASSERT_EQ(names.size(), 2u);
  // Takes whichever entry is not the save file, so the order of the listing does not matter.
  const std::string& setAside = names[0] == "GameState.Gd" ? names[1] : names[0];
  // With a start position of 0, rfind can match at the beginning alone, which makes this a prefix
  // test.
  EXPECT_EQ(setAside.rfind("GameState.Gd.corrupt-", 0), 0u) << setAside;
  EXPECT_EQ(FileContent(folder / setAside), damaged) << "the damaged file is kept as it was";

  // Asks the decoder for its reason on the same bytes, so the test follows the decoder's wording
  // and checks that it reaches the log.
  const std::string expectedReason = DecodePlayerData(damaged).error;
  EXPECT_TRUE(log.Has(LogLevel::Error, expectedReason)) << "the log gives the decoder's reason: " << expectedReason;
  EXPECT_TRUE(log.Has(LogLevel::Error, setAside)) << "the log says where the file went";
}

// The truncated case cuts the 269-byte file to 267, losing the last mark and the end record; the
// trailing case makes it 270.
INSTANTIATE_TEST_SUITE_P(
    PlayerDataController, DamagedSaveFile,
    ::testing::Values(DamagedFile{"empty", ""}, DamagedFile{"text", "not a saved game\n"},
                      DamagedFile{"truncated", ValidFileWithMarks().substr(0, ValidFileWithMarks().size() - 2)},
                      DamagedFile{"trailing bytes", ValidFileWithMarks() + "x"},
                      DamagedFile{"another class",
                                  WithClassName(ValidFileWithMarks(), "PlayerDataSerializeable",
                                                "PlayerSettingsSerialize")}),
    [](const auto& info) {
      // Test names may hold letters, digits and underscores but no spaces, so "trailing bytes"
      // becomes "trailing_bytes".
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST_F(PlayerDataControllerTest, AFolderInPlaceOfTheFileIsSetAsideToo) {
  std::filesystem::create_directory(SaveFile());
  // A file inside makes the folder non-empty, so a plain remove of the folder would fail.
  WriteFile(SaveFile() / "keep.txt", "something the player put here");
  PlayerDataController* controller = CreateController();
  EXPECT_EQ(controller->playerData, PlayerDataSerializeable{});
  EXPECT_EQ(FileContent(SaveFile()), EncodePlayerData(PlayerDataSerializeable{}));
  // The two entries are the new save file and the folder under its new name.
  EXPECT_EQ(folder.FileNames().size(), 2u);
}

// None of these may hold up the start: each is refused before it is read, and
// handled as a damaged file.
TEST_F(PlayerDataControllerTest, AFileThatIsNotASavedGameIsRefusedUnread) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  // The last case is 65537 bytes, one over 64 KiB, while a valid record takes 269.
  const Case cases[] = {
      {"a FIFO, which would wait for a writer forever",
       [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "not a regular file"},
      {"a link to /dev/zero, which never ends",
       [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); }, "not a regular file"},
      {"a file far larger than a record", [](const auto& file) { WriteFile(file, std::string(64 * 1024 + 1, 'x')); },
       "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the folder of the previous case's save and set-aside entry, so the count of two
    // below holds for each case. Removing a link leaves its target alone.
    for (const auto& name : folder.FileNames()) std::filesystem::remove(folder / name);
    // The first two cases expect the same reason, so a message kept from the first could satisfy
    // the second.
    log.Clear();
    c.make(SaveFile());
    // Taken before the controller moves the entry. symlink_status describes the link itself, where
    // status would follow it and describe /dev/zero.
    const auto kind = std::filesystem::symlink_status(SaveFile()).type();

    PlayerDataController* controller = CreateController();
    EXPECT_EQ(controller->playerData, PlayerDataSerializeable{});
    EXPECT_EQ(FileContent(SaveFile()), EncodePlayerData(PlayerDataSerializeable{}));
    const std::vector<std::string> names = folder.FileNames();
    ASSERT_EQ(names.size(), 2u);
    const std::string& setAside = names[0] == "GameState.Gd" ? names[1] : names[0];
    EXPECT_TRUE(setAside.starts_with("GameState.Gd.corrupt-")) << setAside;
    EXPECT_EQ(std::filesystem::symlink_status(folder / setAside).type(), kind) << "set aside as it was";
    EXPECT_TRUE(log.Has(LogLevel::Error, c.reason)) << "the log says why the file was refused";
    EXPECT_TRUE(log.Has(LogLevel::Error, setAside));
    // Frees the instance for the next round, whose controller would otherwise destroy itself
    // without looking at the file.
    DestroyController(controller);
  }
}

}  // namespace
}  // namespace torvu
