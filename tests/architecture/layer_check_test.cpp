// The layer check on a small tree of its own: a clean tree passes, and each
// kind of fault planted in it is reported where it is.
#include "tests/architecture/layer_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace torvu::architecture {
namespace {

namespace fs = std::filesystem;

// Line numbers count from the heading as 1, which puts game/core on 7, game/menus on 8 and
// app/desktop_* on 9. The faults below expect these numbers, so a line added above a row shifts
// them. The cells also vary their wording on purpose of coverage: notes in brackets, a semicolon
// between layers, and a bare "core" that must come out as engine/core for the clean tree to pass.
constexpr const char* kPage = R"(# Modules

| module | may include |
|---|---|
| engine/core | — |
| engine/platform | core (SQLite inside) |
| game/core | engine platform (the store), core |
| game/menus | game core; engine core |
| app/desktop_* | engine core |

| library | headers | only in |
|---|---|---|
| SQLite | `sqlite3.h` | engine/platform |
| SDL2 | `SDL2/`, `SDL_*.h` | app/desktop_* |
| GoogleTest | `gtest/` | — (tests only) |
)";

// One module a line: name, folder, sources, then the modules it depends on. Only app_desktop lists
// sources, so it is matched through its wildcard row, and app/main.cpp stays outside every row.
constexpr const char* kModuleList =
    "engine_core|engine/core||\n"
    "engine_platform|engine/platform||engine_core\n"
    "game_core|game/core||engine_platform engine_core\n"
    "game_menus|game/menus||game_core engine_core\n"
    "app_desktop|app|app/desktop_window.cpp|engine_core\n";

// A tree without faults, built afresh for each case. Each dependency in the page is used by some
// file, or the unused check would speak up. menu.cpp holds a spaced directive that must be read
// and a commented one that must not. Appended text is reported by line, so the lengths matter:
// menu.cpp has five lines, prefs.cpp and main.cpp three, log.h one.
struct Tree {
  std::map<std::string, std::string> files = {
      {"engine/core/log.h", "#pragma once\n"},
      {"engine/platform/store.h", "#pragma once\n#include \"engine/core/log.h\"\n"},
      {"engine/platform/store.cpp", "#include \"engine/platform/store.h\"\n\n#include <sqlite3.h>\n"},
      {"game/core/prefs.h", "#pragma once\n#include <string>\n"},
      {"game/core/prefs.cpp",
       "#include \"game/core/prefs.h\"\n#include \"engine/core/log.h\"\n#include \"engine/platform/store.h\"\n"},
      {"game/menus/menu.cpp",
       "#include \"game/core/prefs.h\"\n  #  include \"engine/core/log.h\" // spaced\n"
       "/* the store is the core's:\n#include \"engine/platform/store.h\"\n*/\n"},
      {"app/desktop_window.h", "#pragma once\n"},
      {"app/desktop_window.cpp",
       "#include \"app/desktop_window.h\"\n#include <SDL2/SDL.h>\n#include \"engine/core/log.h\"\n"},
      {"app/main.cpp", "#include <iostream>\n#include \"app/desktop_window.h\"\n#include \"engine/core/log.h\"\n"},
  };
  std::string page = kPage;
  std::string moduleList = kModuleList;

  void Append(const std::string& path, const std::string& text) { files[path] += text; }
  // Changes the first match only. The assertion returns from this function alone, but it still
  // marks the test as failed, so a pattern that no longer occurs cannot go unnoticed.
  void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
};

class LayerCheckTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run side by side out of each other's folder.
    root_ = fs::temp_directory_path() / ("torvu-layers-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<Violation> Check(const Tree& tree) {
    // The fault test calls this many times within one SetUp, so files of the previous tree must go
    // first.
    fs::remove_all(root_);
    for (const auto& [path, text] : tree.files) {
      fs::create_directories((root_ / path).parent_path());
      // The stream is a temporary and closes at the end of the statement, so the text is on disk
      // before the check reads it.
      std::ofstream(root_ / path) << text;
    }
    // The page and the module list are handed over as text and are not written into the tree.
    return LayerCheck::OfTree(root_, tree.page, tree.moduleList);
  }

  fs::path root_;
};

std::string Listed(const std::vector<Violation>& violations) {
  std::string text;
  for (const Violation& violation : violations) text += violation.message + "\n";
  return text;
}

// The baseline for the faults below: with nothing planted there is no violation, so what they
// report comes from the plant.
TEST_F(LayerCheckTree, ATreeThatKeepsToItsTablesPasses) {
  const std::vector<Violation> violations = Check(Tree{});
  EXPECT_TRUE(violations.empty()) << Listed(violations);
}

// One case: `plant` edits a fresh tree, and `name` shows in the trace when the case fails.
struct Fault {
  const char* name;
  std::function<void(Tree&)> plant;
  ViolationKind kind;
  std::vector<std::string> saying;  // all in one message
};

// A case passes when a single violation has the right kind and contains every expected part.
// Further violations are allowed, since one plant can break more than one rule.
TEST_F(LayerCheckTree, EachPlantedFaultIsReportedWithItsFileAndItsRule) {
  const std::vector<Fault> faults = {
      {"a relative include that reaches another module",
       [](Tree& t) { t.Append("game/menus/menu.cpp", "#include \"../../engine/platform/store.h\"\n"); },
       ViolationKind::RelativeInclude,
       {"game/menus/menu.cpp:6: #include \"../../engine/platform/store.h\"",
        "from the top of the tree: \"engine/platform/store.h\"; game/menus may not include engine/platform either"}},
      {"a name found beside the including file",
       [](Tree& t) { t.Append("game/core/prefs.cpp", "#include \"prefs.h\"\n"); },
       ViolationKind::RelativeInclude,
       {"game/core/prefs.cpp:4: #include \"prefs.h\"", "\"game/core/prefs.h\""}},
      {"a wrapped library's header in game code",
       [](Tree& t) { t.Append("game/core/prefs.cpp", "#include <sqlite3.h>\n"); },
       ViolationKind::LibraryHeader,
       {"game/core/prefs.cpp:4: #include <sqlite3.h>", "a header of SQLite", "only engine/platform may include"}},
      {"the same header written in quotes",
       [](Tree& t) { t.Append("game/menus/menu.cpp", "#include \"sqlite3.h\"\n"); },
       ViolationKind::LibraryHeader,
       {"game/menus/menu.cpp:6: #include \"sqlite3.h\"", "SQLite"}},
      {"a library's folder of headers, in an executable's own source",
       [](Tree& t) { t.Append("app/main.cpp", "#include <SDL2/SDL_video.h>\n"); },
       ViolationKind::LibraryHeader,
       {"app/main.cpp:4: #include <SDL2/SDL_video.h>", "only app/desktop_* may"}},
      {"a test library in a module",
       [](Tree& t) { t.Append("engine/core/log.h", "#include <gtest/gtest.h>\n"); },
       ViolationKind::LibraryHeader,
       {"engine/core/log.h:2", "which no module may include"}},
      {"a dependency's dependency, which the public link lets compile",
       [](Tree& t) { t.Append("game/menus/menu.cpp", "#include \"engine/platform/store.h\"\n"); },
       ViolationKind::OutsideRow,
       {"game/menus/menu.cpp:6: #include \"engine/platform/store.h\"", "game/menus may not include engine/platform",
        "ARCHITECTURE.md:8", "add engine platform to its row",
        "engine_platform to torvu_module(game_menus) in game/CMakeLists.txt"}},
      {"an include after a literal that reads like a comment's start",
       [](Tree& t) {
         t.Append("game/menus/menu.cpp",
                  "const char* kSaves = \"saves/*.json\";\n#include \"engine/platform/store.h\"\n");
       },
       ViolationKind::OutsideRow,
       {"game/menus/menu.cpp:7: #include \"engine/platform/store.h\""}},
      {"a folder no module holds",
       [](Tree& t) { t.Append("game/menus/menu.cpp", "#include \"game/nowhere/thing.h\"\n"); },
       ViolationKind::OutsideRow,
       {"game/menus/menu.cpp:6", "no module of the build holds it"}},
      {"a dependency the build names and the row does not",
       [](Tree& t) {
         t.Replace(t.moduleList, "game_menus|game/menus||game_core",
                   "game_menus|game/menus||game_core engine_platform");
       },
       ViolationKind::RowAgainstBuild,
       {"torvu_module(game_menus) in game/CMakeLists.txt names engine_platform",
        "row of game/menus (ARCHITECTURE.md:8)"}},
      {"a dependency the row allows and the build does not name",
       [](Tree& t) {
         t.Replace(t.page, "| game/menus | game core; engine core |",
                   "| game/menus | game core; engine platform, core |");
         // Makes use of the new dependency, so that the row and the build disagree but the entry
         // is not unused as well.
         t.Append("game/menus/menu.cpp", "#include \"engine/platform/store.h\"\n");
       },
       ViolationKind::RowAgainstBuild,
       {"the row of game/menus (ARCHITECTURE.md:8) allows engine platform", "add engine_platform to its MODULES"}},
      {"a module without a row",
       [](Tree& t) { t.moduleList += "game_store|game/store||game_core\n"; },
       ViolationKind::RowAgainstBuild,
       {"torvu_module(game_store) in game/CMakeLists.txt has no row"}},
      {"a row without a module",
       [](Tree& t) { t.page.insert(t.page.find("| app/desktop_*"), "| game/old | game core |\n"); },
       ViolationKind::RowAgainstBuild,
       {"ARCHITECTURE.md:9: the row of game/old is no module of the build"}},
      {"a dependency no file uses",
       [](Tree& t) {
         // Drops the include of engine/platform/store.h, the only use of that module in game/core,
         // while the page and the build go on naming it.
         t.files["game/core/prefs.cpp"] = "#include \"game/core/prefs.h\"\n#include \"engine/core/log.h\"\n";
       },
       ViolationKind::UnusedDependency,
       {"the row of game/core (ARCHITECTURE.md:7) and torvu_module(game_core) in game/CMakeLists.txt name engine "
        "platform, but no file of game/core includes it"}},
      {"a row that cannot be read",
       [](Tree& t) { t.Replace(t.page, "| game/menus | game core;", "| game/menus | game core and menus;"); },
       ViolationKind::Unreadable,
       {"ARCHITECTURE.md:8: \"core and menus\" is not a module name"}},
  };
  for (const Fault& fault : faults) {
    // Adds the case's name to a failure, which would otherwise point at the same line for every
    // fault.
    SCOPED_TRACE(fault.name);
    // Declared inside the loop so that no plant carries over to the next case.
    Tree tree;
    fault.plant(tree);
    const std::vector<Violation> violations = Check(tree);
    const bool found = std::any_of(violations.begin(), violations.end(), [&](const Violation& violation) {
      return violation.kind == fault.kind &&
             std::all_of(fault.saying.begin(), fault.saying.end(),
                         [&](const std::string& part) { return violation.message.find(part) != std::string::npos; });
    });
    // An expectation, not an assertion, so the remaining faults still run; the full list is
    // printed to show what was reported instead.
    EXPECT_TRUE(found) << Listed(violations);
  }
}

// The pattern must fit the whole text and "*" does not cross a slash. That keeps
// app/desktop_tools/window.cpp out of the "app/desktop_*" row, and ".hpp" from passing as ".h".
TEST(LayerPatterns, AWildcardStaysInsideOneFolder) {
  EXPECT_TRUE(ArchitectureTable::PatternFits("app/desktop_*", "app/desktop_window.cpp"));
  EXPECT_FALSE(ArchitectureTable::PatternFits("app/desktop_*", "app/desktop_tools/window.cpp"));
  EXPECT_FALSE(ArchitectureTable::PatternFits("app/desktop_*", "app/load_desktop.cpp"));
  EXPECT_TRUE(ArchitectureTable::PatternFits("SDL_*.h", "SDL_ttf.h"));
  EXPECT_FALSE(ArchitectureTable::PatternFits("SDL_*.h", "SDL_ttf.hpp"));
}

}  // namespace
}  // namespace torvu::architecture
