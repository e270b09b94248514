#pragma once
// The authoring run's driver: asks the translation endpoint for one word's
// meaning in each target language and stores the answers in the database.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "game/localization/language_database.h"
#include "game/localization/languages.h"

namespace torvu {

class ProgressBarController;

class Translate final : public Component {
 public:
  static constexpr const char* kEndpointPath = "/translate_a/single";

  std::string translatedText;  // the last translation received
  Asset<LanguageDatabase> db;
  Ref<ProgressBarController> _controller;
  // The endpoint's scheme and host ("https://host" or "http://host:port"), from a setting.
  std::string endpointHost;
  float requestTimeoutSeconds = 10;
  int maxResponseBytes = 64 * 1024;

  // Starts Process for one word.
  void Translation(LanguageCodes source, std::vector<LanguageCodes> target, std::string word);
  // Adds one meaning to the word's entry in the database.
  void OnTranslatedWord(LanguageCodes target, const std::string& targetText, const std::string& sourceText);
  // A request failed: the run stops at the word it was for.
  void InternetNotWorking(const std::string& msg);

  // A word is being translated now.
  bool IsWorking() const;
  // Why the run last stopped, empty while it has not.
  const std::string& stopReason() const { return stopReason_; }
  // The address asked for one word and target, with the code names the endpoint takes.
  std::string RequestUrl(LanguageCodes source, LanguageCodes target, const std::string& sourceText) const;

  void VisitFields(FieldVisitor& v) override;

 private:
  Routine Process(LanguageCodes sourceLang, std::vector<LanguageCodes> targetLang, std::string sourceText);
  RoutineId process_ = 0;
  std::string stopReason_;
};

// The first translated segment, element [0][0][0] of the endpoint's answer;
// nullopt with the reason when the answer does not have that shape or the
// text holds a control character.
std::optional<std::string> FirstTranslatedSegment(const std::string& body, std::string* why);

}  // namespace torvu
