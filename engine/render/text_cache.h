#pragma once
// Text drawn by SDL_ttf from a TrueType font, kept as textures: white glyphs
// on a clear ground, tinted when drawn. UTF-8 in display order (Latin,
// Cyrillic and the Arabic presentation forms all come from DejaVu Sans).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/gl_texture.h"

namespace torvu {

enum class TextAlign { Left, Center, Right };

class TextCache {
 public:
  // The typeface of labels that name none.
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Starts the font library; false with the reason.
  bool Init(std::string* error);
  // The texture of `text` at `pixelSize`, its lines broken to fit `wrapWidth`
  // pixels (0: one line per line break) and aligned within the block. Null for
  // empty text or when no font could be opened (logged once per font).
  const GlTexture* Get(const std::filesystem::path& font, int pixelSize, const std::string& text, int wrapWidth,
                       TextAlign align);
  // Ends a frame: texts unused for a while give their textures back.
  void EndFrame();

  std::size_t cachedTextCount() const { return texts_.size(); }

 private:
  struct FontHandle;
  using FontKey = std::pair<std::string, int>;
  using TextKey = std::tuple<std::string, int, std::string, int, int>;
  struct Entry {
    GlTexture texture;
    std::uint64_t lastUsed = 0;
  };
  FontHandle* Font(const std::filesystem::path& file, int pixelSize);

  bool started_ = false;
  std::map<FontKey, std::unique_ptr<FontHandle>> fonts_;
  std::map<TextKey, Entry> texts_;
  std::uint64_t frame_ = 0;
};

}  // namespace torvu
