/*
 * Loads sprites and fonts from small files written to a temporary asset folder and checks the
 * result or the error. PngHeader makes just the bytes that a picture's size is read from, with no
 * pixel data behind them. Write returns the path it was given, so writing a file and loading it
 * fit in one expression. A sprite comes either straight from a picture or through a JSON
 * description that names one. Refusals must give a null result and a message with the asset's path
 * and the reason.
 */
#include "engine/ui/sprite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/font.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu::testing {
namespace {

// The first bytes of a PNG file: signature and IHDR chunk with the given size.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  // The length is passed because the bytes start with NUL, where a plain C string would end. The
  // chunk length 13 counts width and height, four bytes each, and the five bytes added at the end.
  bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
  // PNG stores numbers with the highest byte first: 256 becomes 00 00 01 00.
  for (std::uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
  return bytes + std::string("\x08\x06\0\0\0", 5);
}

class SpriteTest : public ::testing::Test {
 protected:
  // Writes the asset and gives its path.
  std::string Write(const std::string& name, const std::string& bytes) {
    assets.Write(name, bytes);
    return name;
  }
  TempAssets assets;
};

TEST_F(SpriteTest, APngGivesItsSizeFromItsHeader) {
  std::string error;
  auto sprite = LoadSprite(Write("ui/play.PNG", PngHeader(256, 64)), &error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(sprite->file, "ui/play.PNG");
  EXPECT_EQ(sprite->width, 256);
  EXPECT_EQ(sprite->height, 64);
}

TEST_F(SpriteTest, ADescriptionNamesItsPictureAndAPartOfIt) {
  Write("ui/atlas.png", PngHeader(512, 512));
  std::string error;
  auto sprite = LoadSprite(Write("ui/coin.json", R"({ // a coin from the atlas
    "file": "atlas.png", "region": [64, 0, 32, 32] })"), &error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(sprite->file, "ui/atlas.png") << "from the description's own folder";
  EXPECT_EQ(sprite->region, (Rect{64, 0, 32, 32}));
  // The size is the whole picture's, not the region's 32.
  EXPECT_EQ(sprite->width, 512);
}

TEST_F(SpriteTest, BadSpritesAreRefusedWithTheFileAndTheReason) {
  Write("ui/atlas.png", PngHeader(512, 512));
  struct BadCase {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"ui/truncated.png", PngHeader(4, 4).substr(0, 20), "is not a PNG picture"},
      {"ui/zero.png", PngHeader(0, 4), "PNG header gives an invalid size"},
      {"ui/photo.jpg", "\xff\xd8\xff", "a sprite is a .png picture or a .json sprite description"},
      {"ui/broken.json", "{ \"file\": ", "is not a JSON object describing a sprite"},
      {"ui/nofile.json", "{ \"region\": [0, 0, 1, 1] }", "field 'file' must name the picture"},
      {"ui/outside.json", "{ \"file\": \"../secret.png\" }", "field 'file' must be a path inside"},
      {"ui/missing.json", "{ \"file\": \"gone.png\" }", "field 'file': "},
      {"ui/region.json", "{ \"file\": \"atlas.png\", \"region\": [0, 0, -1, 1] }", "field 'region' must be"},
  };
  // The truncated picture keeps 20 bytes: 8 of signature, 8 of chunk length and type, and 4 of
  // width, so the height is missing. Each case has an error string of its own, so no message can
  // carry over from the case before.
  for (const BadCase& c : cases) {
    std::string error;
    EXPECT_EQ(LoadSprite(Write(c.name, c.bytes), &error), nullptr) << c.name;
    EXPECT_NE(error.find("assets/" + std::string(c.name) + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(LoadSprite("ui/none.png", &error), nullptr);
  EXPECT_NE(error.find("assets/ui/none.png: cannot be read"), std::string::npos) << error;
}

TEST_F(SpriteTest, AFontMustLookLikeATrueTypeOrOpenTypeFile) {
  std::string error;
  // The explicit length keeps the NUL bytes of the TrueType version tag.
  EXPECT_TRUE(LoadFont(Write("fonts/a.ttf", std::string("\0\1\0\0rest", 8)), &error)) << error;
  EXPECT_TRUE(LoadFont(Write("fonts/b.otf", "OTTOrest"), &error)) << error;
  EXPECT_FALSE(LoadFont(Write("fonts/c.ttf", "<html>"), &error));
  EXPECT_NE(error.find("is not a TrueType or OpenType font"), std::string::npos) << error;
  // Two bytes are fewer than the four-byte tag, so a short file must be refused too.
  EXPECT_FALSE(LoadFont(Write("fonts/d.ttf", "OT"), &error));
}

}  // namespace
}  // namespace torvu::testing
