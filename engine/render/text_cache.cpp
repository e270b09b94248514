/*
 * Turns text into textures: a request is fitted into its box, split into runs of one font each,
 * drawn run by run with SDL_ttf and merged into one white picture whose alpha holds the letters.
 * Get looks the finished texture up by what shapes the picture and calls Draw only on a miss;
 * EndFrame counts frames and drops textures long unused. Fonts are opened once per file and size
 * and shared by all texts. Init must succeed first: before it, drawing and layout return empty
 * results.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/asset_files.h"
#include "engine/core/log.h"
#include "engine/render/font_fallback.h"

namespace torvu {

namespace {
// Counted in EndFrame calls: two seconds at 60 frames a second.
constexpr std::uint64_t kUnusedFramesBeforeRelease = 120;
constexpr int kLargestPixelSize = 512;

// The share of the free width that goes to the left of a line.
float AlignShare(TextAlign align) {
  switch (align) {
    case TextAlign::Center: return 0.5f;
    case TextAlign::Right: return 1;
    case TextAlign::Left: break;
  }
  return 0;
}

bool In(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Letters that join or combine with their neighbours, so a word stays in one font.
bool IsArabic(char32_t c) {
  return In(c, 0x0600, 0x06FF) || In(c, 0x0750, 0x077F) || In(c, 0x08A0, 0x08FF) || In(c, 0xFB50, 0xFDFF) ||
         In(c, 0xFE70, 0xFEFF);
}
bool IsDevanagari(char32_t c) { return In(c, 0x0900, 0x097F) || In(c, 0xA8E0, 0xA8FF) || In(c, 0x1CD0, 0x1CFF); }
// Combining marks and variation selectors: they go with the letter before them.
bool IsMark(char32_t c) {
  return In(c, 0x0300, 0x036F) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) ||
         In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F);
}
// Characters no font needs a glyph for (joiners, marks of direction, variation selectors).
bool IsIgnorable(char32_t c) {
  return In(c, 0x200B, 0x200F) || In(c, 0x2060, 0x2064) || In(c, 0xFE00, 0xFE0F) || c == 0xFEFF;
}
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000; }
// Scripts whose words are kept together; with Other, each character may take a font of its own.
enum class Script { Other, Arabic, Devanagari };
Script ScriptOf(char32_t c) {
  if (IsArabic(c)) return Script::Arabic;
  if (IsDevanagari(c)) return Script::Devanagari;
  return Script::Other;
}

// One character of a line and the font it is drawn in.
struct Unit {
  char32_t c;
  // A view into the decoded text, which must outlive the units.
  std::string_view bytes;
  std::size_t font = 0;
};

// UTF-8 to characters; an invalid byte becomes U+FFFD on its own.
std::vector<Unit> Decode(std::string_view text) {
  std::vector<Unit> units;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The leading bits give the length, and 0 marks a byte that cannot start a character. For the
    // bytes C3 A9 the length is 2, c starts as 0x03 and becomes 0x03 << 6 | 0x29 = 0xE9.
    std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    char32_t c = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
    // Checked before the loop reads on, so a text cut off in the middle of a character is not read
    // past its end.
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {
      // The unit keeps the byte itself, so the units' bytes joined together still give the whole
      // text.
      units.push_back({0xFFFD, text.substr(i, 1)});
      ++i;
      continue;
    }
    units.push_back({c, text.substr(i, length)});
    i += length;
  }
  return units;
}

// A font that did not open provides nothing. Ignorable characters count as present, so that a
// joiner does not push its word into another font.
bool Provides(TTF_Font* font, char32_t c) { return font && (IsIgnorable(c) || TTF_GlyphIsProvided32(font, c) != 0); }

// The first font that has every character of units[begin, end), or `fonts.size()`.
std::size_t FirstCovering(const std::vector<TTF_Font*>& fonts, const std::vector<Unit>& units, std::size_t begin,
                          std::size_t end) {
  for (std::size_t f = 0; f < fonts.size(); ++f) {
    bool all = true;
    for (std::size_t i = begin; i < end && all; ++i) all = Provides(fonts[f], units[i].c);
    if (all) return f;
  }
  return fonts.size();
}

// Gives each character its font: see TextCache::Runs.
void ChooseFonts(const std::vector<TTF_Font*>& fonts, std::vector<Unit>& units) {
  // The first font that opened takes the characters that no font has.
  std::size_t usable = 0;
  while (usable < fonts.size() && !fonts[usable]) ++usable;
  for (std::size_t begin = 0; begin < units.size();) {
    char32_t c = units[begin].c;
    std::size_t end = begin + 1;
    if (IsSpace(c)) {
      // A space stays in the font of the character before it where that font has one, so that "a
      // b" remains one run.
      if (begin > 0 && Provides(fonts[units[begin - 1].font], c)) {
        units[begin].font = units[begin - 1].font;
        begin = end;
        continue;
      }
    } else if (Script script = ScriptOf(c); script != Script::Other) {
      // A word is taken as a whole, with its marks and joiners, so that its letters can still
      // connect within one run.
      while (end < units.size() && (ScriptOf(units[end].c) == script || IsIgnorable(units[end].c) || IsMark(units[end].c)))
        ++end;
    } else {
      while (end < units.size() && (IsMark(units[end].c) || IsIgnorable(units[end].c))) ++end;
    }
    std::size_t font = FirstCovering(fonts, units, begin, end);
    for (std::size_t i = begin; i < end; ++i) {
      std::size_t own = font;
      // No font has the whole stretch, so each character looks for its own, even if that splits a
      // word.
      if (own == fonts.size()) own = FirstCovering(fonts, units, i, i + 1);
      units[i].font = own == fonts.size() ? usable : own;
    }
    begin = end;
  }
}

// Neighbouring characters in one font joined; the bytes of one line are contiguous.
std::vector<TextRun> Join(const std::vector<Unit>& units, std::size_t begin, std::size_t end) {
  std::vector<TextRun> runs;
  for (std::size_t i = begin; i < end; ++i) {
    if (runs.empty() || runs.back().font != units[i].font) runs.push_back({"", units[i].font});
    runs.back().text += units[i].bytes;
  }
  return runs;
}

bool HasDevanagari(std::string_view text) {
  std::vector<Unit> units = Decode(text);
  return std::any_of(units.begin(), units.end(), [](const Unit& u) { return IsDevanagari(u.c); });
}

// Devanagari is shaped by HarfBuzz inside SDL_ttf (conjuncts, vowel signs
// before their consonant); every other run keeps SDL_ttf's default script.
void UseScriptOf(TTF_Font* font, std::string_view text) {
  bool devanagari = HasDevanagari(text);
  // The script stays set on the font, which other texts share, so it is set again before each
  // measurement and drawing; otherwise a Latin run could inherit "Deva".
  if (TTF_SetFontScriptName(font, devanagari ? "Deva" : "Zzzz") != 0 && devanagari) {
    static bool told = false;
    if (!told) Log::Error("SDL_ttf has no HarfBuzz: Devanagari is drawn letter by letter, without its conjuncts");
    told = true;
  }
}

int Advance(const std::vector<TTF_Font*>& fonts, const std::vector<TextRun>& runs) {
  int width = 0;
  for (const TextRun& run : runs) {
    int w = 0, h = 0;
    UseScriptOf(fonts[run.font], run.text);
    // Whole pixels are added run by run, as Draw advances; a run that cannot be measured adds
    // nothing.
    if (TTF_SizeUTF8(fonts[run.font], run.text.c_str(), &w, &h) == 0) width += w;
  }
  return width;
}

// The surface's pixels in RGBA order, or empty pixels.
TextPixels PixelsOf(SDL_Surface* surface) {
  TextPixels pixels;
  if (!surface) return pixels;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed whether or not the conversion worked: the caller gives the surface away.
  SDL_FreeSurface(surface);
  if (!rgba) return pixels;
  SDL_LockSurface(rgba);
  pixels.width = rgba->w;
  pixels.height = rgba->h;
  pixels.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  // Copied row by row, because SDL may pad its rows while TextPixels holds width * 4 bytes for
  // each.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return pixels;
}

}  // namespace

// One font file at one pixel size. A failed opening is kept as well, so that it is tried and
// logged once per size.
struct TextCache::FontHandle {
  TTF_Font* font = nullptr;  // null: the file could not be opened
  // An asset font's bytes, which SDL_ttf reads from for as long as the font is open.
  std::shared_ptr<const std::string> bytes;
  // This body runs before the members are destroyed, so the font is closed while its bytes still
  // exist.
  ~FontHandle() {
    if (font) TTF_CloseFont(font);
  }
};

TextCache::TextCache() = default;

TextCache::~TextCache() {
  // Members are destroyed only after this body, which would close the fonts after TTF_Quit; hence
  // they are cleared by hand first.
  texts_.clear();
  fonts_.clear();
  if (started_) TTF_Quit();
}

bool TextCache::Init(std::string* error) {
  if (TTF_Init() != 0) {
    *error = std::string("no font library: ") + TTF_GetError();
    return false;
  }
  started_ = true;
  return true;
}

const std::filesystem::path& TextCache::DefaultFont() {
  // Searched for once per process, since each search loads fontconfig and its list of fonts; an
  // empty result is kept too.
  static const std::filesystem::path font = FindDefaultFont();
  return font;
}

void TextCache::SetFallbackFonts(FontChain fonts) {
  fallbacks_ = std::move(fonts);
  // Chains and finished texts were made with the old fallbacks. Open fonts stay, as they depend on
  // file and size alone.
  chains_.clear();
  texts_.clear();
}

FontChain TextCache::ChainFor(const std::filesystem::path& font) const {
  // The order is the order of preference: the requested font, the default, then the fallbacks. A
  // file already in the chain is left out, as it could not cover what it lacked before.
  FontChain chain{font};
  auto add = [&](const std::filesystem::path& file) {
    if (std::find(chain.begin(), chain.end(), file) == chain.end()) chain.push_back(file);
  };
  add(DefaultFont());
  for (const auto& file : fallbacks_) add(file);
  return chain;
}

const TextCache::Chain& TextCache::ChainOf(const std::filesystem::path& font) {
  Chain& chain = chains_[font.string()];
  // A finished chain holds at least the requested font, so an empty one is new. Its key lists the
  // paths of all its files and stands for the chain in the keys of the texts.
  if (chain.files.empty()) {
    chain.files = ChainFor(font);
    for (const auto& file : chain.files) chain.key += file.string() + '\n';
  }
  return chain;
}

std::shared_ptr<const std::string> TextCache::AssetFontBytes(const std::string& path, std::string* error) {
  auto& bytes = assetFonts_[path];
  // The bytes are shared by the handles of all sizes. A failed read leaves the entry null, so
  // another size tries again.
  if (bytes) return bytes;
  auto read = std::make_shared<std::string>();
  if (!AssetFiles::Read(path, read.get(), error)) return nullptr;
  bytes = std::move(read);
  return bytes;
}

TextCache::FontHandle* TextCache::Font(const std::filesystem::path& file, int pixelSize) {
  FontKey key{file.string(), pixelSize};
  auto& handle = fonts_[key];
  if (handle) return handle.get();
  // Stored before the file is opened, so that the early returns below leave an entry behind too.
  handle = std::make_unique<FontHandle>();
  // Absolute paths are files of the machine, such as those fontconfig finds; the others are read
  // as assets.
  if (file.is_absolute()) {
    handle->font = TTF_OpenFont(key.first.c_str(), pixelSize);
    if (!handle->font) Log::Error("font " + key.first + " cannot be opened: " + TTF_GetError());
    return handle.get();
  }
  std::string error;
  handle->bytes = AssetFontBytes(key.first, &error);
  if (!handle->bytes) {
    Log::Error("font cannot be opened: " + error);
    return handle.get();
  }
  SDL_RWops* stream = SDL_RWFromConstMem(handle->bytes->data(), static_cast<int>(handle->bytes->size()));
  // With freesrc set, SDL_ttf closes the stream itself, also when opening fails.
  handle->font = stream ? TTF_OpenFontRW(stream, /*freesrc=*/1, pixelSize) : nullptr;
  if (!handle->font)
    Log::Error("font " + AssetFiles::Shown(key.first) + " cannot be opened: " + TTF_GetError());
  return handle.get();
}

std::vector<TextCache::FontHandle*> TextCache::Handles(const FontChain& chain, int pixelSize) {
  std::vector<FontHandle*> handles;
  for (const auto& file : chain) handles.push_back(Font(file, pixelSize));
  return handles;
}

std::vector<TextRun> TextCache::Runs(const FontChain& chain, int pixelSize, std::string_view text) {
  if (!started_) return {};
  std::vector<TTF_Font*> fonts;
  for (FontHandle* handle : Handles(chain, std::clamp(pixelSize, 1, kLargestPixelSize))) fonts.push_back(handle->font);
  std::vector<Unit> units = Decode(text);
  ChooseFonts(fonts, units);
  return Join(units, 0, units.size());
}

// Measures lines with the fonts of a chain at any size, as Draw draws them:
// the lines of a text as far apart as the tallest font the text uses asks.
class TextCache::Measure final : public TextMeasure {
 public:
  Measure(TextCache& cache, const FontChain& chain, std::string_view text) : cache_(cache), chain_(chain), text_(text) {}

  std::vector<TTF_Font*> Fonts(int pixelSize) {
    std::vector<TTF_Font*> fonts;
    for (FontHandle* handle : cache_.Handles(chain_, pixelSize)) fonts.push_back(handle->font);
    return fonts;
  }

  // No font of the chain opened: nothing can be measured, nor drawn.
  static bool NoneOpen(const std::vector<TTF_Font*>& fonts) {
    return std::none_of(fonts.begin(), fonts.end(), [](TTF_Font* font) { return font != nullptr; });
  }

  float LineWidth(std::string_view line, int pixelSize) override {
    std::vector<TTF_Font*> fonts = Fonts(pixelSize);
    // Without an open font, the indices that ChooseFonts gives would lie past the end of `fonts`.
    if (NoneOpen(fonts)) return 0;
    std::vector<Unit> units = Decode(line);
    ChooseFonts(fonts, units);
    return static_cast<float>(Advance(fonts, Join(units, 0, units.size())));
  }
  float LineSpacing(int pixelSize) override { return static_cast<float>(MetricsAt(pixelSize).lineSkip); }
  float LineHeight(int pixelSize) override {
    const Metrics& metrics = MetricsAt(pixelSize);
    return static_cast<float>(metrics.ascent + metrics.descent);
  }

  struct Metrics {
    // In pixels; descent is positive here, where SDL_ttf reports it as negative.
    int ascent = 0, descent = 0, lineSkip = 0;
  };
  // Measured over the whole text and not a single line, so that all lines are equally far apart,
  // and kept for each size.
  const Metrics& MetricsAt(int pixelSize) {
    auto [found, added] = metrics_.try_emplace(pixelSize);
    if (!added) return found->second;
    Metrics& metrics = found->second;
    std::vector<TTF_Font*> fonts = Fonts(pixelSize);
    if (NoneOpen(fonts)) return metrics;
    std::vector<Unit> units = Decode(text_);
    ChooseFonts(fonts, units);
    for (const Unit& unit : units) {
      TTF_Font* font = fonts[unit.font];
      if (!font) continue;
      // Each maximum is taken on its own: fonts with ascent and descent 20 and 5, and 16 and 8,
      // give 20 and 8, so neither is cut.
      metrics.ascent = std::max(metrics.ascent, TTF_FontAscent(font));
      metrics.descent = std::max(metrics.descent, -TTF_FontDescent(font));
      metrics.lineSkip = std::max(metrics.lineSkip, TTF_FontLineSkip(font));
    }
    if (metrics.ascent + metrics.descent == 0) {  // empty text: the first font that opened
      for (TTF_Font* font : fonts)
        if (font) {
          metrics = {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
          break;
        }
    }
    // The skip of one font may be too small for a mix: with ascent 20, descent 8 and a skip of 26,
    // lines are set 28 apart and do not overlap.
    metrics.lineSkip = std::max(metrics.lineSkip, metrics.ascent + metrics.descent);
    return metrics;
  }

 private:
  // References and a view: the cache, chain and text must outlive this object, which Layout and
  // Draw keep only for the length of a call.
  TextCache& cache_;
  const FontChain& chain_;
  std::string_view text_;
  std::map<int, Metrics> metrics_;
};

namespace {
TextBox BoxOf(const TextRequest& request, int largest) {
  TextBox box;
  box.width = static_cast<float>(std::max(request.boxWidth, 0));
  box.height = static_cast<float>(std::max(request.boxHeight, 0));
  box.pixelSize = std::clamp(request.pixelSize, 1, largest);
  // Without a least size both sizes are equal. A pixel size of 24 with a least size of 12 gives 24
  // and 12; with 0 or 30 it gives 24 and 24.
  box.minPixelSize = request.minPixelSize > 0 ? std::clamp(request.minPixelSize, 1, box.pixelSize) : box.pixelSize;
  return box;
}
}  // namespace

TextLines TextCache::Layout(const FontChain& chain, const TextRequest& request) {
  if (!started_ || chain.empty()) return {};
  Measure measure(*this, chain, request.text);
  // The same box and measuring as in Draw, so that the lines reported are those drawn.
  return FitText(request.text, BoxOf(request, kLargestPixelSize), measure);
}

TextPixels TextCache::Draw(const FontChain& chain, const TextRequest& request) {
  if (!started_ || request.text.empty() || chain.empty()) return {};
  Measure measure(*this, chain, request.text);
  if (Measure::NoneOpen(measure.Fonts(BoxOf(request, kLargestPixelSize).pixelSize))) return {};
  TextLines laid = FitText(request.text, BoxOf(request, kLargestPixelSize), measure);
  // The layout may have settled on another size than the one requested, so the fonts are fetched
  // and checked again.
  std::vector<TTF_Font*> fonts = measure.Fonts(laid.pixelSize);
  if (Measure::NoneOpen(fonts)) return {};
  const Measure::Metrics& metrics = measure.MetricsAt(laid.pixelSize);

  // Each line's runs side by side on the line's baseline.
  struct Placed {
    TextPixels pixels;
    // The top left corner; x counts from the line's own start, before alignment.
    int x, y;
  };
  struct Line {
    std::vector<Placed> pieces;
    int advance = 0;
  };
  std::vector<Line> lines;
  int width = 0;
  for (const std::string& text : laid.lines) {
    Line& line = lines.emplace_back();
    // With ascent 20 and a skip of 28, the baselines lie at 20, 48 and 76.
    int baseline = static_cast<int>(lines.size() - 1) * metrics.lineSkip + metrics.ascent;
    std::vector<Unit> units = Decode(text);
    ChooseFonts(fonts, units);
    for (const TextRun& run : Join(units, 0, units.size())) {
      TTF_Font* font = fonts[run.font];
      if (!font) continue;
      UseScriptOf(font, run.text);
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0 || w <= 0) continue;
      // Drawn in white, so that one texture serves every tint and Get needs no colour in its key.
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!surface) {
        Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
        continue;
      }
      // A surface's top lies its font's ascent above the baseline: at baseline 20, a font with
      // ascent 16 starts at y 4, so fonts of different heights line up.
      line.pieces.push_back({PixelsOf(surface), line.advance, baseline - TTF_FontAscent(font)});
      line.advance += w;
    }
    width = std::max(width, line.advance);
  }
  int height = static_cast<int>(lines.size() - 1) * metrics.lineSkip + metrics.ascent + metrics.descent;
  if (width <= 0 || height <= 0) return {};

  TextPixels out;
  out.width = width;
  out.height = height;
  // Transparent pixels are white as well: linear filtering mixes neighbouring colours, and black
  // ones would leave dark rims around the letters.
  out.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 0;
  for (const Line& line : lines) {
    // Lines move within the widest one: at width 100, a line of 60 shifts by 20 when centred and
    // by 40 when aligned right.
    int shift = static_cast<int>(static_cast<float>(width - line.advance) * AlignShare(request.align));
    for (const Placed& piece : line.pieces)
      for (int y = 0; y < piece.pixels.height; ++y) {
        int ty = piece.y + y;
        // A surface may reach beyond the measured picture; what lies outside is cut.
        if (ty < 0 || ty >= height) continue;
        for (int x = 0; x < piece.pixels.width; ++x) {
          int tx = shift + piece.x + x;
          if (tx < 0 || tx >= width) continue;
          std::uint8_t alpha = piece.pixels.rgba[(static_cast<std::size_t>(y) * piece.pixels.width + x) * 4 + 3];
          std::uint8_t& target = out.rgba[(static_cast<std::size_t>(ty) * width + tx) * 4 + 3];
          // The larger alpha wins where runs overlap, so that a transparent edge does not erase
          // the end of the run before it.
          target = std::max(target, alpha);
        }
      }
  }
  return out;
}

// The pointer lasts until EndFrame or SetFallbackFonts drops the entry. Asking again each frame
// also keeps the text from being released.
const GlTexture* TextCache::Get(const std::filesystem::path& font, const TextRequest& request) {
  if (!started_ || request.text.empty()) return nullptr;
  const Chain& chain = ChainOf(font);
  TextBox box = BoxOf(request, kLargestPixelSize);
  // Built from the values after clamping: sizes 600 and 900 without a least size both become 512
  // and share one entry.
  TextKey key{chain.key,
              box.pixelSize,
              box.minPixelSize,
              request.text,
              static_cast<int>(box.width),
              static_cast<int>(box.height),
              static_cast<int>(request.align)};
  if (auto found = texts_.find(key); found != texts_.end()) {
    found->second.lastUsed = frame_;
    return found->second.texture ? &found->second.texture : nullptr;
  }
  // Made before drawing, so that a text that cannot be drawn is remembered as an empty texture and
  // not tried again while it stays in use.
  Entry& entry = texts_[key];
  entry.lastUsed = frame_;
  TextPixels pixels = Draw(chain.files, request);
  if (pixels.rgba.empty()) return nullptr;
  entry.texture = GlTexture::FromPixels(pixels.width, pixels.height, pixels.rgba.data(), pixels.width * 4);
  return entry.texture ? &entry.texture : nullptr;
}

void TextCache::EndFrame() {
  ++frame_;
  // A text last used at frame 10 is still kept when the count reaches 130 and goes at 131.
  std::erase_if(texts_, [&](const auto& item) { return frame_ - item.second.lastUsed > kUnusedFramesBeforeRelease; });
}

}  // namespace torvu
