#include "engine/render/png_writer.h"

#include <gtest/gtest.h>

#include "png_reader.h"

namespace torvu {
namespace {

std::vector<std::uint8_t> Pattern(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 37 + i / 7) & 0xFF);
  return rgba;
}

TEST(PngWriterTest, ChecksumsMatchTheirPublishedCheckValues) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Adler32("Wikipedia"), 0x11E60398u);
  EXPECT_EQ(Adler32(""), 1u);
  // Running sums go on where they left off.
  EXPECT_EQ(Crc32("6789", Crc32("12345")), Crc32("123456789"));
  EXPECT_EQ(Adler32("pedia", Adler32("Wiki")), Adler32("Wikipedia"));
}

TEST(PngWriterTest, AnotherDecoderReadsBackEveryPixel) {
  struct Size {
    int width, height;
  };
  // One pixel; a row longer than one stored block; a picture spanning many blocks.
  for (Size size : {Size{1, 1}, Size{17000, 1}, Size{300, 200}, Size{3, 60000}}) {
    auto pixels = Pattern(size.width, size.height);
    std::string png = EncodePng(size.width, size.height, pixels.data());
    testing::Picture decoded = testing::DecodePng(png.data(), png.size());
    ASSERT_TRUE(decoded.error.empty()) << size.width << "x" << size.height << ": " << decoded.error;
    EXPECT_EQ(decoded.width, size.width);
    EXPECT_EQ(decoded.height, size.height);
    EXPECT_EQ(decoded.rgba, pixels) << size.width << "x" << size.height;
  }
}

TEST(PngWriterTest, NothingToEncodeGivesNothing) {
  std::uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_TRUE(EncodePng(0, 5, pixel).empty());
  EXPECT_TRUE(EncodePng(5, -1, pixel).empty());
  EXPECT_TRUE(EncodePng(1, 1, nullptr).empty());
  std::string error;
  EXPECT_FALSE(WritePng("/tmp/never-written.png", 0, 0, pixel, &error));
  EXPECT_NE(error.find("0x0"), std::string::npos) << error;
}

}  // namespace
}  // namespace torvu
