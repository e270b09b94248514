/*
 * Asks fontconfig for fonts by the characters they must hold, not by name alone. A need becomes a
 * pattern that the machine's fonts are ranked against, and the first candidate that passes the
 * checks and covers the whole sample is taken. Both public functions load a fontconfig
 * configuration of their own and destroy it before they return, so only file paths leave.
 */
#include "engine/render/font_fallback.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace torvu {

namespace {

struct Need {
  const char* what;
  const char* family;  // the family asked for, or null for any
  const char* language;  // fontconfig's language tag, to rank the fonts
  std::u32string sample;  // every one of these must be in the font
  const char* package;
};

// Latin, Cyrillic, and Arabic in its presentation forms (the labels arrive shaped).
const Need kInterface{"the interface", "sans-serif", "en",
                      U"AaZz09ÄäÉéßÑñÇçПриветЖжЯя\uFE8D\uFEDF\uFECC\uFEAE\uFE91\uFEF4\uFE94", "fonts-dejavu-core"};

// The order here is the order of the files returned.
const Need kNeeds[] = {
    {"Chinese and Japanese", nullptr, "zh-cn", U"中文欢迎来到主菜单日本語メインメニューへようこそ", "fonts-wqy-microhei"},
    {"Hindi (Devanagari)", nullptr, "hi", U"हिन्दीमुख्यमेनूमेंआपकास्वागतहै", "fonts-lohit-deva"},
    // ہ and ے and their presentation forms.
    {"Urdu", nullptr, "ur", U"\u06C1\u06D2\uFBA6\uFBA7\uFBA8\uFBA9\uFBAE\uFBAF", "fonts-hosny-amiri"},
};

bool Covers(FcPattern* font, const std::u32string& sample) {
  FcCharSet* charset = nullptr;
  // The charset still belongs to the pattern and is not destroyed here; a font that records none
  // counts as covering nothing.
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  return std::all_of(sample.begin(), sample.end(), [&](char32_t c) { return FcCharSetHasChar(charset, c); });
}

// The best ranked scalable font, first face of its file, that holds every character of the sample.
std::filesystem::path FindFont(FcConfig* config, const Need& need) {
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* charset = FcCharSetCreate();
  for (char32_t c : need.sample) FcCharSetAddChar(charset, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, charset);
  // The pattern holds its own reference to the set, so this drops only ours.
  FcCharSetDestroy(charset);
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(need.language));
  if (need.family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(need.family));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // FcFontSort expects both substitutions: the configuration's rules first, which resolve aliases
  // such as "sans-serif", then defaults for what is still unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // FcFalse keeps fonts that add no character to those ranked before them; trimming could drop the
  // one font that covers the sample by itself.
  FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  std::filesystem::path found;
  for (int i = 0; fonts && i < fonts->nfont && found.empty(); ++i) {
    FcPattern* font = fonts->fonts[i];
    FcChar8* file = nullptr;
    int index = 0;
    FcBool scalable = FcFalse;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    // Only a path is returned, which could not tell a later face of a collection from the first.
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) continue;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
    // `file` points into the font set, so the path is copied before the set is destroyed.
    if (Covers(font, need.sample)) found = reinterpret_cast<const char*>(file);
  }
  if (fonts) FcFontSetDestroy(fonts);
  return found;
}

}  // namespace

std::vector<std::filesystem::path> FindFallbackFonts() {
  std::vector<std::filesystem::path> files;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    Log::Error("fontconfig cannot start: labels draw only what the default font has");
    return files;
  }
  for (const Need& need : kNeeds) {
    std::filesystem::path file = FindFont(config, need);
    if (file.empty()) {
      Log::Error(std::string("no font for ") + need.what + " text: its labels draw as boxes (scripts/setup installs " +
                 need.package + ")");
      continue;
    }
    Log::Debug(std::string(need.what) + " text is drawn with " + file.string());
    // A font that serves two needs is kept once, at the place of the first.
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  FcConfigDestroy(config);
  return files;
}

std::filesystem::path FindDefaultFont() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    Log::Error("fontconfig cannot start: the interface has no font");
    return {};
  }
  // The family only ranks the candidates: a font of another family is taken when those before it
  // lack a character of the sample.
  std::filesystem::path file = FindFont(config, kInterface);
  FcConfigDestroy(config);
  if (file.empty())
    Log::Error(std::string("no font for ") + kInterface.what + ": labels are not drawn (scripts/setup installs " +
               kInterface.package + ")");
  else
    Log::Debug("the interface is drawn with " + file.string());
  return file;
}

}  // namespace torvu
