/*
 * Asset paths are turned into files below a root folder, and assets are then loaded from them by
 * type while counters show when the cache steps in. A load either hands back an asset or gives a
 * reason, in the caller's string or in the log. The root test changes process-wide state, the set
 * root and an environment variable, and so has to put it back in order. The loaders write to
 * counters shared by the whole program, which is why the cache fixture zeroes them before a test
 * starts.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include "engine/core/install_layout.h"
#include "engine/scene/asset.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {
namespace {

// `problem` is matched as a part of the error text, so a row need not repeat the whole message.
struct ResolveCase {
  const char* path;
  const char* problem;  // empty: resolves
};

class AssetPaths : public ::testing::TestWithParam<ResolveCase> {
 protected:
  testing::TempAssets assets;
};

TEST_P(AssetPaths, StayInsideTheAssetsFolder) {
  const ResolveCase& c = GetParam();
  std::filesystem::path file;
  std::string error;
  const bool resolved = Assets::Resolve(c.path, &file, &error);
  if (std::string(c.problem).empty()) {
    EXPECT_TRUE(resolved) << error;
    // The expected path is normalised by text alone, so "audio/./click.json" and
    // "audio//click.json" both have to give audio/click.json below the root. This suite writes
    // none of these files: resolving works on the name.
    EXPECT_EQ(file.string(), (assets.root() / std::filesystem::path(c.path).lexically_normal()).string());
  } else {
    EXPECT_FALSE(resolved);
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

// A ".." step is refused even where the result would stay inside, as in "audio/../click.json",
// while "..click.json" is a plain name that starts with dots and resolves.
INSTANTIATE_TEST_SUITE_P(Table, AssetPaths,
                         ::testing::Values(ResolveCase{"scenes/Menu.json", ""}, ResolveCase{"audio/./click.json", ""},
                                           ResolveCase{"audio//click.json", ""}, ResolveCase{"audio/click/", ""},
                                           ResolveCase{"audio/.click.json", ""}, ResolveCase{"audio/..click.json", ""},
                                           ResolveCase{"audio/.", ""}, ResolveCase{"audio\\click.json", ""},
                                           ResolveCase{"", "empty asset path"},
                                           ResolveCase{"/etc/passwd", "is absolute"},
                                           ResolveCase{"../outside.json", "leaves the assets folder"},
                                           ResolveCase{"audio/../../outside.json", "leaves the assets folder"},
                                           ResolveCase{"audio/../click.json", "leaves the assets folder"}));

TEST(AssetRoot, ComesFromTheSetRootThenTheEnvironmentThenTheExecutablesFolder) {
  const char* before = std::getenv("TORVU_ASSETS");
  // The text is copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  ::setenv("TORVU_ASSETS", "/from/environment", 1);
  EXPECT_EQ(Assets::Root(), "/from/environment");
  Assets::SetRoot("/from/code");
  EXPECT_EQ(Assets::Root(), "/from/code");
  // An empty root gives up the one set by code. Without this, "/from/code" would still win below
  // and stay in force for later tests.
  Assets::SetRoot({});
  ::unsetenv("TORVU_ASSETS");
  EXPECT_EQ(Assets::Root(), InstallLayout::AssetsFolder());
  // The build folder is laid out as an installed game: its assets are found the same way.
  EXPECT_TRUE(std::filesystem::is_directory(Assets::Root() / "scenes")) << Assets::Root();
  // The checks above go on after a failure, so this is still reached. A variable that was unset at
  // the start stays unset.
  if (before) ::setenv("TORVU_ASSETS", saved.c_str(), 1);
}

// Two asset types from the same file, counting how often each loader runs.
struct SceneTestNote {
  std::string text;
};
struct SceneTestShout {
  std::string text;
};
// The counters live outside the fixture so that the registered loaders capture nothing that dies
// with a test.
int noteLoads = 0;
int shoutLoads = 0;

class AssetCache : public ::testing::Test {
 protected:
  void SetUp() override {
    noteLoads = shoutLoads = 0;
    Assets::RegisterLoader<SceneTestNote>([](const std::filesystem::path& file, std::string*) {
      ++noteLoads;
      // The text is the file's name, not its content: "a.txt" rather than "a".
      return std::make_shared<SceneTestNote>(SceneTestNote{file.filename().string()});
    });
    Assets::RegisterLoader<SceneTestShout>([](const std::filesystem::path&, std::string* error) {
      ++shoutLoads;
      *error = "too loud";
      // A null pointer is how a loader says it failed; the reason travels in `error`.
      return std::shared_ptr<SceneTestShout>();
    });
    assets.Write("notes/a.txt", "a");
  }
  testing::TempAssets assets;
};

TEST_F(AssetCache, LoadsEachTypeAndPathOnceUntilCleared) {
  Asset<SceneTestNote> first = Assets::Load<SceneTestNote>("notes/a.txt");
  // Another spelling of the same file has to find the cached asset, so the loader count stays at
  // 1.
  Asset<SceneTestNote> again = Assets::Load<SceneTestNote>("notes/./a.txt");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "a.txt");
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(again.path(), "notes/./a.txt") << "the asset keeps the path it was asked by";
  EXPECT_EQ(noteLoads, 1);

  Assets::ClearCache();
  Asset<SceneTestNote> fresh = Assets::Load<SceneTestNote>("notes/a.txt");
  // `first` still holds the old asset, so its address can't be reused and a different pointer
  // proves a second load.
  EXPECT_NE(fresh.get(), first.get());
  EXPECT_EQ(noteLoads, 2);
  EXPECT_EQ(first->text, "a.txt") << "a holder keeps its asset after the cache lets go";
}

TEST_F(AssetCache, FailuresCarryTheirReasonAndAreTriedAgain) {
  std::string error;
  EXPECT_FALSE(Assets::Load<SceneTestShout>("notes/a.txt", &error));
  EXPECT_EQ(error, "too loud");
  // A failure isn't cached: the loader runs again and the count reaches 2.
  EXPECT_FALSE(Assets::Load<SceneTestShout>("notes/a.txt", &error));
  EXPECT_EQ(shoutLoads, 2);

  EXPECT_FALSE(Assets::Load<SceneTestNote>("notes/none.txt", &error));
  // rfind from position 0 tests for a prefix. The note loader has no failure path, so this message
  // comes from the load itself.
  EXPECT_EQ(error.rfind("missing asset 'notes/none.txt'", 0), 0u) << error;
  EXPECT_FALSE(Assets::Load<int>("notes/a.txt", &error));
  EXPECT_NE(error.find("no loader"), std::string::npos) << error;

  testing::LoggedErrors logged;
  EXPECT_FALSE(Assets::Load<SceneTestNote>("../x.txt"));
  EXPECT_EQ(logged.lines().size(), 1u) << "without a place for the reason it goes to the log";
}

TEST_F(AssetCache, DataAssetsReadTheirFieldsAndReportTheRest) {
  assets.Write("data/table.json", R"({
      // rows of the table
      "rows": 3, "titles": ["one", 2], "colums": 4 })");
  std::string problems;
  Asset<SceneTestTable> table = Assets::Load<SceneTestTable>("data/table.json", &problems);
  ASSERT_TRUE(table) << problems;
  EXPECT_EQ(table->rows, 3);
  // The wrong entry keeps its place as an empty text, so later titles would not shift.
  EXPECT_EQ(table->titles, (std::vector<std::string>{"one", ""}));
  EXPECT_EQ(problems,
            "assets/data/table.json: titles[1]: expects a text, got 2\n"
            "assets/data/table.json: colums: unknown field (fields here: rows, titles, spawn, next, boss, later)");
  std::string again;
  EXPECT_EQ(Assets::Load<SceneTestTable>("data/table.json", &again).get(), table.get());
  EXPECT_EQ(again, problems) << "a cached asset still tells what was wrong with it";

  assets.Write("data/torn.json", R"({ "rows": )");
  EXPECT_FALSE(Assets::Load<SceneTestTable>("data/torn.json", &problems));
  EXPECT_NE(problems.find("assets/data/torn.json: malformed JSON: parse error at line 1"), std::string::npos) << problems;

  assets.Write("data/loop.json", R"({ "rows": 1, "next": "data/loop.json" })");
  Asset<SceneTestTable> loop = Assets::Load<SceneTestTable>("data/loop.json", &problems);
  ASSERT_TRUE(loop);
  EXPECT_FALSE(loop->next);
  // `problems` still held the text of the torn file, so the exact match also shows that a load
  // replaces the string instead of adding to it.
  EXPECT_EQ(problems, "assets/data/loop.json: next: asset 'data/loop.json' refers to itself");
}

}  // namespace
}  // namespace torvu
