/*
 * Checks asset packs from writing to reading, and how damaged ones are refused. The Pack fixture
 * packs a small folder, and its tests compare the opened pack with a DirectorySource over the same
 * files. The PackIndex tests build packs by hand: an 8-byte signature, a 4-byte file count, then
 * for each file a 4-byte path length, the path, an 8-byte offset and an 8-byte size, and the
 * contents last. Open checks the index and returns null with a reason, while contents lost later
 * are noticed by Read.
 */
#include "engine/assets/packed_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>

#include "engine/assets/directory_source.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

using testing::TempFolder;

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary, so the file is flushed and closed at the end of the statement and
  // can be opened straight away. Truncating lets the damage cases write the same game.pack again
  // and again.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A folder of assets, some with bytes a text reader would trip on, and its pack.
class Pack : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(folder / "assets/scenes/Menu.json", "{ \"objects\": [] }");
    WriteFile(folder / "assets/scenes/old/Menu.json", "{}");
    // The length is given because the text holds zero bytes: without it the string would end at
    // the first one, after 8 of its 11 bytes.
    WriteFile(folder / "assets/pictures/dot.png", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11));
    // A file of no bytes must still be listed, exist and read successfully as empty.
    WriteFile(folder / "assets/empty.txt", "");
    std::string error;
    // The pack is also kept in the fixture's bytes, whose size tells a later test where to cut the
    // file.
    ASSERT_TRUE(PackedSource::Pack(DirectorySource(folder / "assets"), &bytes, &error)) << error;
    WriteFile(folder / "game.pack", bytes);
  }
  std::shared_ptr<PackedSource> Open(std::string* error) { return PackedSource::Open(folder / "game.pack", error); }

  TempFolder folder;
  std::string bytes;
};

TEST_F(Pack, HoldsEveryFileOfTheFolderByteForByte) {
  std::string error;
  auto pack = Open(&error);
  ASSERT_TRUE(pack) << error;
  const DirectorySource original(folder / "assets");
  // Same paths in the same order as the folder itself gives: relative, with forward slashes,
  // subfolders included.
  ASSERT_EQ(pack->Files(""), original.Files(""));
  EXPECT_EQ(pack->Files(""), (std::vector<std::string>{"empty.txt", "pictures/dot.png", "scenes/Menu.json",
                                                        "scenes/old/Menu.json"}));
  for (const std::string& path : original.Files("")) {
    std::string packed, unpacked;
    ASSERT_TRUE(pack->Read(path, &packed, AssetSource::kWhole, &error)) << error;
    ASSERT_TRUE(original.Read(path, &unpacked, AssetSource::kWhole, &error)) << error;
    EXPECT_EQ(packed, unpacked) << path;
  }
  std::string start;
  // A limit below the file's size is no failure; the read succeeds with just the first 4 bytes.
  ASSERT_TRUE(pack->Read("pictures/dot.png", &start, 4, &error));
  EXPECT_EQ(start, "\x89PNG");
}

TEST_F(Pack, AnswersForFoldersAndForWhatItDoesNotHold) {
  std::string error;
  auto pack = Open(&error);
  ASSERT_TRUE(pack) << error;
  EXPECT_EQ(pack->Files("scenes"), (std::vector<std::string>{"scenes/Menu.json", "scenes/old/Menu.json"}));
  EXPECT_TRUE(pack->Files("scene").empty()) << "a folder is matched whole, not as the start of a name";
  EXPECT_TRUE(pack->Exists("empty.txt"));
  EXPECT_FALSE(pack->Exists("scenes")) << "a folder is not a file";
  EXPECT_FALSE(pack->Exists("scenes/Gone.json"));
  // This local hides the fixture's bytes, so the failed read cannot touch the pack's own data.
  std::string bytes;
  EXPECT_FALSE(pack->Read("scenes/Gone.json", &bytes, AssetSource::kWhole, &error));
  EXPECT_EQ(error, "game.pack/scenes/Gone.json: not in the pack");
  EXPECT_EQ(pack->Shown("scenes/Menu.json"), "game.pack/scenes/Menu.json");
}

// A pack cut or damaged after it was opened: the read says so instead of giving short bytes.
TEST_F(Pack, AFileCutShortAfterOpeningIsNotReadShort) {
  std::string error;
  auto pack = Open(&error);
  ASSERT_TRUE(pack) << error;
  // The pack is already open, so its index was read while the file was whole. The file read below
  // comes last in the listing and holds 2 bytes, so it is the one that a cut of 3 at the end
  // reaches.
  std::filesystem::resize_file(folder / "game.pack", bytes.size() - 3);
  std::string read;
  EXPECT_FALSE(pack->Read("scenes/old/Menu.json", &read, AssetSource::kWhole, &error));
  EXPECT_NE(error.find("the pack ends before the file does"), std::string::npos) << error;
  // On failure nothing is handed over, not even the part that could be read.
  EXPECT_TRUE(read.empty());
}

// The index of a pack of one file, "a.json" holding "{}", with one part changed.
std::string OneFilePack(const std::function<void(std::string&)>& damage) {
  auto number = [](std::uint64_t value, int size) {
    std::string out;
    // Lowest byte first: 38 in 8 bytes is 0x26, the character '&', followed by seven zeros. The
    // damage cases search for such byte patterns.
    for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
  };
  // The contents start at 38 because the signature, count, path length, path, offset and size take
  // 8 + 4 + 4 + 6 + 8 + 8 bytes. With the 2 bytes of "{}" the pack is 40 long.
  std::string pack = "TORVUPK1" + number(1, 4) + number(6, 4) + "a.json" + number(38, 8) + number(2, 8) + "{}";
  damage(pack);
  return pack;
}

TEST(PackIndex, ADamagedPackIsRefusedWithTheReason) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* reason;
  };
  auto replace = [](std::string from, std::string to) {
    // Changes the first match only, and the pattern has to be there: with no match,
    // std::string::replace throws. The replacements are as long as what they replace, so the
    // offset 38 stays right and only the intended field is wrong.
    return [from, to](std::string& pack) { pack.replace(pack.find(from), from.size(), to); };
  };
  // Patterns take in a neighbouring byte to hit the right field: the count is found with the 6 of
  // the path length after it, the size with the "{" that follows. A size of 3 at offset 38 ends at
  // 41, one past the 40 bytes. Cutting at 20 leaves 4 of the path's 6 bytes, and the overlong path
  // claims 65536.
  const Case cases[] = {
      {"intact", [](std::string&) {}, ""},
      {"empty file", [](std::string& pack) { pack.clear(); }, "is not a torvu asset pack"},
      {"another format", replace("TORVUPK1", "PK\x03\x04zip!"), "is not a torvu asset pack"},
      {"a later version", replace("TORVUPK1", "TORVUPK2"), "is not a torvu asset pack"},
      {"cut inside the index", [](std::string& pack) { pack.resize(20); }, "index entry 0: the pack ends inside"},
      {"more files than bytes", replace(std::string("\x01\0\0\0\x06", 5), std::string("\xff\xff\xff\x0f\x06", 5)),
       "names more files than the pack can hold"},
      {"a path too long", replace(std::string("\x06\0\0\0", 4), std::string("\0\0\x01\0", 4)),
       "index entry 0: the pack ends inside"},
      {"bytes past the end", replace(std::string("\x02\0\0\0\0\0\0\0{", 9), std::string("\x03\0\0\0\0\0\0\0{", 9)),
       "'a.json' lies past the pack's end"},
      {"an offset past the end", replace(std::string("&\0\0\0", 4), std::string("\xff\xff\xff\xff", 4)),
       "'a.json' lies past the pack's end"},
      {"a path out of the assets", replace("a.json", "../a.j"), "leaves the assets folder"},
      {"an absolute path", replace("a.json", "/a.jso"), "is absolute"},
      {"a path not written plainly", replace("a.json", "./a.js"), "is not written plainly"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(folder / "game.pack", OneFilePack(c.damage));
    std::string error;
    auto pack = PackedSource::Open(folder / "game.pack", &error);
    // An empty reason marks the untouched pack. It must open and read, which shows that the other
    // cases are refused for their damage and not for a mistake in the hand-made layout.
    if (std::string(c.reason).empty()) {
      ASSERT_TRUE(pack) << error;
      std::string bytes;
      EXPECT_TRUE(pack->Read("a.json", &bytes, AssetSource::kWhole, &error)) << error;
      EXPECT_EQ(bytes, "{}");
      continue;
    }
    EXPECT_FALSE(pack);
    // The message begins with the whole path of the pack, then gives the reason.
    EXPECT_NE(error.find((folder / "game.pack").string() + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(PackIndex, APathInThePackTwiceIsRefused) {
  auto number = [](std::uint64_t value, int size) {
    std::string out;
    for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
  };
  // An entry of size 0 needs no contents behind it, so the repeated name is what gets refused.
  // Entries count from 0, which makes the second one "index entry 1".
  std::string entry = number(1, 4) + "a" + number(0, 8) + number(0, 8);
  TempFolder folder;
  WriteFile(folder / "game.pack", "TORVUPK1" + number(2, 4) + entry + entry);
  std::string error;
  EXPECT_FALSE(PackedSource::Open(folder / "game.pack", &error));
  EXPECT_NE(error.find("index entry 1: 'a' is in the pack twice"), std::string::npos) << error;
  // A pack that is not there is reported as unreadable, apart from the messages about a bad
  // format.
  EXPECT_FALSE(PackedSource::Open(folder / "none.pack", &error));
  EXPECT_NE(error.find("none.pack: cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace torvu
