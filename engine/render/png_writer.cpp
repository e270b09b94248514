#include "engine/render/png_writer.h"

#include <array>

#include "engine/platform/data_folder.h"

namespace torvu {

namespace {
constexpr std::size_t kMaxStoredBlock = 65535;

const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string typed(type);
  typed.append(data);
  out.append(typed);
  PutBigEndian(out, Crc32(typed));
}

// Each row starts with filter type 0 (none).
std::string Scanlines(int width, int height, const std::uint8_t* rgba) {
  std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::string raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');
    raw.append(reinterpret_cast<const char*>(rgba + rowBytes * static_cast<std::size_t>(y)), rowBytes);
  }
  return raw;
}

std::string StoredZlibStream(std::string_view raw) {
  std::string out{'\x78', '\x01'};  // deflate, 32 KiB window, no preset dictionary
  std::size_t offset = 0;
  do {
    std::size_t length = std::min(kMaxStoredBlock, raw.size() - offset);
    bool last = offset + length == raw.size();
    out.push_back(last ? '\x01' : '\x00');
    auto len16 = static_cast<std::uint16_t>(length);
    auto nlen16 = static_cast<std::uint16_t>(~len16);
    out.push_back(static_cast<char>(len16 & 0xFF));
    out.push_back(static_cast<char>(len16 >> 8));
    out.push_back(static_cast<char>(nlen16 & 0xFF));
    out.push_back(static_cast<char>(nlen16 >> 8));
    out.append(raw.substr(offset, length));
    offset += length;
  } while (offset < raw.size());
  PutBigEndian(out, Adler32(raw));
  return out;
}
}  // namespace

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
  const auto& table = CrcTable();
  crc = ~crc;
  for (char byte : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(std::string_view bytes, std::uint32_t adler) {
  constexpr std::uint32_t kModulus = 65521;
  std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
  for (char byte : bytes) {
    a = (a + static_cast<std::uint8_t>(byte)) % kModulus;
    b = (b + a) % kModulus;
  }
  return (b << 16) | a;
}

std::string EncodePng(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return {};
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header.append({'\x08', '\x06', '\x00', '\x00', '\x00'});  // 8 bits, RGBA, deflate, no filter set, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlibStream(Scanlines(width, height, rgba)));
  PutChunk(png, "IEND", {});
  return png;
}

bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
              std::string* error) {
  std::string png = EncodePng(width, height, rgba);
  if (png.empty()) {
    if (error) *error = "no picture to write (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  return DataFolder::WriteFileAtomic(file, png, error);
}

}  // namespace torvu
