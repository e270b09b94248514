/*
 * Checks the PNG encoder by round trip: pixels made here go through EncodePng or WritePng, come
 * back through the libpng reader and must match byte for byte. One generator gives busy bytes for
 * odd picture sizes, the other a screen-like frame whose file must also be small. The last test
 * covers input that holds no picture.
 */
#include "engine/render/png_writer.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/temp_folder.h"
#include "png_reader.h"

namespace torvu {
namespace {

std::vector<std::uint8_t> Pattern(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  // The i / 7 term shifts the run every 7 bytes, so pixels differ along a row: byte 7 is 7 * 37 +
  // 1 = 260, kept as 4.
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 37 + i / 7) & 0xFF);
  return rgba;
}

// What a menu screen looks like: a sky gradient, flat panels and lines of small print.
std::vector<std::uint8_t> MenuFrame(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // Runs from 60 in the top row to 179 in the bottom one at height 720, so the sky is constant
      // along a row.
      const auto shade = static_cast<std::uint8_t>(60 + 120 * y / height);
      p[0] = shade / 2, p[1] = shade, p[2] = 200, p[3] = 255;
      const bool panel = x > width / 4 && x < width * 3 / 4 && y > height / 5 && y < height * 4 / 5;
      if (!panel) continue;
      p[0] = 40, p[1] = 30, p[2] = 20;
      // Print fills every other band of 24 rows; within a band the mixed remainder lights values 0
      // and 1 of 5.
      const bool printed = (y / 24) % 2 == 0 && ((x * 7 + y * 13) ^ (x / 3)) % 5 < 2;
      if (printed) p[0] = p[1] = p[2] = 230;
    }
  return rgba;
}

TEST(PngWriterTest, AnotherDecoderReadsBackEveryPixel) {
  struct Size {
    int width, height;
  };
  // One pixel; one long row; a square; a tall thin strip.
  for (Size size : {Size{1, 1}, Size{17000, 1}, Size{300, 200}, Size{3, 60000}}) {
    // The long row alone is 68000 bytes, more than a 16-bit length can hold.
    auto pixels = Pattern(size.width, size.height);
    std::string png = EncodePng(size.width, size.height, pixels.data());
    testing::Picture decoded = testing::DecodePng(png.data(), png.size());
    ASSERT_TRUE(decoded.error.empty()) << size.width << "x" << size.height << ": " << decoded.error;
    EXPECT_EQ(decoded.width, size.width);
    EXPECT_EQ(decoded.height, size.height);
    EXPECT_EQ(decoded.rgba, pixels) << size.width << "x" << size.height;
  }
}

TEST(PngWriterTest, AScreenshotIsSavedCompressedAndReadsBackAsDrawn) {
  constexpr int kWidth = 1280, kHeight = 720;
  auto frame = MenuFrame(kWidth, kHeight);
  testing::TempFolder folder;
  const auto file = folder / "menu.png";
  std::string error;
  ASSERT_TRUE(WritePng(file, kWidth, kHeight, frame.data(), &error)) << error;
  testing::Picture decoded = testing::ReadPng(file.string());
  ASSERT_TRUE(decoded.error.empty()) << decoded.error;
  EXPECT_EQ(decoded.rgba, frame);
  // The raw frame is 1280 * 720 * 4 = 3686400 bytes, so the file must stay under 368640.
  EXPECT_LT(std::filesystem::file_size(file), frame.size() / 10) << "a screenshot of flat colours compresses well";
}

TEST(PngWriterTest, NothingToEncodeGivesNothingAndSaysWhy) {
  std::uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_TRUE(EncodePng(0, 5, pixel).empty());
  EXPECT_TRUE(EncodePng(5, -1, pixel).empty());
  EXPECT_TRUE(EncodePng(1, 1, nullptr).empty());
  testing::TempFolder folder;
  std::string error;
  EXPECT_FALSE(WritePng(folder / "never-written.png", 0, 0, pixel, &error));
  EXPECT_NE(error.find("0x0"), std::string::npos) << error;
  // A refused write must not leave even an empty file behind.
  EXPECT_TRUE(folder.FileNames().empty());
}

}  // namespace
}  // namespace torvu
