#pragma once
// The word database: every source word with its meaning in each language,
// and the words waiting for an authoring run to translate them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/languages.h"

namespace torvu {

struct WordTranslation {
  Languages country = Languages::Arabic;
  std::string meaning;
};

struct Word {
  std::string word;  // lower case, as lookups compare it with the lower-cased label
  std::vector<WordTranslation> wordTranslation;
};

struct LanguageData {
  std::uint64_t translatedTo = 0;  // bit i: translate into the language with code value i
  std::string word;
};

class LanguageDatabase {
 public:
  // Where the game finds it: the resource path, plus ".json" for the file below the assets folder.
  static constexpr const char* kResourcePath = "LanguageDB/LanguageDatabase";
  static std::string AssetPath() { return std::string(kResourcePath) + ".json"; }

  std::vector<Word> database;
  std::vector<LanguageData> data;
  std::int32_t successfullDownloaded = 0;  // finished `data` entries, and the index of the next
  Languages sourceLanguage = Languages::English;

  // Replaces any waiting entry for the same word.
  void Add(LanguageData d);
  void Remove(int index);
  std::vector<LanguageData>& GetList() { return data; }
  std::vector<Word>& GetDB() { return database; }

  // The authoring run: starts the next unfinished word, or calls `callback`
  // (if any) when none is left. Each word ends with OnTranslated, which
  // starts the one after it.
  void Translate(const std::function<void()>& callback);
  void OnTranslated();
  // Starts the scene's Translate routine for `word` into every language whose bit is set.
  void GetTargetLanguage(std::uint64_t selectedEnum, const std::string& word);

  // The file form. A file that is not JSON, or not an object, gives null
  // with the reason; entries that cannot be read are skipped and listed in
  // `problems`, the rest are kept.
  static std::shared_ptr<LanguageDatabase> Parse(std::string_view json, std::string* problems);
  // The database in a file on disk, as the authoring run edits it.
  static std::shared_ptr<LanguageDatabase> ReadFile(const std::filesystem::path& file, std::string* problems);
  // The database among the assets, as the game reads it.
  static std::shared_ptr<LanguageDatabase> ReadAsset(const std::string& path, std::string* problems);
  std::string ToJson() const;
};

}  // namespace torvu
