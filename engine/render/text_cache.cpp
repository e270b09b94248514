#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"

namespace torvu {

namespace {
constexpr std::uint64_t kUnusedFramesBeforeRelease = 120;
constexpr int kLargestPixelSize = 512;

int AlignFlag(TextAlign align) {
  switch (align) {
    case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Left: break;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}
}  // namespace

struct TextCache::FontHandle {
  TTF_Font* font = nullptr;  // null: the file could not be opened
  ~FontHandle() {
    if (font) TTF_CloseFont(font);
  }
};

TextCache::TextCache() = default;

TextCache::~TextCache() {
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

TextCache::FontHandle* TextCache::Font(const std::filesystem::path& file, int pixelSize) {
  FontKey key{file.string(), pixelSize};
  auto& handle = fonts_[key];
  if (handle) return handle.get();
  handle = std::make_unique<FontHandle>();
  handle->font = TTF_OpenFont(key.first.c_str(), pixelSize);
  if (!handle->font) Log::Error("font " + key.first + " cannot be opened: " + TTF_GetError());
  return handle.get();
}

const GlTexture* TextCache::Get(const std::filesystem::path& font, int pixelSize, const std::string& text,
                                int wrapWidth, TextAlign align) {
  if (!started_ || text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  TextKey key{font.string(), pixelSize, text, wrapWidth, static_cast<int>(align)};
  if (auto found = texts_.find(key); found != texts_.end()) {
    found->second.lastUsed = frame_;
    return found->second.texture ? &found->second.texture : nullptr;
  }
  Entry& entry = texts_[key];
  entry.lastUsed = frame_;
  FontHandle* handle = Font(font, pixelSize);
  if (!handle->font) return nullptr;
  TTF_SetFontWrappedAlign(handle->font, AlignFlag(align));
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(handle->font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
  if (!surface) {
    Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return nullptr;
  SDL_LockSurface(rgba);
  entry.texture = GlTexture::FromPixels(rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels), false,
                                        rgba->pitch);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return entry.texture ? &entry.texture : nullptr;
}

void TextCache::EndFrame() {
  ++frame_;
  std::erase_if(texts_, [&](const auto& item) { return frame_ - item.second.lastUsed > kUnusedFramesBeforeRelease; });
}

}  // namespace torvu
