#pragma once
// Text drawn by SDL_ttf from TrueType fonts, kept as textures: white glyphs
// on a clear ground, tinted when drawn. UTF-8 in reading order (Arabic-script
// text arrives joined into its presentation forms), fitted to a label's box
// by the engine's text layout (engine/ui/text_layout.h) with these fonts'
// metrics, each line then in display order. A label's font comes first in a
// chain of fonts: each run of text is drawn in the first font of the chain
// that has its glyphs (DejaVu Sans, then the fallbacks for Chinese and
// Japanese, Devanagari and Urdu), the runs on one baseline per line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/gl_texture.h"
#include "engine/ui/text_layout.h"

namespace torvu {

enum class TextAlign { Left, Center, Right };

// Font files, the first tried first. An absolute path is a font of the
// system's (the default one, the fallbacks fontconfig finds), opened from its
// file; a relative one is an asset path (a label's own font), its bytes read
// through AssetFiles.
using FontChain = std::vector<std::filesystem::path>;

// Part of a line drawn in one font: `font` indexes the chain.
struct TextRun {
  std::string text;
  std::size_t font = 0;
  bool operator==(const TextRun&) const = default;
};

// What a label asks for: its text fitted to its box at the largest size from
// `pixelSize` down to `minPixelSize` (0: no smaller than asked) at which it fits.
struct TextRequest {
  std::string text;
  int pixelSize = 14;
  int minPixelSize = 0;
  int boxWidth = 0;   // 0: lines break only where the text breaks them
  int boxHeight = 0;  // 0: any number of lines
  TextAlign align = TextAlign::Left;
};

// White pixels whose alpha is the glyphs' coverage, rows from the top, RGBA.
struct TextPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class TextCache {
 public:
  // The typeface of labels that name none: the machine's sans-serif, found
  // through fontconfig once (FindDefaultFont).
  static const std::filesystem::path& DefaultFont();

  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Starts the font library; false with the reason.
  bool Init(std::string* error);
  // The fonts tried, in order, after a label's font and the default one.
  void SetFallbackFonts(FontChain fonts);
  // `font`, the default font and the fallbacks, each once.
  FontChain ChainFor(const std::filesystem::path& font) const;

  // One line of `text` split into runs: each character goes to the first font
  // of `chain` that has it (to the first font when none has), an Arabic or
  // Devanagari word and a letter with its combining marks to the first font
  // that has all of them, spaces to the run before; neighbours in one font
  // are one run.
  std::vector<TextRun> Runs(const FontChain& chain, int pixelSize, std::string_view text);
  // The request's lines and size, measured with `chain`'s fonts as Draw draws them.
  TextLines Layout(const FontChain& chain, const TextRequest& request);
  // The request's text drawn as Layout lays it out, each line aligned within
  // the block; empty pixels for empty text or when no font could be opened.
  TextPixels Draw(const FontChain& chain, const TextRequest& request);

  // The texture of the request drawn with ChainFor(font). Null for empty text
  // or when no font could be opened (logged once per font).
  const GlTexture* Get(const std::filesystem::path& font, const TextRequest& request);
  // Ends a frame: texts unused for a while give their textures back.
  void EndFrame();

  std::size_t cachedTextCount() const { return texts_.size(); }

 private:
  struct FontHandle;
  using FontKey = std::pair<std::string, int>;
  // The chain's files joined, the sizes, the text, the box, the alignment.
  using TextKey = std::tuple<std::string, int, int, std::string, int, int, int>;
  struct Entry {
    GlTexture texture;
    std::uint64_t lastUsed = 0;
  };
  struct Chain {
    FontChain files;
    std::string key;
  };
  FontHandle* Font(const std::filesystem::path& file, int pixelSize);
  // The bytes of a font among the assets, read once; null when they cannot be read.
  std::shared_ptr<const std::string> AssetFontBytes(const std::string& path, std::string* error);
  const Chain& ChainOf(const std::filesystem::path& font);
  std::vector<FontHandle*> Handles(const FontChain& chain, int pixelSize);
  class Measure;

  bool started_ = false;
  FontChain fallbacks_;
  std::map<std::string, Chain> chains_;
  std::map<FontKey, std::unique_ptr<FontHandle>> fonts_;
  std::map<std::string, std::shared_ptr<const std::string>> assetFonts_;
  std::map<TextKey, Entry> texts_;
  std::uint64_t frame_ = 0;
};

}  // namespace torvu
