// The interface's font is whatever fontconfig gives for "sans-serif", among
// the fonts with the game's Latin, Cyrillic and Arabic letters.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/render/font_fallback.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

struct PreferredCase {
  const char* preferred;  // the family the machine's fontconfig puts first for sans-serif
  const char* font;       // the file the game then draws its interface with
};

class InterfaceFont : public ::testing::TestWithParam<PreferredCase> {
 protected:
  void SetUp() override {
    const char* before = std::getenv("FONTCONFIG_FILE");
    saved_ = before ? std::optional<std::string>(before) : std::nullopt;
  }
  void TearDown() override {
    if (saved_) ::setenv("FONTCONFIG_FILE", saved_->c_str(), 1);
    else ::unsetenv("FONTCONFIG_FILE");
  }
  // The machine's own configuration with `family` first for sans-serif.
  void PreferForSansSerif(const std::string& family) {
    const std::filesystem::path file = folder_ / "fonts.conf";
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                        << "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                        << "  <alias binding=\"strong\"><family>sans-serif</family><prefer><family>" << family
                        << "</family></prefer></alias>\n</fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", file.c_str(), 1);
  }

  testing::TempFolder folder_;
  std::optional<std::string> saved_;
};

TEST_P(InterfaceFont, FollowsTheMachinesSansSerifWhenItHasTheGamesLetters) {
  const PreferredCase& c = GetParam();
  if (*c.preferred) PreferForSansSerif(c.preferred);
  EXPECT_EQ(FindDefaultFont().filename(), c.font);
}

INSTANTIATE_TEST_SUITE_P(Table, InterfaceFont,
                         ::testing::Values(PreferredCase{"", "DejaVuSans.ttf"},  // Debian's own choice
                                           PreferredCase{"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
                                           // Amiri has no Cyrillic: the next sans-serif that has every letter
                                           PreferredCase{"Amiri", "DejaVuSans.ttf"}));

}  // namespace
}  // namespace torvu
