/*
 * Turns the five first-time marks into a fixed binary layout and back. EncodePlayerData drives
 * Writer, which only appends; Decode drives Reader, which moves one offset forward, so the Read
 * functions must run in the order in which the records are stored. Both directions take member
 * names and order from kMembers. Decoding stops at the first mismatch and yields a record only
 * when the message end is also the last byte.
 */
#include "game/core/player_data_serializeable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace torvu {
namespace {

// Record types, binary types and primitive types of MS-NRBF used by this file.
constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kClassWithMembersAndTypes = 5;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::uint8_t kBinaryLibrary = 12;
constexpr std::uint8_t kBinaryTypePrimitive = 0;
constexpr std::uint8_t kPrimitiveTypeBoolean = 1;

// Used twice: the header names the root object by this id, and the class record must carry the
// same one.
constexpr std::int32_t kRootObjectId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
// Only the writer is tied to this number. The reader takes the id found in the library record and
// expects the class record to repeat it.
constexpr std::int32_t kLibraryId = 2;

constexpr std::string_view kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kClassName = "PlayerDataSerializeable";

// Pairs a stored name with a pointer to member, so that one loop can write, check or fill all the
// listed marks.
struct Member {
  std::string_view name;
  bool PlayerDataSerializeable::*field;
};

// In declaration order, which is the order of the class record and the values.
constexpr std::array<Member, 5> kMembers{{
    {"claimedFirstDailyReward", &PlayerDataSerializeable::claimedFirstDailyReward},
    {"usedMainMenuBefore", &PlayerDataSerializeable::usedMainMenuBefore},
    {"clickedCharacterSelection", &PlayerDataSerializeable::clickedCharacterSelection},
    {"usedWeaponSelectionBefore", &PlayerDataSerializeable::usedWeaponSelectionBefore},
    {"isFirstTimeOnHorseSelection", &PlayerDataSerializeable::isFirstTimeOnHorseSelection},
}};

// A string's length prefix holds 7 bits a byte, low bits first, in 1 to 5 bytes.
constexpr std::size_t kMaxLengthPrefixBytes = 5;
// Five groups of 7 bits can carry 35 bits, so the limit on prefix bytes alone would not keep a
// length within a positive int32.
constexpr std::uint32_t kMaxStringLength = 0x7FFFFFFF;

class Writer {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }

  // Lowest byte first: the library id 2 becomes 02 00 00 00, and the header id -1 becomes FF FF FF
  // FF.
  void Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
  }

  // A set top bit says that another length byte follows. The class name's 23 characters need the
  // single byte 17 hex; 300 characters would need AC 02.
  void String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      Byte(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    bytes_.append(text);
  }

  // Moves the buffer out, so it has to be the last call on a writer.
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

std::string ByteCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// Shows a string found in a damaged file without flooding or garbling the message.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string quoted = "\"";
  // Bytes from 80 hex up become question marks whether char is signed or not: as signed values
  // they are negative and fail the first test.
  for (char c : text.substr(0, kShown)) quoted.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  quoted += text.size() > kShown ? "\"..." : "\"";
  return quoted;
}

// Reads fields front to back; the first failure keeps its message and every
// later read fails too, so callers only check the last step they care about.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::size_t offset() const { return offset_; }
  const std::string& error() const { return error_; }

  // Returns false so that bool callers can return the call itself. It overwrites the stored
  // message, so it may be called only while no earlier error is held.
  bool Fail(std::size_t at, std::string_view message) {
    error_ = "at byte " + std::to_string(at) + ": ";
    error_ += message;
    return false;
  }

  std::optional<std::uint8_t> Byte(std::string_view what) {
    if (!Need(what, 1)) return std::nullopt;
    return static_cast<std::uint8_t>(bytes_[offset_++]);
  }

  std::optional<std::int32_t> Int32(std::string_view what) {
    if (!Need(what, 4)) return std::nullopt;
    std::uint32_t bits = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      // The cast to uint8_t drops the sign of a char; without it a byte such as FF would also set
      // the bits above its own eight.
      bits |= std::uint32_t{static_cast<std::uint8_t>(bytes_[offset_++])} << shift;
    }
    return static_cast<std::int32_t>(bits);
  }

  std::optional<std::string_view> String(std::string_view what) {
    const std::size_t start = offset_;
    const std::optional<std::uint32_t> length = LengthPrefix(what);
    if (!length) return std::nullopt;
    // Compares with the bytes left instead of adding to the offset, so a huge length cannot
    // overflow a sum.
    if (*length > bytes_.size() - offset_) {
      Fail(start, "the file ends inside the " + std::string(what) + " of " + ByteCount(*length) + " (" +
                      std::to_string(bytes_.size() - offset_) + " left)");
      return std::nullopt;
    }
    // A view into the caller's bytes, not a copy, so it is valid only as long as they are.
    const std::string_view text = bytes_.substr(offset_, *length);
    offset_ += *length;
    return text;
  }

  bool ExpectRecord(std::string_view record, std::uint8_t type) {
    const std::size_t start = offset_;
    // Ending exactly between two records gets a message of its own, as Need would report an end
    // inside the record. The error test keeps an earlier message from being replaced.
    if (error_.empty() && start == bytes_.size()) {
      return Fail(start, "the file ends before the " + std::string(record));
    }
    const std::optional<std::uint8_t> found = Byte(record);
    if (!found) return false;
    if (*found == type) return true;
    return Fail(start, "expected the " + std::string(record) + " (record type " + std::to_string(type) +
                           "), found record type " + std::to_string(*found));
  }

  bool ExpectByte(std::string_view what, std::uint8_t expected) {
    // Saved before the read moves on, so that a mismatch is reported where the field starts.
    const std::size_t start = offset_;
    const std::optional<std::uint8_t> found = Byte(what);
    if (!found) return false;
    if (*found == expected) return true;
    return Fail(start, std::string(what) + " is " + std::to_string(*found) + ", expected " + std::to_string(expected));
  }

  bool ExpectInt32(std::string_view what, std::int32_t expected) {
    const std::size_t start = offset_;
    const std::optional<std::int32_t> found = Int32(what);
    if (!found) return false;
    if (*found == expected) return true;
    return Fail(start, std::string(what) + " is " + std::to_string(*found) + ", expected " + std::to_string(expected));
  }

  bool ExpectString(std::string_view what, std::string_view expected) {
    // This is the position of the length prefix, so a wrong string is reported there and not at
    // its first character.
    const std::size_t start = offset_;
    const std::optional<std::string_view> found = String(what);
    if (!found) return false;
    if (*found == expected) return true;
    return Fail(start, std::string(what) + " is " + Quoted(*found) + ", expected " + Quoted(expected));
  }

  bool ExpectEnd() {
    // Does not look at an earlier error, so it belongs at the end of Decode's chain, where a
    // failed step keeps it from running.
    if (offset_ == bytes_.size()) return true;
    return Fail(offset_, "the file goes on after the message end (" + ByteCount(bytes_.size() - offset_) + " more)");
  }

 private:
  // Gate for the fixed-size reads. The offset moves only after a check against the bytes left, so
  // it never passes the end and the subtraction cannot wrap.
  bool Need(std::string_view what, std::size_t count) {
    if (!error_.empty()) return false;
    if (count <= bytes_.size() - offset_) return true;
    return Fail(offset_, "the file ends inside the " + std::string(what) + " (needs " + ByteCount(count) + ", " +
                             std::to_string(bytes_.size() - offset_) + " left)");
  }

  std::optional<std::uint32_t> LengthPrefix(std::string_view what) {
    const std::size_t start = offset_;
    const std::string field = "length of the " + std::string(what);
    std::uint64_t length = 0;
    for (std::size_t i = 0; i < kMaxLengthPrefixBytes; ++i) {
      const std::optional<std::uint8_t> byte = Byte(field);
      if (!byte) return std::nullopt;
      // Bytes AC 02 hex give 44, then 2 shifted by 7, which is 256: together 300. The sum is 64
      // bits wide because a fifth group reaches past bit 31.
      length |= std::uint64_t{*byte & 0x7Fu} << (7 * i);
      if ((*byte & 0x80) != 0) continue;
      // FF FF FF FF 0F hex ends within five bytes but gives 4294967295, so it is refused here; a
      // fifth byte with its top bit set falls through to the failure after the loop.
      if (length > kMaxStringLength) {
        Fail(start, field + " is over " + std::to_string(kMaxStringLength));
        return std::nullopt;
      }
      return static_cast<std::uint32_t>(length);
    }
    Fail(start, field + " takes more than " + std::to_string(kMaxLengthPrefixBytes) + " bytes");
    return std::nullopt;
  }

  std::string_view bytes_;
  std::size_t offset_ = 0;
  std::string error_;
};

bool ReadHeader(Reader& reader) {
  return reader.ExpectRecord("serialization header", kSerializedStreamHeader) &&
         reader.ExpectInt32("root id", kRootObjectId) && reader.ExpectInt32("header id", kHeaderId) &&
         reader.ExpectInt32("major version", kMajorVersion) && reader.ExpectInt32("minor version", kMinorVersion);
}

// The library's name is not checked; its id is returned for the class record to refer to.
std::optional<std::int32_t> ReadLibrary(Reader& reader) {
  if (!reader.ExpectRecord("library record", kBinaryLibrary)) return std::nullopt;
  const std::optional<std::int32_t> libraryId = reader.Int32("library id");
  // If the id could not be read, this read fails too, so one test covers both before libraryId is
  // returned.
  if (!reader.String("library name")) return std::nullopt;
  return libraryId;
}

bool ReadMemberTypes(Reader& reader) {
  // Two passes, because the layout holds the binary types of all members first and their primitive
  // types after them, not in pairs.
  for (const Member& member : kMembers) {
    if (!reader.ExpectByte("binary type of " + std::string(member.name), kBinaryTypePrimitive)) return false;
  }
  for (const Member& member : kMembers) {
    if (!reader.ExpectByte("primitive type of " + std::string(member.name), kPrimitiveTypeBoolean)) return false;
  }
  return true;
}

bool ReadClass(Reader& reader, std::int32_t libraryId) {
  if (!reader.ExpectRecord("class record", kClassWithMembersAndTypes) ||
      !reader.ExpectInt32("object id", kRootObjectId) || !reader.ExpectString("class name", kClassName) ||
      !reader.ExpectInt32("member count", static_cast<std::int32_t>(kMembers.size()))) {
    return false;
  }
  // Names are compared by position, with no lookup, so a file with the same members in another
  // order is refused. Messages count members from 1.
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    if (!reader.ExpectString("member name " + std::to_string(i + 1), kMembers[i].name)) return false;
  }
  if (!ReadMemberTypes(reader)) return false;
  const std::size_t libraryIdAt = reader.offset();
  const std::optional<std::int32_t> classLibraryId = reader.Int32("library id of the class");
  if (!classLibraryId) return false;
  if (*classLibraryId == libraryId) return true;
  return reader.Fail(libraryIdAt, "the class refers to library " + std::to_string(*classLibraryId) +
                                      ", but the library record has id " + std::to_string(libraryId));
}

// Fills the record as it goes, so a failure part way leaves the earlier marks set; Decode then
// drops the record and returns only the error.
bool ReadValues(Reader& reader, PlayerDataSerializeable& record) {
  for (const Member& member : kMembers) {
    const std::size_t at = reader.offset();
    const std::optional<std::uint8_t> value = reader.Byte("value of " + std::string(member.name));
    if (!value) return false;
    // A byte of 2 counts as damage and is not read as true.
    if (*value > 1) {
      return reader.Fail(at, "value of " + std::string(member.name) + " is " + std::to_string(*value) +
                                 ", expected 0 or 1");
    }
    record.*member.field = *value == 1;
  }
  return true;
}

DecodeResult Decode(std::string_view bytes) {
  Reader reader(bytes);
  if (!ReadHeader(reader)) return {std::nullopt, reader.error()};
  const std::optional<std::int32_t> libraryId = ReadLibrary(reader);
  PlayerDataSerializeable record;
  // The order matters: libraryId is tested before it is dereferenced, and the first failing step
  // skips the rest, so its message is the one returned.
  if (!libraryId || !ReadClass(reader, *libraryId) || !ReadValues(reader, record) ||
      !reader.ExpectRecord("message end", kMessageEnd) || !reader.ExpectEnd()) {
    return {std::nullopt, reader.error()};
  }
  return {record, {}};
}

}  // namespace

// Writes the records in the order Decode reads them: 17 bytes of header, 76 of library record, 170
// describing the class, 5 values and 1 end byte, 269 in all.
std::string EncodePlayerData(const PlayerDataSerializeable& record) {
  Writer writer;
  writer.Byte(kSerializedStreamHeader);
  writer.Int32(kRootObjectId);
  writer.Int32(kHeaderId);
  writer.Int32(kMajorVersion);
  writer.Int32(kMinorVersion);

  writer.Byte(kBinaryLibrary);
  writer.Int32(kLibraryId);
  writer.String(kLibraryName);

  writer.Byte(kClassWithMembersAndTypes);
  writer.Int32(kRootObjectId);
  writer.String(kClassName);
  writer.Int32(static_cast<std::int32_t>(kMembers.size()));
  for (const Member& member : kMembers) writer.String(member.name);
  for (std::size_t i = 0; i < kMembers.size(); ++i) writer.Byte(kBinaryTypePrimitive);
  for (std::size_t i = 0; i < kMembers.size(); ++i) writer.Byte(kPrimitiveTypeBoolean);
  // Points back to the library record above, so it must repeat the id written there.
  writer.Int32(kLibraryId);

  for (const Member& member : kMembers) writer.Byte(record.*member.field ? 1 : 0);
  writer.Byte(kMessageEnd);
  return writer.Take();
}

DecodeResult DecodePlayerData(std::string_view bytes) {
  // Building messages and field names can allocate, even for a valid file, so running out of
  // memory is turned into an ordinary failed result here.
  try {
    return Decode(bytes);
  } catch (const std::bad_alloc&) {
    return {std::nullopt, "out of memory"};  // short enough to need no allocation
  }
}

}  // namespace torvu
