/*
 * Reads the word database from JSON, writes it back, and moves an authoring run through the
 * waiting words. Parsing is lenient with single entries: a bad one is noted in the problems text
 * and skipped, while text that is not a JSON object gives null. In a run, Translate takes the
 * entry at successfullDownloaded, opens an empty word for it and passes the request to the scene's
 * translator; OnTranslated advances the count and calls Translate again. The count is saved with
 * both lists, which lets a later run resume.
 */
#include "game/localization/language_database.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "engine/assets/asset_files.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/asset.h"
#include "game/localization/translate.h"

namespace torvu {

using nlohmann::json;

namespace {

// Initializing this constant registers the loader through which Assets::Load reads this type. Its
// value is not used, hence maybe_unused.
[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader<LanguageDatabase>(
      [](const std::string& path, std::string* problems) { return LanguageDatabase::ReadAsset(path, problems); });
  return true;
}();

// Joins messages into one string, separated by "; ". With a null target Add does nothing, so the
// readers can report without testing for it.
class Problems {
 public:
  explicit Problems(std::string* out) : out_(out) {}
  void Add(const std::string& problem) {
    if (!out_) return;
    if (!out_->empty()) *out_ += "; ";
    *out_ += problem;
  }

 private:
  std::string* out_;
};

std::optional<WordTranslation> ReadTranslation(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto country = entry.find("country");
  auto meaning = entry.find("meaning");
  if (country == entry.end() || !country->is_string() || meaning == entry.end() || !meaning->is_string())
    return std::nullopt;
  // An unknown language name drops this one translation; ReadWord reports it and keeps the rest of
  // the word.
  std::optional<Languages> language = LanguageNamed(country->get<std::string>());
  if (!language) return std::nullopt;
  return WordTranslation{*language, meaning->get<std::string>()};
}

std::optional<Word> ReadWord(const json& entry, std::size_t index, Problems& problems) {
  if (!entry.is_object() || !entry.contains("word") || !entry["word"].is_string()) {
    problems.Add("database[" + std::to_string(index) + "] has no \"word\" text: skipped");
    return std::nullopt;
  }
  Word word{entry["word"].get<std::string>(), {}};
  auto translations = entry.find("wordTranslation");
  if (translations == entry.end() || !translations->is_array()) {
    problems.Add("word \"" + word.word + "\" has no \"wordTranslation\" list");
    // The word is kept without translations, so GetMeaning finds it but falls back to the
    // lower-cased source text.
    return word;
  }
  for (std::size_t i = 0; i < translations->size(); ++i) {
    if (auto translation = ReadTranslation((*translations)[i])) word.wordTranslation.push_back(*translation);
    else problems.Add("word \"" + word.word + "\": wordTranslation[" + std::to_string(i) +
                      "] needs a \"country\" of the " + std::to_string(kLanguageCount) +
                      " languages and a \"meaning\" text: skipped");
  }
  return word;
}

std::optional<LanguageData> ReadWaiting(const json& entry, std::size_t index, Problems& problems) {
  // "translatedTo" may be absent, which asks for no language. If present it must be a whole number
  // of 0 or more: -1 or 2.5 rejects the entry.
  const bool valid = entry.is_object() && entry.contains("word") && entry["word"].is_string() &&
                     (!entry.contains("translatedTo") || entry["translatedTo"].is_number_unsigned());
  if (!valid) {
    problems.Add("data[" + std::to_string(index) +
                 "] needs a \"word\" text and a \"translatedTo\" bit set of 0 or more: skipped");
    return std::nullopt;
  }
  LanguageData waiting{entry.value("translatedTo", std::uint64_t{0}), entry["word"].get<std::string>()};
  // The entry is kept with its extra bits, and ToJson writes them out again; GetTargetLanguage
  // just never looks at them. The note still counts as a problem, and RunAuthoring refuses a
  // database with any problem.
  if (waiting.translatedTo & ~kEveryLanguage)
    problems.Add("data[" + std::to_string(index) + "] (\"" + waiting.word + "\") asks for languages beyond the " +
                 std::to_string(kLanguageCount) + " (bits " + std::to_string(kLanguageCount) +
                 " and up): they are not translated");
  return waiting;
}

void ReadHeader(const json& root, LanguageDatabase& db, Problems& problems) {
  if (auto source = root.find("sourceLanguage"); source != root.end()) {
    std::optional<Languages> language = source->is_string() ? LanguageNamed(source->get<std::string>()) : std::nullopt;
    if (language) db.sourceLanguage = *language;
    else problems.Add("\"sourceLanguage\" is not one of the " + std::to_string(kLanguageCount) +
                      " languages: English is used");
  }
  if (auto done = root.find("successfullDownloaded"); done != root.end()) {
    // The type is tested before the range, so 3.0, which the parser reads as a floating-point
    // number, is refused. The upper limit keeps the value within the int32 field.
    if (done->is_number_integer() && *done >= 0 && *done <= std::numeric_limits<std::int32_t>::max())
      db.successfullDownloaded = done->get<std::int32_t>();
    else problems.Add("\"successfullDownloaded\" is not a count of 0 or more: 0 is used");
  }
}

}  // namespace

std::shared_ptr<LanguageDatabase> LanguageDatabase::Parse(std::string_view text, std::string* problemsOut) {
  // The last three arguments mean no callback, no exceptions and comments allowed. A syntax error
  // therefore gives a discarded value to test for instead of a throw. Comments in the file are not
  // kept, so writing the database back drops them.
  json root = json::parse(text.begin(), text.end(), nullptr, false, true);
  if (root.is_discarded()) {
    if (problemsOut) *problemsOut = "the word database is not valid JSON (a damaged or cut-short file)";
    return nullptr;
  }
  if (!root.is_object()) {
    if (problemsOut) *problemsOut = "the word database is not a JSON object";
    return nullptr;
  }
  auto db = std::make_shared<LanguageDatabase>();
  Problems problems(problemsOut);
  ReadHeader(root, *db, problems);
  const auto words = root.find("database");
  const auto waiting = root.find("data");
  const bool hasWords = words != root.end() && words->is_array();
  const bool hasWaiting = waiting != root.end() && waiting->is_array();
  // A missing list goes to the debug log and not into the problems text; the database is still
  // returned, with that list empty.
  if (!hasWords || !hasWaiting) Log::Debug("data is Null");
  if (hasWords)
    for (std::size_t i = 0; i < words->size(); ++i)
      if (auto word = ReadWord((*words)[i], i, problems)) db->database.push_back(std::move(*word));
  if (hasWaiting)
    for (std::size_t i = 0; i < waiting->size(); ++i)
      if (auto entry = ReadWaiting((*waiting)[i], i, problems)) db->data.push_back(std::move(*entry));
  return db;
}

std::shared_ptr<LanguageDatabase> LanguageDatabase::ReadFile(const std::filesystem::path& file, std::string* problems) {
  std::string why;
  std::optional<std::string> text = DataFolder::ReadFile(file, &why);
  if (!text) {
    if (problems) *problems = why;
    return nullptr;
  }
  // Parse reports into a local string so that the file name can be put in front. `problems` is
  // left untouched when nothing was found, so a caller that tests it must pass it in empty.
  std::string found;
  auto db = Parse(*text, &found);
  if (problems && !found.empty()) *problems = file.string() + ": " + found;
  return db;
}

std::shared_ptr<LanguageDatabase> LanguageDatabase::ReadAsset(const std::string& path, std::string* problems) {
  std::string text;
  if (!AssetFiles::Read(path, &text, problems)) return nullptr;
  std::string found;
  auto db = Parse(text, &found);
  if (problems && !found.empty()) *problems = AssetFiles::Shown(path) + ": " + found;
  return db;
}

// Languages are written by name, because the readers look them up with LanguageNamed;
// "translatedTo" stays a plain number holding the bits.
std::string LanguageDatabase::ToJson() const {
  json words = json::array();
  for (const Word& word : database) {
    json translations = json::array();
    for (const WordTranslation& t : word.wordTranslation)
      translations.push_back({{"country", NameOf(t.country)}, {"meaning", t.meaning}});
    words.push_back({{"word", word.word}, {"wordTranslation", std::move(translations)}});
  }
  json waiting = json::array();
  for (const LanguageData& entry : data) waiting.push_back({{"translatedTo", entry.translatedTo}, {"word", entry.word}});
  json root = {{"sourceLanguage", NameOf(sourceLanguage)},
               {"successfullDownloaded", successfullDownloaded},
               {"data", std::move(waiting)},
               {"database", std::move(words)}};
  // Non-UTF-8 bytes, which no answer should hold, are replaced rather than failing the write.
  return root.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

void LanguageDatabase::Add(LanguageData d) {
  // A replaced entry loses its place, as the new one goes to the end of the list.
  std::erase_if(data, [&](const LanguageData& waiting) { return waiting.word == d.word; });
  data.push_back(std::move(d));
}

void LanguageDatabase::Remove(int index) {
  Log::Debug(std::to_string(index));
  if (index < 0) return;
  // Negative indexes have been turned away, so the cast keeps the value. The index is then checked
  // against each list separately, because their lengths can differ.
  const auto at = static_cast<std::size_t>(index);
  if (at < data.size()) {
    data.erase(data.begin() + index);
    if (data.size() == 1) {
      database.clear();
      successfullDownloaded = 0;
    }
  }
  if (at < database.size()) {
    database.erase(database.begin() + index);
    // Never below 0: the next run must start at a word that exists.
    successfullDownloaded = std::max(successfullDownloaded - 1, 0);
  }
}

void LanguageDatabase::Translate(const std::function<void()>& callback) {
  // The sign test protects the cast: a negative count would otherwise become a huge index. A count
  // equal to the list length means that every word is done.
  const bool wordLeft = successfullDownloaded >= 0 && static_cast<std::size_t>(successfullDownloaded) < data.size();
  if (!wordLeft) {
    if (callback) callback();
    return;
  }
  // This is a copy, so the word and its bits stay valid even if `data` changes during the calls
  // below.
  const LanguageData entry = data[static_cast<std::size_t>(successfullDownloaded)];
  // An earlier attempt may have left this word with some of its meanings. Dropping it first means
  // that a retry starts from an empty list and the word does not appear twice.
  std::erase_if(database, [&](const Word& word) { return word.word == entry.word; });
  database.push_back(Word{entry.word, {}});
  GetTargetLanguage(entry.translatedTo, entry.word);
}

// To be called once for each finished word. The count must move before Translate runs, since
// Translate picks the entry by it. No callback is passed on, so the last word ends the chain
// silently, and RunAuthoring has to ask once more to learn that all is done.
void LanguageDatabase::OnTranslated() {
  ++successfullDownloaded;
  Log::Debug(std::string(57, '-'));
  Translate(nullptr);
}

void LanguageDatabase::GetTargetLanguage(std::uint64_t selectedEnum, const std::string& word) {
  std::vector<LanguageCodes> targets;
  // Each set bit becomes the language code of the same number: 5, binary 101, gives codes 0 and 2.
  // The shifted 1 is 64 bits wide, so high bits do not overflow an int. No set bits give an empty
  // target list, which is still passed on.
  for (int bit = 0; bit < kLanguageCount; ++bit)
    if (selectedEnum & (std::uint64_t{1} << bit)) targets.push_back(static_cast<LanguageCodes>(bit));
  // The torvu:: prefix is needed because plain Translate names this class's own method here.
  // Without an engine or a translator the error is logged and the count does not move, so the run
  // stays at this word.
  auto* translate = Engine::HasCurrent() ? Engine::Get().world().FindObjectOfType<torvu::Translate>() : nullptr;
  if (!translate) {
    Log::Error("no Translate object in the scene: the authoring run stops at \"" + word + "\"");
    return;
  }
  translate->Translation(static_cast<LanguageCodes>(sourceLanguage), std::move(targets), word);
}

}  // namespace torvu
