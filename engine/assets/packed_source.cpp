/*
 * Writes and reads asset packs. Pack turns any source into the bytes of one pack, while Open reads
 * such a pack's index back and refuses it at the first entry that breaks a rule. The source Open
 * returns keeps only the checked index in memory; Read looks a path up there, then fetches the
 * bytes through a stream of its own. Because the index never changes after Open, lookups need no
 * lock.
 */
#include "engine/assets/packed_source.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string_view>

#include "engine/assets/asset_files.h"

namespace torvu {

namespace {
constexpr std::string_view kMagic = "TORVUPK1";
constexpr std::size_t kLongestPath = 4096;
// The bytes an index entry takes besides its path: length, offset and size.
constexpr std::uint64_t kEntryNumbers = 4 + 8 + 8;

// Lowest byte first: 258 in four bytes is written as 02 01 00 00.
void PutNumber(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Reads the index from the pack's first bytes, checking each number against the pack's size.
class IndexReader {
 public:
  IndexReader(std::istream& in, std::uint64_t packSize) : in_(in), packSize_(packSize) {}

  bool Number(int bytes, std::uint64_t* value) {
    unsigned char raw[8] = {};
    if (!in_.read(reinterpret_cast<char*>(raw), bytes)) return false;
    *value = 0;
    // Starts from the last byte, the highest one, so 02 01 00 00 gives 258 again whatever the
    // machine's own byte order. `bytes` may be at most 8, the size of `raw`.
    for (int i = bytes - 1; i >= 0; --i) *value = (*value << 8) | raw[i];
    return true;
  }
  bool Text(std::size_t length, std::string* text) {
    text->resize(length);
    return static_cast<bool>(in_.read(text->data(), static_cast<std::streamsize>(length)));
  }
  std::uint64_t packSize() const { return packSize_; }

 private:
  std::istream& in_;
  std::uint64_t packSize_;
};
}  // namespace

// The shown name is taken from file_, not from the moved-from parameter, so file_ must stay
// declared before shownName_.
PackedSource::PackedSource(std::filesystem::path file, std::map<std::string, Entry> entries)
    : file_(std::move(file)), shownName_(file_.filename().generic_string()), entries_(std::move(entries)) {}

std::shared_ptr<PackedSource> PackedSource::Open(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return nullptr;
  };
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return fail("cannot be read");
  const std::streamoff size = in.tellg();
  if (size < 0) return fail("cannot be read");
  in.seekg(0);
  IndexReader reader(in, static_cast<std::uint64_t>(size));
  std::string magic;
  if (!reader.Text(kMagic.size(), &magic) || magic != kMagic) return fail("is not a torvu asset pack");
  std::uint64_t count = 0;
  if (!reader.Number(4, &count)) return fail("the pack ends inside its index");
  // Even an entry with an empty path takes 20 bytes, so a 100-byte pack can't name more than 5
  // files. A wild count is refused before the loop starts.
  if (count > reader.packSize() / kEntryNumbers) return fail("the index names more files than the pack can hold");
  std::map<std::string, Entry> entries;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string which = "index entry " + std::to_string(i) + ": ";
    std::uint64_t length = 0;
    std::string path, normal, why;
    Entry entry;
    // The length is checked before Text resizes its string, so a damaged index can't ask for a
    // huge allocation.
    if (!reader.Number(4, &length) || length > kLongestPath || !reader.Text(length, &path) ||
        !reader.Number(8, &entry.offset) || !reader.Number(8, &entry.size))
      return fail(which + "the pack ends inside its index");
    // Lookups compare paths exactly, so a path stored in another spelling than its normal one
    // would not be found. An empty `why` means the path could be normalised but came out
    // different.
    if (!AssetFiles::Normalize(path, &normal, &why) || normal != path)
      return fail(which + (why.empty() ? "path '" + path + "' is not written plainly" : why));
    // Subtracting avoids offset + size, which could wrap around. In a 100-byte pack, offset 90
    // with size 20 fails because only 10 bytes are left.
    if (entry.offset > reader.packSize() || entry.size > reader.packSize() - entry.offset)
      return fail(which + "'" + path + "' lies past the pack's end");
    if (!entries.emplace(path, entry).second) return fail(which + "'" + path + "' is in the pack twice");
  }
  // The constructor is private, so make_shared can't call it.
  return std::shared_ptr<PackedSource>(new PackedSource(file, std::move(entries)));
}

bool PackedSource::Pack(const AssetSource& source, std::string* bytes, std::string* error) {
  const std::vector<std::string> paths = source.Files("");
  std::vector<std::string> contents(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (!source.Read(paths[i], &contents[i], kWhole, error)) return false;
  if (paths.size() > std::numeric_limits<std::uint32_t>::max()) {
    if (error) *error = "too many files for one pack";
    return false;
  }
  // The contents start right after the index, whose length must be known before the first entry is
  // written. A single file "a.json" gives 8 + 4 + 20 + 6, so its bytes start at 38.
  std::uint64_t offset = kMagic.size() + 4;
  for (const std::string& path : paths) offset += kEntryNumbers + path.size();
  bytes->assign(kMagic);
  PutNumber(*bytes, paths.size(), 4);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    PutNumber(*bytes, paths[i].size(), 4);
    bytes->append(paths[i]);
    PutNumber(*bytes, offset, 8);
    PutNumber(*bytes, contents[i].size(), 8);
    offset += contents[i].size();
  }
  // Must keep the order of the index loop, since each offset there assumes the contents before it
  // are already laid down.
  for (const std::string& content : contents) bytes->append(content);
  return true;
}

bool PackedSource::Read(const std::string& path, std::string* bytes, std::size_t most, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = Shown(path) + ": " + why;
    return false;
  };
  auto found = entries_.find(path);
  if (found == entries_.end()) return fail("not in the pack");
  const Entry& entry = found->second;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return fail("the pack cannot be read");
  in.seekg(static_cast<std::streamoff>(entry.offset));
  // The minimum is taken in 64 bits before narrowing, and kWhole is large enough to leave the
  // entry's size in force.
  bytes->resize(static_cast<std::size_t>(std::min<std::uint64_t>(entry.size, most)));
  if (!in.read(bytes->data(), static_cast<std::streamsize>(bytes->size()))) {
    bytes->clear();
    return fail("the pack ends before the file does");
  }
  return true;
}

bool PackedSource::Exists(const std::string& path) const { return entries_.count(path) != 0; }

std::vector<std::string> PackedSource::Files(const std::string& folder) const {
  // The added slash keeps "scenes" from matching "scenes2/a.json". The map is sorted, so paths
  // sharing the prefix stand together and the loop can stop at the first that doesn't; an empty
  // prefix matches them all.
  std::string prefix = folder;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> files;
  for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix); ++it)
    files.push_back(it->first);
  return files;
}

std::string PackedSource::Shown(const std::string& path) const {
  return path.empty() ? shownName_ : shownName_ + "/" + path;
}

}  // namespace torvu
