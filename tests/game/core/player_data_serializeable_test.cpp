/*
 * Checks the encoder and decoder of the saved record against a file assembled by hand, so that an
 * error shared by both cannot hide in a round trip. The record constants are joined into one
 * 269-byte default file, and named offsets into it tell the damage tests where to patch and where
 * an error must be reported. The tests then go from exact output and round trips to accepted
 * variations, truncation, trailing bytes and damaged fields. A change to the layout means updating
 * the constants, the offsets and the damage table together.
 */
#include "game/core/player_data_serializeable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace torvu {
namespace {

// Builds the string from a range, so zero bytes are kept, which a C string literal would cut
// short.
std::string Hex(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

// The views may point into temporaries made in the argument list, because those live until the
// whole call expression ends. A literal is measured up to its first zero byte, so bytes that may
// be zero go through Hex.
std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (std::string_view part : parts) joined.append(part);
  return joined;
}

// The file as .NET's BinaryFormatter writes it, worked out record by record
// from the MS-NRBF layouts. Integers are 4 bytes little-endian; a string is its
// length (7 bits a byte) followed by its characters.

// SerializationHeaderRecord: 17 bytes at 0.
const std::string kHeaderRecord = Hex({
    0x00,                    // record type: SerializedStreamHeader
    0x01, 0x00, 0x00, 0x00,  // root id 1
    0xFF, 0xFF, 0xFF, 0xFF,  // header id -1
    0x01, 0x00, 0x00, 0x00,  // major version 1
    0x00, 0x00, 0x00, 0x00,  // minor version 0
});

// BinaryLibrary: 76 bytes at 17.
const std::string kLibraryRecord = Concat({
    Hex({0x0C}),                    // record type: BinaryLibrary
    Hex({0x02, 0x00, 0x00, 0x00}),  // library id 2
    Hex({0x46}), "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",  // 70 bytes
});

// ClassWithMembersAndTypes: 170 bytes at 93.
const std::string kClassRecord = Concat({
    Hex({0x05}),                                // record type: ClassWithMembersAndTypes
    Hex({0x01, 0x00, 0x00, 0x00}),              // object id 1
    Hex({0x17}), "PlayerDataSerializeable",      // class name, 23 bytes
    Hex({0x05, 0x00, 0x00, 0x00}),              // member count 5
    Hex({0x17}), "claimedFirstDailyReward",      // 23 bytes
    Hex({0x12}), "usedMainMenuBefore",           // 18 bytes
    Hex({0x19}), "clickedCharacterSelection",    // 25 bytes
    Hex({0x19}), "usedWeaponSelectionBefore",    // 25 bytes
    Hex({0x1B}), "isFirstTimeOnHorseSelection",  // 27 bytes
    Hex({0x00, 0x00, 0x00, 0x00, 0x00}),        // binary type of each member: Primitive
    Hex({0x01, 0x01, 0x01, 0x01, 0x01}),        // primitive type of each member: Boolean
    Hex({0x02, 0x00, 0x00, 0x00}),              // library id 2
});

// The member values follow at 263, one byte each; then MessageEnd at 268.
const std::string kMessageEnd = Hex({0x0B});

// Takes one byte per member, in the order of the class record. Five bytes are needed for the
// offsets below to hold.
std::string FileWithValues(std::string_view values) {
  return Concat({kHeaderRecord, kLibraryRecord, kClassRecord, values, kMessageEnd});
}

// Must stay below the record constants: objects in one source file are initialized in order, and
// this one is built from them.
const std::string kDefaultFile = FileWithValues(Hex({0x00, 0x00, 0x00, 0x00, 0x00}));

// Where fields start in kDefaultFile.
constexpr std::size_t kLibraryIdAt = 18;
// Points at the length byte, not at the first letter: 17 for the start of the record, 1 for its
// type and 4 for the id give 22. The text starts at 23.
constexpr std::size_t kLibraryNameAt = 22;
// Again the length byte: 93 + 1 for the type + 4 for the object id = 98.
constexpr std::size_t kClassNameAt = 98;
// The three records before the values take 17 + 76 + 170 = 263 bytes.
constexpr std::size_t kValuesAt = 263;
// 263 bytes of records, 5 values and the end byte.
constexpr std::size_t kFileSize = 269;

// Bit 0 is the first member in file order and bit 4 the last, so 0b01001 sets
// claimedFirstDailyReward and usedWeaponSelectionBefore.
PlayerDataSerializeable RecordFromBits(unsigned bits) {
  PlayerDataSerializeable record;
  record.claimedFirstDailyReward = (bits & 1u) != 0;
  record.usedMainMenuBefore = (bits & 2u) != 0;
  record.clickedCharacterSelection = (bits & 4u) != 0;
  record.usedWeaponSelectionBefore = (bits & 8u) != 0;
  record.isFirstTimeOnHorseSelection = (bits & 16u) != 0;
  return record;
}

// Works on its own copy, so the shared default file stays intact. The replacement may be longer or
// shorter than the bytes it replaces, which shifts all that follows.
std::string Replaced(std::string bytes, std::size_t at, std::size_t count, std::string_view replacement) {
  return bytes.replace(at, count, replacement);
}

// The colon in the prefix ends the number, so an error at byte 17 does not pass for one at byte 1.
// The reason may stand anywhere in the message.
void ExpectRejectedAt(std::string_view bytes, std::size_t at, std::string_view reason) {
  const DecodeResult result = DecodePlayerData(bytes);
  EXPECT_FALSE(result.record.has_value());
  const std::string prefix = "at byte " + std::to_string(at) + ": ";
  EXPECT_TRUE(result.error.starts_with(prefix)) << result.error;
  EXPECT_NE(result.error.find(reason), std::string::npos) << result.error;
}

TEST(PlayerDataSerializeable, NewRecordHasNoMarks) { EXPECT_EQ(PlayerDataSerializeable{}, RecordFromBits(0)); }

TEST(PlayerDataSerializeable, EncodesTheBytesBinaryFormatterWrites) {
  struct Case {
    unsigned bits;
    std::string values;
  };
  const Case cases[] = {
      {0b00000, Hex({0x00, 0x00, 0x00, 0x00, 0x00})},
      {0b00001, Hex({0x01, 0x00, 0x00, 0x00, 0x00})},  // claimedFirstDailyReward
      {0b00010, Hex({0x00, 0x01, 0x00, 0x00, 0x00})},  // usedMainMenuBefore
      {0b01100, Hex({0x00, 0x00, 0x01, 0x01, 0x00})},  // both selections
      {0b10000, Hex({0x00, 0x00, 0x00, 0x00, 0x01})},  // isFirstTimeOnHorseSelection
      {0b11111, Hex({0x01, 0x01, 0x01, 0x01, 0x01})},
  };
  // Checks the hand-made file first: a miscounted record would make the offsets in the later tests
  // point at the wrong fields.
  ASSERT_EQ(kDefaultFile.size(), kFileSize);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(EncodePlayerData(RecordFromBits(c.bits)), FileWithValues(c.values));
  }
}

TEST(PlayerDataSerializeable, EveryCombinationOfMarksRoundTrips) {
  // Five marks give 2^5 = 32 combinations.
  for (unsigned bits = 0; bits < 32; ++bits) {
    SCOPED_TRACE(bits);
    const PlayerDataSerializeable record = RecordFromBits(bits);
    const DecodeResult result = DecodePlayerData(EncodePlayerData(record));
    ASSERT_TRUE(result.record.has_value()) << result.error;
    EXPECT_EQ(*result.record, record);
    EXPECT_TRUE(result.error.empty());
  }
}

// The library's name and id are free to vary, as long as the class record refers to the id that
// the library record declares.
TEST(PlayerDataSerializeable, ReadsFilesFromOtherLibraries) {
  struct Case {
    const char* name;
    std::string libraryRecord;
    std::string classLibraryId;
  };
  const Case cases[] = {
      {"another assembly",
       Concat({Hex({0x0C, 0x02, 0x00, 0x00, 0x00}),
               Hex({0x3B}), "Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null"}),  // 59 bytes
       Hex({0x02, 0x00, 0x00, 0x00})},
      // 200 = 0x48 + (0x01 << 7): the length takes two bytes.
      {"a name of 200 bytes",
       Concat({Hex({0x0C, 0x02, 0x00, 0x00, 0x00}), Hex({0xC8, 0x01}), std::string(200, 'L')}),
       Hex({0x02, 0x00, 0x00, 0x00})},
      {"library id 7 on both records",
       Concat({Hex({0x0C, 0x07, 0x00, 0x00, 0x00}), Hex({0x01}), "L"}),
       Hex({0x07, 0x00, 0x00, 0x00})},
  };
  // Drops the 4-byte library id at the end of the class record, leaving 166 of its 170 bytes, so
  // that each case can append its own.
  const std::string classRecord = kClassRecord.substr(0, kClassRecord.size() - 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Concat({kHeaderRecord, c.libraryRecord, classRecord, c.classLibraryId,
                                     Hex({0x01, 0x00, 0x00, 0x01, 0x00}), kMessageEnd});
    const DecodeResult result = DecodePlayerData(file);
    ASSERT_TRUE(result.record.has_value()) << result.error;
    // The values 01 00 00 01 00 set members one and four, which are bits 0 and 3.
    EXPECT_EQ(*result.record, RecordFromBits(0b01001));
  }
}

TEST(PlayerDataSerializeable, RejectsEveryTruncatedFile) {
  const std::string file = FileWithValues(Hex({0x01, 0x01, 0x01, 0x01, 0x01}));
  // Covers lengths 0 to 268. The complete file is left out, as it is valid.
  for (std::size_t length = 0; length < file.size(); ++length) {
    SCOPED_TRACE(length);
    // An exact-size copy lets the address sanitizer see any read past the end.
    const std::string truncated = file.substr(0, length);
    const DecodeResult result = DecodePlayerData(truncated);
    EXPECT_FALSE(result.record.has_value());
    // A cut must be reported as an early end wherever it falls, also inside a name or an integer.
    EXPECT_NE(result.error.find("the file ends"), std::string::npos) << result.error;
  }
}

TEST(PlayerDataSerializeable, RejectsTrailingBytes) {
  // The error position is the first surplus byte, 269, right behind the end record.
  ExpectRejectedAt(kDefaultFile + Hex({0x00}), kFileSize, "after the message end (1 byte more)");
  // A second complete file is surplus as well: decoding does not start over after the end record.
  ExpectRejectedAt(kDefaultFile + kDefaultFile, kFileSize, "after the message end (269 bytes more)");
}

TEST(PlayerDataSerializeable, RejectsDamagedFields) {
  // `at` is where the bytes are changed and `errorAt` where the decoder must complain. They differ
  // twice: a wrong letter at 151 is reported at 150, where that name's length byte stands, and a
  // changed library id at 18 shows up at 259, where the class record refers to it. Integers are
  // little-endian, so patching their first byte with 2 turns an id of 1 into 2.
  struct Case {
    const char* name;
    std::size_t at;
    std::string replacement;  // of the bytes at `at`, same length unless a string
    std::size_t replacedLength;
    std::size_t errorAt;
    const char* reason;
  };
  const Case cases[] = {
      {"header record type", 0, Hex({0x05}), 1, 0, "serialization header"},
      {"root id", 1, Hex({0x02}), 1, 1, "root id is 2"},
      {"header id", 5, Hex({0x00, 0x00, 0x00, 0x00}), 4, 5, "header id is 0"},
      {"major version", 9, Hex({0x02}), 1, 9, "major version is 2"},
      {"minor version", 13, Hex({0x01}), 1, 13, "minor version is 1"},
      {"library record type", 17, Hex({0x05}), 1, 17, "found record type 5"},
      {"class record type: ClassWithMembers", 93, Hex({0x03}), 1, 93, "found record type 3"},
      {"object id", 94, Hex({0x02}), 1, 94, "object id is 2"},
      {"class name", kClassNameAt, Concat({Hex({0x0A}), "OtherClass"}), 24, kClassNameAt, "\"OtherClass\""},
      {"member count", 122, Hex({0x04}), 1, 122, "member count is 4"},
      {"second member name", 151, "U", 1, 150, "member name 2"},
      {"members swapped", 126, Concat({Hex({0x12}), "usedMainMenuBefore", Hex({0x17}), "claimedFirstDailyReward"}),
       43, 126, "member name 1"},
      {"binary type String", 251, Hex({0x01}), 1, 251, "binary type of clickedCharacterSelection"},
      {"primitive type Int32", 254, Hex({0x08}), 1, 254, "primitive type of claimedFirstDailyReward"},
      {"class library id", 259, Hex({0x03}), 1, 259, "library 3"},
      {"library record id", kLibraryIdAt, Hex({0x03}), 1, 259, "library record has id 3"},
      {"bool byte 2", kValuesAt + 1, Hex({0x02}), 1, kValuesAt + 1, "usedMainMenuBefore is 2"},
      {"bool byte 0xFF", kValuesAt + 4, Hex({0xFF}), 1, kValuesAt + 4, "isFirstTimeOnHorseSelection is 255"},
      {"message end record type", 268, Hex({0x00}), 1, 268, "message end"},
      // 0xFF continues into 'A' (0x41): 127 + (0x41 << 7) = 8447 bytes.
      {"library name past the end", kLibraryNameAt, Hex({0xFF}), 1, kLibraryNameAt, "file ends inside the library name of 8447 bytes"},
      {"class name length of 6 bytes", kClassNameAt, Hex({0x97, 0x80, 0x80, 0x80, 0x80, 0x00}), 1, kClassNameAt,
       "more than 5 bytes"},
      // The fifth byte holds bits 28 to 34; only bits 28 to 30 fit a length.
      {"class name length of 2^31", kClassNameAt, Hex({0x80, 0x80, 0x80, 0x80, 0x08}), 1, kClassNameAt,
       "is over 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case patches a fresh copy of the default file, so damage does not add up.
    ExpectRejectedAt(Replaced(kDefaultFile, c.at, c.replacedLength, c.replacement), c.errorAt, c.reason);
  }
}

TEST(PlayerDataSerializeable, EverySingleByteDamageOutsideTheLibraryNameIsCaught) {
  // One past the length byte, because damage to the length itself has to be caught.
  constexpr std::size_t kLibraryTextAt = kLibraryNameAt + 1;
  constexpr std::size_t kClassRecordAt = 93;
  for (std::size_t at = 0; at < kFileSize; ++at) {
    // The masks flip the lowest bit, the highest bit, which marks a continued length, and all
    // eight bits.
    for (unsigned flip : {0x01u, 0x80u, 0xFFu}) {
      SCOPED_TRACE("byte " + std::to_string(at) + " xor " + std::to_string(flip));
      std::string damaged = kDefaultFile;
      // The xor is done in unsigned arithmetic; the cast keeps the low byte.
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      // The library's 70 letters at 23 to 92 are not compared with anything, so damage there still
      // decodes.
      const bool inLibraryName = at >= kLibraryTextAt && at < kClassRecordAt;
      // A stored 0x00 xor 0x01 is 0x01, a valid mark that is merely set. The other masks give 0x80
      // and 0xFF, which are not booleans.
      const bool valueSet = at >= kValuesAt && at < kValuesAt + 5 && flip == 0x01u;
      const DecodeResult result = DecodePlayerData(damaged);
      EXPECT_EQ(result.record.has_value(), inLibraryName || valueSet) << result.error;
      // A result holds either a record or an error, not both and not neither.
      EXPECT_EQ(result.error.empty(), result.record.has_value());
    }
  }
}

}  // namespace
}  // namespace torvu
