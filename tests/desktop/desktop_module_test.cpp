// `torvu` keeps the desktop host in a module of its own: a headless run loads
// none of the desktop's libraries and needs no module at all, and a window
// asked for without the module is refused in one clear line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

namespace fs = std::filesystem;

struct Finished {
  int status = -1;
  std::string output;
};

class DesktopModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(folder / "quit.torvu") << "quit\n"; }

  // `binary` with the given options and a script that quits after the first frame.
  Finished Start(const fs::path& binary, const std::string& environment, const std::string& options) {
    const fs::path out = folder / "out.txt";
    std::string command = environment + " '" + binary.string() + "' --data-dir '" + (folder / "data").string() +
                          "' " + options + " --script '" + (folder / "quit.torvu").string() + "' > '" +
                          out.string() + "' 2>&1";
    Finished run;
    int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
  }

  // The executable alone in a folder of its own, without the game's modules
  // (and assets) around it.
  fs::path LoneBinary() {
    const fs::path lone = folder / "bin" / "torvu";
    fs::create_directories(lone.parent_path());
    std::error_code linked;
    fs::create_hard_link(TORVU_BINARY, lone, linked);
    if (linked) fs::copy_file(TORVU_BINARY, lone);
    return lone;
  }

  testing::TempFolder folder;
};

TEST_F(DesktopModuleTest, AHeadlessRunLoadsNoneOfTheDesktopsLibraries) {
  Finished run = Start(TORVU_BINARY, "env LD_DEBUG=libs", "--headless");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* library : {"libSDL2", "libGL", "libEGL", "libepoxy", "libX11", "libwayland", "libpulse",
                              "libasound", "libpng", TORVU_DESKTOP_MODULE})
    EXPECT_EQ(run.output.find(library), std::string::npos) << library << " was loaded";
  EXPECT_NE(run.output.find("libstdc++"), std::string::npos) << "the loader's list of libraries was not seen";
}

TEST_F(DesktopModuleTest, WithoutTheModuleHeadlessPlaysAndTheWindowIsRefusedClearly) {
  const fs::path lone = LoneBinary();
  const std::string assets = "TORVU_ASSETS='" TORVU_GAME_ASSETS "'";
  Finished headless = Start(lone, assets, "--headless");
  EXPECT_EQ(headless.status, 0) << headless.output;
  Finished windowed = Start(lone, assets, "");
  EXPECT_EQ(windowed.status, 1) << windowed.output;
  EXPECT_NE(windowed.output.find("desktop host"), std::string::npos) << windowed.output;
  EXPECT_NE(windowed.output.find(TORVU_DESKTOP_MODULE), std::string::npos) << windowed.output;
  EXPECT_NE(windowed.output.find("--headless"), std::string::npos) << windowed.output;
}

}  // namespace
}  // namespace torvu
